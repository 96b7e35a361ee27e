/*
 * Holds board slices in one map behind a mutex, with the time passed in by the caller. A caller
 * that gets nothing from Find reads the board and hands it to Keep; the lock is free in between,
 * so a slow read blocks nobody.
 */
#include "server/board_cache.h"

namespace {

std::tuple<int, int64_t, int, int> KeyOf(const BoardQuery& query) {
  return {query.skill, query.sinceUnix, query.limit, query.offset};
}

}  // namespace

BoardCache::BoardCache(int64_t lifetimeMs) : lifetimeMs(lifetimeMs) {}

std::shared_ptr<const BoardPage> BoardCache::Find(const BoardQuery& query, int64_t nowMs) {
  if (lifetimeMs <= 0) return nullptr;
  std::lock_guard<std::mutex> hold(lock);
  const auto found = slices.find(KeyOf(query));
  if (found == slices.end() || nowMs < found->second.keptMs) return nullptr;
  Slice& slice = found->second;
  if (nowMs - slice.keptMs < lifetimeMs) return slice.page;
  // With a lifetime of 1000 and a slice kept at 5000, a caller at 6200 is sent to read; callers up
  // to 7199 get the old page, and one at 7200 is sent again.
  if (slice.rereadSinceMs >= 0 && slice.rereadSinceMs <= nowMs && nowMs - slice.rereadSinceMs < lifetimeMs)
    return slice.page;
  slice.rereadSinceMs = nowMs;
  return nullptr;
}

std::shared_ptr<const BoardPage> BoardCache::Keep(const BoardQuery& query, BoardPage page, int64_t nowMs) {
  auto kept = std::make_shared<const BoardPage>(std::move(page));
  if (lifetimeMs <= 0) return kept;
  std::lock_guard<std::mutex> hold(lock);
  if (slices.size() >= MaxSlices) {
    // Drop what has run out first; when everything is fresh, start over.
    for (auto it = slices.begin(); it != slices.end();)
      it = nowMs - it->second.keptMs >= lifetimeMs ? slices.erase(it) : std::next(it);
    if (slices.size() >= MaxSlices) slices.clear();
  }
  slices[KeyOf(query)] = Slice{kept, nowMs};
  return kept;
}
