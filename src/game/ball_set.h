#pragma once
// The ball prototypes, one a colour, filled once at start-up (as the graphics'
// sets, graphics/resource_sets.h) and read-only afterwards; an entry is null
// until it is filled.
#include <array>

class OBall;

extern std::array<OBall*, 7> BallSet;
