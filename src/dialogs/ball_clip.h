#pragma once
// The dialogs show board balls (the options dialog's speed gauge) without
// knowing the game's ball class: the game, which owns the ball prototypes'
// class, makes them (game/ball_clip.h) and the start-up connects its maker here.
#include <cstddef>

class OClip;

// A clone of BallSet[colour], a resting ball, seen as the clip it is; null
// when that prototype is missing.
using BallClipMaker = OClip* (*)(size_t colour);

// Connects the maker; null disconnects it.
void SetBallClipMaker(BallClipMaker maker);
// A resting ball of the colour from the connected maker; null while none is
// connected or the prototype is missing.
OClip* CloneBallClip(size_t colour);
