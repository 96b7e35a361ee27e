#pragma once
// The control prototypes every window clones, filled once at start-up (as the
// graphics' sets, graphics/resource_sets.h) and read-only afterwards; an entry
// is null until it is filled.
#include <array>

class OButton;

// Check box looks and the edit box frame's neighbours (frames 0, 1, 1).
extern std::array<OButton*, 4> ControlSet;
// The picture buttons of the frames and dialogs (frames 0, 1, 4), animated at 6 fps.
extern std::array<OButton*, 19> ButtonSet;
