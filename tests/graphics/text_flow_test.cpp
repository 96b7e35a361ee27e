// TextFlow: words, wrapping and the alignment of each line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window_text.h"
#include "engine_fixture.h"
#include "graphics/text.h"
#include "graphics/text_flow.h"

namespace {

// Feeds paragraphs to AddParagraph and checks the OText words it leaves in the window: their text,
// place and style, and where the pen ends. The flow carries its pen, margins and style from one
// paragraph to the next, so table cases start with InitFlow, which has to come before SetMargins
// and the alignment. Expected places are worked out from measured widths, not fixed numbers. Words
// are read back from the window's graphics, so ReleaseWords must empty it between cases.
class TextFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = MakeWindow(300, 200);
    InitFlow(flow, window);
  }
  void TearDown() override { window->Close(); }

  // The words the flow added, in order.
  std::vector<OText*> Words() const {
    std::vector<OText*> out;
    // The cast holds only because these tests put nothing but the flow's words in the window.
    for (OGraph* g : window->Graphics()) out.push_back(static_cast<OText*>(g));
    return out;
  }
  void ReleaseWords() {
    // Words returns a list of its own, so removing from the window does not disturb this loop.
    for (OText* t : Words()) {
      window->Remove(t);
      Release(t);
    }
  }
  std::vector<std::string> WordTexts() const {
    std::vector<std::string> out;
    for (OText* t : Words()) out.push_back(t->GetText());
    return out;
  }
  int Width(const char* s) {
    TextStyle style;
    // Only height and weight follow the flow, so a width has to be measured while the flow has the
    // style the words will get.
    style.height = flow.height;
    style.weight = flow.weight;
    return TextWidth(window, s, style);
  }

  OWindow* window = nullptr;
  TextFlow flow;
};

TEST_F(TextFlowTest, StartsWithItsDefaults) {
  EXPECT_EQ(flow.x, 0);
  EXPECT_EQ(flow.y, 0);
  EXPECT_EQ(flow.left, 0);
  EXPECT_EQ(flow.right, 300);
  EXPECT_STREQ(flow.face, "Arial");
  EXPECT_EQ(flow.height, 18);
  EXPECT_EQ(flow.weight, 0);
  EXPECT_EQ(flow.align, 1);
  EXPECT_EQ(flow.window, window);
  // Besides the margins this moves the pen to the left one.
  SetMargins(flow, 20, 270);
  EXPECT_EQ(flow.x, 20);
  EXPECT_EQ(flow.right, 270);
}

TEST_F(TextFlowTest, WhiteSpaceClosesWordsEachWithOneTrailingSpace) {
  // Each white-space character closes a word, even an empty one: in "a  b" the second space yields
  // a word of just " ". The end of the paragraph closes one too, so "end " gives "end " and then "
  // ".
  const struct {
    const char* paragraph;
    std::vector<std::string> words;
  } cases[] = {
      {"a  b", {"a ", " ", "b "}},
      {"one", {"one "}},
      {"line\nbreak\ttab", {"line ", "break ", "tab "}},
      {"   lead", {" ", " ", " ", "lead "}},
      {"end ", {"end ", " "}},
      {"", {}},
  };
  for (const auto& c : cases) {
    AddParagraph(flow, c.paragraph);
    EXPECT_EQ(WordTexts(), c.words) << c.paragraph;
    for (OText* t : Words()) EXPECT_EQ(t->style.height, 18);
    ReleaseWords();
    InitFlow(flow, window);
  }
}

TEST_F(TextFlowTest, WrapsAtTheRightMarginAndEndsOnTheNextLine) {
  // Two pixels are left after two words, so "ccc" moves to the next line. Each line is 18 high,
  // which takes the pen from 5 to 41.
  SetMargins(flow, 10, 10 + Width("aaa bbb ") + 2);
  flow.y = 5;
  AddParagraph(flow, "aaa bbb ccc ddd");
  const std::vector<OText*> w = Words();
  ASSERT_EQ(w.size(), 4u);
  const double expect[][2] = {
      {10, 5}, {10.0 + Width("aaa "), 5}, {10, 5 + 18}, {10.0 + Width("ccc "), 5 + 18}};
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_EQ(w[i]->relX, expect[i][0]) << w[i]->GetText();
    EXPECT_EQ(w[i]->relY, expect[i][1]) << w[i]->GetText();
  }
  EXPECT_EQ(flow.x, 10) << "the pen stands at the start of the next line";
  EXPECT_EQ(flow.y, 5 + 36);
}

TEST_F(TextFlowTest, AlignsEachLineByItsFreeSpace) {
  const int right = 10 + Width("aaa bbb ") + 9;  // nine pixels free on the first line
  const int secondFree = right - (10 + Width("ccc ") + Width("dd "));
  // Alignment 1 leaves a line at the left margin, 3 moves it by half its free space in whole
  // pixels, 9 / 2 = 4, and 2 by all of it. The last line is aligned by its own free space.
  const struct {
    int32_t align;
    int firstShift, secondShift;
  } cases[] = {
      {1, 0, 0},
      {3, 9 / 2, secondFree / 2},
      {2, 9, secondFree},
  };
  for (const auto& c : cases) {
    InitFlow(flow, window);
    SetMargins(flow, 10, right);
    flow.align = c.align;
    AddParagraph(flow, "aaa bbb ccc dd");
    const std::vector<OText*> w = Words();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0]->relX, 10 + c.firstShift) << c.align;
    EXPECT_EQ(w[1]->relX, 10 + Width("aaa ") + c.firstShift) << c.align;
    EXPECT_EQ(w[2]->relX, 10 + c.secondShift) << c.align;
    EXPECT_EQ(w[3]->relX, 10 + Width("ccc ") + c.secondShift) << c.align;
    EXPECT_EQ(w[3]->relY, 18);
    ReleaseWords();
  }
}

TEST_F(TextFlowTest, TheLastWordOfAParagraphStaysOnItsLineEvenPastTheMargin) {
  SetMargins(flow, 10, 10 + Width("aaa bbb ") + 2);
  flow.align = 3;
  AddParagraph(flow, "aaa bbb ccc");
  const std::vector<OText*> w = Words();
  ASSERT_EQ(w.size(), 3u);
  const int overflow = Width("aaa bbb ccc ") - Width("aaa bbb ") - 2;
  // In the wrapping test "ccc" moved down because "ddd" followed it; here it ends the paragraph
  // and stays.
  EXPECT_EQ(w[2]->relY, 0);
  EXPECT_EQ(w[0]->relX, 10 - overflow / 2) << "the line moves left by half its overflow";
  EXPECT_EQ(flow.y, 18);
}

TEST_F(TextFlowTest, AWordWiderThanTheMarginsStaysOnOneLineAndCentresByHalfItsOverflow) {
  const int wide = Width("Unbreakable ");
  const struct {
    int32_t align;
    // The free space, 30 - wide, is negative. Were the word 80 wide, centring would put it at 20 -
    // 25 = -5, and alignment 5 at -30, with its right edge on the margin at 50.
    int x;
  } cases[] = {{1, 20}, {3, 20 + (20 + 30 - (20 + wide)) / 2}, {5, 20 + 30 - wide}};
  for (const auto& c : cases) {
    InitFlow(flow, window);
    SetMargins(flow, 20, 50);
    flow.align = c.align;
    AddParagraph(flow, "Unbreakable");
    const std::vector<OText*> w = Words();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0]->relX, c.x) << c.align;
    EXPECT_EQ(w[0]->relY, 0);
    EXPECT_EQ(flow.y, 18);
    ReleaseWords();
  }
}

TEST_F(TextFlowTest, EveryParagraphStartsOnANewLineInTheFlowsCurrentStyle) {
  AddParagraph(flow, "Plinket.");
  flow.height = 24;
  flow.weight = 1000;
  flow.colour = 0x00BA3131;
  AddParagraph(flow, "Rules");
  const std::vector<OText*> w = Words();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[1]->relX, 0);
  // The second paragraph starts below the first by that one's height of 18, not by the new 24,
  // which counts only for where the pen ends.
  EXPECT_EQ(w[1]->relY, 18);
  EXPECT_EQ(w[1]->style.height, 24);
  EXPECT_EQ(w[1]->style.weight, 1000);
  EXPECT_EQ(w[1]->style.colour, 0x00BA3131u);
  EXPECT_EQ(w[1]->height, 24);
  EXPECT_EQ(flow.y, 18 + 24);
}

}  // namespace
