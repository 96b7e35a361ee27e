#pragma once
// Skinned windows on the offscreen driver with the generated prototypes and
// sounds, the frame clock in manual mode, and a record of the ball-button
// commands and sounds.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "base/settings.h"
#include "controls/control.h"
#include "dialogs/skinned_window.h"
#include "dialogs/open_dialog.h"
#include "engine/frame_clock.h"
#include "graphics/kill_ball.h"
#include "graphics/resource_sets.h"
#include "platform/audio.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/test_support.h"
#include "sound/sound_images.h"

#include "controls/control_fixture.h"
#include "game_resources.h"

// A skinned window that records its commands and its ticks.
class TestFrame : public OSkinnedWindow {
 public:
  struct Command {
    OControl* control;
    int code;
    uint32_t at;
  };
  explicit TestFrame(OSkinnedWindow* owner, const WindowSpec& spec, bool refuseOpen = false)
      : OSkinnedWindow(owner, spec), refuse(refuseOpen) {}
  bool Open() override { return refuse ? false : OSkinnedWindow::Open(); }
  void OnCommand(OControl* control, int code) override { commands.push_back({control, code, tickNow}); }
  void Tick(uint32_t now) override {
    tickNow = now;
    ++ticks;
    OSkinnedWindow::Tick(now);
  }
  const AStringB& PauseCaption() const { return pauseCaption; }
  bool refuse;
  std::vector<Command> commands;
  uint32_t tickNow = 0;
  int ticks = 0;
};

class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadGameResources(); }
  static void TearDownTestSuite() { ReleaseGameResources(); }

  void SetUp() override {
    SeedRandom(3);
    Settings = SettingsRecord();
    effectCount = 0;
    platform::SetSoundObserver([this](const platform::SoundRequest& r) { sounds.push_back(r.soundNumber); });
  }

  void TearDown() override {
    platform::SetSoundObserver(nullptr);
    {
      EngineLockGuard lock(EngineLock());
      // Dialogs first: closing one gives its owner back.
      for (int pass = 0; pass < 2; ++pass)
        for (OWindow* w : std::vector<WindowLink>(LiveWindows().begin(), LiveWindows().end()))
          if (w && (pass == 1 || w->Owner())) w->Close();
    }
    Drain();
    Settings = SettingsRecord();
  }

  // An opened skinned window without owner, as the game window is (or a dialog over owner).
  TestFrame* Field(int width = 800, int height = 600, TestFrame* owner = nullptr) {
    EngineLockGuard lock(EngineLock());
    auto* w = new TestFrame(owner, ScreenWindowSpec(width, height, DialogBackground));
    EXPECT_FALSE(w->CreationFailed());
    EXPECT_TRUE(w->Open());
    return w;
  }

  // A plain 60 x 40 control of the tag at (x, y), added to w.
  static OControl* AddControl(OWindow* w, int tag, double x, double y) {
    OControl* c = AddPlainControl(w, x, y, 60, 40, false);
    c->tag = tag;
    return c;
  }

  // The left button on the control as the window routes it: the pointer enters, then presses.
  static void Press(OWindow* w, OControl* c) {
    const int x = static_cast<int>(c->winX) + 5, y = static_cast<int>(c->winY) + 5;
    w->OnMouseMove(x, y);
    w->OnKeyDown(platform::VK_LBUTTON, x, y);
  }
  static void Lift(OWindow* w, OControl* c) {
    w->OnKeyUp(platform::VK_LBUTTON, static_cast<int>(c->winX) + 5, static_cast<int>(c->winY) + 5);
  }
  static void Click(OWindow* w, OControl* c) {
    Press(w, c);
    Lift(w, c);
  }

  static std::vector<OKillBall*> Fragments(OWindow* w) {
    std::vector<OKillBall*> found;
    for (OGraph* g : w->Graphics())
      if (auto* k = dynamic_cast<OKillBall*>(g)) found.push_back(k);
    return found;
  }

  int Count(int sound) const {
    int c = 0;
    for (int s : sounds) c += s == sound;
    return c;
  }

  static void Drain() {
    platform::Message m;
    while (platform::PeekMessage(m)) platform::DispatchMessage(m);
  }

  std::vector<int> sounds;
};
