// A window at rest: what its ticks ask of its objects, and how long the clock
// sleeps for it.
#include <algorithm>
#include <functional>

#include "engine_fixture.h"

namespace {

// An object that counts what its window asks of it. With a period it changes
// every period ms, as a clip steps; it may doze, as a ball does.
class WatchedRect : public OSolidRect {
 public:
  explicit WatchedRect(uint32_t stepMs = 0, bool doze = false) : period(stepMs), mayDoze(doze) {}
  bool AtRest(uint32_t now, uint32_t& wait) const override {
    ++asked;
    if (!OSolidRect::AtRest(now, wait)) return false;
    if (period == 0) return true;
    if (now - lastStep >= period) return false;
    wait = std::min(wait, period - (now - lastStep));
    return true;
  }
  void Tick(uint32_t now) override {
    ++ticks;
    if (period && now - lastStep >= period) lastStep = now;
    OSolidRect::Tick(now);
  }
  bool MayDoze() const override { return mayDoze; }
  uint32_t period;
  bool mayDoze;
  uint32_t lastStep = 0;
  mutable int asked = 0;
  int ticks = 0;
};

// Rests whenever its objects let it, as the playing field does; `play` takes a full tick.
class RestingWindow : public OWindow {
 public:
  using OWindow::OWindow;
  void Tick(uint32_t now) override {
    if (!IsDue(now)) return;
    if (!play && TryRest(now, UINT32_MAX)) return;
    LeaveRest();
    OWindow::Tick(now);
  }
  bool play = false;
};

constexpr uint32_t Period = 10;  // 100 fps

struct RestFixture {
  RestingWindow* window = MakeWindow<RestingWindow>(100, 100);
  std::vector<WatchedRect*> settled;
  WatchedRect* stepper = nullptr;
  uint32_t now = 100000;

  explicit RestFixture(bool dozing) {
    window->SetFrameRate(1000 / Period);
    for (int i = 0; i < 20; ++i) settled.push_back(Add(new WatchedRect(0, dozing)));
    stepper = Add(new WatchedRect(250));
    stepper->lastStep = now;
    // A full tick lets what may doze doze; the next ones rest.
    window->play = true;
    Frame();
    window->play = false;
    while (!window->IsResting() && now < 200000) Frame();
    ForgetCounts();
  }
  ~RestFixture() { window->Close(); }
  WatchedRect* Add(WatchedRect* o) {
    o->SetSize(5, 5, 0);
    window->Add(o);
    return o;
  }
  // One frame of the clock, then the wait it asks for; returns that wait.
  uint32_t Frame() {
    const uint32_t wait = FrameClock::RunFrame(now);
    now += std::max(wait, 1u);
    return wait;
  }
  void ForgetCounts() {
    for (WatchedRect* o : settled) o->asked = o->ticks = 0;
    stepper->asked = stepper->ticks = 0;
  }
  int SettledAsked() const {
    int n = 0;
    for (const WatchedRect* o : settled) n += o->asked + o->ticks;
    return n;
  }
};

}  // namespace

// Settled objects are asked once, when the rest begins; afterwards the clock
// wakes only when the stepping object is due and the tick asks only it.
TEST(WindowRest, TheClockWakesOnlyForWhatIsDueAndAsksOnlyIt) {
  for (bool dozing : {false, true}) {
    SCOPED_TRACE(dozing ? "dozing" : "not dozing");
    RestFixture f(dozing);
    ASSERT_TRUE(f.window->IsResting());
    std::vector<uint32_t> waits;
    const uint32_t start = f.now;
    while (f.now - start < 1000) waits.push_back(f.Frame());
    EXPECT_EQ(f.SettledAsked(), 0);
    EXPECT_EQ(f.stepper->ticks, 4);  // one step every 250 ms
    ASSERT_FALSE(waits.empty());
    for (size_t i = 1; i < waits.size(); ++i) EXPECT_EQ(waits[i], 250u) << i;
  }
}

// An object changed while the window rests is ticked on the next frame, the
// clock at the frame rate until it settles again, and then asked no more.
TEST(WindowRest, AnObjectChangedByAHandlerOrStirredIsTickedAtOnce) {
  struct Case {
    const char* name;
    bool dozing;
    std::function<void(RestFixture&, WatchedRect&)> wake;
  };
  const Case cases[] = {
      // A handler's change comes with a message, which ends every rest.
      {"moved by a handler", false,
       [](RestFixture& f, WatchedRect& o) {
         o.SetVelocity(1, 0, 0);
         f.window->EndRest();
       }},
      // A dozing object stirs itself before it changes.
      {"stirred", true, [](RestFixture&, WatchedRect& o) { o.SetVelocity(1, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestFixture f(c.dozing);
    ASSERT_TRUE(f.window->IsResting());
    WatchedRect& o = *f.settled[7];
    EXPECT_EQ(o.dozing, c.dozing);
    c.wake(f, o);
    EXPECT_FALSE(f.window->IsResting());
    EXPECT_EQ(f.Frame(), Period);
    EXPECT_EQ(o.relX, 1);
    EXPECT_EQ(f.Frame(), Period);
    EXPECT_EQ(o.relX, 2);
    o.SetVelocity(0, 0, 0);
    f.Frame();
    f.ForgetCounts();
    const uint32_t start = f.now;
    while (f.now - start < 1000) f.Frame();
    EXPECT_EQ(f.SettledAsked(), 0);
    EXPECT_EQ(o.relX, 2);
  }
}
