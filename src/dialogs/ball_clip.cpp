/*
 * Passes requests for ball clips to one replaceable maker function.
 */
#include "dialogs/ball_clip.h"

namespace {
BallClipMaker connected = nullptr;
}

void SetBallClipMaker(BallClipMaker maker) { connected = maker; }

OClip* CloneBallClip(size_t colour) { return connected ? connected(colour) : nullptr; }
