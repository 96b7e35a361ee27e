// Reading clip files and image records from untrusted bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fixture_set.h"
#include "graphics/bmp_file.h"
#include "graphics/clip_file.h"

namespace {

using namespace testclip;

// Feeds generated bytes to the image record, clip file and BMP parsers and checks what they
// accept, what they read and what they leave behind on refusal. Cases start from a valid
// description and spoil one thing in it, so that a refusal can be traced to one rule. A parser
// returns a bool and fills an output structure and an error text; after a refusal the output must
// hold no pixels, images or frames, since a caller might still look at it.
struct RecordCase {
  const char* name;
  Record record;
  bool loads;
};

TEST(ImageRecord, AcceptsOnlyRecordsWhoseRowsFitAndWhoseSizeIsSane) {
  // The builder writes no rows for sides beyond 64, so those cases add a few bytes to have
  // something after the header. The 8192 x 8192 record has permitted sides and fails only because
  // its rows would need 24576 * 8192 bytes. The most negative height has no positive counterpart
  // in 32 bits, so it must be refused before its sign is changed.
  const RecordCase cases[] = {
      {"24-bit 5 x 3", {5, 3, 0, {8, 8, 8}, Solid(Red)}, true},
      {"negative height", {3, -2, 0, {8, 8, 8}, Solid(Red)}, true},
      {"16-bit 5-6-5", {3, 2, 0, {5, 6, 5}, Solid(0)}, true},
      {"trailing bytes after the rows", {2, 2, 0, {8, 8, 8}, Solid(0), 9}, true},
      {"zero width", {0, 2, 0, {8, 8, 8}, Solid(0)}, false},
      {"negative width", {-2, 2, 0, {8, 8, 8}, Solid(0)}, false},
      {"zero height", {2, 0, 0, {8, 8, 8}, Solid(0), 8}, false},
      {"rows one byte short", {2, 2, 0, {8, 8, 8}, Solid(0), -1}, false},
      {"wider than 8192", {8193, 1, 0, {8, 8, 8}, Solid(0), 32}, false},
      {"taller than 8192", {1, -8193, 0, {8, 8, 8}, Solid(0), 32}, false},
      {"most negative height", {1, std::numeric_limits<int32_t>::min(), 0, {8, 8, 8}, Solid(0), 8}, false},
      {"8192 x 8192 claimed by a tiny record", {8192, 8192, 0, {8, 8, 8}, Solid(0), 8}, false},
      {"3 bits per pixel", {2, 2, 0, {1, 1, 1}, Solid(0), 8}, false},
  };
  for (const RecordCase& c : cases) {
    const Bytes bytes = ImageRecord(c.record);
    ImageData image;
    std::string error;
    EXPECT_EQ(ParseImageRecord(bytes.data(), bytes.size(), image, error), c.loads) << c.name << ": " << error;
    if (!c.loads) {
      EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
  }
}

TEST(ImageRecord, ARecordOfSixteenBytesFails) {
  // Removes the single padded row of 4 bytes, leaving a header that claims a pixel it doesn't
  // have.
  const Bytes head = ImageRecord({1, 1, 0, {8, 8, 8}, Solid(0), -4});
  ASSERT_EQ(head.size(), 16u);
  ImageData image;
  std::string error;
  EXPECT_FALSE(ParseImageRecord(head.data(), head.size(), image, error));
}

TEST(ImageRecord, KeepsTheSignedHeightTheKeyAndTheStoredRows) {
  const Bytes bytes = ImageRecord({3, -2, 0x123456, {8, 8, 8}, Gradient()});
  ImageData image;
  std::string error;
  ASSERT_TRUE(ParseImageRecord(bytes.data(), bytes.size(), image, error)) << error;
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, -2);
  EXPECT_EQ(image.bitsPerPixel, 24);
  // Three pixels take 9 bytes, padded to 12.
  EXPECT_EQ(image.stride, 12);
  EXPECT_EQ(image.key, 0x123456u);
  // The buffer holds the two rows and 4 spare bytes behind them. The comparison below covers only
  // the 24 bytes that come from the record.
  ASSERT_EQ(image.pixels.size(), 12u * 2 + 4);
  EXPECT_TRUE(std::equal(bytes.begin() + 16, bytes.end(), image.pixels.begin()));
}

// Holds finished bytes rather than a Clip, because a truncated file can't be described by one.
struct ClipCase {
  const char* name;
  Bytes file;
  bool loads;
};

// The size must not exceed the present one, or resize would append zeros instead of cutting.
Bytes Truncated(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

// Each change is made to a fresh copy of a valid clip, and the builder recomputes the other sizes
// and offsets, so the faults don't add up.
std::vector<ClipCase> ClipCases() {
  std::vector<ClipCase> cases;
  auto add = [&](const char* name, const Clip& c, bool loads) { cases.push_back({name, ClipFile(c), loads}); };
  add("two frames", TwoFramesClip(), true);
  add("kind-2 entry skipped", KindSkipClip(), true);
  add("bad magic", BadMagicClip(), false);
  // The header is eight fields of 4 bytes, so 31 bytes is one short.
  cases.push_back({"shorter than the header", Truncated(ClipFile(TwoFramesClip()), 31), false});
  cases.push_back({"last record cut short", Truncated(ClipFile(TwoFramesClip()), ClipFile(TwoFramesClip()).size() - 1), false});

  Clip c = TwoFramesClip();
  c.tableSize = 1 << 20;
  add("table beyond the file", c, false);
  c = TwoFramesClip();
  c.tableSize = 12 * 2 + 32;  // room for one frame record only
  add("frame records beyond the table", c, false);
  c = TwoFramesClip();
  // Written as a wide positive number because the builder takes -1 to mean the real count;
  // narrowed to 32 bits it becomes -1 in the file.
  c.imageCount = 0xFFFFFFFFLL;  // -1 in the header
  add("negative image count", c, false);
  c = TwoFramesClip();
  // At 32 bytes a frame this count needs far more than 32 bits can hold, so a product computed in
  // 32 bits could wrap to a small size and pass.
  c.frameCount = 0x7FFFFFFF;
  add("huge frame count", c, false);
  c = TwoFramesClip();
  // Two images allow the indices 0 and 1, so 2 is the first wrong one.
  c.frames[1].image = 2;
  add("frame image index equal to the image count", c, false);
  c = TwoFramesClip();
  c.frames[0].image = -1;
  add("negative frame image index", c, false);
  c = KindSkipClip();
  c.frames[0].image = 2;  // three entries, but only two are bitmaps
  add("index counting the skipped entry", c, false);
  c = TwoFramesClip();
  c.entries[1].offset = 1 << 20;
  add("record offset beyond the file", c, false);
  c = TwoFramesClip();
  c.entries[1].length = 1 << 20;
  add("record length beyond the file", c, false);
  c = TwoFramesClip();
  // Adding just 16 reaches 0x80000000, which is negative as a signed 32-bit number and would seem
  // to lie within the file.
  c.entries[0].offset = 0x7FFFFFF0;
  add("offset plus length overflowing 32 bits", c, false);
  c = TwoFramesClip();
  c.entries[0].length = 16;
  add("record of 16 bytes", c, false);
  c = TwoFramesClip();
  // The frame claims 200 commands more than were written, 800 bytes beyond its script.
  c.frames[1].commandCountDelta = 200;
  add("script beyond the table", c, false);
  c = TwoFramesClip();
  // NaN compares false with every bound, so a check that only looks for values too low or too high
  // would let it pass.
  c.frames[0].x = std::nan("");
  add("NaN frame position", c, false);
  c = TwoFramesClip();
  c.frames[0].y = 1e300;
  add("frame position far out of range", c, false);
  {
    // Many entries all naming one big record would multiply it in memory.
    Clip many;
    const Bytes record = ImageRecord({8, 8, 0, {8, 8, 8}, Solid(Red)});
    // Header, 40 entries of 12 bytes and one frame without a script: 32 + 480 + 32 = 544. Only the
    // first entry carries the record's bytes; the others just point to them.
    const size_t recordAt = 32 + 40 * 12 + 32;
    // Each entry is valid by itself, but the 192 bytes of rows would be unpacked 40 times, 7680
    // bytes in all.
    for (int i = 0; i < 40; ++i) many.entries.push_back({i == 0 ? record : Bytes{}, 1, int64_t(recordAt), int64_t(record.size())});
    many.frames = {{0, 0, 0, 0, {}}};
    add("entries sharing one record", many, false);
  }
  return cases;
}

TEST(ClipFile, RefusesEveryFileWhoseSizesOffsetsOrIndicesDoNotHold) {
  for (const ClipCase& c : ClipCases()) {
    ClipFileData clip;
    std::string error;
    EXPECT_EQ(ParseClipFile(c.file.data(), c.file.size(), clip, error), c.loads) << c.name << ": " << error;
    if (!c.loads) {
      EXPECT_TRUE(clip.images.empty() && clip.frames.empty()) << c.name;
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
}

TEST(ClipFile, ReadsFramesScriptsAndImagesInFileOrder) {
  Clip c = TwoFramesClip();
  c.frames[1].script = {4, 0, 3};
  const Bytes bytes = ClipFile(c);
  ClipFileData clip;
  std::string error;
  ASSERT_TRUE(ParseClipFile(bytes.data(), bytes.size(), clip, error)) << error;
  EXPECT_EQ(clip.fps, 25);
  ASSERT_EQ(clip.images.size(), 2u);
  EXPECT_EQ(clip.images[0].width, 4);
  EXPECT_EQ(clip.images[1].key, Magenta);
  ASSERT_EQ(clip.frames.size(), 2u);
  EXPECT_EQ(clip.frames[1].x, 1);
  EXPECT_EQ(clip.frames[1].y, 2);
  EXPECT_EQ(clip.frames[1].imageIndex, 1);
  EXPECT_EQ(clip.frames[1].script, (std::vector<int32_t>{4, 0, 3}));
  double w = 0, h = 0;
  // The extent reaches to the furthest right and bottom edges, frame positions included.
  ClipExtent(clip, w, h);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);  // the second frame: y 2 plus 2 rows
}

TEST(ClipFile, AKindTwoEntryTakesNoIndex) {
  const Bytes bytes = ClipFile(KindSkipClip());
  ClipFileData clip;
  std::string error;
  ASSERT_TRUE(ParseClipFile(bytes.data(), bytes.size(), clip, error)) << error;
  ASSERT_EQ(clip.images.size(), 2u);
  // The skipped entry leaves no gap: index 1 is the second bitmap, not the second entry.
  EXPECT_EQ(clip.images[1].width, 3);
  EXPECT_EQ(clip.images[1].height, 1);
}

TEST(ClipFile, FramesPerSecondAreTruncatedAndBounded) {
  const struct {
    float fps;
    int expected;
  } cases[] = {{25.9f, 25}, {0.5f, 0}, {-3.0f, 0}, {std::nanf(""), 0}, {1e9f, 1000},
               {std::numeric_limits<float>::infinity(), 1000}};
  for (const auto& c : cases) {
    Clip clip = TwoFramesClip();
    clip.fps = c.fps;
    const Bytes bytes = ClipFile(clip);
    ClipFileData data;
    std::string error;
    ASSERT_TRUE(ParseClipFile(bytes.data(), bytes.size(), data, error)) << error;
    EXPECT_EQ(data.fps, c.expected) << c.fps;
  }
}

TEST(BmpFile, ReadsUncompressed24BitRowsAndTakesTheFirstStoredPixelAsKey) {
  const Bytes bytes = BmpFile(3, 2, Gradient());
  ImageData image;
  std::string error;
  ASSERT_TRUE(ParseBmpFile(bytes.data(), bytes.size(), image, error)) << error;
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.key, Gradient()(0, 1));  // bottom-up: the first stored row is the bottom one
  // The rows start at byte 54, after the 14-byte file header and the 40-byte info header, and are
  // kept in stored order.
  EXPECT_TRUE(std::equal(bytes.begin() + 54, bytes.end(), image.pixels.begin()));
}

TEST(BmpFile, RefusesOtherDepthsCompressionAndShortRows) {
  auto withU16 = [](Bytes b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
    return b;
  };
  const Bytes good = BmpFile(3, 2, Gradient());
  Bytes compressed = good;
  // Byte 30 holds the compression, 0 for plain rows. Below, byte 10 holds the offset of the pixels
  // and byte 18 the width.
  SetI32(compressed, 30, 1);
  Bytes offsetPastEnd = good;
  SetI32(offsetPastEnd, 10, 1 << 20);
  Bytes huge = good;
  SetI32(huge, 18, 100000);
  // The first case adds 1 to the signature; the low byte comes first, so B becomes C and M stays.
  const std::pair<const char*, Bytes> cases[] = {
      {"not BM", withU16(good, 0, 0x4D42 + 1)},
      {"8-bit", withU16(good, 28, 8)},
      {"32-bit", withU16(good, 28, 32)},
      {"compressed", compressed},
      {"rows cut short", Truncated(good, good.size() - 1)},
      {"pixel offset beyond the file", offsetPastEnd},
      {"width beyond 8192", huge},
      {"header only", Truncated(good, 20)},
  };
  for (const auto& [name, bytes] : cases) {
    ImageData image;
    std::string error;
    EXPECT_FALSE(ParseBmpFile(bytes.data(), bytes.size(), image, error)) << name;
    EXPECT_TRUE(image.pixels.empty()) << name;
  }
}

}  // namespace
