#pragma once
// The prototypes every window clones, filled once at start-up and read-only
// afterwards. An entry is null until it is filled. The start-up code loads
// and releases them; everything above the graphics objects reads them. The
// controls' and the balls' sets sit with their classes (controls/control_sets.h,
// game/ball_set.h).
#include <array>

class ABallStr;
class OClip;
class OKillBall;

// The ball glyphs: 0 the caption letters, 1 the score digits.
extern std::array<ABallStr*, 2> AlphabetSet;
extern std::array<OClip*, 8> AllWndSet;
extern std::array<OClip*, 11> MainWndSet;
extern std::array<OClip*, 10> MiscClipSet;
extern std::array<OKillBall*, 6> KillBallSet;
