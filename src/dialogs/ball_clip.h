#pragma once
// The dialogs show board balls (the options dialog's speed gauge) without
// knowing the game's ball class: the game, which owns the ball prototypes'
// class, implements this.
#include <cstddef>

class OClip;

// A clone of BallSet[colour], a resting ball, seen as the clip it is; null
// when that prototype is missing.
OClip* CloneBallClip(size_t colour);
