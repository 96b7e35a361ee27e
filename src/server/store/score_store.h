#pragma once
// Where the leaderboard keeps its results: one small interface, with a SQLite
// store for a board on one machine and a PostgreSQL one that several server
// processes share. Every rule about periods is worked out by the caller (a
// period is a `since` time), so both stores run the same plain SQL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One result as the game sent it, checked, with where and when it arrived.
struct NewResult {
  int skill = 0;              // 0 novice, 1 expert, 2 master
  int64_t score = 0;
  std::string name;           // UTF-8, at most 64 characters, no control characters
  std::string encodedText;    // the e= digits exactly as received (the duplicate key)
  std::string senderHash;     // a keyed hash of the sender's address, never the address
  int64_t receivedUnix = 0;   // seconds since 1970, UTC
};

struct AddOutcome {
  int64_t id = 0;             // the stored result's id (the earlier one for a duplicate)
  bool duplicate = false;     // the same encodedText was stored within the 24 h before
};

// A board: one skill's results received at or after `sinceUnix` (0: all time),
// best first (score descending, then earlier, then lower id), hidden names left out.
struct BoardQuery {
  int skill = 0;
  int64_t sinceUnix = 0;
  int limit = 100;
  int offset = 0;
};

struct BoardRow {
  int64_t id = 0;
  int64_t rank = 0;           // 1-based place on the board the query describes
  std::string name;
  int64_t score = 0;
  int64_t receivedUnix = 0;
};

struct BoardPage {
  int64_t total = 0;          // every result of that skill and period
  std::vector<BoardRow> rows;
};

// One stored result in full, for export.
struct StoredResult {
  int64_t id = 0;
  int skill = 0;
  int64_t score = 0;
  std::string name;
  int64_t receivedUnix = 0;
  std::string senderHash;
  bool hidden = false;
};

// Every call may come from any of the server's request threads at once.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Stores the result, or finds the same encodedText stored within the 24 h
  // before it (then nothing is stored). Safe against other processes doing the same.
  virtual AddOutcome Add(const NewResult& result) = 0;
  virtual BoardPage Board(const BoardQuery& query) = 0;
  // The rows around result id (radius places each side) on its skill's board
  // since sinceUnix; nothing when there is no such visible result in that period.
  virtual std::optional<BoardPage> Around(int64_t id, int64_t sinceUnix, int radius) = 0;
  // Hides or shows every result under name; the number of results changed.
  virtual int64_t SetHidden(const std::string& name, bool hidden) = 0;
  // Every result, hidden ones too, in id order.
  virtual std::vector<StoredResult> All() = 0;
  // True when the database answers a trivial query.
  virtual bool Healthy() = 0;
};

// Opens the store a --database value names: "sqlite:PATH" (created when
// missing, WAL mode) or "postgresql://..." / "postgres://..." (the schema made
// when missing). Throws std::runtime_error saying why it could not.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database);
