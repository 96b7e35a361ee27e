// The storage rules every store keeps alike: board order and ranks, periods,
// paging, places around a result, the duplicate rule, hiding, export, and
// adds from many threads and processes at once.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <set>
#include <thread>

#include "server/store/sql_score_store.h"
#include "store_fixture.h"

namespace {

constexpr int Novice = 0;
constexpr int Expert = 1;
constexpr int Master = 2;
constexpr int64_t Day = 24 * 60 * 60;
// Sunday 2024-06-09 23:59:59 UTC, the last second of a week.
constexpr int64_t SundayLastSecond = 1717977599;

// Keeps the rows' order, so comparing the result with a list checks the sorting as well as the
// content.
std::vector<std::string> Names(const BoardPage& page) {
  std::vector<std::string> names;
  for (const BoardRow& row : page.rows) names.push_back(row.name);
  return names;
}

std::vector<int64_t> Ranks(const BoardPage& page) {
  std::vector<int64_t> ranks;
  for (const BoardRow& row : page.rows) ranks.push_back(row.rank);
  return ranks;
}

// The defaults ask for the first 100 rows received from Unix time 0 on. A result with a negative
// time would fall outside that period.
BoardQuery Query(int skill, int64_t sinceUnix = 0, int limit = 100, int offset = 0) {
  BoardQuery query;
  query.skill = skill;
  query.sinceUnix = sinceUnix;
  query.limit = limit;
  query.offset = offset;
  return query;
}

}  // namespace

// The results go in out of board order, so neither the order of arrival nor the ids alone could
// give the expected list.
TEST_P(StoreTest, BoardIsBestScoreThenEarlierThenLowerIdWithRanks) {
  store->Add(Result(Expert, 500, "late", 2000));
  store->Add(Result(Expert, 900, "best", 3000));
  store->Add(Result(Expert, 500, "early", 1000));
  store->Add(Result(Expert, 500, "same-time-first", 1500));
  // Same score and same second as the row before it, which leaves the id as the only thing to
  // order the two by.
  store->Add(Result(Expert, 500, "same-time-second", 1500));
  store->Add(Result(Expert, 100, "worst", 500));
  store->Add(Result(Novice, 10000, "other-skill", 1000));

  BoardPage page = store->Board(Query(Expert));
  EXPECT_EQ(page.total, 6);
  EXPECT_EQ(Names(page), (std::vector<std::string>{"best", "early", "same-time-first",
                                                   "same-time-second", "late", "worst"}));
  // Equal scores do not share a rank: the four results of 500 points take places 2 to 5.
  EXPECT_EQ(Ranks(page), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(page.rows.size(), 6u);
  EXPECT_EQ(page.rows[0].score, 900);
  EXPECT_EQ(page.rows[0].receivedUnix, 3000);
  EXPECT_LT(page.rows[2].id, page.rows[3].id);

  EXPECT_EQ(Names(store->Board(Query(Novice))), (std::vector<std::string>{"other-skill"}));
  // No result was added for skill 2, so its board is empty rather than an error.
  EXPECT_EQ(store->Board(Query(2)).total, 0);
}

TEST_P(StoreTest, PeriodTakesResultsFromItsFirstSecondOn) {
  store->Add(Result(Expert, 300, "sunday-night", SundayLastSecond));
  store->Add(Result(Expert, 200, "monday-morning", SundayLastSecond + 1));
  // One day before Sunday's last second is Saturday 23:59:59, the earliest of the three although
  // it is added last.
  store->Add(Result(Expert, 100, "saturday", SundayLastSecond - Day));

  struct Case {
    int64_t since;
    std::vector<std::string> names;
  } cases[] = {
      {0, {"sunday-night", "monday-morning", "saturday"}},
      {SundayLastSecond - Day, {"sunday-night", "monday-morning", "saturday"}},
      {SundayLastSecond - Day + 1, {"sunday-night", "monday-morning"}},
      {SundayLastSecond, {"sunday-night", "monday-morning"}},
      {SundayLastSecond + 1, {"monday-morning"}},  // the next week starts at Monday 00:00:00
      {SundayLastSecond + 2, {}},
  };
  for (const Case& c : cases) {
    BoardPage page = store->Board(Query(Expert, c.since));
    EXPECT_EQ(Names(page), c.names) << "since " << c.since;
    // The total counts the results within the period, not those of the whole board.
    EXPECT_EQ(page.total, static_cast<int64_t>(c.names.size())) << "since " << c.since;
  }
}

TEST_P(StoreTest, PagesGiveTheirSliceOfTheBoardWithTheWholeTotal) {
  // Scores run from 100 down to 96, so p1 to p5 stand at ranks 1 to 5 and an offset of 2 must
  // begin with p3 at rank 3.
  for (int i = 0; i < 5; ++i) store->Add(Result(Novice, 100 - i, "p" + std::to_string(i + 1), 1000));

  struct Case {
    int limit, offset;
    std::vector<std::string> names;
    std::vector<int64_t> ranks;
  } cases[] = {
      {2, 0, {"p1", "p2"}, {1, 2}},
      {2, 2, {"p3", "p4"}, {3, 4}},
      {2, 4, {"p5"}, {5}},        // the last page is short
      {2, 5, {}, {}},             // just past the end
      {10, 500, {}, {}},          // far past the end
      {0, 0, {}, {}},             // no rows asked for: the total alone
      {3, -4, {"p1", "p2", "p3"}, {1, 2, 3}},  // a negative offset is the start
      {-1, 0, {}, {}},
  };
  for (const Case& c : cases) {
    BoardPage page = store->Board(Query(Novice, 0, c.limit, c.offset));
    EXPECT_EQ(Names(page), c.names) << "limit " << c.limit << " offset " << c.offset;
    EXPECT_EQ(Ranks(page), c.ranks) << "limit " << c.limit << " offset " << c.offset;
    // The total stays 5 even when the page has no rows, so a caller can tell a page past the end
    // from an empty board.
    EXPECT_EQ(page.total, 5) << "limit " << c.limit << " offset " << c.offset;
  }
}

TEST_P(StoreTest, AroundShowsTheResultsPlacesEachSide) {
  std::vector<int64_t> ids;
  for (int i = 0; i < 6; ++i) {
    // a1 to a6 score 600 down to 550 and arrive at 5000 to 5005, so a period starting at 5003
    // holds just a4, a5 and a6.
    ids.push_back(store->Add(Result(Expert, 600 - i * 10, "a" + std::to_string(i + 1), 5000 + i)).id);
  }
  // Equal scores at the foot: earlier first, then the lower id.
  const int64_t tieEarly = store->Add(Result(Expert, 100, "t-early", 4000)).id;
  const int64_t tieFirst = store->Add(Result(Expert, 100, "t-first", 4500)).id;
  const int64_t tieSecond = store->Add(Result(Expert, 100, "t-second", 4500)).id;
  // With 1000 points this would hold first place. The case "first place" expects a1 at rank 1,
  // which shows that a hidden result takes up no rank.
  const int64_t hidden = store->Add(Result(Expert, 1000, "hidden", 5000)).id;
  store->SetHidden("hidden", true);
  const int64_t otherSkill = store->Add(Result(Novice, 5, "n1", 5000)).id;

  struct Case {
    const char* what;
    int64_t id, since;
    // The number of places wanted on each side. At either end of the board the page is cut short,
    // not filled up from the other side: first place with radius 2 gives three rows, not five.
    int radius;
    std::vector<std::string> names;  // empty: no page at all
    // Rank of the page's first row, not of the result asked for: around a4, which is fourth,
    // radius 1 starts at a3 with rank 3.
    int64_t firstRank;
  } cases[] = {
      {"first place", ids[0], 0, 2, {"a1", "a2", "a3"}, 1},
      {"middle", ids[3], 0, 1, {"a3", "a4", "a5"}, 3},
      {"last place", tieSecond, 0, 2, {"t-early", "t-first", "t-second"}, 7},
      {"equal score, same time, lower id", tieFirst, 0, 0, {"t-first"}, 8},
      {"equal score, earlier", tieEarly, 0, 1, {"a6", "t-early", "t-first"}, 6},
      {"radius 0", ids[2], 0, 0, {"a3"}, 3},
      {"within a later period", ids[4], 5003, 1, {"a4", "a5", "a6"}, 1},
      {"before the period", ids[1], 5003, 2, {}, 0},
      {"hidden", hidden, 0, 2, {}, 0},
      {"no such id", 999999, 0, 2, {}, 0},
      {"its own skill's board", otherSkill, 0, 3, {"n1"}, 1},
  };
  for (const Case& c : cases) {
    // An id that is unknown, hidden or older than the period gives no page at all, which differs
    // from a page without rows.
    std::optional<BoardPage> page = store->Around(c.id, c.since, c.radius);
    if (c.names.empty()) {
      EXPECT_FALSE(page.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(page.has_value()) << c.what;
    EXPECT_EQ(Names(*page), c.names) << c.what;
    ASSERT_FALSE(page->rows.empty()) << c.what;
    EXPECT_EQ(page->rows[0].rank, c.firstRank) << c.what;
  }
  // Six a-results and three t-results; the hidden one and the one of the other skill are not
  // counted.
  EXPECT_EQ(store->Around(ids[0], 0, 2)->total, 9);
  // The period cuts the board before ranks are given: a4, fourth overall, is first of the three
  // received from 5003 on.
  EXPECT_EQ(store->Around(ids[4], 5003, 1)->total, 3);
}

TEST_P(StoreTest, SameTextWithinADayIsStoredOnce) {
  struct Case {
    // Seconds from the first sending to the second; negative when the copy sent later carries the
    // earlier time.
    int64_t later;
    bool duplicate;
  } cases[] = {
      {0, true},
      {Day - 1, true},   // 23:59:59 later
      {Day, false},      // a full day later
      {-(Day - 1), true},  // arriving out of order, from a server whose clock is behind
      {-Day, false},
  };
  int64_t round = 0;
  for (const Case& c : cases) {
    const std::string text = "155023041" + std::to_string(round++);
    // Each round has its own text, and its times lie ten days from the next round's, so no round
    // can make a duplicate for another. The counter was already raised above: the first round uses
    // text ending in 0 and time 1000000 + 864000.
    const int64_t first = 1000000 + round * 10 * Day;
    AddOutcome original = store->Add(Result(Master, 700, "dup", first, text));
    AddOutcome again = store->Add(Result(Master, 700, "dup", first + c.later, text));
    EXPECT_FALSE(original.duplicate) << "later " << c.later;
    EXPECT_EQ(again.duplicate, c.duplicate) << "later " << c.later;
    if (c.duplicate) {
      // A duplicate is answered with the id of the stored copy, so the sender can still be shown a
      // place on the board.
      EXPECT_EQ(again.id, original.id) << "later " << c.later;
    } else {
      EXPECT_NE(again.id, original.id) << "later " << c.later;
    }
  }
  EXPECT_EQ(store->All().size(), 7u);  // five first results and the two a day apart

  // Another text in the same second is another result.
  AddOutcome a = store->Add(Result(Master, 1, "x", 77, "111"));
  AddOutcome b = store->Add(Result(Master, 1, "x", 77, "112"));
  EXPECT_FALSE(b.duplicate);
  EXPECT_NE(a.id, b.id);
}

// A text sent again is the earliest copy within a day of it, whether that one
// is shown or was hidden by the keeper.
TEST_P(StoreTest, SentAgainIsTheEarliestCopyShownOrHidden) {
  const std::string text = "155023099";
  const AddOutcome first = store->Add(Result(Novice, 500, "keep", 0, text));
  ASSERT_EQ(store->SetHidden("keep", true), 1);
  // Day + 10 is more than a day after the first copy at 0, so this one is stored beside it.
  const AddOutcome second = store->Add(Result(Novice, 500, "keep", Day + 10, text));
  ASSERT_FALSE(second.duplicate);
  // Within a day of both: the hidden first copy comes before the shown second.
  const AddOutcome third = store->Add(Result(Novice, 500, "keep", Day - 1, text));
  EXPECT_TRUE(third.duplicate);
  EXPECT_EQ(third.id, first.id);
  // Day + 20 is out of the first copy's reach but ten seconds after the second, so now the second
  // is the match.
  const AddOutcome fourth = store->Add(Result(Novice, 500, "keep", Day + 20, text));
  EXPECT_TRUE(fourth.duplicate);
  EXPECT_EQ(fourth.id, second.id);
  EXPECT_EQ(store->All().size(), 2u);
}

// A board made before the duplicate rule went through the text's hash:
// opened, it keeps its results, finds their texts again and stays so.
TEST_P(StoreTest, AVersionOneBoardKeepsItsResultsAndDuplicateRuleWhenOpened) {
  // Closes the store before its tables are dropped through another connection.
  store.reset();
  {
    // Lives only in this block, so the connection is closed before the store opens the same
    // database.
    std::unique_ptr<SqlConnection> old = ConnectTo(database);
    old->Query("DROP TABLE plinket_results");
    old->Query("DROP TABLE plinket_schema");
    // The two databases spell a self-numbering key differently; the rest of the old schema is the
    // same for both.
    const std::string idColumn =
        GetParam() == "sqlite" ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    // The results table here has no text_hash column, so opening the board must add it and fill it
    // for the rows already there.
    for (const std::string& statement : {
             std::string("CREATE TABLE plinket_schema (id INTEGER PRIMARY KEY, version INTEGER NOT NULL)"),
             "CREATE TABLE plinket_results (id " + idColumn + ", skill INTEGER NOT NULL,"
             " score BIGINT NOT NULL, name TEXT NOT NULL, encoded_text TEXT NOT NULL,"
             " sender_hash TEXT NOT NULL, received_unix BIGINT NOT NULL,"
             " hidden INTEGER NOT NULL DEFAULT 0)",
             std::string("CREATE INDEX plinket_results_board"
                         " ON plinket_results (skill, hidden, score DESC, received_unix, id)"),
             std::string("CREATE INDEX plinket_results_period ON plinket_results (skill, hidden, received_unix)"),
             std::string("CREATE INDEX plinket_results_text ON plinket_results (encoded_text, received_unix)"),
             std::string("CREATE INDEX plinket_results_name ON plinket_results (name)"),
             std::string("INSERT INTO plinket_schema (id, version) VALUES (1, 1)"),
         }) {
      old->Query(statement);
    }
    for (const NewResult& result : {Result(Expert, 900, "first", 1000, "155023"),
                                    Result(Expert, 800, "second", 2000, "155024")}) {
      // Leaves out id and hidden, so the database numbers the rows itself and both start out
      // shown.
      old->Query("INSERT INTO plinket_results"
                 " (skill, score, name, encoded_text, sender_hash, received_unix) VALUES ($1, $2, $3, $4, $5, $6)",
                 {int64_t{result.skill}, result.score, result.name, result.encodedText, result.senderHash,
                  result.receivedUnix});
    }
  }
  // The first opening finds the version 1 tables, the second finds what the first one left behind
  // and must change nothing more.
  for (int open = 1; open <= 2; ++open) {
    store = OpenScoreStore(database);
    const std::vector<StoredResult> stored = store->All();
    // Two results were carried over; the third is the one added at the end of the first pass.
    ASSERT_EQ(stored.size(), open == 1 ? 2u : 3u) << "open " << open;
    EXPECT_EQ(Names(store->Board(Query(Expert))).front(), "first") << "open " << open;
    // One second short of a day after the stored copy, so it is a duplicate and adds no row in
    // either pass. It can only be found if the old row's text is still matched.
    const AddOutcome again = store->Add(Result(Expert, 900, "first", 1000 + Day - 1, "155023"));
    EXPECT_TRUE(again.duplicate) << "open " << open;
    EXPECT_EQ(again.id, stored[0].id) << "open " << open;
    if (open == 1) {
      // Exactly one day later is no longer a duplicate, so this row is stored and makes the count
      // 3 at the next opening.
      EXPECT_FALSE(store->Add(Result(Expert, 800, "second", 2000 + Day, "155024")).duplicate);
    }
    store.reset();
  }
  std::unique_ptr<SqlConnection> now = ConnectTo(database);
  EXPECT_EQ(now->Query("SELECT version FROM plinket_schema").Int(0, 0), SqlScoreStore::SchemaVersion);
  // Covers the carried-over rows as well as the new one: none may be left with a hash of 0.
  EXPECT_EQ(now->Query("SELECT COUNT(*) FROM plinket_results WHERE text_hash = 0").Int(0, 0), 0);
  if (GetParam() == "sqlite") {
    // One writer's board leaves the names unindexed.
    EXPECT_EQ(now->Query("SELECT COUNT(*) FROM sqlite_master WHERE name = 'plinket_results_name'").Int(0, 0), 0);
  }
}

TEST_P(StoreTest, HidingANameTakesItsResultsOffEveryBoardUntilShown) {
  store->Add(Result(Novice, 300, "spammer", 100));
  store->Add(Result(Expert, 900, "spammer", 200));
  store->Add(Result(Novice, 200, "player", 300));
  store->Add(Result(Novice, 100, "Spammer", 400));  // another name: case counts

  // The answer is the number of results changed, here one on each of two boards, because hiding
  // goes by name and not by skill.
  EXPECT_EQ(store->SetHidden("spammer", true), 2);
  EXPECT_EQ(store->SetHidden("spammer", true), 0);  // nothing left to change
  EXPECT_EQ(store->SetHidden("nobody", true), 0);
  BoardPage novice = store->Board(Query(Novice));
  EXPECT_EQ(Names(novice), (std::vector<std::string>{"player", "Spammer"}));
  // The ranks close up behind the hidden result, leaving no gap where it stood.
  EXPECT_EQ(Ranks(novice), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(novice.total, 2);
  EXPECT_EQ(store->Board(Query(Expert)).total, 0);

  // All still lists hidden results, marked as such, which is what lets an export hold them.
  std::vector<StoredResult> all = store->All();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(all[0].hidden);
  EXPECT_TRUE(all[1].hidden);
  EXPECT_FALSE(all[2].hidden);

  // Showing the name again brings the rows back to their old places, since hiding changes neither
  // score nor time.
  EXPECT_EQ(store->SetHidden("spammer", false), 2);
  EXPECT_EQ(Names(store->Board(Query(Novice))), (std::vector<std::string>{"spammer", "player", "Spammer"}));
  EXPECT_EQ(store->Board(Query(Expert)).total, 1);
}

TEST_P(StoreTest, AllGivesEveryFieldBackInIdOrder) {
  // Values at the edges of what a field holds: the largest 64-bit score, a name with multi-byte
  // UTF-8, quotes and SQL text inside a name, markup, a time before 1970 and a name of 64
  // characters. Each must come back unchanged.
  const std::vector<NewResult> results = {
      Result(2, std::numeric_limits<int64_t>::max(), "Zo\xc3\xab \xe2\x98\x85", 1700000000),
      Result(0, 0, "O'Brien\"); DROP TABLE plinket_results; --", 0),
      Result(1, 42, "<script>alert(1)</script>", -5),
      Result(1, 43, std::string(64, 'w'), 1),
  };
  std::vector<int64_t> ids;
  for (const NewResult& result : results) ids.push_back(store->Add(result).id);

  std::vector<StoredResult> all = store->All();
  ASSERT_EQ(all.size(), results.size());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].id, ids[i]);
    EXPECT_EQ(all[i].skill, results[i].skill);
    EXPECT_EQ(all[i].score, results[i].score);
    EXPECT_EQ(all[i].name, results[i].name);
    EXPECT_EQ(all[i].receivedUnix, results[i].receivedUnix);
    EXPECT_EQ(all[i].senderHash, results[i].senderHash);
    EXPECT_FALSE(all[i].hidden);
    if (i > 0) {
      EXPECT_LT(all[i - 1].id, all[i].id);
    }
  }
  EXPECT_TRUE(store->Healthy());
}

TEST_P(StoreTest, ManyThreadsSendingOneTextStoreItOnce) {
  constexpr int Threads = 16;
  std::vector<AddOutcome> outcomes(Threads);
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    // Threads wait for the flag so that their adds overlap instead of running one by one as they
    // are created.
    threads.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      // The times differ by at most 15 seconds, so each pair is within a day. Every thread writes
      // its own slot, and the slots are read only after the joins, so no lock is needed.
      outcomes[t] = store->Add(Result(Expert, 4000, "racer", 90000 + t, "200100300"));
    });
  }
  go = true;
  for (std::thread& thread : threads) thread.join();

  int stored = 0;
  for (const AddOutcome& outcome : outcomes) {
    stored += outcome.duplicate ? 0 : 1;
    // Whichever thread stored the text, the others must be given that same id, so any outcome
    // serves for the comparison.
    EXPECT_EQ(outcome.id, outcomes[0].id);
  }
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(store->All().size(), 1u);
}

TEST_P(StoreTest, ManyThreadsSendingDistinctTextsStoreEveryOne) {
  constexpr int Threads = 8;
  constexpr int PerThread = 40;
  // Sized before the threads start: each one grows only its own inner vector, and the outer one
  // never moves under them.
  std::vector<std::vector<AddOutcome>> outcomes(Threads);
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i) {
        outcomes[t].push_back(
            store->Add(Result(Novice, t * 1000 + i, "t" + std::to_string(t), 1000 + i)));
        // Mixes board reads in with the writes, so that readers and writers meet on the same
        // store.
        if (i % 10 == 0) store->Board(Query(Novice, 0, 10));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::set<int64_t> ids;
  for (const auto& perThread : outcomes) {
    for (const AddOutcome& outcome : perThread) {
      EXPECT_FALSE(outcome.duplicate);
      ids.insert(outcome.id);
    }
  }
  // A set drops repeats, so 320 entries mean that no id was given out twice.
  EXPECT_EQ(ids.size(), static_cast<size_t>(Threads * PerThread));
  EXPECT_EQ(store->All().size(), static_cast<size_t>(Threads * PerThread));
  // The total is not bound by the query's limit of 100 rows.
  EXPECT_EQ(store->Board(Query(Novice)).total, Threads * PerThread);
}

// Two server processes, each with its own store on the same database, sending
// the same texts at the same moment.
TEST_P(StoreTest, TwoProcessesSendingTheSameTextsStoreEachOnce) {
  constexpr int Texts = 40;
  constexpr int Processes = 2;
  // A child of a process with threads may use little more than exec: the
  // children fork from one without the store's threads.
  store.reset();
  // Nothing is ever written to this pipe. Closing its last writing end wakes every child waiting
  // in read at once.
  int release[2];
  ASSERT_EQ(pipe(release), 0);
  std::vector<pid_t> children;
  std::vector<int> answers;
  for (int p = 0; p < Processes; ++p) {
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Without this the child would itself hold a writing end open, and its read below would
      // never see the end of the pipe.
      close(release[1]);
      close(answer[0]);
      int stored = -1;
      try {
        std::unique_ptr<ScoreStore> own = OpenScoreStore(database);
        char byte;
        // An error gives -1 instead of 0 and leaves stored at -1, which the parent reports as a
        // failure.
        if (read(release[0], &byte, 1) == 0) {  // the parent closing its end is the start
          stored = 0;
          for (int i = 0; i < Texts; ++i) {
            // Counts only what this process stored itself. The two processes send one second apart
            // by their times, so the second copy of a text is always within a day.
            stored += own->Add(Result(Expert, i, "proc", 50000 + p, "9" + std::to_string(i))).duplicate ? 0 : 1;
          }
        }
      } catch (...) {
        stored = -1;
      }
      ssize_t written = write(answer[1], &stored, sizeof stored);
      // _exit leaves without running the exit handlers and buffered output copied from the parent,
      // and keeps the child from going on with the tests.
      _exit(written == sizeof stored ? 0 : 1);
    }
    // With the parent's copy closed, a child that dies without answering ends the pipe, and the
    // read below returns instead of waiting forever.
    close(answer[1]);
    children.push_back(child);
    answers.push_back(answer[0]);
  }
  close(release[0]);
  // This is the start signal, given after both children have been forked.
  close(release[1]);

  int storedInAll = 0;
  for (int p = 0; p < Processes; ++p) {
    int stored = -1;
    // Waits until the child has finished its adds and sent its count.
    EXPECT_EQ(read(answers[p], &stored, sizeof stored), static_cast<ssize_t>(sizeof stored));
    close(answers[p]);
    int status = 0;
    waitpid(children[p], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GE(stored, 0) << "process " << p << " failed";
    storedInAll += stored;
  }
  // How the 40 texts are shared out between the processes is left open, for example 25 and 15, but
  // each must be counted once.
  EXPECT_EQ(storedInAll, Texts);
  // A new store on the same database checks the rows themselves, not just what the children said
  // of them.
  store = OpenScoreStore(database);
  EXPECT_EQ(store->All().size(), static_cast<size_t>(Texts));
}

// Runs each StoreTest once per kind of store. The kind is also the test name's ending, where
// GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
