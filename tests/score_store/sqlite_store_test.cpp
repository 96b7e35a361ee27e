// What only the SQLite store does: its file, its journal mode, its schema
// version, its page cache, and the names OpenScoreStore takes or refuses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "server/store/score_store.h"
#include "server/store/sql_score_store.h"
#include "server/store/sqlite_connection.h"
#include "server/store/sqlite_page_cache.h"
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
  EXPECT_EQ(FirstCell(path, "SELECT version FROM plinket_schema"), std::to_string(SqlScoreStore::SchemaVersion));

  std::unique_ptr<ScoreStore> again = OpenScoreStore("sqlite:" + path);
  ASSERT_EQ(again->All().size(), 1u);
  EXPECT_EQ(again->All()[0].name, "kept");
  EXPECT_TRUE(again->Add(Sample("1")).duplicate);
  EXPECT_GT(again->Add(Sample("2")).id, first);
}

// The checkpointer's restart: the log is copied whole and the next commits
// write it again from its start, over the same pages; a reader still in it
// puts the restart off for no longer than it was given.
TEST(SqliteLog, ARestartedLogIsWrittenAgainFromItsStartAndAReaderPutsItOff) {
  TempFolder folder;
  const std::string path = folder.Path() + "/log.db";
  const auto lock = std::make_shared<std::mutex>();
  SqliteConnection writer(path, lock), checkpointer(path, lock), reader(path, lock);
  writer.Query("PRAGMA wal_autocheckpoint = 0");
  writer.Query("CREATE TABLE t (x TEXT)");
  const auto writeSome = [&] {
    for (int i = 0; i < 40; ++i)
      writer.InTransaction(TransactionKind::Write,
                           [&] { writer.Query("INSERT INTO t VALUES ($1)", {std::string(3000, 'a')}); });
  };
  const auto logBytes = [&] { return std::filesystem::file_size(path + "-wal"); };
  writeSome();
  const auto grown = logBytes();

  reader.InTransaction(TransactionKind::Read, [&] {
    EXPECT_EQ(reader.Query("SELECT COUNT(*) FROM t").Int(0, 0), 40);
    EXPECT_TRUE(checkpointer.RestartLog(5).busy);
  });
  const LogCheckpoint restart = checkpointer.RestartLog(5);
  EXPECT_FALSE(restart.busy);
  EXPECT_EQ(restart.copiedFrames, restart.logFrames);
  writeSome();
  EXPECT_EQ(logBytes(), grown);
  EXPECT_EQ(reader.Query("SELECT COUNT(*) FROM t").Int(0, 0), 80);

  // Without one the log goes on growing.
  writeSome();
  EXPECT_GT(logBytes(), grown);
}

// Scattered keys split pages out of order, which swaps their numbers in the
// page cache through the lock page's; split pages taken back by a rollback
// leave the cache too. The file must come out whole, holding what committed.
TEST(SqlitePageCache, PagesSplitOutOfOrderOrTakenBackLeaveTheFileWhole) {
  TempFolder folder;
  const std::string path = folder.Path() + "/split.db";
  {
    SqliteConnection db(path, std::make_shared<std::mutex>());
    EXPECT_TRUE(UseSqlitePageCache());
    db.Query("CREATE TABLE t (k INTEGER, pad TEXT)");
    db.Query("CREATE INDEX t_k ON t (k, pad)");
    int64_t key = 1;
    const auto insertSome = [&](int count) {
      for (int i = 0; i < count; ++i) {
        key = key * 48271 % 2147483647;
        db.Query("INSERT INTO t VALUES ($1, $2)", {key, std::string(200 + key % 300, 'p')});
      }
    };
    for (int batch = 0; batch < 20; ++batch) db.InTransaction(TransactionKind::Write, [&] { insertSome(150); });
    EXPECT_THROW(db.InTransaction(TransactionKind::Write,
                                  [&] {
                                    insertSome(600);
                                    throw SqlError("taken back", "");
                                  }),
                 SqlError);
    db.InTransaction(TransactionKind::Write, [&] { insertSome(150); });
    EXPECT_EQ(db.Query("PRAGMA integrity_check").Text(0, 0), "ok");
  }
  EXPECT_EQ(FirstCell(path, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(FirstCell(path, "SELECT COUNT(*) FROM t"), "3150");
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
