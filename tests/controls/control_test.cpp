// The control state machine as the window drives it: hover, press, Enter,
// focus and capture, and the notifications each change raises.
#include "control_fixture.h"

using namespace platform;

namespace {

struct Step {
  enum Kind { Move, Down, Up } kind;
  // key is ignored for a Move; 1 is VK_LBUTTON, so the steps below press the left button.
  int key, x, y;
};

// Goes through the window and not the control, so the window itself finds which control a point
// belongs to.
void Drive(OWindow* w, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Move: w->OnMouseMove(s.x, s.y); break;
      case Step::Down: w->OnKeyDown(s.key, s.x, s.y); break;
      case Step::Up: w->OnKeyUp(s.key, s.x, s.y); break;
    }
  }
}

}  // namespace

TEST(Control, PressAndReleaseRaiseTheirCodesAndAClickOnlyOverTheControl) {
  // The codes must match in full and in order. Here 16 and 32 are the capture taken and let go, 1
  // and 2 the pointer entering and leaving, 64 and 128 the press and release, and 1024 the click,
  // which is missing when the release is at x = 150, past the control's right edge at 70.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> codes;
  } cases[] = {
      {"press and release over it",
       {{Step::Move, 0, 20, 20}, {Step::Down, 1, 20, 20}, {Step::Up, 1, 20, 20}},
       {16, 1, 64, 128, 1024}},  // the capture comes as the pointer enters
      {"release after moving off",
       {{Step::Move, 0, 20, 20}, {Step::Down, 1, 20, 20}, {Step::Move, 0, 150, 20}, {Step::Up, 1, 150, 20}},
       {16, 1, 64, 2, 128}},
      {"moving off unpressed lets the capture go",
       {{Step::Move, 0, 20, 20}, {Step::Move, 0, 150, 20}},
       {16, 1, 2, 32}},
  };
  for (const Case& c : cases) {
    auto* w = MakeWindow<NotifyLog>(200, 100);
    OControl* control = AddPlainControl(w, 10, 10, 60, 30, false);
    Drive(w, c.steps);
    EXPECT_EQ(w->Codes(), c.codes) << c.what;
    for (const auto& h : w->heard) EXPECT_EQ(h.first, control) << c.what;
    w->Close();
  }
}

TEST(Control, EnterOnAFocusedButtonClicksIt) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OControl* control = AddPlainControl(w, 10, 10, 60, 30, true);
  w->Input().SetFocusControl(control);
  // Focus raises a code of its own, which would come before the three expected below.
  w->heard.clear();
  // The point (0, 0) is outside the control, so Enter reaches it through the focus and not the
  // pointer.
  w->OnKeyDown(VK_RETURN, 0, 0);
  w->OnKeyUp(VK_RETURN, 0, 0);
  EXPECT_EQ(w->Codes(), (std::vector<int>{256, 512, 1024}));
  w->Close();
}

TEST(Control, ThePointerGivesAFocusableControlTheFocus) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OControl* focusable = AddPlainControl(w, 10, 10, 60, 30, true);
  OControl* plain = AddPlainControl(w, 100, 10, 60, 30, false);
  w->OnMouseMove(20, 20);
  EXPECT_EQ(w->Input().Focus(), focusable);
  EXPECT_TRUE(focusable->flags & OControl::Focused);
  EXPECT_EQ(w->Codes(), (std::vector<int>{16, 4, 1}));  // captured, focused, entered
  w->OnMouseMove(120, 20);  // leaves the first ...
  w->OnMouseMove(120, 20);  // ... and enters the second, which takes no focus
  // The focus stays behind while the capture follows the pointer, so the two can belong to
  // different controls.
  EXPECT_EQ(w->Input().Focus(), focusable);
  EXPECT_EQ(w->Input().Capture(), plain);
  w->Close();
}

TEST(Control, HidingAControlClearsTheWindowsFocusAndCapture) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OControl* control = AddPlainControl(w, 10, 10, 60, 30, true);
  w->OnMouseMove(20, 20);
  ASSERT_EQ(w->Input().Capture(), control);
  ASSERT_EQ(w->Input().Focus(), control);
  control->SetVisible(false);
  EXPECT_EQ(w->Input().Capture(), nullptr);
  EXPECT_EQ(w->Input().Focus(), nullptr);
  // The hover and focus bits go with the rest, and the platform's own capture is dropped as well;
  // otherwise a hidden control would keep hold of the pointer.
  EXPECT_EQ(control->flags, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  w->Close();
}

TEST(Control, TabInAFocusedControlMovesTheFocusOn) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  OControl* first = AddPlainControl(w, 0, 0, 10, 10, true);
  OControl* second = AddPlainControl(w, 20, 0, 10, 10, true);
  w->Input().SetFocusControl(first);
  w->OnKeyDown(VK_TAB, 0, 0);
  EXPECT_EQ(w->Input().Focus(), second);
  EXPECT_FALSE(first->flags & OControl::Focused);
  w->Close();
}

TEST(Control, AControlInsideAControlReportsThroughItsParent) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  auto* outer = new OControl;
  auto* inner = new OControl;
  inner->SetSize(20, 20, 0);
  outer->AddFrame(inner);
  w->Add(outer);
  // Called on the inner control directly, past the window; the window must still hear it with the
  // inner control as the sender, not the outer one.
  inner->OnKeyDown(VK_LBUTTON, 5, 5);
  ASSERT_FALSE(w->heard.empty());
  EXPECT_EQ(w->heard[0].first, inner);
  EXPECT_EQ(w->heard[0].second, 64);
  w->Close();
}

TEST(Control, NotificationsWaitUntilTheControlIsInAWindow) {
  auto* w = MakeWindow<NotifyLog>(200, 100);
  auto* control = new OControl;
  control->OnKeyDown(VK_RETURN, 0, 0);
  // The press is recorded in prevFlags with no window to tell, and adding the control afterwards
  // does not raise it.
  EXPECT_EQ(control->prevFlags, OControl::KeyDown);
  w->Add(control);
  EXPECT_TRUE(w->heard.empty());
  w->Close();
}
