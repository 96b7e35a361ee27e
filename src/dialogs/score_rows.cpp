/*
 * Works on a score table in memory: finds, lists and removes the records of a group, and forms the
 * names, dates and lines for a new one. Walks from the end of the records meet the highest score
 * first.
 */
#include "dialogs/score_rows.h"

#include <cstdio>
#include <ctime>

#include "base/skill_names.h"

std::string lastPlayerName;

// The two numbers are added, not joined: slot 10 with level 2 gives "12".
std::string ScoreGroup(int32_t saveSlot, int32_t skillNumber) { return std::to_string(saveSlot + skillNumber); }

BestRecord BestOfGroup(const TScoresTable& table, const std::string& group) {
  // The record returned points into the table, so it is good only while the table lives and keeps
  // that record.
  for (auto it = table.records.rbegin(); it != table.records.rend(); ++it)
    if (it->second.group == group) return {it->first, &it->second};
  return {};
}

std::string ProposedName(const std::string& lastName, const TScoresTable& table, const std::string& group,
                         int32_t skillNumber) {
  std::string name = lastName;
  if (name.empty()) {
    const BestRecord best = BestOfGroup(table, group);
    if (best.record) name = best.record->name;
  }
  // A level's name is only ever a placeholder: the next game may be of another level.
  bool placeholder = name.empty();
  for (const char* level : SkillNames) placeholder = placeholder || name == level;
  // Skill numbers count from 1 and the names from 0.
  return placeholder ? std::string(SkillName(skillNumber - 1)) : name;
}

std::string RecordDate(int year, int month, int day) {
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

std::string TodayRecordDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return RecordDate(1970, 1, 1);
  // tm_year counts from 1900 and tm_mon from 0: 102, 6 and 5 give 2002-7-5.
  return RecordDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string ResultRecordLine(const std::string& date, const std::string& name, const std::string& group,
                             int32_t score) {
  return date + "\t" + name + "\t" + group + "\t" + std::to_string(score);
}

std::vector<ScoreRow> GroupRows(const TScoresTable& table, const std::string& group) {
  std::vector<ScoreRow> rows;
  // Only rows of this group count towards the limit, so other groups' records cannot crowd them
  // out.
  for (auto it = table.records.rbegin(); it != table.records.rend() && rows.size() < ScoreRowCount; ++it) {
    if (it->second.group != group) continue;
    char score[16];
    std::snprintf(score, sizeof score, "%8d", static_cast<int>(it->first));
    rows.push_back({it->second.name.substr(0, ShownNameLength), score});
  }
  return rows;
}

void RemoveGroup(TScoresTable& table, const std::string& group) {
  // erase returns the following record, so the loop never steps from an erased one.
  for (auto it = table.records.begin(); it != table.records.end();)
    it = it->second.group == group ? table.records.erase(it) : std::next(it);
}
