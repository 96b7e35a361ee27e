/*
 * Defines the two prototype tables, whose entries all start as null.
 */
#include "controls/control_sets.h"

std::array<OButton*, 4> ControlSet{};
std::array<OButton*, 19> ButtonSet{};
