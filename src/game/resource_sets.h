#pragma once
// The prototypes every window clones, filled once at start-up and read-only
// afterwards. An entry is null until it is filled.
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

// Loads every set from the clip files in the program's folder, locked. Throws
// LoadFileError naming the first file that cannot be read (the sets filled so
// far stay filled; ReleaseResourceSets empties them).
void LoadResourceSets();
// Unlocks and releases every prototype.
void ReleaseResourceSets();
