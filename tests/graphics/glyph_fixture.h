#pragma once
// A real window on the offscreen driver with the generated alphabet as the
// AlphabetSet prototypes, ticked by hand at the window's 50 frames per second,
// and a recorder of the sounds the glyphs ask for.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "base/settings.h"
#include "engine_fixture.h"
#include "graphics/ball_glyph.h"
#include "graphics/effect_sound.h"
#include "graphics/resource_sets.h"
#include "platform/paths.h"

class GlyphTest : public ::testing::Test {
 protected:
  static constexpr uint32_t TickMs = 20;

  void SetUp() override {
    platform::SetProgramFolder(PLINKET_GAME_DIR);
    Settings = SettingsRecord();
    SeedRandom(11);
    Sounds().clear();
    SetEffectSoundPlayer([](SoundEffect sound) { Sounds().push_back(SoundNumber(sound)); });
    EngineLockGuard lock(EngineLock());
    for (size_t i = 0; i < AlphabetSet.size(); ++i) {
      auto* glyphs = new ABallStr;
      LoadOrThrow(glyphs, i == 0 ? "clp\\Alphabet\\0.clp" : "clp\\Alphabet\\1.clp");
      glyphs->fps = 0;
      glyphs->SetVisible(false);
      glyphs->SetLocked(true);
      AlphabetSet[i] = glyphs;
    }
    window = MakeWindow(800, 600);
    ASSERT_EQ(window->FrameRate(), 50);
  }

  void TearDown() override {
    EngineLockGuard lock(EngineLock());
    if (window) window->Close();
    for (auto& glyphs : AlphabetSet) {
      glyphs->SetLocked(false);
      Release(glyphs);
      glyphs = nullptr;
    }
    SetEffectSoundPlayer(nullptr);
    Settings = SettingsRecord();
    platform::SetProgramFolder("");
  }

  // A shown letter "A" of the alphabet at (x, y), still, in the window.
  ABallStr* Glyph(double x, double y) {
    auto* g = static_cast<ABallStr*>(AlphabetSet[0]->Clone());
    g->GoTo(10, true);
    g->fps = 0;
    g->SetPosition(x, y, 0);
    g->SetVisible(true);
    window->Add(g);
    return g;
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      now += TickMs;
      window->Tick(now);
    }
  }

  static std::vector<int>& Sounds() {
    static std::vector<int> sounds;
    return sounds;
  }

  WindowLink window;  // it may close itself
  uint32_t now = 100000;
};
