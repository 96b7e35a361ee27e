#pragma once
// Board slices kept for a moment: a board is read far more often than a
// result arrives, and a page a second old is as good as a fresh one to its
// readers. A sender's own marked page is never served from here. Nothing in it
// matters beyond its lifetime, so servers sharing a database stay independent.
// Safe from every request thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

#include "server/store/score_store.h"

class BoardCache {
 public:
  // lifetimeMs 0: nothing is kept.
  explicit BoardCache(int64_t lifetimeMs);

  // The slice stored for query within its lifetime at nowMs, if any.
  std::optional<BoardPage> Find(const BoardQuery& query, int64_t nowMs);
  void Keep(const BoardQuery& query, const BoardPage& page, int64_t nowMs);

 private:
  // Skills x periods x the pages people read: a few hundred slices at most in use.
  static constexpr size_t MaxSlices = 1024;
  using Key = std::tuple<int, int64_t, int, int>;
  struct Slice {
    BoardPage page;
    int64_t keptMs;
  };

  const int64_t lifetimeMs;
  std::mutex lock;
  std::map<Key, Slice> slices;
};
