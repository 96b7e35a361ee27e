#pragma once
// The table file, the one container of every data file the game writes: a text
// enciphered with the table-file cipher and followed by the CRC-32 of the text,
// 4 bytes little-endian. No header, no length field; bytes are stored as they
// are. `TScoresTable` reads and writes such files whole and also holds the
// best-scores table kept in "table.dat": one line per record,
// date TAB name TAB group TAB score LF, from the highest score down.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "persist/des.h"

// One best-scores record; its score is its key in `TScoresTable::records`.
struct TScoresTableRec {
  std::string date;   // year-month-day
  std::string name;   // the player's name
  std::string group;  // decimal text of the score group
};

// A table file larger than this is not one of ours; the reader refuses it and
// the writer never makes one.
constexpr size_t MaxTableFileBytes = 1 << 20;

// A record's name is cut to this many characters where records are read or
// added, so a huge name in a file costs nothing.
constexpr size_t MaxPlayerNameLength = 64;

class TScoresTable {
 public:
  // Empty tables, and the table-file key of the application's configuration.
  TScoresTable();

  // Reads the file's plain text into text (emptied first). True when the file
  // was read, deciphered and its checksum matched. Otherwise text is empty
  // (file missing, unreadable or too large), holds the raw file bytes (too
  // short, or a framing that does not fit), or the deciphered bytes after a
  // checksum mismatch, which also prints a "CRC error! " line on standard output.
  bool LoadText(const std::string& fileName, std::string& text) const;

  // Writes text as a table file. The file is replaced whole: a failure at any
  // point leaves any previous file as it was and returns false, with the cause
  // (an errno value) in error.
  bool SaveText(const std::string& fileName, const std::string& text, int* error = nullptr) const;

  // Adds the best-scores lines of the file to `records`; a missing, damaged or
  // foreign file (one `LoadText` refuses) adds nothing. Always true.
  bool LoadScores(const std::string& fileName);

  // Adds the records of a best-scores text: lines with exactly three tabs, the
  // last line's feed optional, CR LF read as LF; other lines are skipped.
  void AddScoresText(const std::string& text);

  // Parses one line (without its line feed) and inserts exactly one record.
  void AddRecordLine(const std::string& line);

  // The best-scores text of `records` from the highest score down, at most 10
  // per name and group; the records left out stay in `records`.
  std::string ScoresText();

  // Writes `ScoresText()`. The result of `SaveText`.
  bool SaveScores(const std::string& fileName);

  std::multimap<int32_t, TScoresTableRec> records;  // ascending; equal scores in insertion order
  std::map<std::string, int32_t> groupCounts;       // working counts of `SaveScores`
  DesKey cipherKey;
};

// The leading-decimal-digits rule of the game's texts: leading white space and
// one sign accepted, stops at the first non-digit, no digits give 0. Values
// beyond 32 bits saturate.
int32_t ParseLeadingInt(const std::string& text);
