// What only the SQLite store does: its file, its journal mode, its schema
// version, and the names OpenScoreStore takes or refuses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "server/store/score_store.h"
#include "temp_folder.h"

namespace {

// Runs sql on the file outside the store, giving the first cell of the answer.
std::string FirstCell(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string cell;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
          if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
          return 0;
        },
        &cell, nullptr);
  }
  sqlite3_close(db);
  return cell;
}

NewResult Sample(const std::string& text) {
  NewResult result;
  result.score = 1234;
  result.name = "kept";
  result.encodedText = text;
  result.senderHash = "h";
  result.receivedUnix = 1000;
  return result;
}

}  // namespace

TEST(SqliteStore, MakesItsFileAndFolderInWalModeAndKeepsResultsAcrossOpens) {
  TempFolder folder;
  const std::string path = folder.Path() + "/not/yet/board.db";
  int64_t first;
  {
    std::unique_ptr<ScoreStore> store = OpenScoreStore("sqlite:" + path);
    first = store->Add(Sample("1")).id;
  }
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(FirstCell(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(FirstCell(path, "SELECT version FROM plinket_schema"), "2");

  std::unique_ptr<ScoreStore> again = OpenScoreStore("sqlite:" + path);
  ASSERT_EQ(again->All().size(), 1u);
  EXPECT_EQ(again->All()[0].name, "kept");
  EXPECT_TRUE(again->Add(Sample("1")).duplicate);
  EXPECT_GT(again->Add(Sample("2")).id, first);
}

namespace {

// A board file as the first released server left it: its layout word for
// word, a visible and a hidden result, and the id counter past a row that
// was taken back.
void MakeFirstLayoutBoard(const std::string& path) {
  FirstCell(path,
            "PRAGMA journal_mode = WAL;"
            "CREATE TABLE plinket_schema (id INTEGER PRIMARY KEY, version INTEGER NOT NULL);"
            "CREATE TABLE plinket_results ( id INTEGER PRIMARY KEY AUTOINCREMENT, skill INTEGER NOT NULL,"
            " score BIGINT NOT NULL, name TEXT NOT NULL, encoded_text TEXT NOT NULL,"
            " sender_hash TEXT NOT NULL, received_unix BIGINT NOT NULL, hidden INTEGER NOT NULL DEFAULT 0);"
            "CREATE INDEX plinket_results_board ON plinket_results (skill, hidden, score DESC, received_unix, id);"
            "CREATE INDEX plinket_results_period ON plinket_results (skill, hidden, received_unix);"
            "CREATE INDEX plinket_results_text ON plinket_results (encoded_text, received_unix);"
            "CREATE INDEX plinket_results_name ON plinket_results (name);"
            "INSERT INTO plinket_schema (id, version) VALUES (1, 1);"
            "INSERT INTO plinket_results (skill, score, name, encoded_text, sender_hash, received_unix, hidden)"
            " VALUES (1, 900, 'shown', '101', 'h1', 5000, 0), (1, 800, 'hidden', '102', 'h2', 5000, 1),"
            " (1, 700, 'taken back', '103', 'h3', 5000, 0);"
            "DELETE FROM plinket_results WHERE id = 3;");
}

}  // namespace

TEST(SqliteStore, BringsAFirstLayoutFileUpKeepingItsResultsAndTheirDuplicateRule) {
  TempFolder folder;
  const std::string path = folder.Path() + "/board.db";
  MakeFirstLayoutBoard(path);
  ASSERT_EQ(FirstCell(path, "SELECT count(*) FROM plinket_results"), "2");
  {
    std::unique_ptr<ScoreStore> store = OpenScoreStore("sqlite:" + path);
    const std::vector<StoredResult> all = store->All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "shown");
    EXPECT_EQ(all[0].score, 900);
    EXPECT_EQ(all[0].senderHash, "h1");
    EXPECT_FALSE(all[0].hidden);
    EXPECT_EQ(all[1].name, "hidden");
    EXPECT_TRUE(all[1].hidden);
    const BoardPage board = store->Board(BoardQuery{1, 0, 10, 0});
    EXPECT_EQ(board.total, 1);

    struct Case {
      const char* what;
      NewResult sent;
      bool duplicate;
      int64_t id;  // the earlier result's, for a duplicate
    } cases[] = {
        {"a stored text within the day", {1, 900, "shown", "101", "h", 5000 + 3600}, true, 1},
        {"a hidden result's text", {1, 800, "hidden", "102", "h", 5000 - 3600}, true, 2},
        {"a stored text a day later", {1, 900, "shown", "101", "h", 5000 + 24 * 3600}, false, 0},
        {"a new text", {1, 600, "new", "104", "h", 5000}, false, 0},
    };
    int64_t lastNew = 3;  // an id once given out is never given again
    for (const Case& c : cases) {
      const AddOutcome outcome = store->Add(c.sent);
      EXPECT_EQ(outcome.duplicate, c.duplicate) << c.what;
      if (c.duplicate) {
        EXPECT_EQ(outcome.id, c.id) << c.what;
      } else {
        EXPECT_GT(outcome.id, lastNew) << c.what;
        lastNew = outcome.id;
      }
    }
  }
  EXPECT_EQ(FirstCell(path, "SELECT version FROM plinket_schema"), "2");
  EXPECT_EQ(FirstCell(path, "SELECT count(*) FROM sqlite_master WHERE name = 'plinket_results_text'"), "0");
  EXPECT_EQ(FirstCell(path, "SELECT count(*) FROM plinket_results"), "4");
  // And once brought up, it opens as it is.
  EXPECT_EQ(OpenScoreStore("sqlite:" + path)->All().size(), 4u);
}

TEST(SqliteStore, RefusesAFileANewerServerMade) {
  TempFolder folder;
  const std::string path = folder.Path() + "/board.db";
  OpenScoreStore("sqlite:" + path);
  FirstCell(path, "UPDATE plinket_schema SET version = 99");
  try {
    OpenScoreStore("sqlite:" + path);
    ADD_FAILURE() << "a newer schema was opened";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
  }
}

TEST(OpenScoreStore, RefusesWhatItCannotOpenSayingWhy) {
  TempFolder folder;
  const std::string notAFolder = folder.Path() + "/file";
  FirstCell(notAFolder, "CREATE TABLE t (x)");  // a plain file where a folder would be
  const std::string names[] = {
      "",
      "board.db",                    // no kind
      "mysql://localhost/board",
      "sqlite:",                     // no path
      "sqlite::memory:",             // every connection would have its own board
      "sqlite:file:board.db?mode=memory",
      "sqlite:" + notAFolder + "/board.db",
      "postgresql://nobody@/none?host=" + folder.Path() + "&port=1&connect_timeout=2",
  };
  for (const std::string& name : names) {
    EXPECT_THROW(OpenScoreStore(name), std::runtime_error) << name;
  }
}
