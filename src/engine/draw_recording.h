#pragma once
// A dirty rectangle's draws, kept in drawing order instead of being done at once,
// so that the compositor can play them a band of rows at a time: each band is
// cleared and drawn while its rows are still in the cache.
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
  // Where, in stored rows of the surface (bottom-up unless surfaceTopDown), some
  // blit without translucency draws every pixel: nothing below shows there, the
  // background included (whatever is drawn there before is drawn over).
  void AreasHidingBelow(std::vector<Rect>& out, bool surfaceTopDown = false) const;
  // Makes ready what the blits that can lay the background copy over it
  // (`background`, a surface row of it), so that playing them only reads.
  void PrepareOverBackground(const uint8_t* background) const;
  // Every draw, in order.
  void PlayAll(Surface& surface) const;

  // What one band of stored rows [first, last) needs; one for each thread that
  // plays bands.
  struct BandScratch {
    std::vector<uint32_t> inBand;         // the blits reaching into the band, in order
    std::vector<uint8_t> overBackground;  // for each of them: nothing below it in the band but the background
    std::vector<Rect> bare;          // their areas in the band, side by side ones joined
    std::vector<uint8_t> cellCount;
    std::vector<Rect> cellSlots;
    std::vector<uint64_t> order;
    std::vector<Rect> joined;
  };
  // Finds the blits reaching into the band and, with a background, those of
  // them that can lay it and that no earlier blit reaches into within the band:
  // they lie on the bare background there, which need not be cleared under
  // them (`bare`). For a recording of blits only.
  void FindBand(int surfaceWidth, int first, int last, bool withBackground, BandScratch& band) const;
  // Plays the blits found for the band, cut to its rows; those over the
  // background take it from `background`, a surface row of it. It only reads
  // the recording and the pictures: bands apart may be played at once.
  void PlayBand(Surface& surface, int first, int last, const uint8_t* background, const BandScratch& band) const;

 private:
  std::vector<PreparedBlit> blits;
  std::vector<std::function<void()>> calls;
  std::vector<size_t> callAt;  // for each call, how many blits come before it
};
