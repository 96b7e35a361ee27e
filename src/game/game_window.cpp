#include "game/game_window.h"

#include "base/settings.h"
#include "controls/button.h"
#include "engine/screen_switch.h"
#include "game/ball.h"
#include "game/ball_set.h"
#include "game/shot.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"

namespace {

constexpr int HolderClip = 8;  // ball holder picture of MiscClipSet
constexpr int HolderMargin = 7;
constexpr int GameWindowCorner = 30;

struct Placement {
  double x, y;
};
// Field frame pieces of MainWndSet 0..10; piece 0 is the right panel.
constexpr Placement FramePieces[11] = {{580, 0}, {0, 0},    {24, 0},   {562, 0}, {576, 24}, {564, 485},
                                       {24, 495}, {0, 477}, {0, 24},   {0, 584}, {16, 596}};

const char* const QuitLines[2] = {"QUIT THE", "GAME ?"};
const char* const RestartLines[2] = {"START NEW", "GAME ?"};

// The farewell stands over the playing field, in front of the veil.
const char* const FarewellText = "THANKS FOR PLAYING";
constexpr int32_t FarewellX = 200, FarewellY = 300;
constexpr double FarewellZ = -20;

}  // namespace

OGameWindow::OGameWindow(OSkinnedWindow* ownerWindow, const WindowSpec& spec) : AGameFrame(ownerWindow, spec), game(*this) {}

OClip* OGameWindow::AddStill(OClip* prototype, double x, double y, double z, bool shown) {
  if (!prototype) return nullptr;
  auto* clip = static_cast<OClip*>(prototype->Clone());
  clip->fps = 0;
  clip->SetPosition(x, y, z);
  clip->SetVisible(shown);
  Add(clip);
  return clip;
}

bool OGameWindow::Open() {
  if (CreationFailed()) {
    openFailed = true;
    return false;
  }
  SetFrameRate(Settings.gameSpeed);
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
  AddGuide();
  if (!AGameFrame::Open()) {
    openFailed = true;
    return false;
  }
  game.ResetGame();
  if (!Settings.autoSave || !game.Restore()) game.SetUpNewGame();
  gameStarted = true;
  RefreshDisplays();
  // A restored game brings its own skill.
  chosenSkill = game.state.skill;
  return true;
}

bool OGameWindow::DestroyScene() {
  game.ReleaseBalls();
  return AGameFrame::DestroyScene();
}

void OGameWindow::QueryClose(bool& allow) {
  if (closeAllowed) {
    allow = true;
    return;
  }
  // The player is asked first; the window goes once the game is idle.
  paused = true;
  quitRequested = true;
  PostWakeUp();
  nextScreen = ScreenQuit;
  allow = false;
}

void OGameWindow::Tick(uint32_t now) {
  if (openFailed) return;
  // The game steps only on frames the window is due for, like everything else in it.
  if (!IsDue(now)) return;
  // An idle field with nothing due lets the clock sleep; a held turn key keeps it awake.
  uint32_t wait = UINT32_MAX;
  if (!keyAim.Turning() && FrameAtRest() && game.AtRest(now, wait) && TryRest(now, wait)) return;
  LeaveRest();
  if (keyPaused) {
    AGameFrame::Tick(now);
    return;
  }
  if (keyAim.Tick()) ShowGuide(true);
  if (game.Tick(now)) AGameFrame::Tick(now);
}

bool OGameWindow::RunMainThreadWork() {
  GameState& s = game.state;
  if (s.gameOverShown) OpenResult();
  if (quitRequested) {
    if (nextScreen == ScreenQuit) {
      quitRequested = false;
      OpenQuitDialog(QuitLines[0], QuitLines[1]);
    } else if (s.score != 0 && !Settings.autoSave) {
      // A game that would be lost is not thrown away unasked.
      quitRequested = false;
      OpenQuitDialog(RestartLines[0], RestartLines[1]);
    } else {
      closeConfirmed = true;
      quitRequested = false;
    }
  }
  if (skillToRestore && s.gameOverCount == 0) OpenRestartPrompt();
  if (s.finishRequested) {
    game.Save();
    AskLoopToClose(this);
    return false;
  }
  return true;
}

void OGameWindow::OnWakeUp() {
  if (!openFailed && !RunMainThreadWork()) return;
  AGameFrame::OnWakeUp();
}

void OGameWindow::OnKeyDown(int key, int x, int y) {
  if (!openFailed) {
    if (!RunMainThreadWork()) return;
    if (FieldKeyDown(key)) return;
    if (key == platform::VK_F1) {
      OpenHelp();
    } else if (key == platform::VK_F2) {  // the best scores
      OpenBestScores();
    } else if (key == platform::VK_RETURN) {  // minimises
      Native().ShowRestored(false);
    } else if (key == platform::VK_F11) {  // the whole screen, and back
      platform::SetFullscreen(Handle(), !platform::IsFullscreen(Handle()));
    } else if (key == platform::VK_LBUTTON) {
      game.Fire(x, y);
    }
  }
  AGameFrame::OnKeyDown(key, x, y);
}

void OGameWindow::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked || !control) return;
  if (control == optionsButton) {
    pendingAction = PendingAction::OpenOptions;
    PostWakeUp();
  } else if (control == makerButton) {
    pendingAction = PendingAction::OpenGamesPage;
    PostWakeUp();
  } else if (control == helpButton) {
    pendingAction = PendingAction::OpenHelp;
    PostWakeUp();
  } else if (control == quitButton) {
    quitRequested = true;
    PostWakeUp();
    nextScreen = ScreenQuit;
  } else if (control == minimiseButton) {
    minimisePending = true;
    PostWakeUp();
  } else if (control == scoresButton) {
    pendingAction = PendingAction::OpenBestScores;
    PostWakeUp();
  } else if (control == newGameButton) {
    if (game.state.score == 0) {
      NewGame();
    } else if (game.state.gameOverCount == 0) {
      pendingAction = PendingAction::OpenRestartPrompt;
      PostWakeUp();
    }
  }
}

void OGameWindow::NewGame() {
  // The skill the options chose is the new game's.
  game.state.skill = chosenSkill;
  game.NewGame();
}

void OGameWindow::SkillConfirmed(int32_t before) {
  if (chosenSkill == before) return;
  if (game.state.score == 0) {
    NewGame();
    return;
  }
  // Nothing to lose without a score; with one, the game goes on until the player agrees.
  skillToRestore = before;
}

void OGameWindow::DialogClosed() {
  if (skillToRestore) PostWakeUp();
}

void OGameWindow::AnswerRestart(bool restart) {
  if (restart) {
    NewGame();  // also forgets the level to restore
  } else if (skillToRestore) {
    chosenSkill = *skillToRestore;
    skillToRestore.reset();
  }
}

void OGameWindow::ConfirmQuit() {
  EngineLockGuard lock(EngineLock());
  closeConfirmed = true;
  if (!game.state.busy) return;
  farewellCaption.Clear();
  farewellCaption.Build(this, FarewellX, FarewellY, FarewellText, FarewellZ);
  if (dimmer) dimmer->SetVisible(true);
  ending = true;
}

void OGameWindow::OpenResult() {
  if (game.state.score == 0) {
    NewGame();
    return;
  }
  // Wake-ups still reach the window while its result dialog is up: the opener refuses them.
  OpenResultDialog(game.state.score, game.state.bonusTotal, game.state.skill + 1);
}

void OGameWindow::ResetFrame() {
  skillToRestore.reset();
  minimisePending = false;
  ending = false;
}

void OGameWindow::RequestClose() {
  AskLoopToClose(this);
  // The loop looks at the request after the next message; make sure one comes.
  PostWakeUp();
}

void OGameWindow::ShowScore() { ShowScoreValue(game.state.score); }

void OGameWindow::ShowMisses() {
  for (int i = 0; i < ReserveCount; ++i) {
    OBall* ball = reserveBalls[size_t(i)];
    OClip* socket = reserveSockets[size_t(i)];
    if (!ball || !socket) continue;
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
    if (ball && ball->visible) ball->StartShrink();
}

void OGameWindow::RefreshDisplays() {
  if (game.nextBall) game.nextBall->SetVisible(true);
  ShowMisses();
  game.AddScore(ScoreRedraw);
  ShowSkill(game.state.skill);
  game.MakePreviewBall(-1);
}

OGameWindow* OpenGameWindow() {
  EngineLockGuard lock(EngineLock());
  auto* window = new OGameWindow(nullptr, ScreenWindowSpec(GameWindowWidth, GameWindowHeight, GameBackground, "Plinket"));
  if (window->CreationFailed()) {
    window->Close();
    return nullptr;
  }
  platform::SetRoundedRegion(window->Handle(), GameWindowWidth, GameWindowHeight, GameWindowCorner, GameWindowCorner);
  window->SetQuitOnClose(false);
  window->SetAutoDelete(true);
  return window;
}
