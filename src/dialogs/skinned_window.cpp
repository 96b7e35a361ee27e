#include "dialogs/skinned_window.h"

#include "base/games_page.h"
#include "base/settings.h"
#include "controls/control.h"
#include "dialogs/ball_button.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/frame_layout.h"
#include "dialogs/game_link.h"
#include "graphics/ball_glyph.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"
#include "graphics/kill_ball.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"
#include "sound/play_effect.h"

namespace {

// The pause caption stands on the playing field's launcher tray.
constexpr int32_t PauseX = 400;
constexpr int32_t PauseY = 570;
constexpr int32_t PauseFallHeight = 300;
constexpr double PauseZ = -20;
const char* const PauseText = "PAUSE";

// The veil: a dark picture in front of everything, letting the scene show through.
constexpr uint32_t VeilColour = 0x090909;
constexpr uint32_t VeilKey = 0xFFFFFF;  // a colour the veil never has, so all of it is drawn
constexpr double VeilZ = -100;
constexpr int32_t VeilTranslucency = 150;
constexpr int32_t Vanished = 255;  // translucency at which nothing of an object is drawn

}  // namespace

OSkinnedWindow::OSkinnedWindow(OSkinnedWindow* owner, const WindowSpec& spec) : OWindow(owner, spec), ownerWindow(owner) {}

OSkinnedWindow::~OSkinnedWindow() = default;

bool OSkinnedWindow::Open() {
  EngineLockGuard lock(EngineLock());
  closeAllowed = false;
  if (decorated) {
    for (int i = 0; i < FramePieceCount; ++i) {
      OClip* prototype = AllWndSet[size_t(i)];
      if (!prototype) continue;
      auto* piece = static_cast<OClip*>(prototype->Clone());
      if (!piece) continue;
      const FramePiecePlace at = FramePieceAt(i, Display().LogicalWidth(), Display().LogicalHeight());
      piece->SetVisible(true);
      piece->fps = 0;
      piece->SetPosition(at.x, at.y, at.z);
      Add(piece);
    }
  }
  // The caption gets its letters when the window is paused.
  pauseCaption.Clear();
  focusRing.Forget();
  keyFocus = nullptr;
  paused = ending = pauseShown = false;

  dimmer = new OBitmap;
  dimmer->Create(Display().LogicalWidth(), Display().LogicalHeight(), 24, VeilColour);
  dimmer->SetPosition(0, 0, VeilZ);
  dimmer->SetTranslucency(VeilTranslucency);
  dimmer->SetVisible(false);
  dimmer->key = VeilKey;
  dimmer->tolerance = 0;
  Add(dimmer);
  return OWindow::Open();
}

bool OSkinnedWindow::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  pauseCaption.Clear();
  focusRing.Forget();  // its bars go with the scene
  dimmer = nullptr;  // released with the scene
  const bool done = OWindow::DestroyScene();
  // A question the game keeps for after this dialog can be asked now.
  if (GameLink* game = GameOf(this)) game->DialogClosed();
  return done;
}

LRESULT OSkinnedWindow::HandleMessage(WindowHandle h, uint32_t message, WPARAM wParam, LPARAM lParam) {
  // No maximising by double-clicking the drag area, no moving or maximising from
  // the keyboard, no window menu: the frame has no caption to offer them.
  if (message == WM_NCLBUTTONDBLCLK) return 1;
  if (message == WM_SYSCOMMAND) {
    const WPARAM command = wParam & 0xFFF0;  // the low four bits are the system's own
    if (command == SC_MOVE || command == SC_MAXIMIZE || command == SC_KEYMENU) return 1;
  }
  return OWindow::HandleMessage(h, message, wParam, lParam);
}

void OSkinnedWindow::ShowPause(bool show) {
  if (show) {
    pauseCaption.Build(this, PauseX, PauseY, PauseText, PauseFallHeight, PauseZ);
  } else {
    pauseCaption.Clear();
  }
  // After a confirmed exit the veil stays until the window goes, paused or not.
  if (dimmer) dimmer->SetVisible(show || ending);
}

bool OSkinnedWindow::FrameAtRest() const {
  return !paused && !pauseShown && !commandPending && commandTime == 0 && !Owner();
}

void OSkinnedWindow::Tick(uint32_t now) {
  if (paused != pauseShown) {
    ShowPause(paused);
    Render(false);
    pauseShown = paused;
  }
  if (paused) {
    // Nothing of the window or its owner runs, but the caption's letters still
    // drop in and settle, at the window's rate.
    if (!Started() || !TakeTick(now)) return;
    const auto letters = pauseCaption.letters;  // links: a tick may release letters
    for (ABallStr* letter : letters)
      if (letter && letter->window == this) letter->Tick(now);
    Render(false);
    return;
  }
  if (commandPending) {
    // Without effects there is no burst to watch: the command runs at once.
    commandTime = Settings.effects ? now : now - BallCommandDelayMs - 1;
    if (commandTime == 0) commandTime = 1;  // 0 means no command
    commandPending = false;
  }
  if (commandTime != 0 && static_cast<uint32_t>(now - commandTime) > BallCommandDelayMs) {
    commandTime = 0;
    OControl* control = commandControl;
    commandControl = nullptr;
    if (control) RunCommand(control, commandCode);
  }
  if (OWindow* below = Owner()) below->Tick(now);
  OWindow::Tick(now);
}

void OSkinnedWindow::RunCommand(OControl* control, int code) {
  control->SetTranslucency(0);
  OnCommand(control, code);
}

void OSkinnedWindow::QueryClose(bool& allow) {
  // Its own close, or a window that is no dialog.
  if (ClosePosted() || !ownerWindow) return;
  // It goes by the close its command posts, once that command has run.
  allow = false;
  OControl* chosen = WaitingCommand();
  DropWaitingCommand();
  commandControl = nullptr;
  if (chosen) RunCommand(chosen, commandCode);
  OControl* dismiss = DismissControl();
  if (!ClosePosted() && dismiss) RunCommand(dismiss, OControl::NotifyClicked);
  if (!ClosePosted()) CloseToOwner(this);
}

void OSkinnedWindow::StepSize(bool enlarge) {
  platform::Rect r;
  if (!platform::GetWindowRect(Handle(), r)) return;
  const WindowSize next = ResizeStep(WindowSize{r.right - r.left, r.bottom - r.top}, enlarge, largestWidth);
  // The field's size is the player's: the next run opens at it.
  if (!ownerWindow) Settings.windowScale = next.width * 100 / 800;
  Native().ResizeClient(next.width, next.height);
  const int corner = RoundedCornerFor(next.width);
  platform::SetRoundedRegion(Handle(), next.width, next.height, corner, corner);
  int screenWidth = 0, screenHeight = 0;
  platform::GetScreenSize(screenWidth, screenHeight);
  // Borderless: the outer size is the client size.
  Native().MoveTo((screenWidth - next.width) / 2, (screenHeight - next.height) / 2);
  Render(false);
}

void OSkinnedWindow::PressControl(OControl* control) {
  if (!control || !control->visible || control->window != this || paused || ending) return;
  const Link<OControl> pressed(control);
  if (IsBallButton(control->tag)) control->Notify(control, OControl::NotifyPressed);
  if (pressed) control->Notify(control, OControl::NotifyClicked);
}

bool OSkinnedWindow::DialogKeyDown(int key) {
  if (!ownerWindow) return false;
  if (key == platform::VK_ESCAPE || key == platform::VK_GAMEPAD_B) {
    PressControl(CancelControl());
    return true;
  }
  if (key == platform::VK_RETURN) {
    PressControl(ConfirmControl());
    return true;
  }
  // A gamepad's A presses the ringed control, or the OK when the ring is on none.
  if (key == platform::VK_GAMEPAD_A) {
    PressControl(keyFocus && !keyFocus->AcceptsFocus() ? keyFocus.Get() : ConfirmControl());
    return true;
  }
  const bool padBack = key == platform::VK_GAMEPAD_DPAD_UP || key == platform::VK_GAMEPAD_DPAD_LEFT;
  const bool padOn = key == platform::VK_GAMEPAD_DPAD_DOWN || key == platform::VK_GAMEPAD_DPAD_RIGHT;
  if (key == platform::VK_TAB || padBack || padOn) {
    std::vector<OControl*> order;
    for (OGraph* g : Controls())
      if (g && g->visible && g->window == this) order.push_back(static_cast<OControl*>(g));
    // The ring starts from the box the dialog gave the focus, if any.
    const OGraph* from = keyFocus ? keyFocus.Get() : Input().Focus();
    int current = -1;
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == from) current = static_cast<int>(i);
    const bool backward = padBack || (key == platform::VK_TAB && platform::IsKeyHeld(platform::VK_SHIFT));
    const int next = NextFocusIndex(static_cast<int>(order.size()), current, backward);
    keyFocus = next < 0 ? nullptr : order[size_t(next)];
    // A box that takes typing gets the window's focus; on a button, typing goes nowhere.
    Input().SetFocusControl(keyFocus && keyFocus->AcceptsFocus() ? keyFocus.Get() : nullptr);
    if (keyFocus) {
      focusRing.Show(keyFocus);
    } else {
      focusRing.Hide();
    }
    return true;
  }
  if (key == platform::VK_SPACE && keyFocus && !keyFocus->AcceptsFocus()) {
    PressControl(keyFocus);
    return true;
  }
  return false;
}

void OSkinnedWindow::OnKeyDown(int key, int x, int y) {
  if (DialogKeyDown(key)) return;
  if (key == platform::VK_LBUTTON) {
    const FrameArea area = FrameAreaAt(Display().LogicalWidth(), x, y);
    if (area == FrameArea::GamesPage) {
      OpenGamesPage();  // no browser opener is a silent failure
    } else if ((area == FrameArea::Enlarge || area == FrameArea::Shrink) && !platform::IsMaximized(Handle())) {
      StepSize(area == FrameArea::Enlarge);
    }
  }
  OWindow::OnKeyDown(key, x, y);
}

bool OSkinnedWindow::ClickAreaAt(int x, int y) const { return FrameAreaAt(Display().LogicalWidth(), x, y) != FrameArea::None; }

void OSkinnedWindow::BurstBallButton(OControl* control) {
  const BallButtonBurst burst = BurstOfBallButton(control->tag);
  control->SetTranslucency(Vanished);
  PlayEffect(SoundEffect::BallButtonBurst);
  if (!Settings.effects) return;
  const int x = static_cast<int>((control->width - 32) * 0.5 + control->relX);
  const int y = static_cast<int>((control->height - 32) * 0.5 + control->relY);
  BurstEffect(this, x, y, burst.frame, burst.colour, false, BallButtonFragments);
}

void OSkinnedWindow::CloseForQuit() {
  DropWaitingCommand();
  CloseToOwner(this);
}

void OSkinnedWindow::OnControlNotify(OGraph* from, int code) {
  auto* control = static_cast<OControl*>(from);  // only controls notify
  if (paused || ending || !control) return;
  if (code == OControl::NotifyClicked && IsBallButton(control->tag)) {
    commandPending = true;
    commandControl = control;
    commandCode = static_cast<int16_t>(code);
  } else if (code == OControl::NotifyLeft) {
    control->SetTranslucency(0);
  } else if (code == OControl::NotifyPressed && IsBallButton(control->tag) && control->translucency != Vanished) {
    BurstBallButton(control);
  }
}
