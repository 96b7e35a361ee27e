/*
 * Turns a skill number into its name, with a bounds check.
 */
#include "base/skill_names.h"

const std::array<char[20], 3> SkillNames{{"Novice", "Expert", "Master"}};

const char* SkillName(int32_t skill) {
  if (skill < 0 || skill >= int32_t(SkillNames.size())) return SkillNames[0];
  return SkillNames[skill];
}
