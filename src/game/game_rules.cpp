// The rules at the game's turning points: scoring, colours leaving play, new
// games, the next turn, losing and winning.
#include "engine/window.h"
#include "game/ball.h"
#include "game/ball_set.h"
#include "game/cell_order.h"
#include "game/colours.h"
#include "game/game.h"
#include "game/rules.h"
#include "game/scoring.h"
#include "game/shot.h"
#include "graphics/kill_ball.h"
#include "graphics/resource_sets.h"
#include "sound/play_effect.h"

// The kind decides the points and whether the display is redrawn; `RemovalNone` leaves the shown
// score as it is.
void AGame::AddScore(int32_t kind) {
  state.score += AddScorePoints(kind, burstCounter);
  if (kind != RemovalNone) host.ShowScore();
}

// Only the board and the preview keep a colour in play; the launcher ball is not counted. The
// bonus is already in `state.score` by then, so `ScoreRedraw` is what brings it to the display.
void AGame::CheckColours() {
  const int32_t previewColour = nextBall ? nextBall->colour : -1;
  if (::CheckColours(state, PresentColours(View(), previewColour)) > 0) AddScore(ScoreRedraw);
}

// Forgets the balls without releasing them, so a caller that still holds any must run
// `ReleaseBalls` first.
void AGame::ResetGame() {
  ::ResetGame(state);
  host.ResetFrame();
  currentBall = nextBall = nullptr;
  cells.fill(nullptr);
  settling.clear();
}

// Clears the board but leaves the launcher and preview balls to the caller.
void AGame::SetUpNewGame() {
  ::SetUpNewGame(state);
  cells.fill(nullptr);
  settling.clear();
}

void AGame::NewGame() {
  // Has to come before `ResetGame`, which nulls the pointers needed to release the balls.
  ReleaseBalls();
  host.ClearSkillCaption();
  ResetGame();
  SetUpNewGame();
  host.RefreshDisplays();  // ends with the new preview ball
}

// `previewShown` is set only once a ball exists, so a failed clone can be tried again.
void AGame::MakePreviewBall(int32_t slot) {
  if (state.previewShown) return;
  slot = ChooseColourSlot(state, slot);
  nextBall = OBall::CloneFor(BallSet[size_t(SlotColour(state, slot))], host.SceneWindow());
  if (!nextBall) return;
  nextBall->SetPosition(PreviewX, PreviewY, 0);
  nextBall->StartAppear();
  host.SceneWindow()->Add(nextBall);
  state.previewShown = true;
}

void AGame::MakeLauncherBall(int32_t slot) {
  if (currentBall) return;
  slot = ChooseColourSlot(state, slot);
  currentBall = OBall::CloneFor(BallSet[size_t(SlotColour(state, slot))], host.SceneWindow());
  if (!currentBall) return;
  currentBall->SetPosition(LauncherX, LauncherY, 0);
  currentBall->SetVisible(false);
  currentBall->StartAppear();
  host.SceneWindow()->Add(currentBall);
}

// Does nothing while the previous swap's farewell ball is still shrinking.
void AGame::NextTurn() {
  if (state.swapRunning) return;
  if (!nextBall) {
    // No preview to move up (a restored game, say): the launcher gets a fresh ball.
    state.previewShown = false;
    MakeLauncherBall(-1);
    MakePreviewBall(-1);
    host.ShowMisses();
    return;
  }
  // The same ball object moves from preview to launcher, so it must be taken over before
  // `nextBall` is cleared.
  currentBall = nextBall;
  nextBall = nullptr;
  // The preview place keeps a farewell copy that shrinks away before the next preview grows in.
  const int32_t slot = SlotOfColour(state, currentBall->colour);
  OBall* farewell = OBall::CloneFor(BallSet[size_t(SlotColour(state, slot))], host.SceneWindow());
  if (farewell) {
    farewell->SetPosition(PreviewX, PreviewY, 0);
    farewell->GoTo(RestFrame, true);
    farewell->fps = 0;
    farewell->ballState = Resting;
    farewell->SetVisible(true);
    host.SceneWindow()->Add(farewell);
    // The farewell copy occupies `nextBall` for now. If it could not be made, `nextBall` stays
    // null and no swap is marked as running.
    nextBall = farewell;
    state.swapRunning = true;
    farewell->StartShrink();
  }
  currentBall->SetPosition(LauncherX, LauncherY, 0);
  currentBall->SetVisible(true);
  currentBall->StartAppear();
  host.ShowMisses();
}

void AGame::StartLoss() {
  if (Effects() && nextBall) {
    BurstEffect(host.SceneWindow(), Trunc32(nextBall->winX), Trunc32(nextBall->winY), BlinkClosedFrame,
                nextBall->colour, false, 0);
    // The ball is hidden, not released; `nextBall` still holds it.
    nextBall->SetVisible(false);
  }
  host.ShrinkReserveBalls();
  BeginLoss(state, View());
}

// `DetachBalls` works on a colour snapshot and the state; the balls themselves are marked here
// from `fallQueue`. They get the removal kind only when the search follows a burst.
void AGame::FindDetached() {
  BoardView view = View();
  const DetachResult result = DetachBalls(state, view);
  for (int32_t i : state.fallQueue)
    if (cells[size_t(i)] && state.afterAction == AfterBurst) cells[size_t(i)]->removalKind = result.removalKind;
  if (result.boardCleared) {
    AddScore(ScoreRedraw);
    PlayEffect(SoundEffect::Win);
    // Lets the window's main-thread handler act on the cleared board.
    host.WakeUp();
  }
}
