#pragma once
// A dirty rectangle's draws, kept in drawing order instead of being done at once,
// so that the compositor can play them a band of rows at a time: each band is
// cleared, drawn and presented while its rows are still in the cache.
#include <cstddef>
#include <cstdint>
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
  // Where, in stored rows of a bottom-up surface, some blit without
  // translucency draws every pixel: nothing below shows there, the background
  // included (whatever is drawn there before is drawn over).
  void AreasHidingBelow(std::vector<PixelRect>& out) const;
  // Marks the blits that can lay the background and that no earlier blit reaches into:
  // they lie on the bare background, a surface row of which is `background`;
  // what they draw is made ready, so that playing them only reads. For a
  // recording of blits only.
  void MarkDrawsOverBackground(int surfaceWidth, int surfaceHeight, const uint8_t* background);
  // The parts in stored rows [first, last) of the draws over the background:
  // the areas that need no clearing.
  void AreasOverBackground(int first, int last, std::vector<PixelRect>& out) const;
  // Every draw, in order.
  void PlayAll(Surface& surface) const;
  // The blits' parts in stored rows [first, last); for a recording of blits only.
  // Draws over the background take it from `background`, a surface row of it.
  // It only reads the recording and the pictures: bands of rows apart may be
  // played at once.
  void PlayRows(Surface& surface, int first, int last, const uint8_t* background) const;

 private:
  std::vector<PreparedBlit> blits;
  std::vector<PixelRect> bare;  // the areas of the draws over the background
  std::vector<uint8_t> cellCount;  // scratch of MarkDrawsOverBackground
  std::vector<PixelRect> cellSlots;
  std::vector<uint64_t> bareOrder;
  std::vector<PixelRect> joined;
  std::vector<std::function<void()>> calls;
  std::vector<size_t> callAt;  // for each call, how many blits come before it
};
