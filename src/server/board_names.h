#pragma once
// The words a board is addressed by: its skill and its period, as they appear
// in paths (/scores/expert), queries (period=week) and on the pages.
#include <optional>
#include <string>

// Skills as the store counts them: 0 novice, 1 expert, 2 master.
constexpr int BoardSkills = 3;

enum class BoardPeriod { AllTime, Month, Week, Today };
constexpr BoardPeriod BoardPeriods[] = {BoardPeriod::AllTime, BoardPeriod::Month, BoardPeriod::Week,
                                        BoardPeriod::Today};

// "novice", "expert", "master" for 0..2.
const char* SkillSlug(int skill);
// "Novice", "Expert", "Master" for 0..2.
const char* SkillTitle(int skill);
std::optional<int> ParseSkillSlug(const std::string& text);

// "all", "month", "week", "today".
const char* PeriodSlug(BoardPeriod period);
// "all time", "this month", "this week", "today".
const char* PeriodTitle(BoardPeriod period);
std::optional<BoardPeriod> ParsePeriodSlug(const std::string& text);
