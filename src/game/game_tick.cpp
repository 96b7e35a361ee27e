// The game tick: the one driver of the game. Each frame it steers the shot,
// pops burst balls one at a time, drops detached balls, grows new balls in,
// moves rows down, waits for everything to settle and starts the next turn.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/window.h"
#include "game/ball.h"
#include "game/cell_order.h"
#include "game/colours.h"
#include "game/game.h"
#include "game/scoring.h"
#include "game/shot.h"
#include "graphics/kill_ball.h"
#include "sound/play_effect.h"

namespace {

constexpr uint32_t BlinkIntervalMs = 4000;
constexpr uint32_t RowPauseMs = 500;
constexpr int MaxFalling = 4;
constexpr int FallTimerReload = 3;
constexpr int FallDistance = CellSize;
constexpr int FillPerStep = 2;
constexpr int FillSoundEvery = BoardColumns / 2;  // 8
constexpr double ShiftSpeed = 20.0;
constexpr double StillSpeed = 0.00001;
constexpr int SettleTolerance = 10;

// A countdown passes when it was 0 before this decrement.
bool TimerPasses(int32_t& timer) { return timer-- == 0; }

bool Moves(const OBall* b) { return std::fabs(b->velX) > StillSpeed || std::fabs(b->velY) > StillSpeed; }

}  // namespace

// Returns false when the tick must end at once, on a quit or a started loss; the window then skips
// the frame's own tick as well. During a preview swap everything else waits until the old ball has
// shrunk away.
bool AGame::Tick(uint32_t now) {
  if (host.CloseConfirmed() && state.fillRunning) {
    // A quit during the first fill: the board is not a game worth keeping.
    host.SetGameStarted(false);
    host.SaveGame();
    host.RequestClose();
    host.AllowClose();
    return false;
  }
  if (state.swapRunning) {
    if (nextBall && !nextBall->shrinking) {
      state.swapRunning = false;
      Release(nextBall);
      nextBall = nullptr;
      state.previewShown = false;
      MakePreviewBall(-1);
    }
  } else {
    IdleBlink(now);
    bool paused = false;
    if (state.rowsTriggeredAt != 0) {
      // Unsigned subtraction survives the clock wrapping round: triggered at 4294967196 with now
      // at 100 gives 200 ms, so the pause still holds. A trigger time of 0 means no pause.
      if (static_cast<uint32_t>(now - state.rowsTriggeredAt) < RowPauseMs)
        paused = true;
      else
        state.rowsTriggeredAt = 0;
    }
    if (!paused) {
      if (currentBall && currentBall->ballState == Flying && !FlightStep(now)) return false;
      if (state.busy) {
        // Bursts go before shifts because ShiftStep waits for an empty burst queue. IdleTest comes
        // last so that it sees work queued by the steps before it.
        FallStep();
        BurstStep();
        FillStep();
        const ShiftOutcome shift = ShiftStep();
        if (shift == ShiftOutcome::Lost) return false;
        if (shift == ShiftOutcome::Continue) IdleTest(SettlePass());
      } else if (host.CloseConfirmed()) {
        RequestFinish();
      }
    }
  }
  fallingCount = 0;
  effectCount = 0;
  return true;
}

// True when the next tick would have nothing to do before the next blink. It only ever lowers
// wait, so the caller's earlier deadline stands.
bool AGame::AtRest(uint32_t now, uint32_t& wait) const {
  if (host.CloseConfirmed() || state.swapRunning || state.rowsTriggeredAt != 0 || state.busy) return false;
  if (currentBall && currentBall->ballState == Flying) return false;
  // The tick clears the counts of the last one.
  if (fallingCount != 0 || effectCount != 0) return false;
  const uint32_t sinceBlink = now - state.lastBlinkTime;
  if (sinceBlink > BlinkIntervalMs) return false;
  // IdleBlink needs more than the interval to pass, hence the + 1: 1500 ms after the last blink
  // the wait is 2501 ms.
  wait = std::min(wait, BlinkIntervalMs + 1 - sinceBlink);
  return true;
}

void AGame::IdleBlink(uint32_t now) {
  if (static_cast<uint32_t>(now - state.lastBlinkTime) <= BlinkIntervalMs) return;
  // Noted even when effects are off or the board is empty; otherwise AtRest would find the blink
  // overdue each time and the clock could not sleep.
  state.lastBlinkTime = now;
  if (!Effects()) return;
  std::vector<int32_t> occupied;
  for (int i = 0; i < CellCount; ++i)
    if (cells[size_t(i)]) occupied.push_back(i);
  if (occupied.empty()) return;
  OBall* b = cells[size_t(occupied[size_t(Random15()) % occupied.size()])];
  if (b->ballState == Resting) b->StartBlink();
}

void AGame::FallStep() {
  // TimerPasses stands last because it counts down as it tests: the timer runs only while a ball
  // waits and fewer than four are falling.
  if (fallingCount >= MaxFalling || state.fallQueue.empty() || !TimerPasses(state.fallTimer)) return;
  const int32_t i = state.fallQueue.front();
  state.fallQueue.pop_front();
  if (OBall* b = cells[size_t(i)]) {
    if (state.gameOverCount == 0) AddScore(b->removalKind);
    if (Effects())
      b->StartFall(FallDistance);
    else
      Release(b);
  }
  // The cell is given up at once, so the board counts it as empty even while the ball is still
  // dropping.
  cells[size_t(i)] = nullptr;
  // The pass left the timer at -1, from where it would not pass again. Reloading with 3 lets one
  // ball go on every fourth counted call.
  state.fallTimer = FallTimerReload;
}

void AGame::BurstStep() {
  if (state.burstQueue.empty() || !TimerPasses(state.burstTimer)) return;
  const int32_t i = state.burstQueue.front();
  state.burstQueue.pop_front();
  OBall* b = cells[size_t(i)];
  if (state.gameOverCount != 0) {
    const int32_t c = state.gameOverCount++;
    if (c > 4 && !state.gameOverShown) {
      // The fifth pop of a lost game signals the end; that ball waits its turn again.
      if (currentBall && currentBall->visible && Effects()) {
        currentBall->SetVisible(false);
        BurstEffect(host.SceneWindow(), Trunc32(currentBall->winX), Trunc32(currentBall->winY), BlinkClosedFrame,
                    currentBall->colour, false, 0);
      }
      state.gameOverShown = true;
      host.WakeUp();
      // The ball kept its cell, so it goes back to the front; with gameOverShown now set, the next
      // pass pops it normally.
      state.burstQueue.push_front(i);
      state.burstTimer = state.burstInterval;
      return;
    }
  }
  if (b) {
    if (Effects())
      BurstEffect(host.SceneWindow(), Trunc32(b->winX), Trunc32(b->winY), BlinkClosedFrame, b->colour, false, 0);
    if (state.gameOverCount == 0) {
      AddScore(b->removalKind);
      PlayEffect(SoundEffect::Pop);
    }
    Release(b);
  }
  cells[size_t(i)] = nullptr;
  state.burstTimer = state.burstInterval;
}

void AGame::FillStep() {
  // A reload of 1 makes this pass on every second call, with up to two cells taken from the queue
  // each time.
  if (state.fillQueue.empty() || !TimerPasses(state.fillTimer) || state.gameOverShown) return;
  for (int n = 0; n < FillPerStep && !state.fillQueue.empty(); ++n) {
    const int32_t i = state.fillQueue.front();
    state.fillQueue.pop_front();
    if (!ValidCell(i)) continue;
    Release(cells[size_t(i)]);
    cells[size_t(i)] = NewBoardBall(ChooseColourSlot(state, -1), i);
    if (state.fillQueue.size() % FillSoundEvery == 0) PlayEffectNoCut(SoundEffect::RowMoves);
  }
  // Until this is cleared IdleTest cannot pass, and a confirmed quit takes the short way out at
  // the top of Tick.
  if (state.fillQueue.empty()) state.fillRunning = false;
  state.fillTimer = 1;
}

// The row shifts of a row addition, one ball per tick.
AGame::ShiftOutcome AGame::ShiftStep() {
  // Works in three stages: move the listed balls one per call, build a new list for each further
  // row, then queue the refill. For two rows, rowsToShift reads 2 and 1 for the two passes and 0
  // for the refill.
  if (state.gameOverShown || !state.burstQueue.empty()) return ShiftOutcome::Continue;
  if (!state.shiftList.empty()) {
    const int32_t i = state.shiftList.back();
    state.shiftList.pop_back();
    OBall* b = cells[size_t(i)];
    if (!b) return ShiftOutcome::Continue;
    const Point target = CellPosition(i + BoardColumns);
    const Velocity v = VelocityToward(Trunc32(b->winX), Trunc32(b->winY), target.x, target.y, ShiftSpeed);
    b->ballState = Shifting;
    b->SetVelocity(v.vx, v.vy, 0);
    if (static_cast<double>(state.lastShiftRowY) != b->winY) {
      PlayEffect(SoundEffect::RowMoves);
      state.lastShiftRowY = Trunc32(b->winY);
    }
    if (i + BoardColumns >= DeathRowFirst) {
      if (state.gameOverShown) return ShiftOutcome::Lost;
      // This ball would enter the bottom row: it stays where it is and the game is lost.
      b->SetVelocity(0, 0, 0);
      b->ballState = Resting;
      state.rowsPending = false;
      state.busy = true;
      state.shiftList.clear();
      StartLoss();
      return ShiftOutcome::Lost;
    }
    // The ball owns the cell below from now on, though its picture is still on the way. Nothing is
    // released there, so the list must have emptied that cell first.
    cells[size_t(i + BoardColumns)] = b;
    cells[size_t(i)] = nullptr;
    settling.push_back(i + BoardColumns);
    return ShiftOutcome::Continue;
  }
  if (!state.rowsPending) return ShiftOutcome::Continue;
  const int32_t c = state.rowsToShift--;
  if (c != 0) {
    for (OBall* b : cells) {
      if (b && b->ballState == Shifting) {
        // The last pass is still moving: try again next tick. The settle pass must
        // still run now, or the moving balls would never come to rest.
        state.rowsToShift += 1;
        return ShiftOutcome::Continue;
      }
    }
    state.shiftList = BuildShiftList(View());
    // Skips the idle test, which looks at neither shiftList nor rowsPending: with every ball at
    // rest it would start the next turn in the middle of the row addition.
    return ShiftOutcome::EndOfTick;
  }
  state.fillQueue.clear();
  state.rowsPending = false;
  state.busy = true;
  state.fillQueue = ShuffledFillQueue(BoardColumns * state.rowsAdded);
  // Makes IdleTest look for detached balls once the new rows have filled in.
  state.afterAction = AfterRows;
  return ShiftOutcome::Continue;
}

// Brings moving balls to rest in their cells. Only cells listed in settling are visited, so
// whoever sets a ball moving towards a cell must list it there.
bool AGame::SettlePass() {
  bool allSettled = true;
  // In the order of the cells, as a walk over the board would take them.
  std::sort(settling.begin(), settling.end());
  settling.erase(std::unique(settling.begin(), settling.end()), settling.end());
  size_t kept = 0;
  for (const int32_t i : settling) {
    OBall* b = cells[size_t(i)];
    if (!b || (b->ballState != Flying && b->ballState != Shifting)) continue;
    // Compacts the list in place; kept never passes the read position, so no unread entry is
    // overwritten.
    settling[kept++] = i;
    // A ball that comes to rest further down still counts as unsettled in this call. That gives
    // ShiftStep one more tick to start the next row before IdleTest can end the work.
    allSettled = false;
    const Point t = CellPosition(i);
    const int64_t d = TruncDistance2(b->winX - t.x, b->winY - t.y);
    if (d < ApproachRadius2 && Moves(b)) {
      const Velocity v = VelocityToward(Trunc32(b->winX), Trunc32(b->winY), t.x, t.y, ApproachSpeed(d));
      b->SetVelocity(v.vx, v.vy, 0);
      // The offset is truncated first, so 9.9 pixels off on both axes snaps into place while 10 on
      // either does not.
      if (std::abs(Trunc32(b->winX - t.x)) < SettleTolerance && std::abs(Trunc32(b->winY - t.y)) < SettleTolerance) {
        b->SetVelocity(0, 0, 0);
        b->SetPosition(t.x, t.y, 0);
      }
    }
    // A ball that has stopped but shows another frame stays unsettled until its animation reaches
    // the rest frame, where it is frozen.
    if (b->current == RestFrame) {
      b->fps = 0;
      if (!Moves(b)) b->ballState = Resting;
    }
  }
  settling.resize(kept);
  return allSettled;
}

// Ends the busy phase once no queue, animation or first fill is left. After a burst or added rows
// it first searches for detached balls; if there are some, the turn waits for a later call, which
// finds afterAction cleared and goes on.
void AGame::IdleTest(bool allSettled) {
  if (!allSettled || !state.burstQueue.empty() || !state.fillQueue.empty() || !state.fallQueue.empty() ||
      state.gameOverShown || state.fillRunning)
    return;
  state.busy = false;
  if (state.afterAction != AfterNothing) {
    AddScore(RemovalNone);
    state.fallTimer = 0;
    FindDetached();
    if (!state.fallQueue.empty()) state.busy = true;
    state.afterAction = AfterNothing;
  }
  if (state.busy) return;
  if (host.CloseConfirmed()) RequestFinish();
  CheckColours();
  state.burstTimer = 0;
  // Tested again because busy may have been set since the test above; the next turn then waits for
  // that work.
  if (!state.busy) NextTurn();
}

// The flag is set before the wake-up, since the window's wake-up work reads it, saves the game and
// asks the loop to close.
void AGame::RequestFinish() {
  state.finishRequested = true;
  host.AllowClose();
  host.WakeUp();
}
