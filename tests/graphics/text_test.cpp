// OText: measuring itself, selections, character extents and hits, repaint reports, drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window_text.h"
#include "engine_fixture.h"
#include "graphics/text.h"

namespace {

// Each test gets a fresh window 300 by 100 pixels with the background 0x00FFFFFF. The drawing test
// depends on these numbers: it scans the whole surface and takes any other pixel value for a
// letter.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { window = MakeWindow(300, 100, 0x00FFFFFF); }
  void TearDown() override { window->Close(); }

  // A text gets its measure when it enters a window, so tests that check sizes, extents or hits
  // start from here.
  OText* Attached(const char* s) {
    auto* t = new OText(s);
    window->Add(t);
    return t;
  }
  // Measures in the default style, so it gives the expected width only for texts whose style was
  // left alone. Expected widths are measured rather than written as numbers, which keeps the tests
  // independent of the installed fonts.
  int Width(const char* s) { return TextWidth(window, s, TextStyle()); }

  OWindow* window = nullptr;
};

TEST_F(TextTest, ANewTextHasTheDefaultStyleAndColours) {
  OText t(nullptr);
  EXPECT_STREQ(t.GetText(), "");
  EXPECT_STREQ(t.style.face, "Arial");
  EXPECT_EQ(t.style.height, 24);
  EXPECT_EQ(t.style.weight, 400);
  EXPECT_EQ(t.style.colour, 0u);
  EXPECT_EQ(t.selBack, 0x00555555u);
  EXPECT_EQ(t.selFore, 0x00AAAAAAu);
  EXPECT_TRUE(t.autoSize);
}

TEST_F(TextTest, AnEmptyTextMeasuresAsOneW) {
  const struct {
    const char* set;
    const char* measuredAs;
  } cases[] = {{nullptr, "W"}, {"", "W"}, {"Novice", "Novice"}, {"i", "i"}};
  OText* t = Attached("x");
  for (const auto& c : cases) {
    t->SetText(c.set);
    EXPECT_STREQ(t->GetText(), c.set ? c.set : "");
    EXPECT_EQ(t->textWidth, Width(c.measuredAs)) << c.measuredAs;
    EXPECT_EQ(t->width, Width(c.measuredAs)) << c.measuredAs;
    EXPECT_EQ(t->height, 24);
  }
}

TEST_F(TextTest, AlwaysTakesItsMeasuredSize) {
  OText* t = Attached("Expert");
  const double w = t->width;
  // The given size is ignored for both width and height; the measure of the text wins.
  t->SetSize(500, 500, 3);
  EXPECT_EQ(t->width, w);
  EXPECT_EQ(t->height, 24);
  t->SetFont(0x000000FF, 16, 1000, "Courier New");
  EXPECT_STREQ(t->style.face, "Courier New");
  EXPECT_EQ(t->style.colour, 0x000000FFu);
  EXPECT_EQ(t->height, 16);
  // Built field by field to match the SetFont call above, so the width is checked against a
  // separate measurement. The colour is left out because it does not change the measure.
  TextStyle mono;
  mono.height = 16;
  mono.weight = 1000;
  SetFace(mono, "Courier New");
  EXPECT_EQ(t->width, TextWidth(window, "Expert", mono));
  TextStyle big;
  big.height = 36;
  t->SetStyle(big);
  EXPECT_EQ(t->height, 36);
}

TEST_F(TextTest, MeasuresWhenItIsAttachedAndKeepsItsSizeBefore) {
  auto* t = new OText("Master");
  EXPECT_EQ(t->width, 0);
  EXPECT_EQ(t->textWidth, 0);
  window->Add(t);
  EXPECT_EQ(t->width, Width("Master"));
  // Taking the text out leaves the object alive and its width as it was. It can still be read
  // here, and this test has to release it.
  window->Remove(t);
  EXPECT_EQ(t->textWidth, t->width) << "unattached, the measure is the size it had";
  Release(t);
}

TEST_F(TextTest, SelectionsAreOrderedAndLimitedToTheText) {
  OText* t = Attached("Hello");
  // The ends are put in order, then limited to 0 to 5, the length of "Hello": {7, 2} becomes 2 to
  // 7 and then 2 to 5. A range wholly outside collapses to the nearer end, as {9, 8} does to 5, 5.
  const struct {
    int a, b, start, end;
  } cases[] = {{7, 2, 2, 5}, {2, 7, 2, 5}, {3, 3, 3, 3}, {4, 1, 1, 4}, {-2, 2, 0, 2}, {-5, -1, 0, 0}, {9, 8, 5, 5}};
  for (const auto& c : cases) {
    t->SetSelection(c.a, c.b);
    // No case expects -1, so an argument that GetSelection left unset would show up as a failure.
    int start = -1, end = -1;
    t->GetSelection(start, end);
    EXPECT_EQ(start, c.start) << c.a << "," << c.b;
    EXPECT_EQ(end, c.end) << c.a << "," << c.b;
  }
}

TEST_F(TextTest, CharacterExtentsAndHits) {
  OText* t = Attached("Hello");
  const int h = Width("H"), he = Width("He"), hell = Width("Hell"), all = Width("Hello");
  // A character reaches from the width of the text before it to the width including it, so index 1
  // spans Width("H") to Width("He"). Indexes from the length up give an empty extent at the end,
  // and negative ones an empty extent at 0.
  const struct {
    int index;
    double left, right;
  } extents[] = {{0, 0, double(h)}, {1, double(h), double(he)}, {4, double(hell), double(all)},
                 {5, double(all), double(all)}, {9, double(all), double(all)}, {-1, 0, 0}};
  for (const auto& c : extents) {
    RectD r;
    t->GetCharRect(c.index, r);
    EXPECT_EQ(r.left, c.left) << c.index;
    EXPECT_EQ(r.right, c.right) << c.index;
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 24);
  }
  // The left border belongs to a character and the right one to its successor: h - 0.5 hits 0, h
  // hits 1. The point three quarters into the last letter still gives 4, so a hit names the
  // character under it and does not round to the nearest gap.
  const struct {
    const char* name;
    double x;
    int index;
  } hits[] = {
      {"left of the text", -1, 0},
      {"the first pixel", 0, 0},
      {"the last pixel of H", h - 0.5, 0},
      {"the first pixel of e", double(h), 1},
      {"right half of the last letter", hell + (all - hell) * 0.75, 4},
      {"past the end", all + 3.0, 5},
      {"exactly the end", double(all), 5},
  };
  for (const auto& c : hits) EXPECT_EQ(t->HitChar(c.x), c.index) << c.name;
}

// The hit as every prefix measured on its own gives it (rights[i] is the width
// of the first i + 1 characters): the first character whose extent holds x, the
// length past the end.
int HitByPrefixes(const std::vector<int>& rights, double x) {
  if (x < 0 || rights.empty()) return 0;
  int left = 0;
  for (size_t i = 0; i < rights.size(); ++i) {
    // With rights {10, 18} and x = 10, the first turn fails on 10 < 10, left becomes 10 and the
    // second turn returns 1. A character that adds no width has an empty range here and is passed
    // over.
    if (left <= x && x < rights[i]) return int(i);
    left = rights[i];
  }
  return int(rights.size());
}

TEST_F(TextTest, HitsFromOneMeasuredRunAgreeWithEveryPrefixMeasured) {
  TextStyle mono;
  SetFace(mono, "Courier New");
  mono.height = 16;
  TextStyle bold;
  bold.weight = 700;
  bold.italic = 1;
  // The samples are chosen where a single measured run could drift from separate prefixes: bytes
  // above 0x7F, outer spaces, slanted bold letters, pairs that fonts may join or kern, and a run
  // of 301 characters.
  const struct {
    std::string text;
    const TextStyle style;
  } cases[] = {
      {"Hello", TextStyle()},
      {"iiWWi.,;'Wm \xe9\xff", TextStyle()},
      {"  spaces  ", mono},
      {"Ward 7: fi ffl AVA", bold},
      {std::string(300, 'W') + "i", TextStyle()},
  };
  for (const auto& c : cases) {
    OText* t = Attached(c.text.c_str());
    t->SetStyle(c.style);
    std::vector<int> rights;
    // Entry n - 1 is the width of the first n characters, each prefix measured by a call of its
    // own.
    for (size_t n = 1; n <= c.text.size(); ++n) rights.push_back(TextWidth(window, c.text.substr(0, n).c_str(), c.style));
    // Half-pixel steps from -2 to 3 past the width touch both sides of whole-pixel borders as well
    // as the ground before and after the text.
    for (double x = -2; x <= t->width + 3; x += 0.5)
      ASSERT_EQ(t->HitChar(x), HitByPrefixes(rights, x)) << c.text << " at " << x;
    window->Remove(t);
    Release(t);
  }
}

TEST_F(TextTest, WithoutAWindowOrTextNothingIsHit) {
  OText loose("Hello");
  // The height is set by hand because an unattached text has not been measured; the rectangle must
  // follow it even though its width stays 0.
  loose.height = 7;
  RectD r;
  loose.GetCharRect(2, r);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 7);
  EXPECT_EQ(loose.HitChar(30), 0);
  OText* empty = Attached("");
  EXPECT_EQ(empty->HitChar(30), 0);
  empty->GetCharRect(0, r);
  EXPECT_EQ(r.right, 0);
}

TEST_F(TextTest, ChangingTheTextReportsTheOldAndTheNewRectangle) {
  OText* t = Attached("Novice");
  t->SetPosition(10, 10, 0);
  // Rendering uses up the reports made by attaching and moving, so the ones checked below come
  // from SetText alone.
  window->Render(true);
  ASSERT_TRUE(window->Display().PendingDraws().empty());
  t->SetText("Master of all");
  // Only the first and last reports are fixed: the old rectangle marked as removed, then the new
  // one. Others may lie between them.
  ASSERT_GE(window->Display().PendingDraws().size(), 2u);
  const OGraphNotify& gone = window->Display().PendingDraws().front();
  const OGraphNotify& shown = window->Display().PendingDraws().back();
  EXPECT_TRUE(gone.remove);
  EXPECT_EQ(gone.rect.right, 10 + Width("Novice"));
  EXPECT_FALSE(shown.remove);
  EXPECT_EQ(shown.rect.right, 10 + Width("Master of all"));

  // The first render uses up the reports of SetText and the one after SetVisible those of hiding.
  // Without both, the empty list below would prove nothing about a hidden text.
  window->Render(false);
  t->SetVisible(false);
  window->Render(false);
  t->SetText("Expert");
  t->SetSelection(1, 2);
  EXPECT_TRUE(window->Display().PendingDraws().empty()) << "a hidden text reports nothing";
  EXPECT_FALSE(t->visible);
}

TEST_F(TextTest, CloneCopiesTheTextAndStyleWithoutSharingThem) {
  OText* t = Attached("Expert");
  t->SetFont(0x00FF0000, 18, 700, "Courier New");
  auto* copy = static_cast<OText*>(t->Clone());
  EXPECT_STREQ(copy->GetText(), "Expert");
  // This compares addresses, not letters: the copy must own a buffer of its own, or the later
  // SetText would reach it.
  EXPECT_NE(copy->GetText(), t->GetText());
  EXPECT_STREQ(copy->style.face, "Courier New");
  EXPECT_EQ(copy->style.height, 18);
  window->Add(copy);
  EXPECT_EQ(copy->width, t->width);
  t->SetText("changed");
  EXPECT_STREQ(copy->GetText(), "Expert");
  Release(copy);
}

TEST_F(TextTest, DrawsItsLettersInsideItsBoxOnly) {
  OText* t = Attached("PAUSE");
  t->SetPosition(20.7, 30.2, 0);  // drawn at whole pixels, truncated
  // The style keeps red in the lowest byte, while the surface keeps it in the third, so the pixels
  // counted below are 0xFF0000.
  t->style.colour = 0x000000FF;   // red
  window->Render(true);
  const Surface& s = window->Display().LogicalSurface();
  int red = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) {
      const uint32_t c = s.PixelAt(x, y);
      if (c == 0xFFFFFF) continue;
      // Position 20.7, 30.2 is cut to 20, 30. The upper bounds allow one pixel beyond the measured
      // box. Blended edge pixels are held to these bounds too, though only pure red ones are
      // counted.
      ASSERT_GE(x, 20);
      ASSERT_LT(x, 21 + t->width);
      ASSERT_GE(y, 30);
      ASSERT_LT(y, 31 + t->height);
      red += c == 0xFF0000;
    }
  // Guards against a blank surface, which would pass the loop above without a single check.
  EXPECT_GT(red, 40);
  t->SetVisible(false);
  window->Render(false);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(s.PixelAt(x, y), 0xFFFFFFu);
}

}  // namespace
