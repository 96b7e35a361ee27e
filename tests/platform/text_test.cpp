// The OS layer's text service: faces, cell heights, measuring, drawing runs and their caches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/test_support.h"
#include "platform/text.h"

namespace {

using platform::FontRequest;
using platform::Rgb;
using platform::TextRun;

// A plain face name and height give weight 400 with no style, so a test names just the properties
// it is about.
FontRequest Font(const char* face, int height, int weight = 400, bool italic = false, bool underline = false) {
  FontRequest f;
  f.face = face;
  f.height = height;
  f.weight = weight;
  f.italic = italic;
  f.underline = underline;
  return f;
}

// The measure is expected to succeed, but a failure is only recorded and the test goes on. The -1
// start keeps a value that was never written from passing for the width 0 of an empty string.
int Width(const FontRequest& f, const std::string& s) {
  int w = -1, h = -1;
  EXPECT_TRUE(platform::MeasureText(f, s.data(), s.size(), w, h)) << s;
  return w;
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A small 24-bit bottom-up picture of one colour.
struct Picture {
  // Rows are padded to a multiple of four bytes: 50 pixels take 150 bytes, (1200 + 31) & ~31 is
  // 1216 bits, so the stride is 152. The size of pixels is computed from the stride member, so
  // stride has to stay declared before pixels.
  Picture(int w, int h, Rgb fill) : width(w), height(h), stride(((24 * w + 31) & ~31) / 8), pixels(size_t(stride) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(x, y, fill);
  }
  // The target points into pixels without owning them, so it is good only while this Picture
  // lives.
  platform::TextTarget Target() { return {pixels.data(), width, height, stride}; }
  // Callers count y from the top while row 0 in memory is the bottom one. In a 20 x 20 picture
  // with stride 60, (0, 0) is at byte 19 * 60 = 1140. Nothing is range checked here, so
  // coordinates must lie inside the picture.
  uint8_t* At(int x, int y) { return pixels.data() + size_t(height - 1 - y) * size_t(stride) + 3 * size_t(x); }
  void Set(int x, int y, Rgb c) {
    uint8_t* p = At(x, y);
    p[0] = c.blue;
    p[1] = c.green;
    p[2] = c.red;
  }
  // Bytes are stored blue, green, red and come back as 0xRRGGBB, so Blue with its 200 reads as
  // 0x0000C8.
  uint32_t Get(int x, int y) {
    const uint8_t* p = At(x, y);
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  }
  // Pixels that are not `colour` in [x0, x1) x [y0, y1).
  int CountNot(uint32_t colour, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are excluded, so an empty area counts 0. The area is not clipped
    // and must lie within the picture.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Get(x, y) != colour;
    return n;
  }
  int width, height, stride;
  std::vector<uint8_t> pixels;
};

constexpr Rgb White{255, 255, 255}, Black{0, 0, 0}, Blue{0, 0, 200}, Grey{85, 85, 85};

// The fields not set here, opaque and background among them, keep TextRun's own defaults; a test
// that needs them sets them on the result.
TextRun RunAt(int x, int y, platform::Rect clip, Rgb colour = Black) {
  TextRun r;
  r.x = x;
  r.y = y;
  r.clip = clip;
  r.colour = colour;
  return r;
}

// The pairs 599 and 600 pin the weight at which the bold file takes over, and weight 0 counts as
// regular. Both synthetic flags must be false because a real file exists for each style asked for.
// The test needs the Liberation fonts installed.
TEST(TextService, FaceNamesResolveToTheMetricCompatibleFaces) {
  const struct {
    const char* face;
    int weight;
    bool italic;
    const char* file;
  } cases[] = {
      {"Arial", 400, false, "LiberationSans-Regular.ttf"},
      {"Arial", 0, false, "LiberationSans-Regular.ttf"},
      {"Arial", 599, false, "LiberationSans-Regular.ttf"},
      {"Arial", 600, false, "LiberationSans-Bold.ttf"},
      {"Arial", 1000, false, "LiberationSans-Bold.ttf"},
      {"Arial", 400, true, "LiberationSans-Italic.ttf"},
      {"Arial", 700, true, "LiberationSans-BoldItalic.ttf"},
      {"Courier New", 400, false, "LiberationMono-Regular.ttf"},
      {"Courier New", 1000, false, "LiberationMono-Bold.ttf"},
  };
  for (const auto& c : cases) {
    platform::ResolvedFont f;
    ASSERT_TRUE(platform::ResolveFont(Font(c.face, 20, c.weight, c.italic), f)) << c.face;
    EXPECT_EQ(BaseName(f.file), c.file) << c.face << " " << c.weight << (c.italic ? " italic" : "");
    EXPECT_FALSE(f.syntheticBold);
    EXPECT_FALSE(f.syntheticItalic);
  }
}

// Height means the whole cell, ascent plus descent, and both ResolveFont and MeasureText must
// report it unchanged. The 20 + 4 split of Arial 24 checked at the end is what later tests use to
// find the baseline.
TEST(TextService, TheCellIsTheAskedHeightAtEveryHeightTheGameUses) {
  for (const char* face : {"Arial", "Courier New"}) {
    for (int height : {12, 16, 18, 20, 24, 25, 32, 36, 50}) {
      platform::ResolvedFont f;
      ASSERT_TRUE(platform::ResolveFont(Font(face, height, 1000), f));
      EXPECT_EQ(f.height, height) << face << " bold " << height;
      ASSERT_TRUE(platform::ResolveFont(Font(face, height), f));
      EXPECT_EQ(f.height, height) << face << " " << height;
      int w = 0, h = 0;
      ASSERT_TRUE(platform::MeasureText(Font(face, height), "W", 1, w, h));
      EXPECT_EQ(h, height) << face << " " << height;
    }
  }
  platform::ResolvedFont f;
  ASSERT_TRUE(platform::ResolveFont(Font("Arial", 24), f));
  EXPECT_EQ(f.ascent, 20) << "24 pixels are 20 above the baseline and 4 below";
}

// A string must measure exactly as the sum of its parts, so no kerning may draw "A" and "V"
// together, and rounding must happen per character. Two spaces show that advances count, not ink.
// The empty string measures successfully as 0, although drawing an empty run returns false.
TEST(TextService, WidthsAreAdvancesThatAddUp) {
  const FontRequest f = Font("Arial", 24);
  const struct {
    std::string a, b;
  } cases[] = {{"A", "V"}, {"T", "o"}, {"Nov", "ice"}, {"j", "ump"}, {"caf", "\xE9"}, {" ", " "}};
  for (const auto& c : cases) EXPECT_EQ(Width(f, c.a + c.b), Width(f, c.a) + Width(f, c.b)) << c.a << c.b;
  EXPECT_EQ(Width(f, ""), 0);
  EXPECT_GT(Width(f, "W"), Width(f, "i"));
  EXPECT_EQ(Width(Font("Courier New", 24), "iiii"), Width(Font("Courier New", 24), "WWWW")) << "a fixed pitch";
  EXPECT_GT(Width(Font("Arial", 24, 1000), "Novice"), Width(f, "Novice"));
}

TEST(TextService, OnePassGivesEveryPrefixItsOwnMeasure) {
  for (const FontRequest& f : {Font("Arial", 24), Font("Courier New", 16), Font("Arial", 18, 700, true)}) {
    // These 12 bytes give 13 widths, since entry 0 is the empty prefix. They include pairs that
    // are often kerned or joined, such as "AV" and "fi", and two bytes above ASCII.
    const std::string s = "AVAWi fi \xe9\xff.";
    std::vector<int> widths;
    ASSERT_TRUE(platform::MeasurePrefixes(f, s.data(), s.size(), widths));
    ASSERT_EQ(widths.size(), s.size() + 1);
    for (size_t n = 0; n <= s.size(); ++n) EXPECT_EQ(widths[n], Width(f, s.substr(0, n))) << f.face << " " << n;
  }
  // The stale 5 shows that the vector is replaced even on failure: two characters still give three
  // entries, all 0, so a caller may index it without looking at the result.
  std::vector<int> widths = {5};
  EXPECT_FALSE(platform::MeasurePrefixes(Font("Arial", 0), "Wi", 2, widths));
  EXPECT_EQ(widths, (std::vector<int>{0, 0, 0}));
}

TEST(TextService, RequestsWithoutAFontFailCleanly) {
  // Starting from 7 shows that a failed measure writes zeros instead of leaving the old values.
  int w = 7, h = 7;
  EXPECT_FALSE(platform::MeasureText(Font("Arial", 0), "W", 1, w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(platform::MeasureText(Font("Arial", 100000), "W", 1, w, h));
  EXPECT_TRUE(platform::MeasureText(Font("No Such Face", 20), "W", 1, w, h)) << "fontconfig falls back";
  // Empty text, a null pointer with a length and a negative height are each refused, and the one
  // picture they share must still be all white at the end.
  Picture p(20, 20, White);
  EXPECT_FALSE(platform::DrawTextRun(Font("Arial", 20), "", 0, RunAt(0, 0, {0, 0, 20, 20}), p.Target()));
  EXPECT_FALSE(platform::DrawTextRun(Font("Arial", 20), nullptr, 3, RunAt(0, 0, {0, 0, 20, 20}), p.Target()));
  EXPECT_FALSE(platform::DrawTextRun(Font("Arial", -4), "W", 1, RunAt(0, 0, {0, 0, 20, 20}), p.Target()));
  EXPECT_EQ(p.CountNot(0xFFFFFF, 0, 0, 20, 20), 0);
}

TEST(TextService, DrawsAntialiasedInkInsideTheCellInTheRunsColour) {
  const FontRequest f = Font("Arial", 24);
  const int w = Width(f, "W");
  Picture p(60, 40, White);
  ASSERT_TRUE(platform::DrawTextRun(f, "W", 1, RunAt(10, 5, {0, 0, 60, 40}, Blue), p.Target()));
  // The cell covers rows 5 to 28 and w columns from 10. Counting the ink here and then over the
  // whole picture gives equal numbers only if none fell outside.
  const int inside = p.CountNot(0xFFFFFF, 10, 5, 10 + w, 5 + 24);
  EXPECT_GT(inside, 60);
  EXPECT_EQ(p.CountNot(0xFFFFFF, 0, 0, 60, 40), inside) << "no ink outside the cell";
  // Exact text colour counts as full coverage; anything that is neither that nor white is a
  // blended edge.
  int solid = 0, partial = 0;
  for (int y = 5; y < 29; ++y)
    for (int x = 10; x < 10 + w; ++x) {
      const uint32_t c = p.Get(x, y);
      solid += c == 0x0000C8;
      partial += c != 0x0000C8 && c != 0xFFFFFF;
    }
  EXPECT_GT(solid, 20) << "fully covered pixels take the colour exactly";
  EXPECT_GT(partial, 5) << "edges are blended";
  // With the cell's top at 5 and an ascent of 20, the rows from 25 on lie below the baseline.
  EXPECT_EQ(p.CountNot(0xFFFFFF, 10, 5 + 20, 10 + w, 29), 0) << "W has nothing below the baseline";
}

// Each clip is compared with an unclipped drawing of the same run: inside it the pixels must be
// identical, outside it still white. A clip may therefore neither shift nor reblend the letters.
// It may also reach past the picture, where the picture's own edges must hold.
TEST(TextService, NothingIsDrawnOutsideTheClip) {
  const FontRequest f = Font("Arial", 24);
  const struct {
    const char* name;
    platform::Rect clip;
  } cases[] = {
      {"left half", {0, 0, 30, 40}},
      {"a band", {0, 12, 100, 20}},
      {"beyond the picture", {-50, -50, 500, 500}},
      {"empty", {40, 10, 40, 30}},
  };
  for (const auto& c : cases) {
    Picture full(100, 40, White), clipped(100, 40, White);
    platform::DrawTextRun(f, "Novice", 6, RunAt(5, 5, {0, 0, 100, 40}), full.Target());
    platform::DrawTextRun(f, "Novice", 6, RunAt(5, 5, c.clip), clipped.Target());
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) {
        // Right and bottom are excluded, so the band from 12 to 20 covers rows 12 to 19, and the
        // clip with left and right both 40 holds no pixel.
        const bool in = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
        ASSERT_EQ(clipped.Get(x, y), in ? full.Get(x, y) : 0xFFFFFFu) << c.name << " at " << x << "," << y;
      }
  }
}

// The background covers just the cell: w columns from 4 and rows 6 to 25. Two opposite corners
// must show Grey, 85 or 0x55 in each channel, and the pixels just beyond the left, right and
// bottom edges must stay white.
TEST(TextService, AnOpaqueRunFillsItsCellFirst) {
  const FontRequest f = Font("Arial", 20);
  const int w = Width(f, "ab");
  Picture p(60, 40, White);
  TextRun run = RunAt(4, 6, {0, 0, 60, 40}, Rgb{170, 170, 170});
  run.opaque = true;
  run.background = Grey;
  ASSERT_TRUE(platform::DrawTextRun(f, "ab", 2, run, p.Target()));
  EXPECT_EQ(p.Get(4, 6), 0x555555u);
  EXPECT_EQ(p.Get(4 + w - 1, 6 + 19), 0x555555u);
  EXPECT_EQ(p.Get(4 + w, 6), 0xFFFFFFu);
  EXPECT_EQ(p.Get(3, 6), 0xFFFFFFu);
  EXPECT_EQ(p.Get(4, 6 + 20), 0xFFFFFFu);
  EXPECT_GT(p.CountNot(0x555555, 4, 6, 4 + w, 26), 10) << "the letters show on the background";
}

// Text is one byte per character, so \xE9 alone has to draw an accented e. Rows 0 to 10 take in
// the top nine rows of the cell, which starts at 2.
TEST(TextService, LatinOneBytesAreTheirOwnCharacters) {
  const FontRequest f = Font("Arial", 24);
  Picture plain(40, 30, White), accented(40, 30, White);
  platform::DrawTextRun(f, "e", 1, RunAt(2, 2, {0, 0, 40, 30}), plain.Target());
  platform::DrawTextRun(f, "\xE9", 1, RunAt(2, 2, {0, 0, 40, 30}), accented.Target());
  // The accent sits above the x-height, where a plain e has nothing.
  EXPECT_EQ(plain.CountNot(0xFFFFFF, 0, 0, 40, 2 + 9), 0);
  EXPECT_GT(accented.CountNot(0xFFFFFF, 0, 0, 40, 2 + 9), 3);
  EXPECT_EQ(Width(f, "\xE9"), Width(f, "e"));
}

TEST(TextService, AnUnderlineRunsTheWholeAdvanceBelowTheBaseline) {
  const FontRequest plain = Font("Arial", 24), underlined = Font("Arial", 24, 400, false, true);
  const int w = Width(plain, "W W");
  Picture a(80, 30, White), b(80, 30, White);
  platform::DrawTextRun(plain, "W W", 3, RunAt(2, 2, {0, 0, 80, 30}), a.Target());
  platform::DrawTextRun(underlined, "W W", 3, RunAt(2, 2, {0, 0, 80, 30}), b.Target());
  // The baseline is at 2 + 20, so rows 22 to 25 are the part of the cell below it. A row counts as
  // underline when it is black over the whole advance, the space included; the plain drawing must
  // be empty there, which rules out letter ink.
  int rows = 0;
  for (int y = 2 + 20; y < 2 + 24; ++y) {
    const bool full = b.CountNot(0x000000, 2, y, 2 + w, y + 1) == 0;
    rows += full;
    if (full) {
      EXPECT_EQ(a.CountNot(0xFFFFFF, 2, y, 2 + w, y + 1), 0);
    }
  }
  EXPECT_GE(rows, 1);
}

// Five strips of 60 pixels and one blue drawing make six calls: the first composes the run and the
// other five reuse it, so neither clip nor colour may be part of what the cache looks up. The text
// has 15 distinct characters, which fits the bound of 20. Caches are dropped before the counters
// are reset, so that the counts start from nothing cached.
TEST(TextService, ARunIsRasterisedOnceForEveryPieceAndColourItIsDrawnIn) {
  const FontRequest f = Font("Arial", 18);
  const std::string s = "Cached run, drawn in pieces";
  Picture p(300, 30, White);
  platform::DropTextCaches();  // whatever ran before in this process
  platform::ResetTextStats();
  for (int piece = 0; piece < 5; ++piece)
    platform::DrawTextRun(f, s.data(), s.size(), RunAt(0, 0, {piece * 60, 0, piece * 60 + 60, 30}), p.Target());
  platform::DrawTextRun(f, s.data(), s.size(), RunAt(0, 0, {0, 0, 300, 30}, Blue), p.Target());
  platform::TextStats stats = platform::GetTextStats();
  EXPECT_EQ(stats.runsComposed, 1u);
  EXPECT_EQ(stats.runsReused, 5u);
  EXPECT_LE(stats.glyphsRasterised, 20u) << "each distinct character once at most";

  // Dropping the caches makes the run and its glyphs be built again but must not close the fonts,
  // so fontsOpened stays 0 here.
  platform::DropTextCaches();
  platform::ResetTextStats();
  platform::DrawTextRun(f, s.data(), s.size(), RunAt(0, 0, {0, 0, 300, 30}), p.Target());
  stats = platform::GetTextStats();
  EXPECT_EQ(stats.runsComposed, 1u);
  EXPECT_GT(stats.glyphsRasterised, 10u);
  EXPECT_EQ(stats.fontsOpened, 0u) << "fonts stay open";
}

TEST(TextService, ReportsEveryRunToItsObserver) {
  std::vector<std::string> seen;
  // The observer holds a reference to the local vector, so it has to be removed before the test
  // ends. The second draw, made after removal, must not be recorded.
  platform::SetTextRunObserver([&](const FontRequest& f, const std::string& s, const TextRun& r) {
    seen.push_back(s + "@" + std::to_string(r.x) + "," + std::to_string(f.height));
  });
  Picture p(50, 30, White);
  platform::DrawTextRun(Font("Arial", 16), "ab", 2, RunAt(3, 0, {0, 0, 50, 30}), p.Target());
  platform::SetTextRunObserver(nullptr);
  platform::DrawTextRun(Font("Arial", 16), "cd", 2, RunAt(3, 0, {0, 0, 50, 30}), p.Target());
  EXPECT_EQ(seen, std::vector<std::string>{"ab@3,16"});
}

// A second shutdown in a row must do no harm, and the next measure brings the service back by
// itself, with no call to start it, and gives the same width.
TEST(TextService, StartsAgainAfterShuttingDown) {
  const int before = Width(Font("Arial", 20), "Expert");
  platform::ShutdownText();
  platform::ShutdownText();
  EXPECT_EQ(Width(Font("Arial", 20), "Expert"), before);
}

}  // namespace
