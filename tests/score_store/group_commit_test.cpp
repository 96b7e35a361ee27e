// Adds committed in batches on SQLite: the duplicate rule inside a batch as
// against stored rows, an add the database refuses taken back alone, a lost
// transaction refusing its whole batch, and the adds that queue while a batch
// is written going together in the next, also after a lost one.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/group_commit.h"
#include "server/store/sql_score_store.h"
#include "server/store/sqlite_connection.h"
#include "server/store/sqlite_score_store.h"
#include "temp_folder.h"

namespace {

constexpr int64_t Day = 24 * 60 * 60;

NewResult Sent(const std::string& name, const std::string& text, int64_t receivedUnix = 1000) {
  NewResult result;
  result.skill = 1;
  result.score = 500;
  result.name = name;
  result.encodedText = text;
  result.senderHash = "h";
  result.receivedUnix = receivedUnix;
  return result;
}

// A fresh board file and a connection to it such as the store's writer has.
// The database refuses a result named "refused" alone (the statement fails)
// and one named "lost" with its whole transaction.
struct Board {
  Board() {
    const std::string path = folder.Path() + "/board.db";
    store = OpenScoreStore("sqlite:" + path);
    writer = std::make_unique<SqliteConnection>(path, std::make_shared<std::mutex>());
    writer->Query("CREATE TRIGGER refuse BEFORE INSERT ON plinket_results WHEN NEW.name = 'refused'"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    writer->Query("CREATE TRIGGER lose BEFORE INSERT ON plinket_results WHEN NEW.name = 'lost'"
                  " BEGIN SELECT RAISE(ROLLBACK, 'lost'); END");
  }
  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    for (const StoredResult& stored : store->All()) names.push_back(stored.name);
    return names;
  }

  TempFolder folder;
  std::unique_ptr<ScoreStore> store;
  std::unique_ptr<SqliteConnection> writer;
};

// Holds the first batch in the store until opened, so that adds queue behind it.
struct FirstBatchGate {
  // Called by the store for each batch: the first waits here.
  void Pass() {
    if (started++ > 0) return;
    std::unique_lock<std::mutex> lock(mutex);
    opened.wait(lock, [&] { return open; });
  }
  void WaitForFirst() const {
    while (started == 0) std::this_thread::yield();
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      open = true;
    }
    opened.notify_all();
  }

  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::atomic<size_t> started{0};
};

// What one add of a batch should come to.
constexpr int Refused = -1;
constexpr int Stored = -2;
// Otherwise: a duplicate of the add at that place in the batch.

}  // namespace

TEST(AddBatch, KeepsTheDuplicateRuleAndTakesBackOnlyWhatTheDatabaseRefused) {
  struct Case {
    const char* what;
    std::vector<NewResult> batch;
    std::vector<int> outcomes;
    std::vector<std::string> stored;
  } cases[] = {
      {"the same text twice is stored once",
       {Sent("a", "1"), Sent("b", "1"), Sent("c", "2")}, {Stored, 0, Stored}, {"a", "c"}},
      {"the same text a day apart is stored twice",
       {Sent("a", "1"), Sent("b", "1", 1000 + Day)}, {Stored, Stored}, {"a", "b"}},
      {"a refused add leaves the others stored",
       {Sent("a", "1"), Sent("refused", "2"), Sent("b", "3"), Sent("c", "1")},
       {Stored, Refused, Stored, 0}, {"a", "b"}},
      {"a refused add's text is free for a later one",
       {Sent("refused", "1"), Sent("a", "1")}, {Refused, Stored}, {"a"}},
      {"a lost transaction refuses every add in it",
       {Sent("a", "1"), Sent("lost", "2"), Sent("b", "3")}, {Refused, Refused, Refused}, {}},
  };
  for (const Case& c : cases) {
    Board board;
    std::vector<QueuedAdd> adds(c.batch.begin(), c.batch.end());
    std::vector<QueuedAdd*> batch;
    for (QueuedAdd& add : adds) batch.push_back(&add);
    bool batchFailed = false;
    try {
      SqlScoreStore::AddBatch(*board.writer, batch, IndexLayout::OneWriter);
    } catch (const SqlError&) {
      batchFailed = true;
    }
    for (size_t i = 0; i < adds.size(); ++i) {
      const int expected = c.outcomes[i];
      const bool refused = batchFailed || adds[i].error != nullptr;
      EXPECT_EQ(refused, expected == Refused) << c.what << ", add " << i;
      if (refused) continue;
      EXPECT_EQ(adds[i].outcome.duplicate, expected >= 0) << c.what << ", add " << i;
      if (expected >= 0) {
        EXPECT_EQ(adds[i].outcome.id, adds[expected].outcome.id) << c.what << ", add " << i;
      }
    }
    EXPECT_EQ(board.StoredNames(), c.stored) << c.what;

    // The writer is left out of any transaction: the next batch commits.
    const NewResult next = Sent("next", "next");
    QueuedAdd add(next);
    SqlScoreStore::AddBatch(*board.writer, {&add}, IndexLayout::OneWriter);
    EXPECT_FALSE(add.error) << c.what;
    EXPECT_EQ(board.StoredNames().back(), "next") << c.what;
  }
}

// While a first batch is held in the database, racers sending one text and a
// result the database refuses queue up; they are then written in batches of
// at most maxBatch, in the order they came.
TEST(GroupCommit, AddsQueuedDuringABatchGoTogetherAndEachCallerGetsItsOwnOutcome) {
  constexpr size_t Racers = 16;
  struct Case {
    size_t maxBatch;
    std::vector<size_t> batchSizes;
  } cases[] = {
      {SqliteScoreStore::MaxBatch, {1, Racers + 1}},
      {5, {1, 5, 5, 5, 2}},
  };
  for (const Case& c : cases) {
    Board board;
    FirstBatchGate gate;
    std::vector<size_t> batchSizes;  // written by one batch at a time
    GroupCommit commits(
        [&](const std::vector<QueuedAdd*>& batch) {
          batchSizes.push_back(batch.size());
          gate.Pass();
          SqlScoreStore::AddBatch(*board.writer, batch, IndexLayout::OneWriter);
        },
        c.maxBatch);

    std::thread first([&] { commits.Add(Sent("first", "first")); });
    gate.WaitForFirst();
    // Each queues before the next starts, so the order of the queue is known.
    std::vector<AddOutcome> outcomes(Racers);
    std::vector<std::thread> racers;
    bool refusedThrew = false;
    for (size_t r = 0; r <= Racers; ++r) {
      if (r == Racers / 2) {
        racers.emplace_back([&] {
          try {
            commits.Add(Sent("refused", "refused"));
          } catch (const SqlError&) {
            refusedThrew = true;
          }
        });
      } else {
        const size_t slot = r < Racers / 2 ? r : r - 1;
        racers.emplace_back(
            [&, slot] { outcomes[slot] = commits.Add(Sent("racer-" + std::to_string(slot), "racer")); });
      }
      while (commits.Queued() < r + 1) std::this_thread::yield();
    }
    gate.Open();
    first.join();
    for (std::thread& racer : racers) racer.join();

    EXPECT_EQ(batchSizes, c.batchSizes) << "batches of " << c.maxBatch;
    EXPECT_TRUE(refusedThrew) << "batches of " << c.maxBatch;
    EXPECT_FALSE(outcomes[0].duplicate) << "batches of " << c.maxBatch;
    for (size_t r = 1; r < Racers; ++r) {
      EXPECT_TRUE(outcomes[r].duplicate) << "racer " << r << ", batches of " << c.maxBatch;
      EXPECT_EQ(outcomes[r].id, outcomes[0].id) << "racer " << r << ", batches of " << c.maxBatch;
    }
    EXPECT_EQ(board.StoredNames(), (std::vector<std::string>{"first", "racer-0"})) << "batches of " << c.maxBatch;
  }
}

// A batch the database loses refuses each of its callers, and the writing
// still goes on to the callers queued behind it.
TEST(GroupCommit, ALostBatchRefusesEachOfItsCallersAndTheNextBatchStillCommits) {
  Board board;
  FirstBatchGate gate;
  GroupCommit commits(
      [&](const std::vector<QueuedAdd*>& batch) {
        gate.Pass();
        SqlScoreStore::AddBatch(*board.writer, batch, IndexLayout::OneWriter);
      },
      3);
  std::thread first([&] { commits.Add(Sent("first", "first")); });
  gate.WaitForFirst();
  const std::vector<std::string> names = {"a", "lost", "b", "c"};  // batches of 3, then 1
  std::vector<char> threw(names.size(), 0);
  std::vector<std::thread> senders;
  for (size_t i = 0; i < names.size(); ++i) {
    senders.emplace_back([&, i] {
      try {
        commits.Add(Sent(names[i], names[i]));
      } catch (const SqlError&) {
        threw[i] = 1;
      }
    });
    while (commits.Queued() < i + 1) std::this_thread::yield();
  }
  gate.Open();
  first.join();
  for (std::thread& sender : senders) sender.join();
  EXPECT_EQ(threw, (std::vector<char>{1, 1, 1, 0}));
  EXPECT_EQ(board.StoredNames(), (std::vector<std::string>{"first", "c"}));
}
