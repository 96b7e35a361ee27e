/*
 * Checks the editing of a one-line text box, with its caret, selection, length limit and sideways
 * scroll, without a window or a real font. Keys, characters, pastes and mouse moves go to an
 * EditBuffer, which answers with flags for what changed; EditBox hands these to Apply, which calls
 * PlaceCaret to work out the text offset and the caret's x. Tests that look at the flags
 * themselves call the buffer directly. Modifier state lives in keys, which Press clears, so a test
 * sets keys.mouse only after its last Press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/edit_buffer.h"
#include "platform/os.h"

namespace {

using platform::VK_BACK;
using platform::VK_DELETE;
using platform::VK_END;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_RIGHT;

// A proportional font small enough to reckon by hand.
double CharWidth(char c) {
  switch (c) {
    case 'i':
      return 4;
    case 'W':
      return 16;
    default:
      return 10;
  }
}

// A box 100 pixels wide with a 2-pixel caret, put together as the edit control
// puts its buffer and the caret placement together.
class EditBox {
 public:
  // The caret's left side may be at 98 at most, so that its 2 pixels still fit in the box.
  static constexpr double Room = 100 - 2;

  EditBuffer buffer;
  EditKeys keys;
  // textX is where the text starts in the box, 0 or negative once scrolled; caretX is the caret's
  // place in the box, so textX plus the width before the caret.
  double textX = 0;
  double caretX = 0;

  void SetText(const std::string& s) {
    Apply(buffer.SetText(s) | buffer.SetCaret(static_cast<int32_t>(s.size()), keys));
  }
  // A key pressed and released; arrows are held while their press is handled.
  void Press(int key, bool shift = false) {
    keys.shift = shift;
    // Shift selects only along with the arrow flag, so a shifted Home or End moves the caret
    // without selecting.
    keys.arrow = key == VK_LEFT || key == VK_RIGHT;
    Apply(buffer.OnKeyDown(key, keys));
    keys = EditKeys{};
  }
  void Type(const std::string& s) {
    for (char c : s) Apply(buffer.OnChar(c, keys));
  }
  void Paste(const std::string& clip) { Apply(buffer.Paste(clip, keys)); }
  // Places the caret at a and steps to b with shifted arrows, so the caret ends at b: Select(4, 1)
  // takes three steps left and selects 1 to 4. With a equal to b nothing is selected.
  void Select(int32_t a, int32_t b) {
    Apply(buffer.SetCaret(a, keys));
    for (int32_t i = a; i != b; i += a < b ? 1 : -1) Press(a < b ? VK_RIGHT : VK_LEFT, true);
  }
  std::vector<int32_t> Selection() const { return {buffer.SelStart(), buffer.SelEnd()}; }

  void Apply(unsigned changed) {
    // Without the caret flag the view stays as it was, even if the text changed.
    if ((changed & EditCaret) == 0) return;
    const std::string& text = buffer.GetText();
    // The left and right side of character i, measured from the text's start. At the end of the
    // text both are the full width, so the caret behind the last character has a place of no
    // width.
    const auto extent = [&text](int32_t i) {
      CharExtent r;
      if (i < 0 || text.empty()) return r;
      const size_t n = static_cast<size_t>(i);
      for (size_t k = 0; k < n && k < text.size(); ++k) r.left += CharWidth(text[k]);
      r.right = n < text.size() ? r.left + CharWidth(text[n]) : r.left;
      return r;
    };
    const CaretPlace place = PlaceCaret(buffer.GetCaret(), static_cast<int32_t>(text.size()), textX, Room, extent);
    textX = place.textX;
    caretX = place.caretX;
  }
};

struct Place {
  double textX;
  double caretX;
};

void ExpectPlaces(EditBox& box, const std::vector<Place>& expected, const std::function<void()>& step) {
  for (size_t i = 0; i < expected.size(); ++i) {
    step();
    EXPECT_EQ(box.textX, expected[i].textX) << "step " << i + 1;
    EXPECT_EQ(box.caretX, expected[i].caretX) << "step " << i + 1;
  }
}

TEST(EditScrollingTest, TypingPastTheRightEdgeScrollsJustEnoughToKeepTheCaretIn) {
  EditBox box;
  box.Type("aaaaaaaa");
  EXPECT_EQ(box.caretX, 80);
  // The tenth a ends at 100, 2 past the room of 98, so the text moves to -2; from there each a
  // adds its full 10.
  ExpectPlaces(box, {{0, 90}, {-2, 98}, {-12, 98}, {-22, 98}}, [&] { box.Type("a"); });
}

TEST(EditScrollingTest, MovingRightScrollsByTheNextThreeCharactersFewerAtTheEnd) {
  EditBox box;
  box.SetText("aaaaaaaaaiWiaaaa");
  box.Press(VK_HOME);
  for (int i = 0; i < 9; ++i) box.Press(VK_RIGHT);
  // The i right of the caret spans 90 to 94 and still fits in 98, so nothing scrolls yet.
  EXPECT_EQ(box.textX, 0);
  EXPECT_EQ(box.caretX, 90);
  // The W would cross the edge: i, a and a after it come into view (4 + 10 + 10).
  box.Press(VK_RIGHT);
  EXPECT_EQ(box.textX, -24);
  EXPECT_EQ(box.caretX, 70);

  EditBox plain;
  plain.SetText("aaaaaaaaaaaa");
  plain.Press(VK_HOME);
  // On the ninth step the caret is at 90 and its a would end at 100, so the two a's after that one
  // are brought in, 20 pixels. At 110 no character follows the caret's own, so the text moves only
  // until its end at 120 fits: 120 - 98 = 22.
  for (int i = 0; i < 8; ++i) plain.Press(VK_RIGHT);
  // Two characters are left after the caret, then one, then none.
  ExpectPlaces(plain, {{-20, 70}, {-20, 80}, {-22, 88}, {-22, 98}}, [&] { plain.Press(VK_RIGHT); });
}

TEST(EditScrollingTest, MovingLeftPastTheLeftEdgeBringsBackThreeCharacters) {
  EditBox box;
  box.SetText("aaaaaaaaaaaaaaaaaaaa");  // 200 wide
  EXPECT_EQ(box.textX, -102);
  // Nine steps left put the caret at 110 in the text, 8 in the box. The tenth would be at -2, so
  // the text comes back by three a's, from -102 to -72, and the caret shows at 100 - 72 = 28.
  for (int i = 0; i < 9; ++i) box.Press(VK_LEFT);
  EXPECT_EQ(box.caretX, 8);
  ExpectPlaces(box, {{-72, 28}, {-72, 18}, {-72, 8}, {-42, 28}}, [&] { box.Press(VK_LEFT); });
}

TEST(EditScrollingTest, HomeScrollsBackToTheStartAndEndScrollsToTheEnd) {
  EditBox box;
  box.SetText("WWWWWWWWWWWWWW");
  EXPECT_EQ(box.caretX, EditBox::Room);
  box.Press(VK_HOME);
  EXPECT_EQ(box.textX, 0);
  EXPECT_EQ(box.caretX, 0);
  box.Press(VK_END);
  EXPECT_EQ(box.textX, EditBox::Room - 14 * 16);
  EXPECT_EQ(box.caretX, EditBox::Room);
}

TEST(EditScrollingTest, AnEmptiedBoxStartsAgainAtTheLeftEdge) {
  EditBox box;
  box.SetText("aaaaaaaaaaaaaaa");
  while (!box.buffer.GetText().empty()) box.Press(VK_BACK);
  // Fifteen a's had moved the text to 98 - 150 = -52; by the time they are gone that offset has to
  // be back at 0, or the next character would be typed out of view.
  EXPECT_EQ(box.buffer.GetCaret(), 0);
  EXPECT_EQ(box.caretX, 0);
  EXPECT_EQ(box.textX, 0);
  // What is typed next shows where the caret stood.
  box.Type("b");
  EXPECT_EQ(box.textX, 0);
  EXPECT_EQ(box.caretX, 10);
}

TEST(EditDeletionTest, BackspaceAtTheStartAndDeleteAtTheEndDoNothing) {
  EditBox box;
  box.SetText("abc");
  box.Press(VK_DELETE);
  EXPECT_EQ(box.buffer.GetText(), "abc");
  // Press throws the flags away, so the buffer is called directly to see that it reports no
  // change.
  EXPECT_EQ(box.buffer.OnKeyDown(VK_DELETE, {}), EditNone);
  box.Press(VK_HOME);
  EXPECT_EQ(box.buffer.OnKeyDown(VK_BACK, {}), EditNone);
  EXPECT_EQ(box.buffer.GetText(), "abc");
  EXPECT_EQ(box.buffer.GetCaret(), 0);
}

TEST(EditDeletionTest, BackspaceTakesTheCharacterBeforeTheCaretDeleteTheOneAfter) {
  EditBox box;
  box.SetText("abcd");
  box.Press(VK_LEFT);
  box.Press(VK_LEFT);
  box.Press(VK_BACK);
  EXPECT_EQ(box.buffer.GetText(), "acd");
  EXPECT_EQ(box.buffer.GetCaret(), 1);
  box.Press(VK_DELETE);
  EXPECT_EQ(box.buffer.GetText(), "ad");
  EXPECT_EQ(box.buffer.GetCaret(), 1);
}

struct ReplaceCase {
  const char* what;
  int key;  // 0: type `typed`
  char typed;
  bool backwards;  // the selection was made leftwards: the caret at its start
  const char* text;
  int32_t caret;
};

class SelectionReplacedTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(SelectionReplacedTest, GoesFirst) {
  const ReplaceCase& c = GetParam();
  EditBox box;
  box.SetText("abcdef");
  if (c.backwards)
    box.Select(4, 1);
  else
    box.Select(1, 4);
  ASSERT_EQ(box.Selection(), (std::vector<int32_t>{1, 4}));
  if (c.key != 0)
    box.Press(c.key);
  else
    box.Type(std::string(1, c.typed));
  // The key removes the selection and nothing more: Backspace leaves the a before it, Delete the e
  // after it.
  EXPECT_EQ(box.buffer.GetText(), c.text) << c.what;
  EXPECT_EQ(box.buffer.GetCaret(), c.caret) << c.what;
  EXPECT_FALSE(box.buffer.HasSelection()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Keys, SelectionReplacedTest,
                         ::testing::Values(ReplaceCase{"backspace", VK_BACK, 0, false, "aef", 1},
                                           ReplaceCase{"delete", VK_DELETE, 0, false, "aef", 1},
                                           ReplaceCase{"typing", 0, 'x', false, "axef", 2},
                                           ReplaceCase{"backspace, caret at the start", VK_BACK, 0, true, "aef", 1},
                                           ReplaceCase{"delete, caret at the start", VK_DELETE, 0, true, "aef", 1},
                                           ReplaceCase{"typing, caret at the start", 0, 'x', true, "axef", 2}));

TEST(EditSelectionTest, ShiftLeftTwiceFromFiveSelectsOneThenTwo) {
  EditBox box;
  box.SetText("abcdefgh");
  box.Apply(box.buffer.SetCaret(5, box.keys));
  box.Press(VK_LEFT, true);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{4, 5}));
  box.Press(VK_LEFT, true);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(box.buffer.GetCaret(), 3);
  EXPECT_EQ(box.buffer.SelectedText(), "de");
}

TEST(EditSelectionTest, GoingBackOverASelectionShrinksItFromTheCaretSide) {
  EditBox box;
  box.SetText("abcdefgh");
  box.Apply(box.buffer.SetCaret(5, box.keys));
  box.Press(VK_RIGHT, true);
  box.Press(VK_RIGHT, true);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{5, 7}));
  // The selection lies between its start at 5 and the caret, so stepping back from 7 to 6 shrinks
  // it, and two more steps reach 4 on the other side of 5.
  box.Press(VK_LEFT, true);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{5, 6}));
  // Past where it began, it grows on the other side.
  box.Press(VK_LEFT, true);
  box.Press(VK_LEFT, true);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{4, 5}));
}

TEST(EditSelectionTest, ShiftWithHomeOrEndSelectsNothing) {
  EditBox box;
  box.SetText("abcdef");
  box.Apply(box.buffer.SetCaret(2, box.keys));
  box.Press(VK_END, true);
  EXPECT_FALSE(box.buffer.HasSelection());
  EXPECT_EQ(box.buffer.GetCaret(), 6);
  box.Press(VK_HOME, true);
  EXPECT_FALSE(box.buffer.HasSelection());
  EXPECT_EQ(box.buffer.GetCaret(), 0);
}

TEST(EditSelectionTest, HomeAndEndKeepASelectionAPlainArrowEndsIt) {
  EditBox box;
  box.SetText("abcdef");
  box.Select(1, 3);
  box.Press(VK_HOME);
  box.Press(VK_END);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(box.buffer.selMode, 0u);
  box.Press(VK_LEFT);
  EXPECT_FALSE(box.buffer.HasSelection());
  // End had taken the caret to 6, so the arrow goes to 5; it does not jump to a side of the old
  // selection.
  EXPECT_EQ(box.buffer.GetCaret(), 5);
}

TEST(EditSelectionTest, TheMouseSelectsWhileTheButtonIsHeld) {
  EditBox box;
  box.SetText("abcdefgh");
  box.Select(0, 2);
  box.keys.mouse = true;
  box.Apply(box.buffer.Click(3, box.keys));  // a click drops the old selection
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(box.buffer.selMode, static_cast<uint32_t>(SelectByMouse));
  // Position 3, where the click landed, stays fixed: dragging to 7 gives 3 to 7, and dragging to 1
  // gives 1 to 3 with the caret at the low end.
  for (int32_t at : {4, 6, 7}) box.Apply(box.buffer.Drag(at, box.keys));
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{3, 7}));
  box.Apply(box.buffer.Drag(5, box.keys));
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{3, 5}));
  box.Apply(box.buffer.Drag(1, box.keys));
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{1, 3}));
  box.keys.mouse = false;
  box.buffer.EndMouseSelection();
  // Moving the pointer with the button up changes nothing.
  EXPECT_EQ(box.buffer.Drag(6, box.keys), EditNone);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(box.buffer.GetCaret(), 1);
}

TEST(EditSelectionTest, AClickWithoutTheButtonHeldJustPlacesTheCaret) {
  EditBox box;
  box.SetText("abcdef");
  box.Apply(box.buffer.Click(2, box.keys));
  EXPECT_EQ(box.buffer.GetCaret(), 2);
  EXPECT_EQ(box.buffer.selMode, 0u);
  EXPECT_EQ(box.buffer.Drag(4, box.keys), EditNone);
}

struct CharCase {
  int code;
  bool inserted;
};

class TypedCharTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(TypedCharTest, InsertsOnlyPrintableCodes) {
  EditBox box;
  box.SetText("ab");
  box.Apply(box.buffer.SetCaret(1, box.keys));
  const char c = static_cast<char>(GetParam().code);
  const unsigned changed = box.buffer.OnChar(c, box.keys);
  if (GetParam().inserted) {
    EXPECT_EQ(box.buffer.GetText(), std::string("a") + c + "b");
    EXPECT_EQ(box.buffer.GetCaret(), 2);
    EXPECT_EQ(changed, EditText | EditCaret);
  } else {
    EXPECT_EQ(box.buffer.GetText(), "ab");
    EXPECT_EQ(changed, EditNone);
  }
}

// The codes sit on both sides of each limit: 32 to 126 and 0xA0 to 0xFF go in, while those below
// 32 and from 127 to 0x9F do not.
INSTANTIATE_TEST_SUITE_P(Codes, TypedCharTest,
                         ::testing::Values(CharCase{0, false}, CharCase{8, false}, CharCase{9, false},
                                           CharCase{10, false}, CharCase{13, false}, CharCase{27, false},
                                           CharCase{31, false}, CharCase{32, true}, CharCase{'A', true},
                                           CharCase{126, true}, CharCase{127, false}, CharCase{0x80, false},
                                           CharCase{0x85, false}, CharCase{0x9F, false}, CharCase{0xA0, true},
                                           CharCase{0xE9, true}, CharCase{0xFF, true}));

TEST(EditTypingTest, ControlCodesLeaveASelectionInPlace) {
  EditBox box;
  box.SetText("abcdef");
  box.Select(1, 4);
  // The \b comes in as a character and not as the Backspace key, so it must not delete; a refused
  // character must not remove the selection first either.
  box.Type("\t\r\b");
  EXPECT_EQ(box.buffer.GetText(), "abcdef");
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{1, 4}));
}

TEST(EditPasteTest, DropsControlCodesAsTypingDoes) {
  EditBox box;
  box.SetText("<>");
  box.Apply(box.buffer.SetCaret(1, box.keys));
  box.Paste("\tJo\nhn\r\n Smith\x1f\x7f\x80\x85\x9f\xa0\xe9");
  EXPECT_EQ(box.buffer.GetText(), "<John Smith\xa0\xe9>");
  EXPECT_EQ(box.buffer.GetCaret(), 13);
  EXPECT_EQ(box.buffer.GetText().find_first_of("\t\n\r\x7f\x85"), std::string::npos);
}

TEST(EditLengthTest, TheBoxNeverHoldsMoreThan64Characters) {
  const std::string full(EditMaxChars, 'a');
  // A selection makes room before the limit counts: over two selected of 64 both x and y fit, over
  // one only x. A paste loses its control codes before it is cut, so the tab and \x7f use up no
  // room and three freed places take 012. What does not fit is dropped from the end, and the caret
  // stands behind the last character taken in.
  const struct {
    const char* what;
    std::string text;
    int32_t selectFrom, selectTo;  // selected before the edit; equal: caret there
    std::function<void(EditBox&)> edit;
    std::string expected;
    int32_t caret;
  } cases[] = {
      {"typing into a full box", full, 10, 10, [](EditBox& b) { b.Type("xy"); }, full, 10},
      {"typing over a selection of a full box", full, 10, 12, [](EditBox& b) { b.Type("xy"); },
       full.substr(0, 10) + "xy" + full.substr(12), 12},
      {"typing over a selection of one", full, 10, 11, [](EditBox& b) { b.Type("xy"); },
       full.substr(0, 10) + "x" + full.substr(11), 11},
      {"typing up to the limit", full.substr(1), 0, 0, [](EditBox& b) { b.Type("xy"); }, "x" + full.substr(1), 1},
      {"a paste cut to what fits", full.substr(4), 2, 2, [](EditBox& b) { b.Paste("0123456789"); },
       "aa0123" + full.substr(6), 6},
      {"a paste over a selection", full, 0, 3, [](EditBox& b) { b.Paste("\t01\x7f" "2345"); },
       "012" + full.substr(3), 3},
      {"a paste into a full box", full, 64, 64, [](EditBox& b) { b.Paste("z"); }, full, 64},
      {"a long text given to the box", "", 0, 0, [](EditBox& b) { b.SetText(std::string(600000, 'n')); },
       std::string(EditMaxChars, 'n'), EditMaxChars},
  };
  for (const auto& c : cases) {
    EditBox box;
    box.SetText(c.text);
    if (c.selectFrom == c.selectTo)
      box.Apply(box.buffer.SetCaret(c.selectFrom, box.keys));
    else
      box.Select(c.selectFrom, c.selectTo);
    c.edit(box);
    EXPECT_EQ(box.buffer.GetText(), c.expected) << c.what;
    EXPECT_EQ(box.buffer.GetCaret(), c.caret) << c.what;
  }
}

TEST(EditPasteTest, ReplacesTheSelectionAndScrollsToTheCaret) {
  EditBox box;
  box.SetText("abcdef");
  box.Select(4, 1);
  box.Paste("0123456789012");
  EXPECT_EQ(box.buffer.GetText(), "a0123456789012ef");
  EXPECT_EQ(box.buffer.GetCaret(), 14);
  // Far past the edge at once: the text scrolls until the caret's character is in.
  EXPECT_EQ(box.caretX, 88);
  // The caret is at 140 in the text and its character ends at 150, so 150 - 98 = 52 pixels scroll
  // off and the caret shows at 140 - 52 = 88.
  EXPECT_EQ(box.textX, -52);
}

TEST(EditScrollingTest, ADragFarPastAnEdgeStillKeepsTheCaretInside) {
  EditBox box;
  box.SetText("aaaaaaaaaaaaaaaaaaaaaaaaa");  // 250 wide
  box.Press(VK_HOME);
  box.keys.mouse = true;
  box.Apply(box.buffer.Click(2, box.keys));
  box.Apply(box.buffer.Drag(20, box.keys));
  // Going to 20, the character at the caret ends at 210, and 210 - 98 = 112. Going back to 1,
  // three characters would bring back only 30 pixels, too few to show position 10, so the text
  // moves to put the caret at the left edge.
  EXPECT_EQ(box.textX, -112);
  EXPECT_EQ(box.caretX, 88);
  box.Apply(box.buffer.Drag(1, box.keys));
  EXPECT_EQ(box.textX, -10);
  EXPECT_EQ(box.caretX, 0);
  EXPECT_EQ(box.Selection(), (std::vector<int32_t>{1, 2}));
}

TEST(EditPasteTest, NothingToPasteStillDeletesTheSelection) {
  // One clip is empty, the other has nothing left once its control codes are dropped; both still
  // count as a paste over the selection.
  for (const char* clip : {"", "\t\r\n"}) {
    EditBox box;
    box.SetText("abcdef");
    box.Select(1, 4);
    box.Paste(clip);
    EXPECT_EQ(box.buffer.GetText(), "aef");
    EXPECT_EQ(box.buffer.GetCaret(), 1);
  }
}

TEST(EditBufferTest, AnEmptyBoxKeepsItsCaretAtTheLeftEdge) {
  EditBox box;
  for (int key : {VK_END, VK_RIGHT, VK_LEFT, VK_HOME, VK_DELETE, VK_BACK}) box.Press(key);
  // The caret is held to the text's length, so 5 becomes 0.
  box.Apply(box.buffer.SetCaret(5, box.keys));
  EXPECT_EQ(box.buffer.GetCaret(), 0);
  EXPECT_EQ(box.caretX, 0);
  EXPECT_EQ(box.textX, 0);
  EXPECT_EQ(box.buffer.GetText(), "");
  EXPECT_EQ(box.buffer.SelectedText(), "");
}

TEST(EditBufferTest, ANewTextKeepsCaretAndSelectionInsideIt) {
  EditBuffer buffer;
  EditKeys shiftArrow;
  shiftArrow.shift = shiftArrow.arrow = true;
  buffer.SetText("abcdefgh");
  buffer.SetCaret(8, {});
  buffer.SetCaret(5, shiftArrow);
  ASSERT_EQ(buffer.SelectedText(), "fgh");
  EXPECT_EQ(buffer.SetText("abc"), EditText | EditSelection | EditCaret);
  // The caret stood at 5 and is pulled in to 3, the new length; left at 5, the next typed
  // character would have no valid place to go.
  EXPECT_EQ(buffer.GetCaret(), 3);
  EXPECT_EQ(buffer.SelectedText(), "");
  buffer.OnChar('d', {});
  EXPECT_EQ(buffer.GetText(), "abcd");
}

TEST(EditBufferTest, AnEmptySelectionAtTheEndStaysInsideAsTheTextShrinks) {
  EditBuffer buffer;
  EditKeys shiftArrow;
  shiftArrow.shift = shiftArrow.arrow = true;
  buffer.OnChar('a', {});
  buffer.SetCaret(1, shiftArrow);  // starts a selection from the caret to itself
  ASSERT_EQ(buffer.SelEnd(), 1);
  // The selection from 1 to 1 is empty, so Backspace takes the a before the caret. SelEnd has to
  // follow down to 0, or it would point past the text.
  buffer.OnKeyDown(VK_BACK, {});
  EXPECT_EQ(buffer.GetText(), "");
  EXPECT_EQ(buffer.SelEnd(), 0);
  EXPECT_EQ(buffer.SelectedText(), "");
}

}  // namespace
