/*
 * Holds the shared prototype tables, set to null before any constructor runs.
 */
#include "graphics/resource_sets.h"

std::array<ABallStr*, 2> AlphabetSet{};
std::array<OClip*, 8> AllWndSet{};
std::array<OClip*, 11> MainWndSet{};
std::array<OClip*, 10> MiscClipSet{};
std::array<OKillBall*, 6> KillBallSet{};
