// The rules the best-scores dialogs apply to the table, without windows.
#include "dialogs/score_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds small tables from tab-separated lines of date, name, group and score, and checks the
// plain functions that read, format and prune them. The same table type feeds the name proposal,
// the rows of a list, the search for a best record and the removal of a group. Lines are filed out
// of score order and across groups, so a function that trusts the filing order or forgets the
// group fails.
TScoresTable Table(const std::vector<std::string>& lines) {
  TScoresTable table;
  for (const std::string& line : lines) table.AddRecordLine(line);
  return table;
}

TEST(ScoreRows, TheProposedNameIsTheLastOneThenTheGroupsBestThenTheLevelsName) {
  const TScoresTable table = Table({"2026-1-1\tBob\t1\t500", "2026-1-1\tCid\t1\t900", "2026-1-1\tAnn\t2\t100",
                                    "2026-1-1\tExpert\t2\t300"});
  struct Case {
    const char* last;
    const char* group;
    int32_t skillNumber;
    const char* proposed;
  } cases[] = {
      {"Dee", "1", 1, "Dee"},       // this run's name stands
      {"", "1", 1, "Cid"},          // the best of the group, not the first filed
      {"", "2", 2, "Expert"},       // a level's name is a placeholder: this level's
      {"", "3", 3, "Master"},       // nobody in the group yet
      {"Novice", "1", 3, "Master"}, // a last name that is a level's name too
      {"", "7", 2, "Expert"},
  };
  // Skill numbers 1, 2 and 3 stand for Novice, Expert and Master. In the last case group "7" has
  // no records, so the level number alone decides.
  for (const Case& c : cases)
    EXPECT_EQ(ProposedName(c.last, table, c.group, c.skillNumber), c.proposed) << c.last << " in " << c.group;
}

TEST(ScoreRows, AResultIsFiledUnderSlotPlusLevelWithTheDateWithoutLeadingZeros) {
  // Slot and level are simply added, so 0 + 3 and 2 + 1 name the same group.
  EXPECT_EQ(ScoreGroup(0, 3), "3");
  EXPECT_EQ(ScoreGroup(2, 1), "3");
  EXPECT_EQ(RecordDate(2002, 7, 5), "2002-7-5");
  EXPECT_EQ(RecordDate(2026, 12, 18), "2026-12-18");
  EXPECT_EQ(ResultRecordLine("2002-7-5", "Ann", "2", -40), "2002-7-5\tAnn\t2\t-40");
  // Today's value changes from day to day, so only its form is checked: two dashes and otherwise
  // digits.
  const std::string today = TodayRecordDate();
  EXPECT_EQ(std::count(today.begin(), today.end(), '-'), 2) << today;
  EXPECT_EQ(today.find_first_not_of("0123456789-"), std::string::npos) << today;
}

TEST(ScoreRows, RowsShowOneGroupBestFirstAtMostTenWithNamesCutTo13) {
  std::vector<std::string> lines;
  // P0 to P11 score 0 to 1100. With the long name at 5000 the group has 13 records, so the rows
  // are that one, then P11 down to P3, and P2 to P0 fall off.
  for (int i = 0; i < 12; ++i) lines.push_back("d\tP" + std::to_string(i) + "\t2\t" + std::to_string(100 * i));
  lines.push_back("d\tOther\t1\t99999");
  lines.push_back("d\tAbcdefghijklmnopqrst\t2\t5000");
  const std::vector<ScoreRow> rows = GroupRows(Table(lines), "2");
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].name, "Abcdefghijklm");
  EXPECT_EQ(rows[0].score, "    5000");
  EXPECT_EQ(rows[1].name, "P11");
  EXPECT_EQ(rows[1].score, "    1100");
  EXPECT_EQ(rows[9].name, "P3");
  EXPECT_TRUE(GroupRows(Table(lines), "3").empty());
  // Scores are padded on the left to eight characters, but a nine-digit one is kept whole.
  EXPECT_EQ(GroupRows(Table({"d\tBig\t1\t123456789"}), "1")[0].score, "123456789");
}

TEST(ScoreRows, TheBestOfAGroupAndClearingAGroup) {
  TScoresTable table = Table({"d\tA\t1\t10", "d\tB\t2\t30", "d\tC\t2\t20", "d\tD\t3\t40"});
  const BestRecord best = BestOfGroup(table, "2");
  ASSERT_NE(best.record, nullptr);
  EXPECT_EQ(best.score, 30);
  EXPECT_EQ(best.record->name, "B");
  EXPECT_EQ(BestOfGroup(table, "4").record, nullptr);
  RemoveGroup(table, "2");
  ASSERT_EQ(table.records.size(), 2u);
  // The records are ordered by rising score, so the first is A with 10 and the last is D with 40.
  EXPECT_EQ(table.records.begin()->second.name, "A");
  EXPECT_EQ(table.records.rbegin()->second.name, "D");
}

}  // namespace
