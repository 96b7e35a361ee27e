// The figures of a frame on its way to the screen, each as `ratio NAME VALUE`:
// the real game window on the offscreen driver, every figure taken in rounds
// that take turns within this one process, each round against its own memcpy
// of the 800 x 600 x 3 frame. A frame counts from the repaint until its pixels
// are in the window's surface (FlushPresents, as the main loop's pump does).
//
//   full_frame_to_surface     a full repaint of a filled board, against the memcpy
//   typical_frame_to_surface  one ball moving on the field, against the memcpy
//   full_frame_15x_over_1x    the full repaint at 1.5 times the size, against 1x
//   resize_step_ms            a step of the enlarge or shrink area to its first frame shown (median; most as _most)
//   resize_step_first_ms      the same for the steps to a size not shown before in the round (median)
//   resize_drag_ms            a window-manager resize to a size new to the run, to its first frame (median; _most)
//   tick_max_bucket_over_20   the worst ball-count bucket's mean tick against 20-39 balls
//
// bench_frame_ratios [rounds, default 15]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "autoplay_driver.h"
#include "tick_buckets.h"
#include "engine/band_sharing.h"
#include "engine/surface.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// The median of `times` runs of f, in seconds.
template <class F>
double MedianOf(int times, F&& f) {
  std::vector<double> spent;
  for (int i = 0; i < times; ++i) {
    const auto start = Clock::now();
    f();
    spent.push_back(Seconds(start, Clock::now()));
  }
  return Median(spent);
}

void Pump() {
  platform::Message m;
  while (platform::PeekMessage(m)) platform::DispatchMessage(m);
  platform::FlushPresents();
}

// Three game windows stay open side by side here, so no one of them can tell
// its leftover objects from the others' live ones.
AutoplayOptions SideBySide() {
  AutoplayOptions options;
  options.checkLeaks = false;
  return options;
}

// A game window with the first rows of a board grown in, its frames flushed.
struct FilledBoard {
  AutoplayDriver driver{SideBySide()};
  OGameWindow* window = nullptr;
  explicit FilledBoard(uint32_t seed) {
    SeedRandom(seed);
    driver.StartGame();
    for (int i = 0; i < 400; ++i) driver.Step();
    window = driver.Window();
    Pump();
  }
  ~FilledBoard() { driver.CloseGame(); }
  void FullFrame() {
    window->Render(true);
    platform::FlushPresents();
  }
  // What a window manager's resize does: the OS window gets the size, its
  // message shows the frame at it.
  void Drag(int percent) {
    platform::ResizeOsWindow(window->Handle(), 800 * percent / 100, 600 * percent / 100);
    Pump();
  }
  // Sets the OS window and the display to percent of the logical size.
  void Scale(int percent) {
    EngineLockGuard lock(EngineLock());
    platform::ResizeOsWindow(window->Handle(), 800 * percent / 100, 600 * percent / 100);
    window->ResizeDisplay(800 * percent / 100, 600 * percent / 100);
    Pump();
  }
};

// The percent of the logical size of the n-th window-manager resize: a size
// seen nowhere else in the run, neither a step size (64 %, 80 %) nor 1x.
int DragPercent(int n) {
  int percent = 52 + n;
  if (percent >= 64) ++percent;
  if (percent >= 80) ++percent;
  if (percent >= 100) ++percent;
  return percent;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  if (!AutoplayDriver::LoadPrototypes(PLINKET_GAME_DIR)) return 1;
  std::vector<uint8_t> from(static_cast<size_t>(Surface::StrideFor(800)) * 600, 1), to(from.size());

  FilledBoard plain(1), scaled(1);
  scaled.Scale(150);
  OBall* mover = nullptr;
  for (OBall* b : plain.window->game.cells)
    if (b) mover = b;
  if (!mover) {
    std::fprintf(stderr, "no ball on the board\n");
    return 1;
  }
  // Steady play for the tick, on a game of its own.
  SeedRandom(3);
  AutoplayDriver ticking{SideBySide()};
  ticking.StartGame();
  TickBuckets buckets;

  std::vector<double> full, typical, over15, resize, resizeFirst, drag;
  double dx = 3;
  for (int round = 0; round < rounds; ++round) {
    const double copy = MedianOf(20, [&] {
      std::memcpy(to.data(), from.data(), from.size());
      asm volatile("" : : "r"(to.data()) : "memory");
    });
    full.push_back(MedianOf(20, [&] { plain.FullFrame(); }) / copy);
    typical.push_back(MedianOf(200, [&] {
                        EngineLockGuard lock(EngineLock());
                        if (mover->relX > 500 || mover->relX < 50) dx = -dx;
                        mover->MoveBy(dx, 0, 0);
                        plain.window->Render(false);
                        platform::FlushPresents();
                      }) /
                      copy);
    const double at1 = MedianOf(10, [&] { plain.FullFrame(); });
    over15.push_back(MedianOf(10, [&] { scaled.FullFrame(); }) / at1);
    // Down the field's sizes and back up, each step clicked on the panel's area:
    // 640 and 512 wide are new to the round, the way back finds them kept.
    for (bool enlarge : {false, false, true, true}) {
      const auto start = Clock::now();
      {
        EngineLockGuard lock(EngineLock());
        plain.window->OnKeyDown(platform::VK_LBUTTON, 770, enlarge ? 60 : 250);
      }
      Pump();
      const double ms = 1e3 * Seconds(start, Clock::now());
      resize.push_back(ms);
      if (!enlarge) resizeFirst.push_back(ms);
    }
    // Three sizes of a window-manager resize, new to the run, push the step
    // sizes out of what is kept (the two left last), so that the next round
    // visits them afresh.
    for (int k = 0; k < 3; ++k) {
      const int percent = DragPercent(3 * round + k);
      const auto start = Clock::now();
      plain.Drag(percent);
      if (plain.window->Display().DisplayWidth() != 800 * percent / 100) {
        std::fprintf(stderr, "the window did not take its new size\n");
        return 1;
      }
      drag.push_back(1e3 * Seconds(start, Clock::now()));
    }
    plain.Scale(100);
    for (int i = 0; i < 20000; ++i) {
      buckets.Step(ticking, TickBuckets::BallsOn(ticking));
      if (ticking.Ended()) {
        AutoplayTotals totals;
        ticking.FinishGame(totals);
        ticking.StartGame();
      }
    }
  }
  ticking.CloseGame();

  double worst = 0;
  for (int b = 0; b < TickBuckets::Count; ++b) {
    if (b == 1 || buckets.ticks[b] < 1000 || buckets.Mean(1) <= 0) continue;  // too few ticks to be a figure
    const double r = buckets.Mean(b) / buckets.Mean(1);
    std::printf("tick_bucket %s balls: %.3f us over %ld ticks, %.2fx the 20-39; %.2f areas presented a tick (%.2fx), "
                "%.3f us an area (%.2fx)\n",
                TickBuckets::Name(b).c_str(), 1e6 * buckets.Mean(b), buckets.ticks[b], r, buckets.PresentsPerTick(b),
                buckets.PresentsPerTick(b) / buckets.PresentsPerTick(1), 1e6 * buckets.PerPresent(b),
                buckets.PerPresent(b) / buckets.PerPresent(1));
    worst = std::max(worst, r);
  }
  std::printf("band_helper %s\n", BandHelperChosen() ? "chosen" : "not chosen: one thread");
  std::printf("ratio full_frame_to_surface %.3f\n", Median(full));
  std::printf("ratio typical_frame_to_surface %.4f\n", Median(typical));
  std::printf("ratio full_frame_15x_over_1x %.3f\n", Median(over15));
  std::printf("ratio resize_step_ms %.2f\n", Median(resize));
  std::printf("ratio resize_step_ms_most %.2f\n", *std::max_element(resize.begin(), resize.end()));
  std::printf("ratio resize_step_first_ms %.2f\n", Median(resizeFirst));
  std::printf("ratio resize_drag_ms %.2f\n", Median(drag));
  std::printf("ratio resize_drag_ms_most %.2f\n", *std::max_element(drag.begin(), drag.end()));
  std::printf("ratio tick_max_bucket_over_20 %.3f\n", worst);
  {
    EngineLockGuard lock(EngineLock());
    ReleaseResourceSets();
  }
  return 0;
}
