#pragma once
// A dirty rectangle's draws, kept in drawing order instead of being done at once,
// so that the compositor can play them a band of rows at a time: each band is
// cleared, drawn and presented while its rows are still in the cache.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/blitter.h"

struct Surface;

class DrawRecording {
 public:
  void Clear();
  void Add(const PreparedBlit& blit);
  // A draw of another kind, done whole in its place: the rectangle is then played whole too.
  void Add(std::function<void()> draw);
  bool OnlyBlits() const { return calls.empty(); }
  // Every draw, in order.
  void PlayAll(Surface& surface) const;
  // The blits' parts in stored rows [first, last); for a recording of blits only.
  void PlayRows(Surface& surface, int first, int last) const;

 private:
  std::vector<PreparedBlit> blits;
  std::vector<std::function<void()>> calls;
  std::vector<size_t> callAt;  // for each call, how many blits come before it
};
