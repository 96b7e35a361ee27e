#pragma once
// The best-scores file as the dialogs read and change it: each change is one
// locked read-modify-write, so two copies of the game on one data folder lose
// no result, and a damaged file is kept apart with its readable records saved.
#include <string>

#include "persist/scores_table.h"

// Adds the records of "table.dat" to table. A damaged file found here is
// remembered for TakeDamagedTableNotice.
void LoadBestScores(TScoresTable& table);

// Files one result line (date TAB name TAB group TAB score) in "table.dat",
// keeping the best ten per name and group. False when it could not be written.
bool FileResultLine(const std::string& line);

// Removes every record of the group from "table.dat"; the other groups stay.
bool ClearScoreGroup(const std::string& group);

// The name of the copy of a damaged "table.dat" kept since the last call,
// given once; "" when there is none.
std::string TakeDamagedTableNotice();
