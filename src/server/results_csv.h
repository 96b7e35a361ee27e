#pragma once
// `plinket-scores export`: every stored result as CSV (RFC 4180), a header
// line first. A name a spreadsheet would take for a formula (starting with
// = + - @) is written with a leading ' so opening the file runs nothing.
#include <string>
#include <vector>

#include "server/store/score_store.h"

std::string ResultsCsv(const std::vector<StoredResult>& results);

// One field, quoted when it must be.
std::string CsvField(const std::string& text);
