// A gamepad plugged in while the program runs (SDL's virtual joystick) speaks
// the program's keys to the window that would have the keyboard.
#include "platform/gamepad.h"

#include <gtest/gtest.h>
#include <time.h>

#include <vector>

#include "platform/os.h"
#include "platform/test_support.h"

using namespace platform;

namespace {

// The window procedure is a plain function with no test object to write to, so its record lives
// here. SetUp and Heard empty it.
std::vector<Message> received;

LRESULT RecordingProc(WindowHandle w, uint32_t m, WPARAM wp, LPARAM lp) {
  if (m == WM_KEYDOWN || m == WM_KEYUP) received.push_back(Message{w, m, wp, lp});
  return DefWindowProc(w, m, wp, lp);
}

// Pumps for a while, dispatching what comes.
void Pump() {
  // Ten rounds with 2 ms pauses wait some 20 ms in total, so an event that arrives after the queue
  // was first found empty is still dispatched.
  for (int round = 0; round < 10; ++round) {
    Message m;
    while (PeekMessage(m)) DispatchMessage(m);
    struct timespec pause{0, 2 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

class GamepadTest : public ::testing::Test {
 protected:
  // Video must be up before the window is made. The pump and the clear at the end drop whatever
  // the pad's arrival caused, so a test starts with an empty record.
  void SetUp() override {
    ASSERT_TRUE(InitVideo());
    SetWindowProc(RecordingProc);
    WindowDesc d;
    d.clientWidth = 100;
    d.clientHeight = 80;
    window = CreateOsWindow(d);
    ASSERT_NE(window, nullptr);
    pad = AttachVirtualGamepadForTests();
    if (pad < 0) GTEST_SKIP() << "SDL offers no virtual joystick here";
    Pump();
    received.clear();
  }
  // This also runs after a skip in SetUp or after a test has detached the pad itself; pad is -1
  // then. The pump lets the removal be handled while the window still exists.
  void TearDown() override {
    if (pad >= 0) DetachVirtualGamepadForTests(pad);
    Pump();
    if (window) DestroyOsWindow(window);
    SetWindowProc(nullptr);
  }
  // The keys the window heard, down as +key and up as -key.
  std::vector<int> Heard() {
    std::vector<int> keys;
    for (const Message& m : received) {
      EXPECT_EQ(m.window, window);
      keys.push_back(m.message == WM_KEYDOWN ? int(m.wParam) : -int(m.wParam));
    }
    // Emptying the record makes each call report just what came since the one before.
    received.clear();
    return keys;
  }
  WindowHandle window = nullptr;
  int pad = -1;
};

TEST_F(GamepadTest, ButtonsArriveAsTheProgramsKeys) {
  // Key 0 marks a button that must send nothing. For the others the release is heard as the
  // negative key, so A gives {VK_GAMEPAD_A, -VK_GAMEPAD_A}.
  const struct {
    PadButton button;
    int key;
  } cases[] = {
      {PadButton::A, VK_GAMEPAD_A},
      {PadButton::B, VK_GAMEPAD_B},
      {PadButton::Start, VK_GAMEPAD_MENU},
      {PadButton::DpadUp, VK_GAMEPAD_DPAD_UP},
      {PadButton::DpadDown, VK_GAMEPAD_DPAD_DOWN},
      {PadButton::DpadLeft, VK_GAMEPAD_DPAD_LEFT},
      {PadButton::DpadRight, VK_GAMEPAD_DPAD_RIGHT},
      {PadButton::X, 0},  // not the game's
      {PadButton::Back, 0},
  };
  for (const auto& c : cases) {
    SetVirtualGamepadButtonForTests(pad, c.button, true);
    Pump();
    if (c.key) {
      EXPECT_TRUE(IsKeyHeld(c.key)) << c.key;
    }
    SetVirtualGamepadButtonForTests(pad, c.button, false);
    Pump();
    EXPECT_EQ(Heard(), c.key ? std::vector<int>({c.key, -c.key}) : std::vector<int>()) << int(c.button);
    EXPECT_EQ(GamepadKeyFor(c.button), c.key);
  }
}

TEST_F(GamepadTest, TheLeftStickIsAHeldKeyForEachSide) {
  const int L = VK_GAMEPAD_LEFT_THUMBSTICK_LEFT, R = VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT;
  // The rows are one continuous movement, so their order matters: 8000 sends nothing because right
  // is already held, though from rest it would not press the key. Crossing from one side to the
  // other releases the old key before pressing the new one.
  const struct {
    int value;
    std::vector<int> heard;
  } moves[] = {
      {5000, {}},        // inside the dead zone
      {20000, {R}},      // pushed right
      {32767, {}},       // further: still the one key
      {8000, {}},        // back a little: still held
      {3000, {-R}},      // let go
      {-32768, {L}},     // all the way left
      {32767, {-L, R}},  // straight across
      {0, {-R}},
  };
  for (const auto& m : moves) {
    SetVirtualGamepadStickForTests(pad, m.value);
    Pump();
    EXPECT_EQ(Heard(), m.heard) << m.value;
  }
}

TEST_F(GamepadTest, APadPulledOutWithItsStickPushedLetsItsKeyGo) {
  SetVirtualGamepadStickForTests(pad, -30000);
  Pump();
  EXPECT_EQ(Heard(), std::vector<int>({VK_GAMEPAD_LEFT_THUMBSTICK_LEFT}));
  DetachVirtualGamepadForTests(pad);
  // Tells TearDown that the pad is already gone, so it is not detached twice.
  pad = -1;
  Pump();
  EXPECT_EQ(Heard(), std::vector<int>({-VK_GAMEPAD_LEFT_THUMBSTICK_LEFT}));
  EXPECT_FALSE(IsKeyHeld(VK_GAMEPAD_LEFT_THUMBSTICK_LEFT));
}

// Pressing needs more travel than holding, so a stick resting near one limit does not flicker.
// With 32767 as full travel the limits are 10922 and 5461: from the middle 8000 stays 0, while
// side 1 lasts down to 5461 and ends at 5460. A far push the other way goes from 1 to -1 in one
// step.
TEST(StickSideTest, TheStickChangesSidePastAThirdAndLeavesInsideASixth) {
  const struct {
    int side, value, after;
  } cases[] = {
      {0, 0, 0},       {0, 10922, 1},  {0, 10921, 0},  {1, 5461, 1},   {1, 5460, 0},  {0, -10922, -1},
      {-1, -5461, -1}, {-1, -5460, 0}, {1, -10922, -1}, {-1, 32767, 1}, {0, 8000, 0}, {-1, -32768, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StickSideAfter(c.side, c.value), c.after) << c.side << " " << c.value;
}

}  // namespace
