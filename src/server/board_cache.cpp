#include "server/board_cache.h"

namespace {

std::tuple<int, int64_t, int, int> KeyOf(const BoardQuery& query) {
  return {query.skill, query.sinceUnix, query.limit, query.offset};
}

}  // namespace

BoardCache::BoardCache(int64_t lifetimeMs) : lifetimeMs(lifetimeMs) {}

std::optional<BoardPage> BoardCache::Find(const BoardQuery& query, int64_t nowMs) {
  if (lifetimeMs <= 0) return std::nullopt;
  std::lock_guard<std::mutex> hold(lock);
  const auto found = slices.find(KeyOf(query));
  if (found == slices.end() || nowMs < found->second.keptMs) return std::nullopt;
  Slice& slice = found->second;
  if (nowMs - slice.keptMs < lifetimeMs) return slice.page;
  if (slice.rereadSinceMs >= 0 && slice.rereadSinceMs <= nowMs && nowMs - slice.rereadSinceMs < lifetimeMs)
    return slice.page;
  slice.rereadSinceMs = nowMs;
  return std::nullopt;
}

void BoardCache::Keep(const BoardQuery& query, const BoardPage& page, int64_t nowMs) {
  if (lifetimeMs <= 0) return;
  std::lock_guard<std::mutex> hold(lock);
  if (slices.size() >= MaxSlices) {
    // Drop what has run out first; when everything is fresh, start over.
    for (auto it = slices.begin(); it != slices.end();)
      it = nowMs - it->second.keptMs >= lifetimeMs ? slices.erase(it) : std::next(it);
    if (slices.size() >= MaxSlices) slices.clear();
  }
  slices[KeyOf(query)] = Slice{page, nowMs};
}
