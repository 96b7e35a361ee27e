// The shot: firing, the flight along the path worked out at the click, the landing.
#include "engine/window.h"
#include "game/ball.h"
#include "game/game.h"
#include "game/rules.h"
#include "game/shot.h"
#include "sound/play_effect.h"

bool AGame::Fire(int x, int y) {
  if (!currentBall) return false;
  if (!ShotFires(x, y, currentBall->ballState == Resting)) return false;
  if (!AimShot(View(), x, y, state.shotPath, state.targetCell)) return false;
  const Point first = state.shotPath.front();
  const Velocity v = VelocityToward(Trunc32(currentBall->winX), Trunc32(currentBall->winY), first.x, first.y, ShotSpeed);
  currentBall->SetVelocity(v.vx, v.vy, 0);
  currentBall->ballState = Flying;
  PlayEffectNoCut(SoundEffect::Fire);
  return true;
}

// One tick of steering; false when the landing started a loss (the tick ends at once).
bool AGame::FlightStep(uint32_t now) {
  FlyingBall ball{currentBall->winX, currentBall->winY, currentBall->velX, currentBall->velY};
  const FlightStepResult step = ::FlightStep(ball, state.shotPath);
  if (ball.x != currentBall->winX || ball.y != currentBall->winY) currentBall->SetPosition(ball.x, ball.y, 0);
  currentBall->SetVelocity(ball.vx, ball.vy, 0);
  if (step.bounced) PlayEffect(SoundEffect::Knock);
  if (step.landed) return Land(now);
  return true;
}

bool AGame::Land(uint32_t now) {
  state.shotPath.clear();
  PlayEffect(SoundEffect::Land);
  int32_t cell = state.targetCell;
  // The cell was free at the click and nothing lands meanwhile; should that ever
  // change, the ball takes the nearest free cell rather than covering a ball.
  if (!ValidCell(cell) || cells[size_t(cell)]) cell = NearestEmptyCell(View(), Trunc32(currentBall->winX), Trunc32(currentBall->winY));
  if (!ValidCell(cell)) cell = state.targetCell;
  const Point p = CellPosition(cell);
  currentBall->SetPosition(p.x, p.y, 0);
  currentBall->SetVelocity(0, 0, 0);
  currentBall->ballState = Resting;
  Release(cells[size_t(cell)]);
  cells[size_t(cell)] = currentBall;
  currentBall = nullptr;
  return LandingRules(cell, now);
}

// What the landing means; false when it started a loss.
bool AGame::LandingRules(int32_t cell, uint32_t now) {
  BoardView view = View();
  const LandingOutcome outcome = ResolveLanding(state, view, cell, now);
  if (outcome == LandingOutcome::Burst) {
    AddScore(RemovalNone);
    for (int32_t i : state.burstQueue)
      if (cells[size_t(i)]) cells[size_t(i)]->removalKind = Burst;
    CheckColours();
    state.burstTimer = 0;  // the landed ball bursts at once
  } else {
    PlayEffectNoCut(SoundEffect::Land);
    if (outcome == LandingOutcome::Loss) {
      StartLoss();
      state.busy = true;
      return false;
    }
  }
  if (nextBall) nextBall->SetVisible(true);
  if (!state.busy && state.afterAction == AfterNothing) {
    CheckColours();
    state.burstTimer = 0;
    if (!state.busy) NextTurn();
  }
  return true;
}
