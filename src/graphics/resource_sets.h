#pragma once
// The prototypes every window clones, filled once at start-up and read-only
// afterwards. An entry is null until it is filled. The start-up code loads
// and releases them; everything above the graphics objects reads them.
#include <array>

class ABallStr;
class OBall;
class OButton;
class OClip;
class OKillBall;

// The ball glyphs: 0 the caption letters, 1 the score digits.
extern std::array<ABallStr*, 2> AlphabetSet;
extern std::array<OClip*, 8> AllWndSet;
extern std::array<OClip*, 11> MainWndSet;
extern std::array<OClip*, 10> MiscClipSet;
// Check box looks and the edit box frame's neighbours (frames 0, 1, 1).
extern std::array<OButton*, 4> ControlSet;
// The picture buttons of the frames and dialogs (frames 0, 1, 4), animated at 6 fps.
extern std::array<OButton*, 19> ButtonSet;
extern std::array<OBall*, 7> BallSet;
extern std::array<OKillBall*, 6> KillBallSet;
