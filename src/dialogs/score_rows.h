#pragma once
// What the best-scores dialogs make of the table: the name proposed after a
// game, the record line a result is filed as, the rows of one group, and the
// best record of a group. Pure, so every rule is tested without a window.
#include <cstdint>
#include <string>
#include <vector>

#include "persist/scores_table.h"

// The best-scores file in the data folder.
constexpr const char* BestScoresFile = "table.dat";
constexpr int ScoreRowCount = 10;
// A name longer than this is cut on screen; the record keeps all of it.
constexpr size_t ShownNameLength = 13;

// The last name entered in the result dialog this run, proposed next time; never stored.
extern std::string lastPlayerName;

// The group a result is filed under: the save slot plus the skill level counted from 1.
std::string ScoreGroup(int32_t saveSlot, int32_t skillNumber);

// The best record of the group, walking from the highest score down; null when there is none.
struct BestRecord {
  int32_t score = 0;
  const TScoresTableRec* record = nullptr;
};
BestRecord BestOfGroup(const TScoresTable& table, const std::string& group);

// The name the result dialog proposes. A last name stands; without one, the
// name of the group's best record. A name that is empty or one of the level
// names becomes the name of this game's level (skillNumber 1 to 3).
std::string ProposedName(const std::string& lastName, const TScoresTable& table, const std::string& group,
                         int32_t skillNumber);

// A day as the records keep it: year-month-day without leading zeros (2002-7-5).
std::string RecordDate(int year, int month, int day);
// Today, on the local calendar.
std::string TodayRecordDate();

// The line a result is filed as: date TAB name TAB group TAB score.
std::string ResultRecordLine(const std::string& date, const std::string& name, const std::string& group,
                             int32_t score);

// One row of the list: the name cut for the screen and the score as "%8d".
struct ScoreRow {
  std::string name;
  std::string score;
};
// The group's records from the best down, at most ten.
std::vector<ScoreRow> GroupRows(const TScoresTable& table, const std::string& group);

// Takes every record of the group out of the table; the other groups stay.
void RemoveGroup(TScoresTable& table, const std::string& group);
