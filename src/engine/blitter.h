#pragma once
// The pixel blitter: how a bitmap's pixels reach a window's drawing surface.
//   BlitRequest, ClipBlit        the clipping of one draw against surface and image
//   CombinePixels                     the per-pixel loop: colour key, key tolerance, translucency
//   PreparedBlit, PlayBlit            one draw with its clipping done, played whole or a band of rows at a time
//   BlitImage                         a bitmap drawn into its window, at the window's display scale
// Every clip image the game makes is 24-bit; window surfaces are 24-bit or, as
// the window's own surface is, 32-bit, which take each picture's rows widened
// once (engine/picture_rows32.h). Images of any other depth are not drawn into a
// window at all: the blitter copies pixels without converting them, so drawing
// them would only produce garbage.
#include <cstddef>
#include <cstdint>

#include "platform/rect.h"

class OBitmap;
class OWindow;
struct PixelSpans;
struct Surface;

using platform::Rect;

// One draw: a w x h area of the surface at (dstX, dstY) in screen rows (0 = top),
// taking the image area at (srcX, srcY) of srcW x srcH in picture rows.
struct BlitRequest {
  int dstX = 0, dstY = 0, w = 0, h = 0;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
};

// Clips a draw to the surface and then to the image, makes both areas the same
// size and converts them to stored rows (heights are signed as in the image
// header: positive means rows are stored bottom-up). False when nothing is left.
bool ClipBlit(int surfaceWidth, int surfaceHeight, int imageWidth, int imageHeight,
              const BlitRequest& request, Rect& dst, Rect& src);

// Combines the source area (stored rows) into the destination area of the same
// size at dstRect's left and top. 24 bits per pixel only: other depths, strides
// below 3 and areas that do not lie inside their buffers draw nothing.
// Key pixels are skipped; translucency and key tolerance use their low 8 bits.
// When the two buffers store their rows in opposite orders, sourceRowsReversed
// walks the source rows upward, so the picture keeps its way up.
void CombinePixels(uint8_t* dst, size_t dstSize, const uint8_t* src, size_t srcSize,
                   const Rect& dstRect, const Rect& srcRect, int dstStride, int srcStride,
                   int translucency, uint32_t key, int bitsPerPixel, int tolerance,
                   bool sourceRowsReversed = false);

// The same result as CombinePixels for a picture classified by FindPixelSpans
// with the key and tolerance it is drawn with: whole runs are copied or blended
// and only the graded pixels near the key are weighed one by one.
// With a background row (a surface row's worth of one background colour), the
// area is drawn as if it had been cleared to the background first: a picture
// with a drawn mask is then copied as laid over the colour once.
// Both buffers hold pixels of bytesPerPixel, 3 or 4 (blue, green, red and a
// fourth byte both hold alike, which is kept); any other size draws nothing.
void CombineSpans(uint8_t* dst, size_t dstSize, const uint8_t* src, size_t srcSize, const PixelSpans& spans,
                  const Rect& dstRect, const Rect& srcRect, int dstStride, int srcStride,
                  int translucency, bool sourceRowsReversed = false, const uint8_t* background = nullptr,
                  int bytesPerPixel = 3);

// Tests compare the two: with this set, every draw goes through CombinePixels and
// the compositor clears every dirty rectangle before painting it, as it always did.
void SetPerPixelReference(bool on);
bool PerPixelReference();

// One picture draw into a surface, clipped: both areas in stored rows, as
// CombineSpans (with runs) or CombinePixels (without) takes them. Into a 32-bit
// surface the pixels are the picture's 32-bit rows (bitsPerPixel 32, always with runs).
struct PreparedBlit {
  const uint8_t* pixels = nullptr;
  size_t size = 0;
  int stride = 0;
  const PixelSpans* spans = nullptr;
  Rect dst, src;
  int translucency = 0;
  uint32_t key = 0;
  int bitsPerPixel = 0;
  int tolerance = 0;
  bool reversed = false;
};

// Over the bare background the draw copies its picture as laid over the
// background colour (a picture with a drawn mask, without translucency), so
// laying the background costs it nothing, down to the slivers a move uncovers.
bool LaysBackground(const PreparedBlit& blit);

// Makes what a draw over the bare background copies (its picture laid over the
// colour of `background`, a surface row of it), so that the draw itself only reads.
void PrepareOverBackground(const PreparedBlit& blit, const uint8_t* background);

// Does the part of the draw that falls in the surface's stored rows [first, last):
// played band by band, the bands together give exactly the whole draw. A draw
// over the background takes it from `background` (a surface row of it).
void PlayBlit(Surface& surface, const PreparedBlit& blit, int first, int last,
              const uint8_t* background = nullptr);

// Draws the w x h area of the window at logical (dstX, dstY) from the bitmap's own
// image area at (srcX, srcY). A scaled window draws the bitmap's stretched copy
// into its display surface at display pixels. While the window records its
// draws, the draw is added to the recording instead.
void BlitImage(OWindow* window, OBitmap* bitmap, int dstX, int dstY, int w, int h, int srcX, int srcY, int srcW,
               int srcH);
