#include "game/game_window.h"

#include "base/settings.h"
#include "game/ball.h"
#include "game/shot.h"
#include "graphics/ball_glyph.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"

namespace {

constexpr int HolderClip = 8;  // ball holder picture of MiscClipSet
constexpr int HolderMargin = 7;
constexpr int DigitPitch = 22;
constexpr int DigitsLeft = 579;
constexpr int DigitsY = 290;

struct Placement {
  double x, y;
};
// Field frame pieces of MainWndSet 0..10; piece 0 is the right panel.
constexpr Placement FramePieces[11] = {{580, 0}, {0, 0},    {24, 0},   {562, 0}, {576, 24}, {564, 485},
                                       {24, 495}, {0, 477}, {0, 24},   {0, 584}, {16, 596}};

}  // namespace

OGameWindow::OGameWindow(OWindow* ownerWindow) : OWindow(ownerWindow), game(*this) {}

OClip* OGameWindow::AddStill(OClip* prototype, double x, double y, double z, bool shown) {
  if (!IsLive(prototype)) return nullptr;
  auto* clip = static_cast<OClip*>(prototype->Clone());
  clip->fps = 0;
  clip->SetPosition(x, y, z);
  clip->SetVisible(shown);
  Add(clip);
  return clip;
}

bool OGameWindow::Open() {
  if (creationFailed) {
    openFailed = true;
    return false;
  }
  fps = Settings.gameSpeed;
  game.currentBall = game.nextBall = nullptr;
  game.state.finishRequested = false;
  AddStill(MiscClipSet[HolderClip], LauncherX - HolderMargin, LauncherY - HolderMargin, 1, true);
  AddStill(MiscClipSet[HolderClip], PreviewX - HolderMargin, PreviewY - HolderMargin, 1, true);
  for (size_t i = 0; i < MainWndSet.size(); ++i) AddStill(MainWndSet[i], FramePieces[i].x, FramePieces[i].y, 0, true);
  for (int i = 0; i < ReserveCount; ++i) {
    reserveSockets[size_t(i)] = AddStill(MiscClipSet[HolderClip], 63 + 36 * i, 520, 1, false);
    OBall* ball = OBall::CloneFor(BallSet[GreyBall], this);
    if (!ball) continue;
    ball->SetPosition(70 + 36 * i, 527, 0);
    ball->SetVisible(false);
    ball->GoTo(RestFrame, true);
    ball->fps = 0;
    ball->ballState = Resting;
    Add(ball);
    reserveBalls[size_t(i)] = ball;
  }
  for (int i = 0; i < ScoreDigitCount; ++i)
    scoreDigits[size_t(i)] = AddStill(AlphabetSet[1], DigitsLeft + DigitPitch * (8 - i), DigitsY, -1 - i, false);
  if (!OWindow::Open()) return false;
  game.ResetGame();
  game.SetUpNewGame();
  flags.gameStarted = true;
  RefreshDisplays();
  return true;
}

bool OGameWindow::DestroyScene() {
  game.ReleaseBalls();
  return OWindow::DestroyScene();
}

void OGameWindow::Tick(uint32_t now) {
  if (openFailed) return;
  // The game steps only on frames the window is due for, like everything else in it.
  if (!IsDue(now)) return;
  if (game.Tick(now)) OWindow::Tick(now);
}

void OGameWindow::OnKeyDown(int key, int x, int y) {
  if (!openFailed) {
    if (key == platform::VK_LBUTTON) {
      // Until the result dialog exists, a click on a finished game starts the next one.
      if (game.state.gameOverShown)
        NewGame();
      else
        game.Fire(x, y);
    } else if (key == platform::VK_ESCAPE) {
      PostClose();
    }
  }
  OWindow::OnKeyDown(key, x, y);
}

void OGameWindow::NewGame() { game.NewGame(); }

void OGameWindow::ShowScore() {
  int32_t v = game.state.score;
  int last = 0;
  for (int i = 0; i < ScoreDigitCount; ++i) {
    OClip* digit = scoreDigits[size_t(i)];
    if (IsLive(digit)) {
      digit->GoTo(v % 10, true);
      digit->SetVisible(true);
    }
    last = i;
    v /= 10;
    if (v == 0) break;
  }
  for (int i = last + 1; i < ScoreDigitCount; ++i)
    if (IsLive(scoreDigits[size_t(i)])) scoreDigits[size_t(i)]->SetVisible(false);
}

void OGameWindow::ShowMisses() {
  for (int i = 0; i < ReserveCount; ++i) {
    OBall* ball = reserveBalls[size_t(i)];
    OClip* socket = reserveSockets[size_t(i)];
    if (!IsLive(ball) || !IsLive(socket)) continue;
    if (i < game.state.missesLeft - 1) {
      if (!ball->visible) ball->StartAppear();
      socket->SetVisible(true);
    } else {
      if (ball->visible) ball->StartShrink();
      socket->SetVisible(i < game.state.missAllowance - 2);
    }
  }
}

void OGameWindow::ShrinkReserveBalls() {
  for (OBall* ball : reserveBalls)
    if (IsLive(ball) && ball->visible) ball->StartShrink();
}

void OGameWindow::RefreshDisplays() {
  if (IsLive(game.nextBall)) game.nextBall->SetVisible(true);
  ShowMisses();
  game.AddScore(-1);
  game.MakePreviewBall(-1);
}

void OGameWindow::WakeUp() { platform::PostMessage(Handle(), platform::WM_KEYDOWN, 0, 0); }

OGameWindow* OpenGameWindow() {
  EngineLockGuard lock(EngineLock());
  SetWindowCreateParams(GameWindowWidth, GameWindowHeight, GameBackground);
  auto* window = new OGameWindow(nullptr);
  window->SetTitle("Plinket");
  if (window->creationFailed) {
    window->Close();
    return nullptr;
  }
  window->quitOnClose = false;
  window->autoDelete = true;
  return window;
}
