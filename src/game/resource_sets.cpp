/*
 * Fills fixed arrays with prototypes read from clip files and empties them again. LoadPrototype
 * loads, stops and locks each object, and the loops add what differs between sets. ReleaseSet
 * skips null entries, so it also suits sets left partly filled by a failed load.
 */
#include "game/resource_sets.h"

#include <string>

#include "game/ball.h"
#include "game/kill_ball.h"
#include "graphics/clip.h"

std::array<OClip*, 2> AlphabetSet{};
std::array<OClip*, 8> AllWndSet{};
std::array<OClip*, 11> MainWndSet{};
std::array<OClip*, 10> MiscClipSet{};
std::array<OBall*, 7> BallSet{};
std::array<OKillBall*, 6> KillBallSet{};

namespace {

// A still, hidden, locked prototype.
template <class Clip>
Clip* LoadPrototype(Clip* clip, const std::string& name) {
  // A throw here leaves the caller's entry unassigned, so it is still null on a first load.
  LoadOrThrow(clip, name.c_str());
  clip->fps = 0;
  clip->SetVelocity(0, 0, 0);
  clip->SetLocked(true);
  return clip;
}

template <class Set>
void ReleaseSet(Set& set) {
  // entry is a reference, so nulling it changes the array itself and a second release skips it.
  for (auto& entry : set) {
    if (!entry) continue;
    entry->SetLocked(false);
    Release(entry);
    entry = nullptr;
  }
}

}  // namespace

// Release the sets before loading again: entries are overwritten without releasing what they held.
void LoadResourceSets() {
  for (size_t i = 0; i < AlphabetSet.size(); ++i) {
    AlphabetSet[i] = LoadPrototype(new OClip, "clp\\Alphabet\\" + std::to_string(i) + ".clp");
    AlphabetSet[i]->SetVisible(false);
  }
  for (size_t i = 0; i < AllWndSet.size(); ++i) {
    AllWndSet[i] = LoadPrototype(new OClip, "clp\\AllWnd\\" + std::to_string(i) + ".clp");
    AllWndSet[i]->SetVisible(false);
  }
  for (size_t i = 0; i < MainWndSet.size(); ++i) {
    MainWndSet[i] = LoadPrototype(new OClip, "clp\\MainWnd\\" + std::to_string(i) + ".clp");
    MainWndSet[i]->SetVisible(false);
  }
  for (size_t i = 0; i < MiscClipSet.size(); ++i) {
    MiscClipSet[i] = LoadPrototype(new OClip, "clp\\" + std::to_string(i) + ".clp");
    MiscClipSet[i]->SetVisible(false);
  }
  for (size_t i = 0; i < BallSet.size(); ++i) {
    OBall* ball = LoadPrototype(new OBall, "clp\\Balls\\ball" + std::to_string(i) + ".clp");
    ball->ballState = Appearing;
    // File number, index and colour agree: ball3.clp gives BallSet[3] with colour 3.
    ball->colour = static_cast<int32_t>(i);
    BallSet[i] = ball;
  }
  for (size_t i = 0; i < KillBallSet.size(); ++i)
    KillBallSet[i] = LoadPrototype(new OKillBall(nullptr, static_cast<int32_t>(i), 0, true),
                                   "clp\\Balls\\ball" + std::to_string(i) + ".clp");
}

void ReleaseResourceSets() {
  ReleaseSet(AlphabetSet);
  ReleaseSet(AllWndSet);
  ReleaseSet(MainWndSet);
  ReleaseSet(MiscClipSet);
  ReleaseSet(BallSet);
  ReleaseSet(KillBallSet);
}
