#pragma once
// The names of the three skill levels, shown in the game window's panel and
// used by the best-scores dialogs as titles and as the default player name.
#include <array>
#include <cstdint>

// Skill level names, indexed by `skill` (0..2); fixed 20-byte fields.
extern const std::array<char[20], 3> SkillNames;
// The name for any skill value; out-of-range values read as Novice.
const char* SkillName(int32_t skill);
