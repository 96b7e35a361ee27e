// OBitmap: loading, sharing, whole-pixel moves, the scaled copy and pixel access.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "fixture_set.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"
#include "platform/paths.h"

namespace {

using namespace testclip;

// Builds bitmaps from generated image records, BMP files or blank sizes and checks them through
// pixel access, the window's drawn surface, its pending draw requests and the count of live
// objects. LoadRecord ignores the result of Load, so a test that depends on success has to look at
// the bitmap itself. The caller gets a new bitmap and either releases it or adds it to a window
// that it closes at the end. Tests that change the program folder must set it back, because it
// outlives the test.
OBitmap* LoadRecord(const Record& r) {
  const Bytes bytes = ImageRecord(r);
  auto* b = new OBitmap();
  b->Load(bytes.data(), static_cast<int32_t>(bytes.size()));
  return b;
}

TEST(Bitmap, ARecordOfSixteenBytesFailsAndLeavesTheBitmapEmpty) {
  OBitmap* b = LoadRecord({2, 2, 0, {8, 8, 8}, Solid(Red)});
  ASSERT_TRUE(b->HasPixels());
  // A 1-pixel row of 24 bits is padded to 4 bytes, so cutting 4 leaves only the 16-byte header.
  // The failed load must also drop the 2 x 2 picture held before.
  const Bytes head = ImageRecord({1, 1, 0, {8, 8, 8}, Solid(0), -4});
  EXPECT_FALSE(b->Load(head.data(), static_cast<int32_t>(head.size())));
  EXPECT_FALSE(b->HasPixels());
  EXPECT_EQ(b->width, 0);
  Release(b);
}

TEST(Bitmap, RowsAreDrawnInTheirStoredOrderWhateverTheSignOfTheHeight) {
  for (int height : {2, -2}) {
    OWindow* w = MakeWindow(4, 4, 0);
    // The builder stores the bottom row first for height 2 and the top row first for -2, so red
    // must come out on top both times. The bitmap's own height is positive; only info keeps the
    // sign.
    OBitmap* b = LoadRecord({1, height, Green, {8, 8, 8}, [](int, int y) { return y == 0 ? Red : Blue; }});
    EXPECT_EQ(b->height, 2);
    EXPECT_EQ(b->info->height, height);
    w->Add(b);
    w->Render(true);
    EXPECT_EQ(w->Display().LogicalSurface().PixelAt(0, 0), Red) << height;
    EXPECT_EQ(w->Display().LogicalSurface().PixelAt(0, 1), Blue) << height;
    w->Close();
  }
}

TEST(Bitmap, ReportsAMoveOnlyWhenItsWholePixelPositionChanges) {
  const struct {
    const char* name;
    double dx;
    bool byParent;
    size_t requests;
  } cases[] = {
      {"0.3 pixel", 0.3, false, 0},
      {"0.7 pixel", 0.7, false, 2},
      {"0.3 pixel with its clip", 0.3, true, 0},
      {"0.7 pixel with its clip", 0.7, true, 2},
  };
  for (const auto& c : cases) {
    OWindow* w = MakeWindow(100, 100);
    OBitmap* b = LoadRecord({4, 4, 0, {8, 8, 8}, Solid(Red)});
    OGraph* moved = b;
    // Moving the clip instead of the bitmap checks that a move handed down by a parent follows the
    // same rule.
    if (c.byParent) {
      auto* clip = new OClip();
      clip->AddFrame(b);
      moved = clip;
    }
    w->Add(moved);
    moved->SetPosition(10.0, 10.0, 0);
    // Rendering empties the pending list, so whatever is found after the next move was caused by
    // that move.
    w->Render(false);
    ASSERT_TRUE(w->Display().PendingDraws().empty());
    moved->SetPosition(10.0 + c.dx, 10.0, 0);
    // 10.3 still rounds to pixel 10 and asks for nothing; 10.7 rounds to 11 and needs two
    // requests, removing at 10 and then drawing at 11.
    ASSERT_EQ(w->Display().PendingDraws().size(), c.requests) << c.name;
    if (c.requests == 2) {
      EXPECT_TRUE(w->Display().PendingDraws()[0].remove);
      EXPECT_EQ(w->Display().PendingDraws()[0].rect.left, 10);
      EXPECT_FALSE(w->Display().PendingDraws()[1].remove);
      EXPECT_EQ(w->Display().PendingDraws()[1].rect.left, 11);
    }
    w->Close();
  }
}

TEST(Bitmap, ClonesOfClonesShareTheFirstPixelsUntilTheLastOneGoes) {
  const size_t before = LiveObjectCount();
  OBitmap* first = LoadRecord({3, 3, 0, {8, 8, 8}, Solid(Red)});
  // The link turns false once the bitmap is destroyed, which shows when that happens without
  // touching freed memory.
  const GraphLink firstLink = first;
  auto* second = static_cast<OBitmap*>(first->Clone());
  auto* third = static_cast<OBitmap*>(second->Clone());
  // A clone of a clone refers to the first bitmap, not to the one it was cloned from, so the
  // second can go without affecting the third.
  EXPECT_EQ(third->source, first);
  EXPECT_EQ(third->pixels, first->pixels);
  EXPECT_EQ(first->cloneCount, 2);
  const uint8_t* shared = first->pixels;

  // Releasing the first bitmap while clones remain must keep it alive, since they read its pixels.
  // It goes with the last clone.
  Release(first);
  ASSERT_TRUE(firstLink);
  EXPECT_EQ(first->pixels, shared);
  Release(second);
  ASSERT_TRUE(firstLink);
  EXPECT_EQ(third->GetPixel(1, 1), Red);
  Release(third);
  EXPECT_FALSE(firstLink);
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Bitmap, CreateRoundsItsSizeAndFillsWithTheKey) {
  auto* b = new OBitmap();
  // Halves go down: 2.5 becomes 2 and 3.5 becomes 3. A width of 0.4 becomes 0 and is refused,
  // which also discards the pixels made here.
  ASSERT_TRUE(b->Create(2.5, 3.5, 24, 0x123456));
  EXPECT_EQ(b->width, 2);
  EXPECT_EQ(b->height, 3);
  EXPECT_EQ(b->key, 0x123456u);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(b->GetPixel(x, y), b->key);
  EXPECT_FALSE(b->Create(0.4, 3, 24, 1));
  EXPECT_FALSE(b->HasPixels());
  EXPECT_FALSE(b->Create(3, 3, 8, 1));
  Release(b);
}

TEST(Bitmap, SetPixelIgnoresOutsidePointsAndGetPixelClampsThem) {
  auto* b = new OBitmap();
  ASSERT_TRUE(b->Create(3, 2, 24, 0));
  b->SetPixel(0, 0, 0xABCDEF);  // the bottom row
  b->SetPixel(3, 0, 0x111111);
  b->SetPixel(-1, 0, 0x111111);
  b->SetPixel(0, 2, 0x111111);
  EXPECT_EQ(b->pixels[0], 0xEF);  // first stored row of a bottom-up image
  // Points outside are moved to the nearest corner: (-5, -5) reads (0, 0), and (9, 9) reads (2,
  // 1), which still holds the key 0.
  EXPECT_EQ(b->GetPixel(-5, -5), 0xABCDEFu);
  EXPECT_EQ(b->GetPixel(9, 9), 0u);
  for (int x = 0; x < 3; ++x) EXPECT_NE(b->GetPixel(x, 1), 0x111111u);
  Release(b);
}

TEST(Bitmap, SetSizeCropsWhatIsDrawn) {
  OWindow* w = MakeWindow(10, 10, 0);
  OBitmap* b = LoadRecord({4, 4, Green, {8, 8, 8}, Solid(Red)});
  w->Add(b);
  b->SetSize(2, 3, 0);
  w->Render(true);
  // With size 2 x 3, (1, 2) is the last pixel inside; (2, 2) is one column and (1, 3) one row too
  // far, so both show the background.
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(1, 2), Red);
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(2, 2), 0u);
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(1, 3), 0u);
  w->Close();
}

TEST(Bitmap, TranslucencyBlendsWithWhatLiesBelow) {
  const struct {
    int translucency;
    // The red part is 200 over black: 128 leaves 100, exactly half, and 240 already leaves
    // nothing.
    uint32_t expected;
  } cases[] = {{0, 0xC80000}, {128, 0x640000}, {240, 0}};
  for (const auto& c : cases) {
    OWindow* w = MakeWindow(4, 4, 0);
    OBitmap* b = LoadRecord({4, 4, Green, {8, 8, 8}, Solid(0xC80000)});
    b->SetTranslucency(c.translucency);
    w->Add(b);
    w->Render(true);
    EXPECT_EQ(w->Display().LogicalSurface().PixelAt(2, 2), c.expected) << c.translucency;
    w->Close();
  }
}

TEST(Bitmap, TheScaledCopyIsCachedUntilTheSizeChangesByAWholePixel) {
  OWindow* w = MakeWindow(100, 100);
  OBitmap* b = LoadRecord({10, 10, Green, {8, 8, 8}, Solid(Red)});
  b->tolerance = 5;
  EXPECT_EQ(b->GetScaled(15, 15), nullptr);  // not attached: nothing is made
  w->Add(b);
  OBitmap* copy = b->GetScaled(15, 15);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width, 15);
  EXPECT_EQ(copy->scaledOwner, b);
  EXPECT_EQ(copy->key, Green);  // area averaging keeps a uniform key exact
  EXPECT_EQ(copy->tolerance, 30);
  EXPECT_EQ(copy->GetPixel(7, 7), Red);
  // 15.4 and 14.6 both round to 15, so the cached copy is returned.
  EXPECT_EQ(b->GetScaled(15.4, 14.6), copy);
  OBitmap* bigger = b->GetScaled(20, 20);
  EXPECT_NE(bigger, nullptr);
  EXPECT_EQ(bigger->width, 20);
  const size_t live = LiveObjectCount();
  Release(b);
  // Two objects go, the bitmap and one copy: the 20-pixel copy took the place of the 15-pixel one.
  EXPECT_EQ(LiveObjectCount(), live - 2);  // the copy goes with its bitmap
  w->Close();
}

TEST(Bitmap, AKeyThatMatchesNoPixelStaysSoInTheScaledCopy) {
  OWindow* w = MakeWindow(100, 100);
  // The top byte is set, so no 24-bit pixel can equal this key. Cut to 24 bits it would become 0
  // and make the black picture transparent.
  OBitmap* b = LoadRecord({10, 10, 0xFF000000, {8, 8, 8}, Solid(0)});
  w->Add(b);
  OBitmap* copy = b->GetScaled(15, 15);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->key, 0xFF000000u);  // black stays opaque
  w->Close();
}

TEST(Bitmap, LoadFileReadsA24BitBmpBesideTheProgram) {
  platform::SetProgramFolder(PLINKET_FIXTURES);
  auto* b = new OBitmap();
  EXPECT_TRUE(b->LoadFile("Pictures\\SMALL.bmp"));
  EXPECT_EQ(b->width, 3);
  EXPECT_EQ(b->height, 2);
  EXPECT_EQ(b->key, Gradient()(0, 1));
  EXPECT_FALSE(b->LoadFile("pictures\\missing.bmp"));
  EXPECT_FALSE(b->LoadFile("x"));
  EXPECT_FALSE(b->LoadFile(nullptr));
  EXPECT_FALSE(b->LoadFile("clp\\two_frames.clp"));
  // The failed loads also leave the bitmap without the picture loaded first.
  EXPECT_FALSE(b->HasPixels());
  Release(b);
  platform::SetProgramFolder("");
}

}  // namespace
