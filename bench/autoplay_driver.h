#pragma once
// Plays whole games headless on the real game code: the generator seeded, the
// frame clock off, ticks driven at the game speed's pace, aims chosen by a simple
// strategy, and the game's invariants checked after every tick.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <algorithm>
#include <vector>

#include "app/load_resources.h"
#include "base/random.h"
#include "base/settings.h"
#include "engine/frame_clock.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "game/ball.h"
#include "game/board.h"
#include "game/game_window.h"
#include "game/shot.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "platform/clock.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/test_support.h"

struct AutoplayOptions {
  int games = 10;
  uint32_t seed = 1;
  int skill = 0;
  bool effects = true;
  int speed = DefaultGameSpeed;  // the window's frames per second: the setting's default
  long maxTicksPerGame = 3000000;  // a game that runs longer counts as a violation
  int randomShotPercent = 10;      // shots aimed anywhere, so that games also go wrong
  bool digest = false;             // fold the window's frame into frameDigest every 32 ticks
  // The leak check counts every graphic object alive, so it only means something
  // while this driver's game window is the only one open.
  bool checkLeaks = true;
};

struct AutoplayTotals {
  int games = 0, wins = 0, losses = 0;
  long long scoreSum = 0;
  long long ticks = 0;
  long violations = 0;
  // FNV-1a over the logical frame every 32 ticks: a change to drawing that
  // changes no pixel of a played game leaves it as it was.
  uint64_t frameDigest = 1469598103934665603ull;
};

class AutoplayDriver {
 public:
  explicit AutoplayDriver(const AutoplayOptions& o) : options(o) {}

  // Loads the prototypes from the game's folder next to this program.
  static bool LoadPrototypes(const std::string& gameDir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SetProgramFolder(gameDir);
    FrameClock::SetManual(true);
    try {
      EngineLockGuard lock(EngineLock());
      LoadResourceSets();
    } catch (const LoadFileError& e) {
      std::fprintf(stderr, "autoplay: could not read clip %s\n", e.what());
      return false;
    }
    return true;
  }

  // Plays one game to its end; adds to totals.
  void PlayGame(AutoplayTotals& totals) {
    if (!StartGame()) {
      totals.violations += violations;
      violations = 0;
      return;
    }
    while (!ended && ticks < options.maxTicksPerGame) {
      Step();
      if (options.digest && ticks % 32 == 0) {
        EngineLockGuard lock(EngineLock());
        // The frame's bytes as 24 bits hold them, whatever the surface's pixel size.
        StoredAs24Bit(window->Display().LogicalSurface(), frameBytes);
        for (uint8_t b : frameBytes) totals.frameDigest = (totals.frameDigest ^ b) * 1099511628211ull;
      }
    }
    FinishGame(totals);
  }

  // Opens a game window and starts a game in it.
  bool StartGame() {
    liveBefore = LiveObjectCount();
    Settings.effects = options.effects;
    Settings.gameSpeed = options.speed;
    // Every game starts fresh: no saved game of a player is read or overwritten.
    Settings.autoSave = false;
    // The game's clock is the one the ticks are given: a clip stamps the time it
    // joins a window from the system clock, and the wall clock read against
    // made-up tick times would make a game depend on when it was played.
    platform::SetTimeOverride(now);
    window = OpenGameWindow();
    if (!window) {
      Violation("the game window could not be created");
      return false;
    }
    EngineLockGuard lock(EngineLock());
    window->game.state.skill = options.skill;
    if (!window->Open()) Violation("the game window did not open");
    // The whole frame, as the window's first paint message has it drawn in
    // the real message loop: else parts of it stay as they were made until a
    // change happens to cover them.
    window->Render(true);
    step = static_cast<uint32_t>(std::ceil(1000.0 / window->FrameRate()));
    lastScore = 0;
    ticks = 0;
    ended = false;
    return true;
  }

  // One tick of the game window, its checks and, when the launcher is ready, a shot.
  // With tickSeconds, the window's tick alone (the game's step and its frame) is timed into it.
  void Step(double* tickSeconds = nullptr) {
    now += step;
    platform::SetTimeOverride(now);
    {
      EngineLockGuard lock(EngineLock());
      const auto start = std::chrono::steady_clock::now();
      window->Tick(now);
      if (tickSeconds) *tickSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++ticks;
      CheckInvariants(*window, lastScore);
      const GameState& s = window->game.state;
      lastScore = s.score;
      if (s.gameOverShown && s.burstQueue.empty() && s.fallQueue.empty()) ended = true;
      if (!ended) MaybeFire(*window);
    }
    // Shown frames are taken in now and then, as a main loop would; the wake-ups
    // are not, since the harness plays to the end itself and answers no dialog.
    if (ticks % 64 == 0) DrainMessages(window);
  }

  // Closes the game's window and counts the game.
  void FinishGame(AutoplayTotals& totals) {
    const GameState& s = window->game.state;
    if (!ended)
      Violation("a game did not end within " + std::to_string(options.maxTicksPerGame) + " ticks (score " +
                std::to_string(s.score) + ")");
    const bool won = s.gameOverCount == 0;
    totals.games += 1;
    totals.wins += ended && won;
    totals.losses += ended && !won;
    totals.scoreSum += s.score;
    totals.ticks += ticks;
    CloseGame();
    totals.violations += violations;
    violations = 0;
  }

  // Closes the game's window, whether or not the game ended.
  void CloseGame() {
    {
      EngineLockGuard lock(EngineLock());
      window->Close();
    }
    window = nullptr;
    platform::ClearTimeOverride();
    DrainMessages();
    if (options.checkLeaks && LiveObjectCount() != liveBefore) Violation("graphic objects outlived their game window");
  }

  bool Ended() const { return ended; }
  OGameWindow* Window() const { return window; }

  long violations = 0;

 private:
  std::vector<uint8_t> frameBytes;  // scratch of the digest

  void Violation(const std::string& what) {
    if (violations < 5) std::fprintf(stderr, "violation: %s\n", what.c_str());
    ++violations;
  }

  static void DrainMessages(const OGameWindow* skipWakeUpsOf = nullptr) {
    platform::Message m;
    while (platform::PeekMessage(m)) {
      const bool wakeUp = skipWakeUpsOf && m.window == skipWakeUpsOf->Handle() && m.message == WM_WAKEUP;
      if (!wakeUp) platform::DispatchMessage(m);
    }
  }

  void CheckInvariants(OGameWindow& w, int32_t lastScore) {
    const AGame& g = w.game;
    if (g.state.score < lastScore) Violation("the score fell");
    // The scene's objects, found through its links: a cell is looked up there before it is followed.
    std::vector<const OGraph*> scene;
    for (const OGraph* o : w.Graphics())
      if (o) scene.push_back(o);
    std::sort(scene.begin(), scene.end());
    std::vector<const OGraph*> inCells;
    for (int i = 0; i < CellCount; ++i) {
      const OBall* b = g.cells[size_t(i)];
      if (!b) continue;
      if (!std::binary_search(scene.begin(), scene.end(), static_cast<const OGraph*>(b)) || b->window != &w) {
        Violation("cell " + std::to_string(i) + " holds a ball that is not in the scene");
        continue;
      }
      inCells.push_back(b);
      const Point p = CellPosition(i);
      if (b->ballState == Resting && (b->winX != p.x || b->winY != p.y))
        Violation("resting ball of cell " + std::to_string(i) + " is off its cell");
      if (b->winX < BoardLeft - 1 || b->winX > BoardRight - HalfCell || b->winY < BoardTop - 1 ||
          b->winY > BoardTop + DeathRow * CellSize + 1)
        Violation("ball of cell " + std::to_string(i) + " is outside the grid");
    }
    std::sort(inCells.begin(), inCells.end());
    if (std::adjacent_find(inCells.begin(), inCells.end()) != inCells.end()) Violation("a ball stands in two cells");
    for (const OGraph* o : w.Graphics()) {
      const auto* b = dynamic_cast<const OBall*>(o);
      if (!b || b == g.currentBall || b == g.nextBall || b->ballState == Falling) continue;
      bool reserve = false;
      for (const OBall* r : w.reserveBalls) reserve |= r == b;
      if (reserve) continue;
      if (!std::binary_search(inCells.begin(), inCells.end(), b)) Violation("a board ball of the scene is in no cell");
    }
  }

  // What a shot into the cell is worth to the player: a burst by the balls it
  // removes (an emptied top row most of all), otherwise by the balls of its colour
  // it touches, so that groups grow.
  static int ShotValue(const BoardView& board, int32_t target, int colour) {
    BoardView after = board;
    after.colour[size_t(target)] = colour;
    int32_t cluster = 0;
    std::deque<int32_t> group;
    FloodFill(after, CellColumn(target), CellRow(target), colour, cluster, group);
    ClearMarks(after);
    if (cluster >= 3) {
      for (int32_t i : group) after.colour[size_t(i)] = EmptyCell;
      std::deque<int32_t> falling;
      FindDetached(after, falling);
      if (TopRowEmpty(after)) return 1000000;
      return 1000 + 10 * (cluster + 3 * static_cast<int>(falling.size()));
    }
    int same = 0, any = 0;
    const CellNeighbours n = Neighbours(CellColumn(target), CellRow(target));
    for (int k = 0; k < n.count; ++k) {
      same += board.colour[size_t(n.index[size_t(k)])] == colour;
      any += board.Occupied(n.index[size_t(k)]);
    }
    return same * 10 + (any > 0 ? 1 : 0);
  }

  // Tries a fan of aims and takes the best shot (ties broken by the seeded generator).
  void MaybeFire(OGameWindow& w) {
    AGame& g = w.game;
    if (!g.currentBall || g.currentBall->ballState != Resting || g.state.busy) return;
    if (Random15() % 100 < options.randomShotPercent) {
      w.OnKeyDown(platform::VK_LBUTTON, BoardLeft + 1 + Random15() % (BoardRight - BoardLeft - 1),
                  BoardTop + 1 + Random15() % (BoardBottom - BoardTop - 1));
      return;
    }
    const BoardView view = g.View();
    const int colour = g.currentBall->colour;
    int bestScore = -1, bestX = 0, bestY = 0, ties = 0;
    for (int a = 0; a <= 80; ++a) {
      const double angle = 0.12 + a * (3.14159265358979 - 0.24) / 80;
      const int x = static_cast<int>(LauncherX + HalfCell + 260 * std::cos(angle));
      const int y = static_cast<int>(LauncherY + HalfCell - 260 * std::sin(angle));
      if (!ShotFires(x, y, true)) continue;
      std::deque<Point> path;
      int32_t target = -1;
      if (!AimShot(view, x, y, path, target)) continue;
      const int score = ShotValue(view, target, colour);
      if (score > bestScore) {
        bestScore = score, bestX = x, bestY = y, ties = 1;
      } else if (score == bestScore && Random15() % ++ties == 0) {
        bestX = x, bestY = y;
      }
    }
    if (bestScore >= 0) w.OnKeyDown(platform::VK_LBUTTON, bestX, bestY);
  }

  AutoplayOptions options;
  OGameWindow* window = nullptr;
  size_t liveBefore = 0;
  uint32_t now = 1000000;
  uint32_t step = 1;
  int32_t lastScore = 0;
  long ticks = 0;
  bool ended = false;
};
