#pragma once
// The prototypes every window clones, filled once at start-up and read-only
// afterwards. An entry is null until it is filled. The start-up code loads
// and releases them; everything above the graphics objects reads them.
#include <array>

class OBall;
class OClip;
class OKillBall;

// The letter and digit clips of ball-letter captions.
extern std::array<OClip*, 2> AlphabetSet;
extern std::array<OClip*, 8> AllWndSet;
extern std::array<OClip*, 11> MainWndSet;
extern std::array<OClip*, 10> MiscClipSet;
extern std::array<OBall*, 7> BallSet;
extern std::array<OKillBall*, 6> KillBallSet;
