#include <algorithm>
#include <atomic>
#include <thread>

#include "engine_fixture.h"
#include "platform/clock.h"
#include "platform/os.h"
#include "platform/test_support.h"

namespace {

// An object that animates at a frame rate of its own, as a clip does.
class FakeClip : public OSolidRect {
 public:
  explicit FakeClip(int rate) : frameRate(rate) {}
  int32_t ClipFrameRate() const override { return frameRate; }
  int frameRate;
};

class CountingWindow : public OWindow {
 public:
  using OWindow::OWindow;
  void Tick(uint32_t now) override {
    uint32_t before = LastTick();
    OWindow::Tick(now);
    if (LastTick() != before) workTimes.push_back(now);
  }
  std::vector<uint32_t> workTimes;
};

}  // namespace

TEST(Window, IdsFollowPositionsThroughAddAndRemove) {
  OWindow* w = MakeWindow(100, 100);
  auto* a = AddRect(w, "a", nullptr, 0, 0, 0, 5, 5);
  auto* b = AddRect(w, "b", nullptr, 0, 0, 0, 5, 5);
  auto* c = AddRect(w, "c", nullptr, 0, 0, 0, 5, 5);
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(c->id, 3);
  w->Remove(a);
  EXPECT_EQ(b->id, 1);
  EXPECT_EQ(c->id, 2);
  EXPECT_EQ(a->window, nullptr);
  EXPECT_EQ(w->Graphics().size(), 2u);
  Release(a);
  w->Close();
}

// Removes, repeated adds and moves between two windows, in one sequence: after
// each step every object stands once, in order, in the list of the window it is
// in, its id its place there.
TEST(Window, ObjectsStayListedOnceThroughRemovesRepeatsAndMoves) {
  OWindow* windows[2] = {MakeWindow(100, 100), MakeWindow(100, 100)};
  std::vector<RecordingRect*> o;
  for (int i = 0; i < 5; ++i) o.push_back(AddRect(windows[0], std::to_string(i), nullptr, 0, 0, 0, 5, 5));
  enum Op { RemoveFromItsWindow, AddToFirst, AddToSecond };
  struct Step {
    Op op;
    int object;
    const char* first;  // the objects each window lists after the step
    const char* second;
  };
  const Step steps[] = {
      {RemoveFromItsWindow, 2, "0134", ""},  // from the middle
      {AddToFirst, 0, "0134", ""},           // already there
      {AddToSecond, 3, "014", "3"},
      {AddToSecond, 0, "14", "30"},          // from the front
      {RemoveFromItsWindow, 4, "1", "30"},   // from the end
      {AddToFirst, 3, "13", "0"},
      {AddToSecond, 0, "13", "0"},
      {AddToFirst, 2, "132", "0"},           // a removed one comes back
      {RemoveFromItsWindow, 0, "132", ""},
  };
  for (const Step& s : steps) {
    RecordingRect* r = o[size_t(s.object)];
    if (s.op == RemoveFromItsWindow)
      r->window->Remove(r);
    else
      windows[s.op == AddToSecond]->Add(r);
    for (int k = 0; k < 2; ++k) {
      std::string names;
      const std::vector<GraphLink>& list = windows[k]->Graphics();
      for (size_t i = 0; i < list.size(); ++i) {
        auto* listed = static_cast<RecordingRect*>(list[i].Get());
        names += listed->name;
        EXPECT_EQ(listed->id, int32_t(i + 1)) << listed->name;
        EXPECT_EQ(listed->window, windows[k]) << listed->name;
      }
      EXPECT_EQ(names, k == 0 ? s.first : s.second) << "after the step on " << s.object;
    }
  }
  for (RecordingRect* r : o) Release(r);
  windows[0]->Close();
  windows[1]->Close();
}

TEST(Window, FrameRateIsRaisedByFasterClipsAndByOpen) {
  OWindow* w = MakeWindow(100, 100, 0, false);
  EXPECT_EQ(w->FrameRate(), 50);
  auto* fast = new FakeClip(75);
  w->Add(fast);
  EXPECT_EQ(w->FrameRate(), 75);
  w->Add(new FakeClip(10));
  EXPECT_EQ(w->FrameRate(), 75);
  w->SetFrameRate(0);
  w->Open();
  EXPECT_EQ(w->FrameRate(), 1);
  w->SetFrameRate(-3);
  w->Open();
  EXPECT_EQ(w->FrameRate(), 1);
  w->Close();
}

TEST(Window, AddIgnoresPointersThatAreNotLiveObjects) {
  OWindow* w = MakeWindow(100, 100);
  OSolidRect* gone = new OSolidRect;
  Release(gone);
  w->Add(gone);
  int notAnObject = 0;
  w->Add(reinterpret_cast<OGraph*>(&notAnObject));
  w->Add(nullptr);
  EXPECT_TRUE(w->Graphics().empty());
  w->Close();
}

TEST(Window, TickWorksOnlyWhenDueAndAfterOpen) {
  auto* w = MakeWindow<CountingWindow>(100, 100, 0, false);
  auto* r = AddRect(w, "a", nullptr, 0, 0, 0, 5, 5);
  r->SetVelocity(1, 0, 0);
  w->Tick(1000);
  w->Tick(1030);  // due at 50 fps, but not opened: the time is taken, nothing moves
  EXPECT_EQ(r->relX, 0);
  w->Open();
  w->Tick(1040);  // 10 ms later: not due
  EXPECT_EQ(r->relX, 0);
  w->Tick(1050);
  EXPECT_EQ(r->relX, 1);
  w->Close();
}

TEST(Window, FiftyAndSixtyFpsWindowsShareTheClock) {
  auto* slow = MakeWindow<CountingWindow>(50, 50);
  auto* fast = MakeWindow<CountingWindow>(50, 50);
  slow->SetFrameRate(50);
  fast->SetFrameRate(60);
  const uint32_t start = 100000;
  for (CountingWindow* w : {slow, fast}) {
    w->Tick(start);  // the last tick taken
    w->workTimes.clear();
  }
  // The clock sleeps what it returns (frames take no time here).
  std::vector<uint32_t> frames;
  uint32_t wait = 0;
  for (uint32_t t = start + 17; t < start + 1000; t += wait) {
    frames.push_back(t);
    wait = FrameClock::RunFrame(t);
    EXPECT_EQ(wait, 17u);  // the fastest window sets the period, rounded up so it is always due
  }
  EXPECT_EQ(fast->workTimes, frames);
  uint32_t last = start;
  for (uint32_t t : frames) {
    bool due = t - last >= 20;
    EXPECT_EQ(std::count(slow->workTimes.begin(), slow->workTimes.end(), t), due ? 1 : 0) << t;
    if (due) last = t;
  }
  fast->SetDisabled(true);
  fast->workTimes.clear();
  EXPECT_EQ(FrameClock::RunFrame(start + 2000), 17u);  // disabled: not ticked, still sets the rate
  EXPECT_TRUE(fast->workTimes.empty());
  slow->Close();
  fast->Close();
}

TEST(Window, AlignmentCentresAnObjectWhateverItsPosition) {
  OWindow* w = MakeWindow(800, 600);
  auto* r = new OSolidRect;
  r->align = AlignLeft | AlignRight | AlignTop | AlignBottom;
  r->SetSize(100, 50, 0);
  w->Add(r);
  EXPECT_EQ(r->winX, 350);
  EXPECT_EQ(r->winY, 275);
  r->SetPosition(10, 20, 0);
  EXPECT_EQ(r->winX, 350);
  EXPECT_EQ(r->winY, 275);
  w->Close();
}

TEST(Window, ClosingAChildGivesTheOwnerBackItsTicks) {
  OWindow* owner = MakeWindow(200, 200);
  FrameClock::SetManual(true);
  OWindow* child;
  WindowLink childLink;
  {
    EngineLockGuard lock(EngineLock());
    child = new OWindow(owner, ScreenWindowSpec(100, 100, 0));
    childLink = child;
  }
  EXPECT_TRUE(owner->Native().Disabled());
  child->Open();
  child->Close();
  EXPECT_FALSE(childLink);
  EXPECT_FALSE(owner->Native().Disabled());
  owner->Close();
}

TEST(Window, FailedCreationIsReportedAndCloseToleratesIt) {
  OWindow* w = MakeWindow(-5, 10, 0, false);
  EXPECT_TRUE(w->CreationFailed());
  EXPECT_FALSE(IsLiveWindow(w));
  w->Close();  // nothing to tear down, must not crash
}

TEST(Window, CloseReleasesTheSceneAndDestroysTheOsWindow) {
  size_t before = LiveObjectCount();
  OWindow* w = MakeWindow(100, 100);
  AddRect(w, "a", nullptr, 0, 0, 0, 5, 5);
  AddRect(w, "b", nullptr, 0, 0, 0, 5, 5);
  platform::WindowHandle h = w->Handle();
  EXPECT_EQ(LiveObjectCount(), before + 2);
  w->Close();
  EXPECT_EQ(LiveObjectCount(), before);
  EXPECT_FALSE(platform::IsOsWindow(h));
}

namespace {
// Waits (at most 3 s, ample for a slow sanitizer build) until done() holds.
template <class Done>
void WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Records whether a tick and a message handler ever run at the same time.
class OverlapWindow : public OWindow {
 public:
  using OWindow::OWindow;
  void Tick(uint32_t now) override {
    Enter();
    ++ticks;
    OWindow::Tick(now);
    Leave();
  }
  LRESULT HandleMessage(WindowHandle h, uint32_t m, WPARAM wp, LPARAM lp) override {
    Enter();
    if (m == platform::WM_KEYDOWN) ++messages;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    LRESULT r = OWindow::HandleMessage(h, m, wp, lp);
    Leave();
    return r;
  }
  void Enter() {
    if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
  }
  void Leave() { inside.fetch_sub(1); }
  std::atomic<int> inside{0}, overlaps{0}, ticks{0}, messages{0};
};
}  // namespace

TEST(FrameClockThread, TicksAndMessageHandlersNeverOverlap) {
  platform::ClearTimeOverride();
  FrameClock::SetManual(false);
  OverlapWindow* w;
  {
    EngineLockGuard lock(EngineLock());
    w = new OverlapWindow(nullptr, ScreenWindowSpec(100, 100, 0));
  }
  ASSERT_TRUE(FrameClock::Exists());
  w->SetFrameRate(200);
  w->Open();
  // The clock may have run its first frame before the window opened and then
  // sleeps the period of a 1-fps clock: let it reach the window before the flood,
  // so that ticks and messages really interleave.
  WaitFor([&] { return w->ticks.load() > 0; });
  for (int i = 0; i < 300; ++i) {
    platform::PostMessage(w->Handle(), platform::WM_KEYDOWN, 65, 0);
    platform::Message m;
    while (platform::PeekMessage(m)) platform::DispatchMessage(m);
    if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  WaitFor([&] { return w->ticks.load() > 5; });
  platform::Message m;
  while (platform::PeekMessage(m)) platform::DispatchMessage(m);
  EXPECT_EQ(w->messages.load(), 300);
  EXPECT_GT(w->ticks.load(), 5);
  EXPECT_EQ(w->overlaps.load(), 0);
  FrameClock::Stop(1000);
  FrameClock::SetManual(true);
  EXPECT_FALSE(FrameClock::Exists() && !FrameClock::IsManual());
  w->Close();
}

namespace {
// Records the clock's time of the first tick that did work.
class FirstTickWindow : public OWindow {
 public:
  using OWindow::OWindow;
  void Tick(uint32_t now) override {
    const uint32_t before = LastTick();
    OWindow::Tick(now);
    if (LastTick() != before && Started() && !ticked.exchange(true)) firstWork = now;
  }
  std::atomic<bool> ticked{false};
  std::atomic<uint32_t> firstWork{0};
};

// Runs the real clock thread around one window: opened at `openAfterMs` after
// construction, with `rate` fps set after opening when it is not 0. Returns how long
// after the last change the first working tick came, or -1 when none came in 1.5 s.
int MsToFirstTick(int openAfterMs, int rate) {
  platform::ClearTimeOverride();
  FrameClock::SetManual(false);
  FirstTickWindow* w;
  {
    EngineLockGuard lock(EngineLock());
    w = new FirstTickWindow(nullptr, ScreenWindowSpec(50, 50, 0));
    w->SetFrameRate(1);  // the clock's first frame finds no window and sleeps for the slowest rate
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(openAfterMs));
  uint32_t changed;
  {
    EngineLockGuard lock(EngineLock());
    if (rate == 0) w->SetFrameRate(50);
    w->Open();
    changed = platform::TimeGetTime();
  }
  if (rate != 0) {
    // Opened at 1 fps: its first tick comes at once; the one after it only when the new rate is heard.
    for (int i = 0; i < 150 && !w->ticked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EngineLockGuard lock(EngineLock());
    w->ticked = false;
    w->SetFrameRate(rate);
    changed = platform::TimeGetTime();
  }
  for (int i = 0; i < 150 && !w->ticked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int result = w->ticked ? static_cast<int>(w->firstWork - changed) : -1;
  FrameClock::Stop(1000);
  FrameClock::SetManual(true);
  w->Close();
  return result;
}
}  // namespace

// Opening a window and changing its rate both make a sleeping clock work out its
// wait again: the next tick comes within two frames (40 ms at 50 fps), not after
// the second the clock slept for before.
TEST(FrameClockThread, OpenAndRateChangesWakeTheClock) {
  struct Case {
    const char* what;
    int openAfterMs, rate;
  } cases[] = {{"opened right after the clock starts", 0, 0},
               {"opened while the clock sleeps", 30, 0},
               {"rate raised while the clock sleeps", 30, 50}};
  for (const Case& c : cases) {
    const int ms = MsToFirstTick(c.openAfterMs, c.rate);
    EXPECT_GE(ms, 0) << c.what;
    EXPECT_LE(ms, 40) << c.what;
  }
}
