// The field without a mouse: turn keys step the aim each game tick while held,
// Space or Up fires along it, a dotted guide shows its first leg while the keys
// aim, and P or Pause pauses until the next key; a gamepad's d-pad, stick, A
// and Start do the same.
#include <cmath>

#include "game/ball.h"
#include "game/game_window.h"
#include "game/shot.h"
#include "graphics/bitmap.h"
#include "platform/os.h"

namespace {

constexpr int GuideDotSize = 4;
constexpr uint32_t GuideDotColour = 0x1A2A7A;  // a deep blue on the pale field
constexpr uint32_t GuideDotKey = 0x000000;  // a colour the dots never have
constexpr double GuideZ = -1;  // over the field's balls, under the veil

// The turn keys: the arrows, and a gamepad's d-pad and left stick.
AimTurn TurnOf(int key) {
  switch (key) {
    case platform::VK_LEFT:
    case platform::VK_GAMEPAD_DPAD_LEFT:
    case platform::VK_GAMEPAD_LEFT_THUMBSTICK_LEFT:
      return AimTurn::Left;
    case platform::VK_RIGHT:
    case platform::VK_GAMEPAD_DPAD_RIGHT:
    case platform::VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT:
      return AimTurn::Right;
    default:
      return AimTurn::None;
  }
}

}  // namespace

void OGameWindow::AddGuide() {
  for (Link<OBitmap>& dot : guideDots) {
    auto* bitmap = new OBitmap;
    bitmap->Create(GuideDotSize, GuideDotSize, 24, GuideDotColour);
    bitmap->key = GuideDotKey;
    bitmap->tolerance = 0;
    bitmap->SetPosition(0, 0, GuideZ);
    bitmap->SetVisible(false);
    Add(bitmap);
    dot = bitmap;
  }
  guideShown = false;
}

void OGameWindow::ShowGuide(bool show) {
  const std::vector<Point> at = show ? keyAim.Guide() : std::vector<Point>();
  for (size_t i = 0; i < guideDots.size(); ++i) {
    OBitmap* dot = guideDots[i];
    if (!dot) continue;
    if (i < at.size()) dot->SetPosition(at[i].x - GuideDotSize / 2, at[i].y - GuideDotSize / 2, GuideZ);
    dot->SetVisible(i < at.size());
  }
  guideShown = show;
}

bool OGameWindow::FieldKeyDown(int key) {
  if (keyPaused) {
    // Any key goes on, and does nothing else.
    keyPaused = paused = false;
    return true;
  }
  const AimTurn turn = TurnOf(key);
  if (turn != AimTurn::None) {
    if (!guideShown) {
      // The keys take over from where the mouse aimed.
      int x = 0, y = 0;
      Input().GetLogicalCursor(x, y);
      if (ShotFires(x, y, true)) keyAim.SetAngle(AimAngleToward(x, y));
    }
    keyAim.Press(turn, platform::IsKeyHeld(platform::VK_SHIFT));
    ShowGuide(true);
    return true;
  }
  if (key == platform::VK_SHIFT) {
    keyAim.SetFine(true);
    return true;
  }
  if (key == platform::VK_SPACE || key == platform::VK_UP || key == platform::VK_GAMEPAD_A) {
    const Point p = keyAim.AimPoint();
    game.Fire(p.x, p.y);
    return true;
  }
  if (key == 'P' || key == platform::VK_PAUSE || key == platform::VK_GAMEPAD_MENU) {
    if (!paused) keyPaused = paused = true;
    keyAim.Stop();
    return true;
  }
  return false;
}

void OGameWindow::OnKeyUp(int key, int x, int y) {
  const AimTurn turn = TurnOf(key);
  if (turn != AimTurn::None) keyAim.Release(turn);
  if (key == platform::VK_SHIFT) keyAim.SetFine(false);
  AGameFrame::OnKeyUp(key, x, y);
}

void OGameWindow::OnMouseMove(int x, int y) {
  if (guideShown) {
    keyAim.Stop();
    ShowGuide(false);
  }
  AGameFrame::OnMouseMove(x, y);
}
