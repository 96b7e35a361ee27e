/*
 * Maps skills and periods to their slugs and titles, and slugs back again. Both directions read
 * the same tables, so a word written into a link is also one that parses. Parsing is exact, case
 * included, and gives nullopt for other text.
 */
#include "server/board_names.h"

#include "base/skill_names.h"

namespace {

const char* const SkillSlugs[BoardSkills] = {"novice", "expert", "master"};

struct PeriodWords {
  BoardPeriod period;
  const char* slug;
  const char* title;
};
const PeriodWords PeriodTable[] = {
    {BoardPeriod::AllTime, "all", "all time"},
    {BoardPeriod::Month, "month", "this month"},
    {BoardPeriod::Week, "week", "this week"},
    {BoardPeriod::Today, "today", "today"},
};

const PeriodWords& WordsOf(BoardPeriod period) {
  for (const PeriodWords& words : PeriodTable)
    if (words.period == period) return words;
  // Reached for a value missing from the table, which then reads as "all"; a new period needs its
  // row there.
  return PeriodTable[0];
}

}  // namespace

// Out of range gives an empty text and not a null pointer, since callers append the result to
// strings.
const char* SkillSlug(int skill) { return skill >= 0 && skill < BoardSkills ? SkillSlugs[skill] : ""; }

// The game's own names for its skills.
const char* SkillTitle(int skill) { return skill >= 0 && skill < BoardSkills ? SkillNames[skill] : ""; }

std::optional<int> ParseSkillSlug(const std::string& text) {
  for (int skill = 0; skill < BoardSkills; ++skill)
    if (text == SkillSlugs[skill]) return skill;
  return std::nullopt;
}

const char* PeriodSlug(BoardPeriod period) { return WordsOf(period).slug; }

const char* PeriodTitle(BoardPeriod period) { return WordsOf(period).title; }

std::optional<BoardPeriod> ParsePeriodSlug(const std::string& text) {
  for (const PeriodWords& words : PeriodTable)
    if (text == words.slug) return words.period;
  return std::nullopt;
}
