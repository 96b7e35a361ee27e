// The window's text services: runs, selections, clipping and the scaled window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/window_text.h"
#include "engine_fixture.h"
#include "graphics/text.h"
#include "platform/test_support.h"
#include "platform/text.h"

namespace {

constexpr uint32_t White = 0x00FFFFFF;

// One run of text as the platform reports it to the observer: the height comes from the font
// request, the other values from the run.
struct SeenRun {
  std::string text;
  int x, y, height;
  platform::Rect clip;
  bool opaque;
  uint32_t colour, background;  // 0x00RRGGBB
};

// Puts red in the high byte, while a style's colour keeps red in the low one: the style colour
// 0x00102030 is drawn with red 0x30, green 0x20 and blue 0x10, and comes out here as 0x302010.
uint32_t Rgb(const platform::Rgb& c) { return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue; }

// Gives each test a white window of 200 by 100 logical pixels and the list of text runs drawn so
// far. The list grows until a test clears it, so a test that counts runs depends on what was drawn
// before.
class WindowTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = MakeWindow(200, 100, White);
    // The observer holds a pointer to this fixture, so it must not outlive the test: TearDown
    // removes it first, before closing the window.
    platform::SetTextRunObserver([this](const platform::FontRequest& f, const std::string& s, const platform::TextRun& r) {
      runs.push_back({s, r.x, r.y, f.height, r.clip, r.opaque, Rgb(r.colour), Rgb(r.background)});
    });
  }
  void TearDown() override {
    platform::SetTextRunObserver(nullptr);
    window->Close();
  }

  OText* AddText(const char* s, double x, double y, int height = 24) {
    auto* t = new OText(s);
    t->style.height = height;
    // Three different bytes, so a swapped channel shows in the colour of the run.
    t->style.colour = 0x00102030;
    window->Add(t);
    t->SetPosition(x, y, 0);
    return t;
  }
  // Measures in the default style with only the height changed, to work out where a run of that
  // height should start or end.
  int Width(const char* s, int height = 24) {
    TextStyle style;
    style.height = height;
    return TextWidth(window, s, style);
  }

  OWindow* window = nullptr;
  std::vector<SeenRun> runs;
};

TEST_F(WindowTextTest, MeasuresTheWholeStringAtTheStylesSize) {
  TextStyle style;
  EXPECT_EQ(TextHeight(window, "Novice", style), 24);
  // The widths of the parts add up to the width of the whole, which the selection test relies on
  // when it places its runs end to end.
  EXPECT_EQ(TextWidth(window, "Novice", style), TextWidth(window, "Nov", style) + TextWidth(window, "ice", style));
  EXPECT_EQ(TextWidth(window, "", style), 0);
  EXPECT_EQ(TextWidth(nullptr, "Novice", style), 0) << "no window, no measurement";
  EXPECT_EQ(TextWidth(window, nullptr, style), 0);
  style.height = 0;
  EXPECT_EQ(TextHeight(window, "W", style), 16) << "a zero height asks for the default size";
  SetFace(style, "A face name far longer than twenty letters");
  EXPECT_EQ(std::strlen(style.face), 19u);
}

TEST_F(WindowTextTest, DrawsTheSelectionAsTheMiddleOfThreeRuns) {
  OText* owner = AddText("Hello", 0, 0);
  const struct {
    // The ends may come in either order and lie outside the text: 3, 1 selects the same "el" as 1,
    // 3, and -3, 99 is cut to the whole of "Hello". Empty parts give no run, so a selection of
    // nothing at 2 leaves two plain runs, and one at 0 or 5 leaves a single run.
    int selA, selB;
    std::vector<std::string> texts;
    std::vector<bool> opaque;
  } cases[] = {
      {0, 0, {"Hello"}, {false}},
      {2, 2, {"He", "llo"}, {false, false}},
      {1, 3, {"H", "el", "lo"}, {false, true, false}},
      {3, 1, {"H", "el", "lo"}, {false, true, false}},
      {-3, 99, {"Hello"}, {true}},
      {4, 9, {"Hell", "o"}, {false, true}},
      {5, 5, {"Hello"}, {false}},
  };
  for (const auto& c : cases) {
    runs.clear();
    DrawText(window, owner, "Hello", owner->style, 10, 20, nullptr, c.selA, c.selB);
    ASSERT_EQ(runs.size(), c.texts.size()) << c.selA << "," << c.selB;
    int x = 10;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.texts[i]) << c.selA << "," << c.selB;
      EXPECT_EQ(runs[i].opaque, c.opaque[i]) << c.selA << "," << c.selB;
      EXPECT_EQ(runs[i].x, x) << "each run starts where the last one ended";
      EXPECT_EQ(runs[i].y, 20);
      EXPECT_EQ(runs[i].colour, c.opaque[i] ? 0xAAAAAAu : 0x302010u);
      if (c.opaque[i]) {
        EXPECT_EQ(runs[i].background, 0x555555u);
      }
      x += Width(c.texts[i].c_str());
    }
  }
  runs.clear();
  DrawText(window, owner, "", owner->style, 10, 20, nullptr, 0, 0);
  EXPECT_TRUE(runs.empty());
}

TEST_F(WindowTextTest, ClipsToTheGivenRectangleOrTheWholeWindow) {
  OText* owner = AddText("Hello", 0, 0);
  RectD clip{10.4, 20.6, 50.5, 44.5};
  DrawText(window, owner, "Hello", owner->style, 10, 20, &clip, 0, 0);
  DrawText(window, owner, "Hello", owner->style, 10, 20, nullptr, 0, 0);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].clip.left, 10);
  EXPECT_EQ(runs[0].clip.top, 21);
  // The size is rounded, not the far edge: the width 50.5 - 10.4 = 40.1 becomes 40 and the height
  // 44.5 - 20.6 = 23.9 becomes 24, each added to the rounded left or top.
  EXPECT_EQ(runs[0].clip.right, 10 + 40);
  EXPECT_EQ(runs[0].clip.bottom, 21 + 24);
  EXPECT_EQ(runs[1].clip.right, 200);
  EXPECT_EQ(runs[1].clip.bottom, 100);
}

TEST_F(WindowTextTest, AWindowScaledByTwoDrawsTwiceTheFontCentredInTwiceTheBox) {
  OText* t = AddText("New game", 10, 20, 16);
  const double boxWidth = t->textWidth;
  ASSERT_EQ(t->textHeight, 16);
  // Leaves only what the resize itself draws, which must be a single run.
  runs.clear();
  window->ResizeDisplay(400, 200);
  ASSERT_EQ(runs.size(), 1u);
  const SeenRun& r = runs[0];
  EXPECT_EQ(r.height, 32);
  int cx = 0, cy = 0;
  platform::FontRequest big;
  big.face = "Arial";
  big.height = 32;
  ASSERT_TRUE(platform::MeasureText(big, "New game", 8, cx, cy));
  EXPECT_EQ(cy, 32);
  // A font of twice the height is not exactly twice as wide, so the run is centred in the doubled
  // box: a string 8 pixels narrower than the box would start 4 pixels in.
  EXPECT_EQ(r.x, 20 + ToPixel((boxWidth * 2 - cx) * 0.5));
  EXPECT_EQ(r.y, 40);
  EXPECT_EQ(r.clip.left, 20);
  EXPECT_EQ(r.clip.top, 40);
  EXPECT_EQ(r.clip.right, 20 + ToPixel(2 * boxWidth));
  EXPECT_EQ(r.clip.bottom, 72);
  // The ink lands in the doubled box of the display surface.
  int inked = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool ink = window->Display().DisplaySurface().PixelAt(x, y) != 0xFFFFFF;
      inked += ink;
      if (ink) {
        ASSERT_GE(x, 20);
        ASSERT_LT(x, 20 + 2 * boxWidth);
        ASSERT_GE(y, 40);
        ASSERT_LT(y, 72);
      }
    }
  // The bounds above would also hold for a blank surface; this makes sure that something was
  // drawn.
  EXPECT_GT(inked, 200);
}

// Copies of what a surface shows in a box, as 0x00RRGGBB.
std::vector<uint32_t> Snapshot(const Surface& s, int x0, int y0, int x1, int y1) {
  std::vector<uint32_t> out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.push_back(s.PixelAt(x, y));
  return out;
}

// Overwrites three bytes of each pixel with 0x33, which reads back as 0x333333 whatever the
// channel order. Steps by bytesPerPixel, so a fourth byte, if there is one, keeps its value.
void Scribble(Surface& s, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) std::memset(s.Row(y) + s.bytesPerPixel * x, 0x33, 3);
}

TEST_F(WindowTextTest, ARepaintOfPartOfATextDrawsExactlyThatPart) {
  for (int scale : {1, 2}) {
    // At 32 pixels these letters are 8 pixels narrower than twice their width at 16.
    OText* t = AddText("MMMMMMMM", 10, 20, 16);
    if (scale == 2) window->ResizeDisplay(400, 200);
    window->Render(true);
    Surface& s = window->Display().CurrentSurface();
    const int right = int(10 + t->textWidth) * scale, bottom = 36 * scale;
    const std::vector<uint32_t> whole = Snapshot(s, 0, 0, right + 2, bottom + 2);
    // A dirty rectangle that ends in the middle of the text, between logical pixels 10 and 50.
    Scribble(s, 0, 0, right + 2, bottom + 2);
    // Given in logical pixels: at scale 2 it covers display pixels 0 to 99. The snapshot ends at
    // row 38 or 74, so only the right edge of the rectangle cuts through it.
    window->Display().AddDirtyRect(RectD{0, 0, 50, 50});
    window->Render(false);
    const std::vector<uint32_t> part = Snapshot(s, 0, 0, right + 2, bottom + 2);
    const int w = right + 2;
    for (size_t i = 0; i < part.size(); ++i) {
      const int x = int(i) % w, y = int(i) / w;
      const bool repainted = x < 50 * scale && y < 50 * scale;
      // Inside the rectangle the pixels must equal those of the full paint, so a partial repaint
      // may not shift or rescale the letters; outside it the scribble must be untouched.
      ASSERT_EQ(part[i], repainted ? whole[i] : 0x333333u) << "scale " << scale << " at " << x << "," << y;
    }
    Release(t);
    // The next scale has to start from the unscaled window again.
    window->ResizeDisplay(200, 100);
  }
}

TEST_F(WindowTextTest, TheSelectedRunSitsOnDarkGrey) {
  OText* t = AddText("Hello", 10, 10);
  t->SetSelection(1, 3);
  window->Render(true);
  const Surface& s = window->Display().LogicalSurface();
  const int from = 10 + Width("H"), to = 10 + Width("Hel");
  EXPECT_EQ(s.PixelAt(from, 10), 0x555555u);
  EXPECT_EQ(s.PixelAt(to - 1, 10), 0x555555u);
  // The grey is as high as the text: 24 rows from 10 to 33, with row 34 white again. Sideways it
  // runs from the end of "H" up to, but not including, the end of "Hel".
  EXPECT_EQ(s.PixelAt(from, 33), 0x555555u);
  EXPECT_EQ(s.PixelAt(from - 1, 10), 0xFFFFFFu);
  EXPECT_EQ(s.PixelAt(to, 10), 0xFFFFFFu);
  EXPECT_EQ(s.PixelAt(from, 34), 0xFFFFFFu);
  int light = 0;
  for (int y = 10; y < 34; ++y)
    for (int x = from; x < to; ++x) light += s.PixelAt(x, y) == 0xAAAAAA;
  EXPECT_GT(light, 10) << "the selected letters in light grey";
}

}  // namespace
