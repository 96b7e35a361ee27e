// The edit box in a window: the caret's looks and place, keys and the mouse
// through the window's routing and the physical key state, the clipboard.
#include "controls/edit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "control_fixture.h"
#include "graphics/text.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/test_support.h"

using namespace platform;

namespace {

// Puts one edit box into a window and checks what typing, caret keys, dragging and clipboard keys
// do to its text, selection and caret. Input takes two ways that have to agree: the window's key,
// character and mouse handlers, and a simulated physical key state that tells whether Shift,
// Control or the left button is down. The helpers set that state before they call the window, and
// the tests read the results from the text and caret inside the box's caption. The key state
// outlives a test, so TearDown lets go of the held keys.
class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolder(PLINKET_GAME_DIR);
    w = MakeWindow<NotifyLog>(336, 200);
    edit = new OEdit("", "Clp\\Controls\\edit.clp", 0, 1, 1, true);
    edit->SetPosition(20, 40, -1);
    w->Add(edit);
  }
  void TearDown() override {
    for (int key : {VK_SHIFT, VK_LEFT, VK_RIGHT, VK_LBUTTON, VK_CONTROL, VK_INSERT}) SetKeyHeldForTests(key, false);
    w->Close();
    SetProgramFolder("");
  }

  OText* Text() const { return dynamic_cast<OText*>(edit->caption->frames.at(0)); }
  OClip* Caret() const { return dynamic_cast<OClip*>(edit->caption->frames.at(1)); }
  void Focus() { w->Input().SetFocusControl(edit); }
  // A key pressed and released while the `held` keys are down, as the window gets it.
  void Press(int key, std::initializer_list<int> held = {}) {
    // The held keys go down in the physical state alone, without a key event of their own, and
    // before the event for `key`, so that they already count while it is handled. For Shift+Left
    // the window gets just Left down and Left up.
    for (int h : held) SetKeyHeldForTests(h, true);
    SetKeyHeldForTests(key, true);
    w->OnKeyDown(key, 0, 0);
    SetKeyHeldForTests(key, false);
    w->OnKeyUp(key, 0, 0);
    for (int h : held) SetKeyHeldForTests(h, false);
  }
  void Type(const std::string& s) {
    for (char c : s) w->OnChar(c);
  }
  // Window x inside character i of the shown text.
  int XOf(int i) const {
    RectD r;
    Text()->GetCharRect(i, r);
    // The rectangle is relative to the text, so the text's window x is added. One more pixel moves
    // the point off the border with the character before, which rounding down could otherwise hit.
    return static_cast<int>(Text()->winX + r.left + 1);
  }
  int MidY() const { return static_cast<int>(edit->winY + edit->height / 2); }
  std::pair<int, int> Selection() const { return {Text()->selStart, Text()->selEnd}; }
  // Taking off the text's own offset cancels the scrolling: with the text at -100 and the caret at
  // 150, the caret stands 250 into the text.
  double CaretInText() const { return Caret()->relX - Text()->relX; }
  // The left edge of character n is where the first n characters end. The tests also ask for n
  // equal to the length and rely on getting the end of the text.
  double PrefixWidth(int n) const {
    RectD r;
    Text()->GetCharRect(n, r);
    return r.left;
  }

  NotifyLog* w = nullptr;
  OEdit* edit = nullptr;
};

TEST_F(EditBoxTest, AnEmptyBoxHasItsCaretAtTheLeftEdgeOneLineHighHiddenUntilFocused) {
  ASSERT_EQ(edit->caption->frames.size(), 2u);
  EXPECT_STREQ(edit->GetText(), "");
  EXPECT_EQ(Caret()->relX, 0);
  EXPECT_EQ(Text()->relX, 0);
  // One line: the height of a "W" in the box's font, within the caption.
  ASSERT_GT(Text()->height, 1);
  EXPECT_EQ(Caret()->height, static_cast<int>(std::min(Text()->height, edit->caption->height)));
  EXPECT_EQ(Caret()->width, 2);
  EXPECT_EQ(Caret()->relY, (edit->caption->height - Caret()->height) / 2);
  EXPECT_FALSE(Caret()->visible);
  Focus();
  EXPECT_TRUE(Caret()->visible);
  for (int key : {VK_END, VK_RIGHT, VK_BACK, VK_DELETE}) Press(key);
  EXPECT_EQ(edit->GetCaret(), 0);
  EXPECT_EQ(Caret()->relX, 0);
}

TEST_F(EditBoxTest, TheCaretBlinksAtRestAndShowsSolidAfterEveryMove) {
  Focus();
  Type("ab");
  const uint32_t now = TimeGetTime();
  ASSERT_EQ(Caret()->current, 0);
  // The ticks carry times ahead of the clock, so the test need not wait. Steps of 600 flip the
  // frame to 1, 0 and 1 again; the last one leaves the caret undrawn, so that the key press has
  // something to undo.
  edit->Tick(now + 600);
  EXPECT_EQ(Caret()->current, 1);  // the keyed-out frame: nothing drawn
  edit->Tick(now + 1200);
  EXPECT_EQ(Caret()->current, 0);
  edit->Tick(now + 1800);
  ASSERT_EQ(Caret()->current, 1);
  Press(VK_LEFT);
  EXPECT_EQ(Caret()->current, 0);
  EXPECT_TRUE(Caret()->visible);
  w->Input().SetFocusControl(nullptr);
  EXPECT_FALSE(Caret()->visible);
}

TEST_F(EditBoxTest, ALongNameScrollsLeftAsItIsTypedAndHomeBringsItBack) {
  Focus();
  const std::string name(40, 'm');
  Type(name);
  EXPECT_EQ(edit->GetText(), name);
  // The furthest right the caret can stand and still fit whole in the caption. A place between
  // room - 1 and room shows that the text scrolled no further than it had to.
  const double room = edit->caption->width - Caret()->width;
  EXPECT_LT(Text()->relX, 0);
  EXPECT_LE(Caret()->relX, room);
  EXPECT_GT(Caret()->relX, room - 1);
  EXPECT_EQ(CaretInText(), PrefixWidth(40));  // the caret stands after the last letter
  Press(VK_HOME);
  EXPECT_EQ(Text()->relX, 0);
  EXPECT_EQ(Caret()->relX, 0);
  Press(VK_END);
  EXPECT_LE(Caret()->relX, room);
  EXPECT_EQ(CaretInText(), PrefixWidth(40));
}

TEST_F(EditBoxTest, ShiftAndTheLeftArrowSelectAsTheKeysAreHeld) {
  Focus();
  Type("abcdefgh");
  edit->SetCaret(5);
  // The end at 5 stays put while the caret walks left, giving 4 to 5 and then 3 to 5, with the
  // smaller index first. Once the selection is dropped, both ends read 0, wherever the caret is.
  Press(VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(Selection(), std::make_pair(4, 5));
  Press(VK_LEFT, {VK_SHIFT});
  EXPECT_EQ(Selection(), std::make_pair(3, 5));
  EXPECT_TRUE(edit->HasSelection());
  Press(VK_END, {VK_SHIFT});  // neither selects nor clears
  EXPECT_EQ(Selection(), std::make_pair(3, 5));
  Press(VK_LEFT);
  EXPECT_FALSE(edit->HasSelection());
  EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(EditBoxTest, TypingOverASelectionReplacesIt) {
  Focus();
  Type("abcdefgh");
  edit->SetCaret(5);
  Press(VK_LEFT, {VK_SHIFT});
  Press(VK_LEFT, {VK_SHIFT});
  // The selection is 3 to 5, `de`. The tab and the carriage return leave nothing in the text, and
  // X takes the place of `de`, with the caret after it at 4. Backspace then removes the X and
  // Delete the f.
  Type("\t\rX");
  EXPECT_STREQ(edit->GetText(), "abcXfgh");
  EXPECT_EQ(edit->GetCaret(), 4);
  EXPECT_EQ(Selection(), std::make_pair(0, 0));
  Press(VK_BACK);
  Press(VK_DELETE);
  EXPECT_STREQ(edit->GetText(), "abcgh");
}

TEST_F(EditBoxTest, DraggingWithTheLeftButtonSelects) {
  Focus();
  Type("abcdefgh");
  w->OnMouseMove(XOf(1), MidY());
  // The button goes down in the physical state as well as by the event. Character 1 stays the
  // fixed end of the drag, so moving on to 5 and back to 3 shrinks the selection to 1 to 3.
  SetKeyHeldForTests(VK_LBUTTON, true);
  w->OnKeyDown(VK_LBUTTON, XOf(1), MidY());
  EXPECT_EQ(edit->GetCaret(), 1);
  w->OnMouseMove(XOf(5), MidY());
  EXPECT_EQ(Selection(), std::make_pair(1, 5));
  w->OnMouseMove(XOf(3), MidY());
  EXPECT_EQ(Selection(), std::make_pair(1, 3));
  SetKeyHeldForTests(VK_LBUTTON, false);
  w->OnKeyUp(VK_LBUTTON, XOf(3), MidY());
  w->OnMouseMove(XOf(6), MidY());
  EXPECT_EQ(Selection(), std::make_pair(1, 3));
  EXPECT_EQ(edit->GetCaret(), 3);
  // A click ends the selection and moves the caret.
  SetKeyHeldForTests(VK_LBUTTON, true);
  w->OnKeyDown(VK_LBUTTON, XOf(6), MidY());
  SetKeyHeldForTests(VK_LBUTTON, false);
  w->OnKeyUp(VK_LBUTTON, XOf(6), MidY());
  EXPECT_FALSE(edit->HasSelection());
  EXPECT_EQ(edit->GetCaret(), 6);
}

TEST_F(EditBoxTest, CopyCutAndPasteGoThroughTheClipboard) {
  Focus();
  Type("abcdefgh");
  edit->SetCaret(1);
  for (int i = 0; i < 3; ++i) Press(VK_RIGHT, {VK_SHIFT});
  ASSERT_EQ(Selection(), std::make_pair(1, 4));
  // Other words are put on the clipboard first, so that finding `bcd` there proves the copy wrote
  // it.
  SetClipboardText("untouched");
  Press('C', {VK_CONTROL});
  std::string clip;
  EXPECT_TRUE(GetClipboardText(clip));
  EXPECT_EQ(clip, "bcd");
  EXPECT_STREQ(edit->GetText(), "abcdefgh");
  Press('X', {VK_CONTROL});
  EXPECT_STREQ(edit->GetText(), "aefgh");
  EXPECT_EQ(edit->GetCaret(), 1);
  Press(VK_END);
  Press('V', {VK_CONTROL});
  EXPECT_STREQ(edit->GetText(), "aefghbcd");
  EXPECT_EQ(edit->GetCaret(), 8);
}

TEST_F(EditBoxTest, PastedControlCodesNeverReachTheName) {
  Focus();
  Type("<>");
  edit->SetCaret(1);
  // The tab, carriage return, line feed and 0x1f are dropped; the other 11 characters go in at 1,
  // so the caret ends at 12. The byte 0xe9 has to survive: where char is signed it is negative,
  // and a bare test for less than a space would drop it.
  SetClipboardText("\tJo\r\nhn\x1f Smith\xe9");
  Press(VK_INSERT, {VK_SHIFT});
  EXPECT_STREQ(edit->GetText(), "<John Smith\xe9>");
  EXPECT_EQ(edit->GetCaret(), 12);
}

TEST_F(EditBoxTest, NothingToCopyLeavesTheClipboardAlone) {
  Focus();
  Type("abc");
  SetClipboardText("kept");
  Press('C', {VK_CONTROL});
  Press('X', {VK_CONTROL});
  std::string clip;
  GetClipboardText(clip);
  EXPECT_EQ(clip, "kept");
  EXPECT_STREQ(edit->GetText(), "abc");
}

TEST_F(EditBoxTest, SetTextPutsTheCaretAtTheEnd) {
  edit->SetText("Master");
  EXPECT_STREQ(edit->GetText(), "Master");
  EXPECT_EQ(edit->GetCaret(), 6);
  EXPECT_EQ(CaretInText(), PrefixWidth(6));
  edit->SetText(nullptr);
  EXPECT_STREQ(edit->GetText(), "");
  EXPECT_EQ(edit->GetCaret(), 0);
}

TEST_F(EditBoxTest, AFontChangeGivesTheCaretTheNewLineHeight) {
  const double before = Caret()->height;
  TextStyle style = Text()->style;
  style.height = 12;
  edit->SetTextStyle(style);
  EXPECT_LT(Caret()->height, before);
  EXPECT_EQ(Caret()->height, static_cast<int>(Text()->height));
  EXPECT_EQ(Caret()->frames.size(), 2u);
}

TEST_F(EditBoxTest, ACloneIsAnEditBoxWithTheSameTextAndCaret) {
  Focus();
  Type("abcdef");
  edit->SetCaret(4);
  // Leaves the caret at 3 with 3 to 4 selected. The copy takes over the caret but not the
  // selection, so its x goes in at 3 and replaces nothing.
  Press(VK_LEFT, {VK_SHIFT});
  auto* copy = dynamic_cast<OEdit*>(edit->Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetText(), "abcdef");
  EXPECT_EQ(copy->GetCaret(), 3);
  EXPECT_FALSE(copy->HasSelection());
  ASSERT_EQ(copy->caption->frames.size(), 2u);
  copy->OnChar('x');
  EXPECT_STREQ(copy->GetText(), "abcxdef");
  EXPECT_STREQ(edit->GetText(), "abcdef");
  Release(copy);
}

}  // namespace
