#pragma once
// Board slices kept for a moment: a board is read far more often than a
// result arrives, and a page a second old is as good as a fresh one to its
// readers. When a slice runs out, one reader reads its successor while the
// others are given the old one, so a busy board is not read by every request
// thread at the same moment. A sender's own marked page is never served from here. Nothing in it
// matters beyond its lifetime, so servers sharing a database stay independent.
// Safe from every request thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "server/store/score_store.h"

class BoardCache {
 public:
  // lifetimeMs 0: nothing is kept.
  explicit BoardCache(int64_t lifetimeMs);

  // The slice stored for query within its lifetime at nowMs, if any (shared,
  // never changed: the same one to every caller until it is replaced). Past
  // it, the first caller gets nothing and is expected to read the board and
  // Keep it; until then (at most another lifetime, should that read fail)
  // the others get the slice that ran out.
  std::shared_ptr<const BoardPage> Find(const BoardQuery& query, int64_t nowMs);
  // The slice as kept (without a lifetime, as read and kept nowhere).
  std::shared_ptr<const BoardPage> Keep(const BoardQuery& query, BoardPage page, int64_t nowMs);

 private:
  // Skills x periods x the pages people read: a few hundred slices at most in use.
  static constexpr size_t MaxSlices = 1024;
  using Key = std::tuple<int, int64_t, int, int>;
  struct Slice {
    std::shared_ptr<const BoardPage> page;
    int64_t keptMs;
    int64_t rereadSinceMs = -1;  // when a caller went to read its successor; -1: none has
  };

  const int64_t lifetimeMs;
  std::mutex lock;
  std::map<Key, Slice> slices;
};
