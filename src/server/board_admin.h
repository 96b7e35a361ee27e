#pragma once
// The keeper's commands: hide or show a name's results, export everything.
#include <cstdio>
#include <string>

#include "server/store/score_store.h"

// Prints what changed to out; 0 on success, 1 when the store failed (reason on err).
int HideName(ScoreStore& store, const std::string& name, bool hidden, std::FILE* out, std::FILE* err);
int ExportResults(ScoreStore& store, std::FILE* out, std::FILE* err);
