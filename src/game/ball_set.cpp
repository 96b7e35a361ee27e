/*
 * Defines the shared prototype array; the empty braces make every entry null.
 */
#include "game/ball_set.h"

std::array<OBall*, 7> BallSet{};
