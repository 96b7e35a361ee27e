// The pixel blitter: clipping, the combine loop and the area-averaging stretch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/blitter.h"
#include "engine/stretch.h"

namespace {

// The request counts rows from the top, while dst and src are given in stored rows, which run from
// the bottom unless the image height is negative. Where draws is false the two rectangles are left
// empty and are not compared.
struct ClipCase {
  const char* name;
  int imageHeight;  // signed
  BlitRequest request;
  bool draws;
  Rect dst, src;  // stored rows
};

// The flip, traced for the first case: rows 4 to 14 from the top of a surface 600 high are stored
// rows 600 - 14 = 586 to 600 - 4 = 596. Three rows cut off above leave picture rows 3 to 10 of the
// image, which are stored rows 0 to 7. In the last case x + width does not fit in an int, so the
// clipping has to reject it without relying on that sum.
TEST(ClipBlit, ClipsToTheSurfaceThenToTheImageAndFlipsBottomUpRows) {
  // An 800 x 600 bottom-up surface and a 10 x 10 image.
  const ClipCase cases[] = {
      {"wholly inside", 10, {4, 4, 10, 10, 0, 0, 10, 10}, true, {4, 586, 14, 596}, {0, 0, 10, 10}},
      {"half outside on the right", 10, {795, 0, 10, 10, 0, 0, 10, 10}, true, {795, 590, 800, 600}, {0, 0, 5, 10}},
      {"half outside above and left", 10, {-5, -3, 10, 10, 0, 0, 10, 10}, true, {0, 593, 5, 600}, {5, 0, 10, 7}},
      {"half outside below", 10, {0, 595, 10, 10, 0, 0, 10, 10}, true, {0, 0, 10, 5}, {0, 5, 10, 10}},
      {"wholly outside on the right", 10, {900, 0, 10, 10, 0, 0, 10, 10}, false, {}, {}},
      {"wholly outside on the left", 10, {-20, 0, 10, 10, 0, 0, 10, 10}, false, {}, {}},
      {"wholly outside below", 10, {0, 600, 10, 10, 0, 0, 10, 10}, false, {}, {}},
      {"source beyond the image", 10, {0, 0, 10, 10, 5, 0, 10, 10}, true, {0, 590, 5, 600}, {5, 0, 10, 10}},
      {"source wholly beyond the image", 10, {0, 0, 10, 10, 10, 0, 10, 10}, false, {}, {}},
      {"top-down image keeps its rows", -10, {0, 0, 10, 4, 0, 0, 10, 4}, true, {0, 596, 10, 600}, {0, 0, 10, 4}},
      {"narrower source narrows the target", 10, {0, 0, 10, 10, 0, 0, 6, 3}, true, {0, 597, 6, 600}, {0, 7, 6, 10}},
      {"empty request", 10, {4, 4, 0, 10, 0, 0, 0, 10}, false, {}, {}},
      {"request far outside int range", 10, {2147483600, 0, 1000, 10, 0, 0, 1000, 10}, false, {}, {}},
  };
  for (const ClipCase& c : cases) {
    Rect dst, src;
    ASSERT_EQ(ClipBlit(800, 600, 10, c.imageHeight, c.request, dst, src), c.draws) << c.name;
    if (!c.draws) continue;
    EXPECT_EQ(dst, c.dst) << c.name;
    EXPECT_EQ(src, c.src) << c.name;
  }
}

// The members stand in the order of the bytes in a 24-bit buffer, so the braces in the tables
// below read blue, green, red.
struct Pixel {
  uint8_t b, g, r;
  bool operator==(const Pixel& o) const { return b == o.b && g == o.g && r == o.r; }
};

// Lets a failed comparison print the colours. The casts to int are needed because a uint8_t would
// be streamed as a character.
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << int(p.b) << ", " << int(p.g) << ", " << int(p.r) << ")";
}

// One source pixel combined over one destination pixel, in buffers of exactly three bytes.
Pixel CombineOne(Pixel d, Pixel s, int translucency, uint32_t key, int tolerance) {
  std::vector<uint8_t> dst{d.b, d.g, d.r}, src{s.b, s.g, s.r};
  const Rect one{0, 0, 1, 1};
  CombinePixels(dst.data(), dst.size(), src.data(), src.size(), one, one, 3, 3, translucency, key, 24, tolerance);
  return {dst[0], dst[1], dst[2]};
}

// The translucency is the share the surface keeps, out of 256. At 100, blue 200 over 10 gives (200
// x 156 + 10 x 100) / 256 = 125.8, cut to 125. From 240 upward the pixel is not painted at all.
struct CombineCase {
  const char* name;
  Pixel s;
  int translucency;
  uint32_t key;
  int tolerance;
  Pixel expected;
};

// With a tolerance, a pixel near the key gets its own weight. Key green against {0, 225, 30} is 30
// off in green and 30 in red, distance 60, weight 135 for the surface: green becomes (20 x 135 +
// 225 x 121) / 256 = 116. Distance 1 gives 253, which is past 240, so the surface stays. The band
// is judged by channel and not by the sum: {0, 200, 0} is only 55 away, but all of it in green,
// and is opaque.
TEST(CombinePixels, KeyToleranceAndTranslucencyWeighEachPixel) {
  const Pixel d{10, 20, 30};
  const uint32_t noKey = 0xFF000000;  // no 24-bit pixel equals it
  const uint32_t green = 0x00FF00;    // bytes 0, 255, 0
  const CombineCase cases[] = {
      {"translucency 0 copies", {200, 100, 50}, 0, noKey, 0, {200, 100, 50}},
      {"translucency 128 halves toward the surface", {200, 100, 50}, 128, noKey, 0, {105, 60, 40}},
      {"translucency 100 rounds down", {200, 100, 50}, 100, noKey, 0, {125, 68, 42}},
      {"translucency 239 still mixes", {200, 100, 50}, 239, noKey, 0, {22, 25, 31}},
      {"translucency 240 leaves the surface", {200, 100, 50}, 240, noKey, 0, d},
      {"translucency 255 leaves the surface", {200, 100, 50}, 255, noKey, 0, d},
      {"only the low byte of translucency counts", {200, 100, 50}, 256, noKey, 0, {200, 100, 50}},
      {"the key colour is skipped", {1, 2, 3}, 0, 0x030201, 0, d},
      {"the key must match all 24 bits", {1, 2, 3}, 0, 0x030202, 0, {1, 2, 3}},
      {"key with tolerance: the key itself is skipped", {0, 255, 0}, 0, green, 30, d},
      {"key with tolerance: distance 1 gives weight 253", {0, 255, 1}, 0, green, 30, d},
      {"key with tolerance: distance 60 gives weight 135", {0, 225, 30}, 0, green, 30, {5, 116, 30}},
      {"key with tolerance: outside the band is opaque", {0, 200, 0}, 0, green, 30, {0, 200, 0}},
      {"only the low byte of tolerance counts", {0, 200, 0}, 0, green, 256 + 30, {0, 200, 0}},
  };
  for (const CombineCase& c : cases)
    EXPECT_EQ(CombineOne(d, c.s, c.translucency, c.key, c.tolerance), c.expected) << c.name;
}

// A rectangle that does not fit is refused whole, not clipped: several of these cases include
// pixels that do lie inside both buffers, and still no byte may change. Clipping is the work of
// ClipBlit beforehand.
TEST(CombinePixels, DrawsNothingOutsideItsBuffersOrAtOtherDepths) {
  // Two rows of eight bytes, each with room for two pixels and two spare bytes, so a width of
  // three would need nine. The source differs from the 7s everywhere, so a single stray write
  // shows.
  const std::vector<uint8_t> before(2 * 8, 7);
  const std::vector<uint8_t> src(2 * 8, 200);
  const struct {
    const char* name;
    Rect dst, src;
    int stride, bits;
  } cases[] = {
      {"source rows beyond the buffer", {0, 0, 2, 2}, {0, 1, 2, 3}, 8, 24},
      {"destination rows beyond the buffer", {0, 1, 2, 3}, {0, 0, 2, 2}, 8, 24},
      {"wider than a row", {0, 0, 3, 1}, {0, 0, 3, 1}, 8, 24},
      {"negative left", {-1, 0, 1, 1}, {0, 0, 2, 1}, 8, 24},
      {"stride below 3", {0, 0, 1, 1}, {0, 0, 1, 1}, 2, 24},
      {"32-bit image", {0, 0, 1, 1}, {0, 0, 1, 1}, 8, 32},
      {"16-bit image", {0, 0, 1, 1}, {0, 0, 1, 1}, 8, 16},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> dst = before;
    CombinePixels(dst.data(), dst.size(), src.data(), src.size(), c.dst, c.src, c.stride, c.stride, 0, 0xFF000000,
                  c.bits, 0);
    EXPECT_EQ(dst, before) << c.name;
  }
}

// The buffers are 13 bytes long, one less than two full strides. A bounds check that asked for
// stride times rows would wrongly refuse this rectangle; the last row needs only its pixels.
TEST(CombinePixels, CopiesARectangleEndingAtTheLastByteOfBothBuffers) {
  // Rows of 7 bytes hold two pixels and one spare byte; the buffers end right after the last pixel.
  std::vector<uint8_t> dst(7 + 6, 0), src(7 + 6);
  // Counting from 1 keeps each source byte different from the zeros in dst, so a copied padding
  // byte (7) could not pass for an untouched one.
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i + 1);
  CombinePixels(dst.data(), dst.size(), src.data(), src.size(), {0, 0, 2, 2}, {0, 0, 2, 2}, 7, 7, 0, 0xFF000000, 24,
                0);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(dst[i], src[i]);
    EXPECT_EQ(dst[7 + i], src[7 + i]);
  }
  EXPECT_EQ(dst[6], 0);  // the row's padding is not a pixel
}

// A w x h 24-bit picture with tightly stored rows, bottom-up, from top-down colours.
struct Picture {
  // The stride rounds a row up to a multiple of four bytes: one pixel takes 4 bytes, three pixels
  // take 12 for their 9. The tests hand this same stride to the stretch.
  int width, height, stride;
  std::vector<uint8_t> bytes;
  Picture(int w, int h, const std::vector<uint32_t>& topDown)
      : width(w), height(h), stride(((24 * w + 31) & ~31) / 8), bytes(size_t(stride) * size_t(h)) {
    // A list of one colour fills the whole picture; otherwise it must hold width x height colours,
    // row by row from the top.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(x, y, topDown.size() == 1 ? topDown[0] : topDown[size_t(y * w + x)]);
  }
  // Here y counts from the top, so the row is turned round: in a picture two rows high, y = 0
  // starts one stride into the buffer and y = 1 at byte 0.
  uint8_t* At(int x, int y) { return bytes.data() + size_t(height - 1 - y) * size_t(stride) + 3 * size_t(x); }
  // Colours are 0xRRGGBB, so the low byte, blue, is stored first. Get puts the bytes together
  // again in the same order.
  void Set(int x, int y, uint32_t c) {
    uint8_t* p = At(x, y);
    p[0] = uint8_t(c);
    p[1] = uint8_t(c >> 8);
    p[2] = uint8_t(c >> 16);
  }
  uint32_t Get(int x, int y) {
    const uint8_t* p = At(x, y);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  }
  // The view points into this picture's bytes and must not outlive it. The height is passed as
  // positive, which marks the rows as bottom-up.
  PixelBufferView View() const { return {bytes.data(), bytes.size(), width, height, stride}; }
};

TEST(StretchPixels24, AUniformAreaKeepsItsExactColourAtAnyScale) {
  const Picture src(10, 10, {0x12AB34});
  // The sizes enlarge, shrink by a different ratio on each axis, and reduce everything to a single
  // pixel. If the weights of a target pixel did not add up to its whole area, the colour would
  // slip by a level at some of them.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{15, 15}, {7, 3}, {1, 1}, {33, 20}}) {
    Picture dst(w, h, {0});
    ASSERT_TRUE(StretchPixels24(src.View(), dst.bytes.data(), dst.bytes.size(), w, h, dst.stride));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(dst.Get(x, y), 0x12AB34u) << w << "x" << h << " at " << x << "," << y;
  }
}

TEST(StretchPixels24, AveragesTheAreaEachPixelCovers) {
  // Four grey levels 0, 90, 180, 255 made three pixels wide: each covers 4/3 source pixels.
  const Picture src(4, 1, {0x000000, 0x5A5A5A, 0xB4B4B4, 0xFFFFFF});
  Picture dst(3, 1, {0});
  ASSERT_TRUE(StretchPixels24(src.View(), dst.bytes.data(), dst.bytes.size(), 3, 1, dst.stride));
  // The exact mean is 22.5, so this also pins down that halves round up. The check board below
  // does the same with 127.5, which becomes 128, or 0x80.
  EXPECT_EQ(dst.Get(0, 0) & 0xFF, 23u);   // (3 x 0 + 1 x 90) / 4
  EXPECT_EQ(dst.Get(1, 0) & 0xFF, 135u);  // (2 x 90 + 2 x 180) / 4
  EXPECT_EQ(dst.Get(2, 0) & 0xFF, 236u);  // (1 x 180 + 3 x 255) / 4, rounded
  // Halving a 2 x 2 check board gives its mean.
  const Picture board(2, 2, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000});
  Picture one(1, 1, {0});
  ASSERT_TRUE(StretchPixels24(board.View(), one.bytes.data(), one.bytes.size(), 1, 1, one.stride));
  EXPECT_EQ(one.Get(0, 0), 0x808080u);
}

TEST(StretchPixels24, EveryMeanIsTheRoundedQuotientOfWholeNumbers) {
  // Random pictures at the ratios the window's sizes give and a few odd ones,
  // against each pixel's mean worked out in whole numbers: the overlap of
  // source pixel (i, j) with destination pixel (x, y), in units where a source
  // pixel is dw x dh long and a destination one sw x sh.
  const struct {
    int sw, sh, dw, dh;
  } cases[] = {{25, 20, 20, 16}, {25, 20, 16, 13}, {20, 16, 25, 20}, {10, 10, 15, 15}, {7, 5, 3, 2}, {9, 4, 13, 11}};
  uint32_t state = 12345;
  for (const auto& c : cases) {
    std::vector<uint32_t> colours(size_t(c.sw * c.sh));
    // A fixed seed makes the pictures the same on each run. The shift leaves the upper 24 bits of
    // the state as the colour.
    for (uint32_t& v : colours) v = (state = state * 1664525u + 1013904223u) >> 8;
    const Picture src(c.sw, c.sh, colours);
    Picture dst(c.dw, c.dh, {0});
    ASSERT_TRUE(StretchPixels24(src.View(), dst.bytes.data(), dst.bytes.size(), c.dw, c.dh, dst.stride));
    // Measures along one axis in units that keep both grids whole: source pixel i spans i x to up
    // to (i + 1) x to, destination pixel j spans j x from up to (j + 1) x from. Going from 4 to 3,
    // source pixel 1 is [3, 6) and destination pixel 0 is [0, 4), so they share 1 of its 4 units.
    // Pixels that lie apart give a negative difference, raised to 0.
    auto overlap = [](int i, int from, int j, int to) {
      const int64_t lo = std::max(int64_t{i} * to, int64_t{j} * from);
      const int64_t hi = std::min(int64_t{i + 1} * to, int64_t{j + 1} * from);
      return std::max<int64_t>(0, hi - lo);
    };
    size_t wrong = 0;
    for (int y = 0; y < c.dh; ++y)
      for (int x = 0; x < c.dw; ++x)
        for (int channel = 0; channel < 3; ++channel) {
          // The area of an overlap is the product of its two lengths. Over the full source, whole
          // comes to sw x sh, the area of one destination pixel.
          int64_t sum = 0, whole = 0;
          for (int j = 0; j < c.sh; ++j)
            for (int i = 0; i < c.sw; ++i) {
              const int64_t w = overlap(i, c.sw, x, c.dw) * overlap(j, c.sh, y, c.dh);
              sum += w * int64_t((colours[size_t(j * c.sw + i)] >> (8 * channel)) & 0xFF);
              whole += w;
            }
          // Adding half the divisor first makes the whole-number division round to nearest.
          // Mismatches are counted, so a broken stretch gives one failure for a ratio and not
          // thousands.
          wrong += ((dst.Get(x, y) >> (8 * channel)) & 0xFF) != uint32_t((sum + whole / 2) / whole);
        }
    EXPECT_EQ(wrong, 0u) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
  }
}

// The larger share decides between key and picture, and then only picture pixels are averaged. In
// the last case red and blue both average 254.5 and round to 255, which would be the key itself
// and turn the area transparent; blue is lowered by one to 0xFE instead.
TEST(StretchPixels24, KeyPixelsTakeNoPartInTheAverages) {
  const uint32_t key = 0xFF00FF;
  struct Case {
    const char* name;
    std::vector<uint32_t> pixels;  // 4 x 1
    int width;                     // resized to width x 1
    std::vector<uint32_t> expected;
  } cases[] = {
      {"a mostly-key area stays key", {key, key, key, 0x204060}, 1, {key}},
      {"a mostly-picture area keeps the picture's own mean", {key, 0x204060, 0x204060, 0x204060}, 1, {0x204060}},
      {"an enlarged edge never blends with the key", {key, key, 0x0072B2, 0x0072B2}, 6, {key, key, key, 0x0072B2, 0x0072B2, 0x0072B2}},
      {"a picture mean equal to the key is nudged off it", {0xFE00FF, 0xFF00FE, 0xFE00FF, 0xFF00FE}, 1, {0xFF00FE}},
  };
  for (const Case& c : cases) {
    const Picture src(4, 1, c.pixels);
    Picture dst(c.width, 1, std::vector<uint32_t>(size_t(c.width), 0));
    ASSERT_TRUE(StretchPixels24(src.View(), dst.bytes.data(), dst.bytes.size(), c.width, 1, dst.stride, &key));
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(dst.Get(x, 0), c.expected[size_t(x)]) << c.name << " at " << x;
  }
}

TEST(StretchPixels24, MatchesPictureRowsAcrossOppositeRowOrders) {
  const Picture src(1, 2, {0xFF0000, 0x0000FF});  // red above blue, stored bottom-up
  std::vector<uint8_t> topDown(2 * 4, 0);
  // The negative height marks the target as top-down while the source is bottom-up. Copying stored
  // rows in their order would turn the picture upside down, so rows have to be paired by their
  // place in the picture.
  ASSERT_TRUE(StretchPixels24(src.View(), topDown.data(), topDown.size(), 1, -2, 4));
  EXPECT_EQ(topDown[2], 0xFF);  // first stored row of a top-down picture is its top: red
  EXPECT_EQ(topDown[4], 0xFF);  // then blue
}

// The averages at a cut need source rows that belong to both sides, so a piece may not depend on
// what an earlier piece worked out. The results must agree to the byte, key decisions included.
TEST(StretchPixels24, RowsMadeInPiecesComeOutAsTheWholeDoes) {
  // Shrunk, enlarged and odd ratios, keyed, cut where destination rows share
  // source rows and into single rows; one case stores its rows top-down.
  const uint32_t key = 0xFF00FF;
  const struct {
    int sw, sh, dw, dh;
    std::vector<int> cuts;  // inner row boundaries of the pieces
  } cases[] = {
      {220, 60, 141, 38, {1, 13, 25, 37}}, {24, 24, 36, 36, {5, 6, 7, 30}}, {25, 20, 16, -13, {4, 9}},
      {9, 4, 13, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {30, 30, 19, 19, {}},
  };
  uint32_t state = 777;
  for (const auto& c : cases) {
    std::vector<uint32_t> colours(size_t(c.sw * c.sh));
    for (uint32_t& v : colours) {
      state = state * 1664525u + 1013904223u;
      // About one pixel in five becomes the key, scattered so that many areas mix key and picture.
      v = state % 5 == 0 ? key : state >> 8;
    }
    const Picture src(c.sw, c.sh, colours);
    const int rows = std::abs(c.dh), stride = ((24 * c.dw + 31) & ~31) / 8;
    // Both buffers start with the same filler, so a row that a piece failed to write, or padding
    // written by only one of the two ways, makes them differ.
    std::vector<uint8_t> whole(size_t(stride) * size_t(rows), 0x55), pieces(whole.size(), 0x55);
    ASSERT_TRUE(StretchPixels24(src.View(), whole.data(), whole.size(), c.dw, c.dh, stride, &key));
    // The cuts become ranges that meet end to start: 5, 6, 7 and 30 of 36 rows give 0-5, 5-6, 6-7,
    // 7-30 and 30-36. With no cuts a single piece covers all rows.
    std::vector<int> edges{0};
    edges.insert(edges.end(), c.cuts.begin(), c.cuts.end());
    edges.push_back(rows);
    for (size_t k = 0; k + 1 < edges.size(); ++k)
      ASSERT_TRUE(StretchPixelRows24(src.View(), pieces.data(), pieces.size(), c.dw, c.dh, stride, &key, edges[k],
                                     edges[k + 1]));
    EXPECT_EQ(pieces, whole) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
  }
  // Rows beyond the picture are cut off, and an empty range writes nothing.
  const Picture src(4, 4, {0x102030});
  std::vector<uint8_t> dst(12 * 3, 0x55);
  // An empty range counts as success, so a caller need not treat a piece without rows as an error.
  ASSERT_TRUE(StretchPixelRows24(src.View(), dst.data(), dst.size(), 4, 3, 12, nullptr, 2, 2));
  EXPECT_EQ(dst, std::vector<uint8_t>(12 * 3, 0x55));
  // The range is cut to rows 0 to 3. The first byte (blue, 0x30) and the last (red, 0x10) show
  // that the picture was filled from end to end.
  ASSERT_TRUE(StretchPixelRows24(src.View(), dst.data(), dst.size(), 4, 3, 12, nullptr, -5, 50));
  EXPECT_EQ(dst[0], 0x30);
  EXPECT_EQ(dst[35], 0x10);
}

TEST(StretchPixels24, RefusesBuffersTooSmallForTheirSize) {
  const Picture src(4, 4, {0});
  std::vector<uint8_t> dst(12 * 3, 0);
  // Four rows of 12 bytes need 48, and the buffer has 36. The calls below fail for a width of
  // zero, for a stride of 11 where four pixels take 12 bytes, and for a source one byte short.
  EXPECT_FALSE(StretchPixels24(src.View(), dst.data(), dst.size(), 4, 4, 12));
  EXPECT_FALSE(StretchPixels24(src.View(), dst.data(), dst.size(), 0, 3, 12));
  EXPECT_FALSE(StretchPixels24(src.View(), dst.data(), dst.size(), 4, 3, 11));
  PixelBufferView shortSource = src.View();
  shortSource.size -= 1;
  EXPECT_FALSE(StretchPixels24(shortSource, dst.data(), dst.size(), 4, 3, 12));
}

}  // namespace

// Bitmaps drawn through a real window.
#include "engine_fixture.h"
#include "graphics/bitmap.h"

namespace {

// The key is set to a value no 24-bit colour can equal, so the whole square is painted whatever
// its colour. Callers hand the bitmap to a window with Add and do not delete it.
OBitmap* SolidBitmap(int w, int h, uint32_t rgb) {
  auto* b = new OBitmap();
  b->Create(w, h, 24, rgb);
  b->key = 0xFF000000;  // nothing is transparent
  return b;
}

// The bounding box of the pixels of one colour on a surface, or {0,0,0,0} when none.
Rect BoxOf(const Surface& s, uint32_t rgb) {
  // The box starts inside out, so the first hit sets all four edges. Right is at least 1 after a
  // hit, and 0 therefore means that none was found.
  Rect box{s.width, s.height, 0, 0};
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.PixelAt(x, y) == rgb) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box.right ? box : Rect{};
}

TEST(BlitImage, DrawsTheVisiblePartOfABitmapAndNothingOfOneOutside) {
  const struct {
    const char* name;
    double x, y;
    Rect drawn;
  } cases[] = {
      {"inside", 4, 4, {4, 4, 14, 14}},
      {"half outside on the left and top", -5, -5, {0, 0, 5, 5}},
      {"half outside on the right", 35, 10, {35, 10, 40, 20}},
      {"wholly outside", 45, 10, {}},
  };
  for (const auto& c : cases) {
    // Each case gets a window of its own, so red left by an earlier position cannot widen the box.
    OWindow* w = MakeWindow(40, 30, 0);
    OBitmap* b = SolidBitmap(10, 10, 0xFF0000);
    b->SetPosition(c.x, c.y, 0);
    w->Add(b);
    w->Render(true);
    EXPECT_EQ(BoxOf(w->Display().LogicalSurface(), 0xFF0000), c.drawn) << c.name;
    w->Close();
  }
}

TEST(BlitImage, AScaledWindowDrawsTheStretchedCopyAtDisplayPixels) {
  OWindow* w = MakeWindow(100, 100, 0);
  OBitmap* b = SolidBitmap(10, 10, 0xFF0000);
  b->SetPosition(4, 4, 0);
  w->Add(b);
  w->ResizeDisplay(150, 150);
  ASSERT_TRUE(w->Display().IsScaled());
  // No Render is called here, so ResizeDisplay must have repainted by itself. The square's edges 4
  // and 14 become 6 and 21 at a scale of 1.5, and its stretched copy, kept on the bitmap, is 15
  // wide.
  EXPECT_EQ(BoxOf(w->Display().DisplaySurface(), 0xFF0000), (Rect{6, 6, 21, 21}));
  ASSERT_NE(b->scaled, nullptr);
  EXPECT_EQ(b->scaled->width, 15);
  w->Close();
}

TEST(BlitImage, AKeyedSpriteLeavesItsKeyPixelsUnpainted) {
  OWindow* w = MakeWindow(20, 20, 0x00203040);  // COLORREF: blue 0x20, green 0x30, red 0x40
  auto* b = new OBitmap();
  b->Create(4, 4, 24, 0x00FF00);  // all key
  b->SetPixel(1, 1, 0x0000FF);
  w->Add(b);
  w->Render(true);
  EXPECT_EQ(BoxOf(w->Display().LogicalSurface(), 0x0000FF), (Rect{1, 2, 2, 3}));  // y = 1 counts from the bottom
  // The corner lies under a key pixel, so the background shows through. PixelAt has red in the
  // high byte, which is why the COLORREF 0x00203040 reads back as 0x403020.
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(0, 0), 0x403020u);
  w->Close();
}

}  // namespace
