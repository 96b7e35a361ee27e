#pragma once
// The game's side of the dialogs' ball contract (dialogs/ball_clip.h).
#include <cstddef>

class OClip;

// A clone of BallSet[colour] set resting; null when that prototype is missing.
OClip* CloneRestingBall(size_t colour);
