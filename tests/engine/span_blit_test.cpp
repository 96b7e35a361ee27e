// The run-based drawing and the compositor's shortcuts (the grid, no clearing
// under opaque pictures) against the per-pixel path kept as the reference: the
// same scenes must come out byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/band_sharing.h"
#include "engine/blitter.h"
#include "engine/draw_recording.h"
#include "engine/picture_rows32.h"
#include "engine/pixel_spans.h"
#include "engine/surface.h"
#include "engine_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/solid_rect.h"
#include "graphics/text.h"
#include "platform/os.h"
#include "platform/test_support.h"

namespace {

constexpr uint32_t Key = 0xFF00FF;

// A picture of w x h with key pixels, pixels near the key (within a tolerance of
// 20) and plain colours in runs, from a fixed seed.
OBitmap* Picture(int w, int h, uint32_t seed, int keyShare, int nearShare) {
  auto* b = new OBitmap();
  b->Create(w, h, 24, Key);
  uint32_t state = seed;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  uint32_t colour = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x % 5 == 0) {  // runs of five alike
        const uint32_t roll = next() % 100;
        if (roll < uint32_t(keyShare))
          colour = Key;
        else if (roll < uint32_t(keyShare + nearShare))
          colour = Key ^ (next() % 16) ^ ((next() % 16) << 16) ^ ((next() % 8) << 8) << 0;
        else
          colour = next() & 0xFFFFFF;
      }
      b->SetPixel(x, y, colour);
    }
  return b;
}

// A panel-like picture: plain colours but for key corners, a key hole and a
// ring of pixels near the key around the hole, so that it is keyed yet has large
// plain areas.
OBitmap* Panel(int w, int h, uint32_t seed) {
  auto* b = new OBitmap();
  b->Create(w, h, 24, Key);
  uint32_t state = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      const int cx = x - w / 2, cy = y - h / 2;
      const bool corner = (x < 6 || x >= w - 6) && (y < 6 || y >= h - 6) && (x + y) % 3 != 0;
      const int hole = cx * cx + cy * cy;
      uint32_t colour = (state >> 8) & 0x7FFFFF;  // never near the key
      if (corner || hole < 40) colour = Key;
      else if (hole < 70) colour = Key ^ 0x050002;
      b->SetPixel(x, y, colour);
    }
  return b;
}

OBitmap* Solid(int w, int h, uint32_t colour) {
  auto* b = new OBitmap();
  b->Create(w, h, 24, 0xFF000000u);  // a key no pixel matches: wholly opaque
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->SetPixel(x, y, colour);
  return b;
}

// Two windows built alike; every render of one goes through the reference path.
struct TwinScenes {
  OWindow* ref;
  OWindow* fast;
  std::vector<OBitmap*> refObjects, fastObjects;

  TwinScenes() {
    // The fast window's bands are shared with the helper, whatever this machine's timings would choose.
    SetBandSharingMode(BandSharingMode::Always);
    // Wide, so that the bands of a full frame (about 256 KB of rows) cut through the pictures.
    ref = MakeWindow(800, 150, 0x00336699);
    fast = MakeWindow(800, 150, 0x00336699);
    for (OWindow* w : {ref, fast}) {
      std::vector<OBitmap*>& objects = w == ref ? refObjects : fastObjects;
      auto add = [&](OBitmap* b, double x, double y, double z, int tolerance, int translucency) {
        b->tolerance = tolerance;
        b->SetTranslucency(translucency);
        b->SetPosition(x, y, z);
        w->Add(b);
        objects.push_back(b);
      };
      add(Solid(120, 90, 0x204060), 10, 10, 5, 0, 0);          // opaque, far back
      add(Panel(160, 100, 6), 30, 35, 4, 20, 0);               // keyed with large plain areas, over the background
      add(Panel(90, 60, 7), 5, 70, 4, 0, 120);                 // the same, translucent
      add(Picture(60, 50, 1, 30, 0), 30, 20, 3, 0, 0);         // keyed
      add(Picture(60, 50, 2, 20, 30), 70, 40, 2, 20, 0);       // keyed with graded pixels
      add(Picture(50, 40, 3, 25, 20), 50, 60, 1, 20, 100);     // translucent and graded
      add(Picture(40, 40, 4, 30, 0), 120, 80, 1, 0, 180);      // translucent
      add(Solid(30, 30, 0x10E0A0), 150, 100, 0, 0, 0);         // opaque, in front
      add(Picture(32, 32, 5, 40, 0), -10, 130, 0, 0, 0);       // partly outside the window
      auto* clone = static_cast<OBitmap*>(objects[3]->Clone());  // shares its source's runs
      add(clone, 100, 5, 0, 0, 0);
      // Small keyed pictures on the bare background, side by side, then one over two of them.
      for (int i = 0; i < 3; ++i) add(Picture(32, 32, 20 + i, 35, 0), 300 + 32 * i, 40, 1, 0, 0);
      add(Picture(32, 32, 23, 35, 0), 348, 60, 0.5, 0, 0);
      // Across the bands' edge (row 109): one reached from below only in the lower band, one from
      // above only in the upper band, so that each lies on the bare background in the other.
      add(Picture(32, 32, 24, 35, 0), 500, 95, 1, 0, 0);
      add(Picture(32, 32, 25, 35, 0), 515, 118, 0.5, 0, 0);
      add(Picture(32, 32, 26, 35, 0), 590, 75, 1, 0, 0);
      add(Picture(32, 32, 27, 35, 0), 600, 100, 0.5, 0, 0);
    }
  }
  ~TwinScenes() {
    SetBandSharingMode(BandSharingMode::Measured);
    ref->Close();
    fast->Close();
  }

  void Render(bool full) {
    SetPerPixelReference(true);
    ref->Render(full);
    SetPerPixelReference(false);
    fast->Render(full);
  }
  void ExpectSameFrames(const char* step) {
    const Surface& a = ref->Display().IsScaled() ? ref->Display().DisplaySurface() : ref->Display().LogicalSurface();
    const Surface& b = fast->Display().IsScaled() ? fast->Display().DisplaySurface() : fast->Display().LogicalSurface();
    // The reference draws 24-bit frames; the other draws in its OS window surface's
    // 32-bit layout (the test drivers' surfaces are 32-bit, blue in the low byte).
    ASSERT_EQ(a.bytesPerPixel, 3) << step;
    ASSERT_EQ(b.bytesPerPixel, 4) << step;
    std::vector<uint8_t> narrowed;
    StoredAs24Bit(b, narrowed);
    ASSERT_EQ(a.pixels.size(), narrowed.size()) << step;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != narrowed[i];
    EXPECT_EQ(differing, 0u) << step;
    ExpectShownAsTheReference(a, step);
  }
  // What the fast window's OS surface shows, pixel for pixel the reference
  // frame converted by the plain formula.
  void ExpectShownAsTheReference(const Surface& reference, const char* step) {
    platform::FlushPresents();
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::ReadWindowSurface(fast->Handle(), shown, width, height)) << step;
    ASSERT_GE(width, reference.width) << step;
    ASSERT_GE(height, reference.height) << step;
    size_t differing = 0;
    for (int y = 0; y < reference.height; ++y)
      for (int x = 0; x < reference.width; ++x) differing += shown[size_t(y) * size_t(width) + size_t(x)] != reference.PixelAt(x, y);
    EXPECT_EQ(differing, 0u) << step << ": the window's surface";
  }
  template <class F>
  void Both(F change) {
    for (size_t i = 0; i < refObjects.size(); ++i) {
      change(refObjects[i], i);
      change(fastObjects[i], i);
    }
  }
};

TEST(SpanDrawing, ScenesComposeByteForByteAsThePerPixelPathDoes) {
  TwinScenes scenes;
  scenes.Render(true);
  scenes.ExpectSameFrames("first frame");
  // Movement frames: objects move, overlap others, change translucency and hide.
  for (int step = 0; step < 12; ++step) {
    scenes.Both([&](OBitmap* b, size_t i) {
      if (static_cast<int>(i % 3) == step % 3) b->MoveBy(7 - double(i), 3.5 - double(step % 4) * 2, 0);
      if (i == 5 && step == 5) b->SetTranslucency(0);
      if (i == 2 && step == 6) b->SetTranslucency(0);
      if (i == 0 && step == 7) b->SetVisible(false);
      if (i == 0 && step == 9) b->SetVisible(true);
    });
    scenes.Render(false);
    scenes.ExpectSameFrames("a movement frame");
  }
  // A drawable that is no picture among the pictures: tall rectangles are then drawn whole, in order.
  for (OWindow* w : {scenes.ref, scenes.fast}) {
    auto* bar = new OSolidRect(0x80C020);
    bar->SetSize(20, 140, 0);
    bar->SetPosition(60, 5, 2.5);
    w->Add(bar);
  }
  scenes.Render(true);
  scenes.ExpectSameFrames("with a solid rectangle among the pictures");
  // Since its OS window showed a frame, the fast window draws into that window surface's own rows.
  EXPECT_NE(scenes.fast->Display().CurrentSurface().lent, nullptr);
  // Text, antialiased over pictures and over the background, one run of it selected (filled).
  for (OWindow* w : {scenes.ref, scenes.fast}) {
    auto* text = new OText("Plinket 0123");
    text->style.height = 20;
    text->style.colour = 0x00F0E0D0;
    w->Add(text);
    text->SetPosition(40, 50, 0.8);
    text->SetSelection(2, 6);
  }
  scenes.Render(true);
  scenes.ExpectSameFrames("with a text among the pictures");
  scenes.Both([&](OBitmap* b, size_t i) {
    if (i == 3) b->MoveBy(6, 2, 0);  // a keyed picture under the text moves
  });
  scenes.Render(false);
  scenes.ExpectSameFrames("a picture moved under the text");
  // 1.5 times: the fast window's OS window too, so that its surface shows the whole scaled frame.
  ASSERT_TRUE(platform::ResizeOsWindow(scenes.fast->Handle(), 1200, 225));
  for (OWindow* w : {scenes.ref, scenes.fast}) w->ResizeDisplay(1200, 225);
  scenes.Render(true);
  scenes.ExpectSameFrames("at 1.5x");
  for (int step = 0; step < 6; ++step) {
    scenes.Both([&](OBitmap* b, size_t i) {
      if (i % 2 == size_t(step % 2)) b->MoveBy(-5, 3, 0);
    });
    scenes.Render(false);
    scenes.ExpectSameFrames("a movement frame at 1.5x");
  }
}

TEST(SpanDrawing, AWallOfPicturesMeetingTheirNeighboursComposesAsThePerPixelPathDoes) {
  // A board's worth of small keyed pictures: rows overlapping the row above by
  // a few pixels and each picture its left neighbour, the wall crossing the
  // bands' edge (row 109). Beside it a patch of tiles, more in one place than
  // the grid keeps for a cell, with later ones each over a single tile.
  TwinScenes scenes;
  std::vector<OBitmap*> walls[2];
  for (int side = 0; side < 2; ++side) {
    OWindow* w = side == 0 ? scenes.ref : scenes.fast;
    uint32_t seed = 100;
    auto add = [&](double x, double y, double z, int size) {
      OBitmap* b = Picture(size, size, seed++, 35, 0);
      b->SetPosition(x, y, z);
      w->Add(b);
      walls[side].push_back(b);
    };
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 20; ++col) add(200 + col * 30 + (row % 2) * 15, 40 + row * 29, 1 - 0.01 * (row * 20 + col), 32);
    for (int i = 0; i < 144; ++i) add(680 + 8 * (i % 12), 60 + 8 * (i / 12), 0.5, 8);
    for (int i = 0; i < 12; ++i) add(684 + 8 * (i * 5 % 12), 64 + 8 * i, 0.2 - 0.01 * i, 8);
  }
  scenes.Render(true);
  scenes.ExpectSameFrames("a wall of pictures");
  for (int step = 0; step < 4; ++step) {
    for (auto& wall : walls)
      for (size_t i = step; i < wall.size(); i += 3) wall[i]->MoveBy(4 - step * 3, 2 * step - 3, 0);
    scenes.Render(step % 2 == 0);
    scenes.ExpectSameFrames("the wall, moved");
  }
}

TEST(SpanDrawing, AWindowShownAtANewSizeShowsWhatStretchingAsItDrawsShows) {
  // The reference window stretches each picture as it draws it; the other
  // stretches them all ahead of its first frame at the size.
  TwinScenes scenes;
  scenes.Render(true);
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"the next step up", 1000, 188}, {"a step down", 640, 120}, {"an odd size", 667, 131},
               {"back to a size just left", 1000, 188}, {"twice", 1600, 300}};
  for (const auto& size : sizes) {
    ASSERT_TRUE(platform::ResizeOsWindow(scenes.fast->Handle(), size.width, size.height));
    SetPerPixelReference(true);
    scenes.ref->ResizeDisplay(size.width, size.height);
    SetPerPixelReference(false);
    scenes.fast->ResizeDisplay(size.width, size.height);
    scenes.ExpectSameFrames(size.name);
    scenes.Both([&](OBitmap* b, size_t i) {
      if (i % 2 == 0) b->MoveBy(4, -2, 0);
    });
    scenes.Render(false);
    scenes.ExpectSameFrames(size.name);
  }
}

TEST(SpanDrawing, BandsOfADrawTogetherGiveTheWholeDraw) {
  OBitmap* graded = Picture(40, 30, 11, 25, 20);
  graded->tolerance = 20;
  OBitmap* keyed = Picture(40, 30, 12, 25, 0);  // narrow, no graded pixels: merged by its drawn mask
  struct Case {
    const char* name;
    OBitmap* picture;
    bool runs, reversed;
    int translucency;
    bool overBackground = false;  // the area is not cleared: the draw lays the background
    uint8_t shade = 0x12;         // of the background
  } cases[] = {
      {"runs", graded, true, false, 0},
      {"runs, rows reversed", graded, true, true, 0},
      {"runs, translucent", graded, true, false, 120},
      {"runs, translucent, reversed", graded, true, true, 120},
      {"merged rows", keyed, true, false, 0},
      {"merged rows, reversed", keyed, true, true, 0},
      {"merged rows over the background", keyed, true, true, 0, true},
      {"merged rows over another background", keyed, true, false, 0, true, 0x80},
      {"runs over the background", graded, true, false, 0, true},
      {"pixel by pixel", graded, false, false, 0},
      {"pixel by pixel, reversed", graded, false, true, 90},
  };
  ASSERT_FALSE(keyed->Spans()->drawnMask.empty());
  for (const Case& c : cases) {
    PreparedBlit b;
    b.pixels = c.picture->pixels;
    b.size = c.picture->pixelBytes;
    b.stride = c.picture->stride;
    b.spans = c.runs ? c.picture->Spans() : nullptr;
    b.dst = Rect{5, 13, 40, 41};  // stored rows; the picture's columns 3..38
    b.src = Rect{3, 1, 38, 29};
    b.translucency = c.translucency;
    b.key = Key;
    b.bitsPerPixel = 24;
    b.tolerance = c.picture->tolerance;
    b.reversed = c.reversed;
    Surface reference, banded;
    ASSERT_TRUE(reference.Create(50, 50) && banded.Create(50, 50));
    for (size_t i = 0; i < reference.pixels.size(); ++i) reference.pixels[i] = banded.pixels[i] = uint8_t(i * 7);
    const uint8_t pixel[3] = {c.shade, 0x34, 0x56};
    std::vector<uint8_t> background;
    FillBackgroundRow(background, reference.stride, pixel);
    if (c.overBackground)
      for (int row = b.dst.top; row < b.dst.bottom; ++row)
        std::memcpy(reference.pixels.data() + size_t(row) * reference.stride + 3 * b.dst.left,
                    background.data(), 3 * size_t(b.dst.Width()));
    PreparedBlit perPixel = b;
    perPixel.spans = nullptr;
    PlayBlit(reference, perPixel, 0, reference.height);
    for (int first = 0; first < banded.height; first += 6)
      PlayBlit(banded, b, first, first + 6, c.overBackground ? background.data() : nullptr);
    EXPECT_EQ(reference.pixels, banded.pixels) << c.name;
    if (!c.runs) continue;
    // Into 32-bit pixels from the picture's widened rows, band by band: the same
    // colours, and every fourth byte left as the surface holds it.
    constexpr uint8_t Fourth = 0xA5;
    Surface wide;
    ASSERT_TRUE(wide.Create(50, 50, 4, Fourth));
    auto wideAt = [&](int row, int x) { return wide.pixels.data() + size_t(row) * size_t(wide.stride) + 4 * size_t(x); };
    auto narrowAt = [](Surface& n, int row, int x) { return n.pixels.data() + size_t(row) * size_t(n.stride) + 3 * size_t(x); };
    Surface start;
    ASSERT_TRUE(start.Create(50, 50));
    for (size_t i = 0; i < start.pixels.size(); ++i) start.pixels[i] = uint8_t(i * 7);
    for (int row = 0; row < 50; ++row)
      for (int x = 0; x < 50; ++x) std::memcpy(wideAt(row, x), narrowAt(start, row, x), 3);
    std::vector<uint8_t> wideBackground;
    FillBackgroundRow(wideBackground, wide.stride, pixel, 4, Fourth);
    PreparedBlit b32 = b;
    b32.pixels = PictureRows32(*b.spans, b.pixels, b.size, b.stride, Fourth);
    ASSERT_NE(b32.pixels, nullptr) << c.name;
    b32.stride = 4 * b.spans->width;
    b32.size = size_t(b32.stride) * size_t(b.spans->rows);
    b32.bitsPerPixel = 32;
    if (c.overBackground) PrepareOverBackground(b32, wideBackground.data());
    for (int first = 0; first < wide.height; first += 6)
      PlayBlit(wide, b32, first, first + 6, c.overBackground ? wideBackground.data() : nullptr);
    size_t differing = 0;
    for (int row = 0; row < 50; ++row)
      for (int x = 0; x < 50; ++x)
        differing += std::memcmp(wideAt(row, x), narrowAt(reference, row, x), 3) != 0 || wideAt(row, x)[3] != Fourth;
    EXPECT_EQ(differing, 0u) << c.name << ", 32-bit";
  }
  Release(graded);
  Release(keyed);
}

TEST(SpanDrawing, AreasSaidToHideBelowAreDrawnInEveryPixel) {
  OBitmap* panel = Panel(160, 100, 8);
  OBitmap* solid = Solid(30, 20, 0x406080);
  struct Case {
    const char* name;
    OBitmap* picture;
    Rect dst, src;
    bool reversed;
  } cases[] = {
      {"whole panel", panel, {10, 5, 170, 105}, {0, 0, 160, 100}, false},
      {"whole panel, rows reversed", panel, {10, 5, 170, 105}, {0, 0, 160, 100}, true},
      {"part of the panel", panel, {40, 30, 150, 90}, {17, 9, 127, 69}, false},
      {"part of the panel, rows reversed", panel, {40, 30, 150, 90}, {17, 9, 127, 69}, true},
      {"opaque picture", solid, {3, 4, 33, 24}, {0, 0, 30, 20}, false},
  };
  for (const Case& c : cases) {
    // A draw reverses the rows of a picture stored top-down: its rows read as such.
    const int height = c.reversed ? -c.picture->info->height : c.picture->info->height;
    const PixelSpans spans = FindPixelSpans(c.picture->pixels, c.picture->pixelBytes, c.picture->info->width, height,
                                            c.picture->stride, c.picture->key, 0);
    PreparedBlit b;
    b.pixels = c.picture->pixels;
    b.size = c.picture->pixelBytes;
    b.stride = c.picture->stride;
    b.spans = &spans;
    b.dst = c.dst;
    b.src = c.src;
    b.key = c.picture->key;
    b.bitsPerPixel = 24;
    b.reversed = c.reversed;
    DrawRecording recording;
    recording.Add(b);
    std::vector<Rect> areas;
    recording.AreasHidingBelow(areas);
    EXPECT_FALSE(areas.empty()) << c.name;
    // Drawn over two different fillings, a pixel that hides what is below comes out the same.
    Surface one, two;
    ASSERT_TRUE(one.Create(180, 110) && two.Create(180, 110));
    std::fill(one.pixels.begin(), one.pixels.end(), uint8_t{0x00});
    std::fill(two.pixels.begin(), two.pixels.end(), uint8_t{0xFF});
    PlayBlit(one, b, 0, one.height);
    PlayBlit(two, b, 0, two.height);
    size_t shown = 0;
    for (const Rect& a : areas)
      for (int row = a.top; row < a.bottom; ++row)
        for (int x = 3 * a.left; x < 3 * a.right; ++x) {
          const size_t i = size_t(row) * size_t(one.stride) + size_t(x);
          shown += one.pixels[i] != two.pixels[i];
        }
    EXPECT_EQ(shown, 0u) << c.name;
  }
  Release(panel);
  Release(solid);
}

TEST(SpanDrawing, RunsFollowTheKeyAndTheTolerance) {
  // One row: key, two plain, one near the key, key, plain.
  const uint32_t row[6] = {Key, 0x102030, 0x405060, Key ^ 0x030001, Key, 0x000001};
  std::vector<uint8_t> pixels(20, 0);
  for (int x = 0; x < 6; ++x)
    for (int i = 0; i < 3; ++i) pixels[size_t(3 * x + i)] = uint8_t(row[x] >> (8 * i));
  const PixelSpans plain = FindPixelSpans(pixels.data(), pixels.size(), 6, 1, 20, Key, 0);
  ASSERT_EQ(plain.spans.size(), 2u);
  EXPECT_EQ(plain.spans[0].start, 1);
  EXPECT_EQ(plain.spans[0].end, 4);
  EXPECT_FALSE(plain.opaque);
  const PixelSpans graded = FindPixelSpans(pixels.data(), pixels.size(), 6, 1, 20, Key, 10);
  ASSERT_EQ(graded.spans.size(), 3u);
  EXPECT_TRUE(graded.spans[1].graded);
  EXPECT_EQ(graded.spans[1].start, 3);
  const PixelSpans none = FindPixelSpans(pixels.data(), pixels.size(), 6, 1, 20, 0xFF000000u, 0);
  ASSERT_EQ(none.spans.size(), 1u);
  EXPECT_TRUE(none.opaque);
  const PixelSpans tooSmall = FindPixelSpans(pixels.data(), 10, 6, 1, 20, Key, 0);
  EXPECT_TRUE(tooSmall.spans.empty());
}

TEST(SpanDrawing, LargePlainAreasOfAKeyedPictureAreFoundAndSmallOnesAreNot) {
  OBitmap* panel = Panel(160, 100, 6);
  panel->tolerance = 20;  // the ring around the hole is graded, not plain
  const PixelSpans* runs = panel->Spans();
  ASSERT_NE(runs, nullptr);
  EXPECT_FALSE(runs->opaque);
  ASSERT_FALSE(runs->hiding.empty());
  // Every pixel of every area is plain; none is the key or near it.
  for (const Rect& a : runs->hiding) {
    EXPECT_GE((a.right - a.left) * (a.bottom - a.top), 4096);
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) {
        const uint32_t c = panel->GetPixel(x, 99 - y);  // GetPixel counts rows from the bottom
        EXPECT_NE(c, Key) << x << "," << y;
        EXPECT_NE(c, Key ^ 0x050002u) << x << "," << y;
      }
  }
  Release(panel);
  OBitmap* speckled = Picture(60, 50, 1, 30, 0);
  EXPECT_TRUE(speckled->Spans()->hiding.empty());
  Release(speckled);
}

TEST(SpanDrawing, APictureStretchedToASizeJustLeftIsFoundAgain) {
  OWindow* w = MakeWindow(100, 100);
  OBitmap* source = Picture(20, 20, 10, 30, 0);
  source->SetLocked(true);
  auto* a = static_cast<OBitmap*>(source->Clone());
  w->Add(a);
  // A resize step and back: the way there stretched the picture, the way back finds it.
  OBitmap* first = a->GetScaled(30, 30);
  ASSERT_TRUE(first);
  const std::vector<uint8_t> firstCopy(first->pixels, first->pixels + first->pixelBytes);
  ASSERT_TRUE(a->GetScaled(24, 24));
  // The picture's bytes are overwritten behind its back: a picture stretched
  // again would show that, one found again would not.
  std::fill(a->pixels, a->pixels + a->pixelBytes, uint8_t(0x42));
  OBitmap* again = a->GetScaled(30, 30);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->pixelBytes, firstCopy.size());
  EXPECT_TRUE(std::equal(firstCopy.begin(), firstCopy.end(), again->pixels));
  w->Close();
  source->SetLocked(false);
  Release(source);
}

TEST(SpanDrawing, PicturesStretchedAheadAreTheOnesDrawingWouldStretch) {
  const struct {
    const char* name;
    int width, height, tolerance;
    double scale;
  } cases[] = {
      {"enlarged", 40, 30, 20, 1.5},
      {"shrunk", 40, 30, 0, 0.64},
      {"an odd ratio", 33, 17, 20, 0.83},
      {"large, cut into pieces", 600, 400, 0, 0.8},
      {"the same size in whole pixels", 20, 20, 0, 1.01},
  };
  for (const auto& c : cases) {
    OWindow* w = MakeWindow(100, 100);
    OBitmap* drawn = Picture(c.width, c.height, 31, 30, 20);
    OBitmap* ahead = Picture(c.width, c.height, 31, 30, 20);
    for (OBitmap* b : {drawn, ahead}) {
      b->tolerance = c.tolerance;
      w->Add(b);
    }
    OBitmap::StretchAhead({ahead}, c.scale, c.scale);
    // The picture's bytes are overwritten behind its back: only a picture
    // stretched ahead still shows the old ones.
    const std::vector<uint8_t> before(ahead->pixels, ahead->pixels + ahead->pixelBytes);
    std::fill(ahead->pixels, ahead->pixels + ahead->pixelBytes, uint8_t(0x42));
    OBitmap* fromDrawing = drawn->GetScaled(c.width * c.scale, c.height * c.scale);
    OBitmap* madeAhead = ahead->GetScaled(c.width * c.scale, c.height * c.scale);
    ASSERT_TRUE(fromDrawing && madeAhead) << c.name;
    ASSERT_EQ(madeAhead->pixelBytes, fromDrawing->pixelBytes) << c.name;
    EXPECT_TRUE(std::equal(fromDrawing->pixels, fromDrawing->pixels + fromDrawing->pixelBytes, madeAhead->pixels))
        << c.name;
    EXPECT_EQ(madeAhead->key, fromDrawing->key) << c.name;
    EXPECT_EQ(madeAhead->tolerance, fromDrawing->tolerance) << c.name;
    ASSERT_TRUE(madeAhead->Spans() && fromDrawing->Spans()) << c.name;
    EXPECT_EQ(madeAhead->Spans()->spans.size(), fromDrawing->Spans()->spans.size()) << c.name;
    EXPECT_EQ(madeAhead->Spans()->opaque, fromDrawing->Spans()->opaque) << c.name;
    std::copy(before.begin(), before.end(), ahead->pixels);
    w->Close();
  }
}

TEST(SpanDrawing, PicturesStretchedAheadLeaveTheTwoSizesLeftLastKept) {
  OWindow* w = MakeWindow(100, 100);
  OBitmap* source = Picture(20, 20, 12, 30, 0);
  source->SetLocked(true);
  auto* a = static_cast<OBitmap*>(source->Clone());
  auto* b = static_cast<OBitmap*>(source->Clone());  // shares the picture: stretched once for both
  w->Add(a);
  w->Add(b);
  // Shown at 30 and 24 pixels, then at 36 with the picture stretched ahead.
  std::vector<std::vector<uint8_t>> seen;
  for (double size : {30.0, 24.0}) {
    OBitmap* copy = a->GetScaled(size, size);
    ASSERT_TRUE(copy);
    seen.emplace_back(copy->pixels, copy->pixels + copy->pixelBytes);
  }
  OBitmap::StretchAhead({a, b}, 1.8, 1.8);
  std::fill(a->pixels, a->pixels + a->pixelBytes, uint8_t(0x42));
  OBitmap* at36 = a->GetScaled(36, 36);
  ASSERT_TRUE(at36 && b->GetScaled(36, 36));
  EXPECT_EQ(at36->pixels, b->GetScaled(36, 36)->pixels);
  // Both sizes left last are found again, not stretched from the overwritten bytes.
  size_t k = 0;
  for (double size : {30.0, 24.0}) {
    OBitmap* again = a->GetScaled(size, size);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->pixelBytes, seen[k].size());
    EXPECT_TRUE(std::equal(seen[k].begin(), seen[k].end(), again->pixels)) << size;
    ++k;
  }
  w->Close();
  source->SetLocked(false);
  Release(source);
}

TEST(SpanDrawing, ClonesShareTheRunsAndStretchedPicturesOfTheirSource) {
  OWindow* w = MakeWindow(100, 100);
  OBitmap* source = Picture(20, 20, 9, 30, 0);
  source->SetLocked(true);
  auto* a = static_cast<OBitmap*>(source->Clone());
  auto* b = static_cast<OBitmap*>(source->Clone());
  w->Add(a);
  w->Add(b);
  EXPECT_EQ(a->Spans(), b->Spans());
  OBitmap* sa = a->GetScaled(30, 30);
  OBitmap* sb = b->GetScaled(30, 30);
  ASSERT_TRUE(sa && sb);
  EXPECT_NE(sa, sb);
  EXPECT_EQ(sa->pixels, sb->pixels);  // stretched once
  EXPECT_EQ(sa->Spans(), sb->Spans());
  w->Close();
  source->SetLocked(false);
  Release(source);
}

}  // namespace
