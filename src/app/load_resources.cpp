#include "app/load_resources.h"

#include <string>

#include "controls/button.h"
#include "controls/control_sets.h"
#include "controls/control_sound.h"
#include "dialogs/ball_clip.h"
#include "game/ball.h"
#include "game/ball_clip.h"
#include "game/ball_set.h"
#include "graphics/ball_glyph.h"
#include "graphics/clip.h"
#include "graphics/effect_sound.h"
#include "graphics/kill_ball.h"
#include "graphics/resource_sets.h"
#include "sound/control_sound.h"
#include "sound/play_effect.h"

namespace {

// A still, hidden, locked prototype.
template <class Clip>
Clip* LoadPrototype(Clip* clip, const std::string& name) {
  LoadOrThrow(clip, name.c_str());
  clip->fps = 0;
  clip->SetVelocity(0, 0, 0);
  clip->SetLocked(true);
  return clip;
}

// Fills every entry of the set from "<prefix><index><suffix>", each object made by make(index).
template <class Set, class Make>
void LoadSet(Set& set, const std::string& prefix, const std::string& suffix, Make make) {
  for (size_t i = 0; i < set.size(); ++i) set[i] = LoadPrototype(make(i), prefix + std::to_string(i) + suffix);
}

// The glyphs and the still pictures of the frames and dialogs, hidden until a window shows their clones.
template <class Clip, size_t N>
void LoadHiddenSet(std::array<Clip*, N>& set, const std::string& prefix) {
  LoadSet(set, prefix, ".clp", [](size_t) { return new Clip; });
  for (Clip* clip : set) clip->SetVisible(false);
}

// Buttons load their own clip; a missing file gives an empty button, not an error.
template <size_t N>
void LoadButtonSet(std::array<OButton*, N>& set, const std::string& prefix, int hoverStart, int pressedStart) {
  for (size_t i = 0; i < N; ++i) {
    std::string name = prefix + std::to_string(i) + ".clp";
    set[i] = new OButton("", name.c_str(), 0, hoverStart, pressedStart, false);
    set[i]->SetLocked(true);
  }
}

template <class Set>
void ReleaseSet(Set& set) {
  for (auto& entry : set) {
    if (!entry) continue;
    entry->SetLocked(false);
    Release(entry);
    entry = nullptr;
  }
}

}  // namespace

void LoadResourceSets() {
  // The glyphs and controls sit below the sounds, the dialogs below the game's balls.
  SetEffectSoundPlayer(PlayEffect);
  SetControlSoundPlayer(PlayControlSoundFile);
  SetBallClipMaker(CloneRestingBall);
  LoadHiddenSet(AlphabetSet, "clp\\Alphabet\\");
  LoadHiddenSet(AllWndSet, "clp\\AllWnd\\");
  LoadHiddenSet(MainWndSet, "clp\\MainWnd\\");
  LoadHiddenSet(MiscClipSet, "clp\\");
  LoadButtonSet(ControlSet, "clp\\Controls\\", 1, 1);
  LoadButtonSet(ButtonSet, "clp\\Buttons\\", 1, 4);
  for (OButton* button : ButtonSet) button->fps = 6;
  LoadSet(BallSet, "clp\\Balls\\ball", ".clp", [](size_t i) {
    auto* ball = new OBall;
    ball->ballState = Appearing;
    ball->colour = static_cast<int32_t>(i);
    return ball;
  });
  LoadSet(KillBallSet, "clp\\Balls\\ball", ".clp",
          [](size_t i) { return new OKillBall(nullptr, static_cast<int32_t>(i), 0, true); });
}

void ReleaseResourceSets() {
  SetEffectSoundPlayer(nullptr);
  SetControlSoundPlayer(nullptr);
  SetBallClipMaker(nullptr);
  ReleaseSet(AlphabetSet);
  ReleaseSet(AllWndSet);
  ReleaseSet(MainWndSet);
  ReleaseSet(MiscClipSet);
  ReleaseSet(ButtonSet);
  ReleaseSet(ControlSet);
  ReleaseSet(BallSet);
  ReleaseSet(KillBallSet);
}
