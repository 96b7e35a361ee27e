// The field played from the keyboard in a real game window.
#include "dialogs/speed_gauge.h"
#include "game/key_aim.h"
#include "game_fixture.h"
#include "graphics/bitmap.h"

namespace {

// Sends key codes straight to the window's handlers and moves time by hand, then reads back the
// aim angle, the guide dots, the flying ball and the stored shot path.
class FieldKeysTest : public GameTest {
 protected:
  void Key(int key) { window->OnKeyDown(key, 0, 0); }
  void KeyUp(int key) { window->OnKeyUp(key, 0, 0); }
  void Tap(int key) {
    Key(key);
    KeyUp(key);
  }
  // A null dot counts as hidden: the && gives 0 or 1, which is summed.
  int ShownGuideDots() const {
    int shown = 0;
    for (OBitmap* dot : window->guideDots) shown += dot && dot->visible;
    return shown;
  }
  // The game's ball ready on the launcher.
  void Ready() {
    ClearBoard();
    FillRowFrom(0);
    game().MakeLauncherBall(2);
    // A launcher ball grows in first and cannot be fired until it rests, so a fire key sent before
    // this wait ends would do nothing.
    ASSERT_GT(TickUntil([&] { return game().currentBall->ballState == Resting; }), 0);
  }
};

TEST_F(FieldKeysTest, AHeldTurnKeyTurnsTheSameEachTickAtEverySpeed) {
  const int turnKeys[] = {platform::VK_LEFT, platform::VK_GAMEPAD_DPAD_LEFT, platform::VK_GAMEPAD_LEFT_THUMBSTICK_LEFT};
  for (int32_t speed : SpeedSteps) for (int turnKey : turnKeys) {
    window->SetFrameRate(speed);
    window->keyAim.SetAngle(90);
    Key(turnKey);
    // Rounds the frame interval up to whole milliseconds so that a tick one step later is due: a
    // speed of 60 would give (1000 + 59) / 60 = 17.
    const uint32_t step = (1000u + uint32_t(speed) - 1) / uint32_t(speed);
    const int dueTicks = 12;
    for (int i = 0; i < dueTicks; ++i) {
      now += step;
      window->Tick(now);
      now += step / 3;  // a tick of the clock the window is not due for
      window->Tick(now);
    }
    KeyUp(turnKey);
    // One more due tick after the release must not turn the aim. The press itself turns it once,
    // so 12 held ticks end at 90 plus 13 steps.
    now += step;
    window->Tick(now);
    EXPECT_NEAR(window->keyAim.Angle(), 90 + (1 + dueTicks) * AimTurnStep, 1e-9) << speed << " frames a second, key " << turnKey;
  }
}

TEST_F(FieldKeysTest, LeftLeftSpaceFiresAlongTheKeysAim) {
  Ready();
  OBall* ball = game().currentBall;
  Tap(platform::VK_LEFT);
  Tap(platform::VK_LEFT);
  EXPECT_DOUBLE_EQ(window->keyAim.Angle(), 90 + 2 * AimTurnStep);
  EXPECT_EQ(ShownGuideDots(), GuideDots);
  Key(platform::VK_SPACE);
  ASSERT_EQ(ball->ballState, Flying);
  std::deque<Point> path;
  int32_t cell = -1;
  // No tick has run since Space, so the board and the stored path are still as they were at the
  // shot and the two can be compared whole.
  const Point aim = window->keyAim.AimPoint();
  ASSERT_TRUE(AimShot(game().View(), aim.x, aim.y, path, cell));
  EXPECT_EQ(state().shotPath, path);
  EXPECT_LT(ball->velX, 0) << "a little to the left";

  window->OnMouseMove(300, 300);
  EXPECT_EQ(ShownGuideDots(), 0) << "the mouse aims again";
}

TEST_F(FieldKeysTest, AGamepadsAFiresAndStartPauses) {
  Ready();
  OBall* ball = game().currentBall;
  Tap(platform::VK_GAMEPAD_DPAD_RIGHT);
  Key(platform::VK_GAMEPAD_A);
  ASSERT_EQ(ball->ballState, Flying);
  EXPECT_GT(ball->velX, 0);
  Key(platform::VK_GAMEPAD_MENU);
  EXPECT_TRUE(window->paused);
  Key(platform::VK_GAMEPAD_MENU);
  EXPECT_FALSE(window->paused);
}

TEST_F(FieldKeysTest, PPausesTheGameUntilAnyKey) {
  Ready();
  OBall* ball = game().currentBall;
  Key(platform::VK_UP);
  ASSERT_EQ(ball->ballState, Flying);
  Tick();
  for (int key : {int('P'), int(platform::VK_PAUSE)}) {
    Key(key);
    EXPECT_TRUE(window->paused);
    const double x = ball->winX, y = ball->winY;
    const std::deque<Point> path = state().shotPath;
    Tick(20);
    EXPECT_EQ(ball->winX, x);
    EXPECT_EQ(ball->winY, y);
    EXPECT_EQ(state().shotPath, path);
    Key(platform::VK_F1);  // goes on, and opens nothing
    EXPECT_FALSE(window->paused);
    EXPECT_EQ(OwnedWindow(window), nullptr);
    // The aim was left at 90, straight up, so winY is the coordinate that shows the flight going
    // on.
    Tick(2);
    EXPECT_NE(ball->winY, y);
  }
}

}  // namespace
