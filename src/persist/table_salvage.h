#pragma once
// What is left of a damaged best-scores file. A cipher byte changed on the
// disk garbles one 8-byte block of the text and one bit of the next, and a cut
// loses the tail with the framing and the checksum; every other whole block
// still deciphers to what was written. Of those bytes only the lines that are
// records exactly as the game writes them are kept, never anything garbled
// into a look-alike of one.
#include <string>

#include "persist/des.h"

// The records of fileBytes, a table file that failed its checks, as
// best-scores text: the lines of its deciphered whole blocks that end in a
// line feed and are well-formed records (see IsWrittenRecordLine).
std::string SalvageScoresText(const std::string& fileBytes, const DesKey& key);

// True for a line (without its line feed) as the game writes one: a date
// year-month-day of a plausible day, a name of printable characters, a group
// and a score of plain decimal digits, with exactly three tabs between them.
bool IsWrittenRecordLine(const std::string& line);
