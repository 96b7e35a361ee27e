#include "persist/scores_table.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <limits>
#include <vector>

#include "base/config.h"
#include "persist/crc32.h"
#include "persist/data_path.h"
#include "persist/file_io.h"
#include "persist/table_cipher.h"
#include "platform/whole_file.h"

namespace {

constexpr int32_t MaxRecordsPerNameAndGroup = 10;

uint32_t ReadLittleEndian32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void AppendLittleEndian32(uint32_t value, std::string& out) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t TextCrc(const std::string& text) {
  return Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool InDataFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash != std::string::npos && path.substr(0, slash) == DataFolder();
}

void SetField(TScoresTableRec& rec, size_t index, const std::string& value) {
  if (index == 0) rec.date = value;
  if (index == 1) rec.name = value.substr(0, MaxPlayerNameLength);
  if (index == 2) rec.group = value;
}

}  // namespace

int32_t ParseLeadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Counted toward the sign's side so that the lowest value fits too.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(limit, value * 10 + (text[i] - '0'));
  return static_cast<int32_t>(negative ? -value : value);
}

TScoresTable::TScoresTable() : cipherKey(Config().tableKey) {}

bool TScoresTable::LoadText(const std::string& fileName, std::string& text) const {
  text.clear();
  if (!platform::ReadWholeFile(fileName, MaxTableFileBytes, text)) return false;
  if (text.size() < 4) return false;
  const uint32_t stored = ReadLittleEndian32(text.data() + text.size() - 4);

  const size_t cipherLength = text.size() - 4;
  const size_t wholeBlocks = cipherLength - cipherLength % 8;
  std::vector<uint8_t> plain(text.size() + 8);
  const ptrdiff_t length =
      Decipher(reinterpret_cast<const uint8_t*>(text.data()), cipherLength, plain.data(),
               static_cast<ptrdiff_t>(plain.size()), cipherKey);
  // Every table file holds at least one block, and the framing byte may only
  // claim bytes that were deciphered; anything else is not our file.
  if (wholeBlocks == 0 || length < 0 || static_cast<size_t>(length) > wholeBlocks) return false;
  text.assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(length));

  const uint32_t computed = TextCrc(text);
  if (computed != stored) {
    std::cout << "CRC error! " << static_cast<int32_t>(stored) << " != "
              << static_cast<int32_t>(computed) << '\n'
              << std::flush;
    return false;
  }
  return true;
}

bool TScoresTable::SaveText(const std::string& fileName, const std::string& text, int* error) const {
  const size_t cipherLength = EncipheredLength(text.size());
  if (cipherLength + 4 > MaxTableFileBytes) {
    if (error) *error = EFBIG;
    return false;
  }
  std::string file(cipherLength, '\0');
  Encipher(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
           reinterpret_cast<uint8_t*>(&file[0]), file.size(), cipherKey);
  AppendLittleEndian32(TextCrc(text), file);
  // The data folder appears with the first file written into it; what a killed
  // earlier write left there goes with this one.
  if (InDataFolder(fileName)) {
    CreateDataFolder();
    RemoveStaleTemporaries(fileName);
  }
  return ReplaceFile(fileName, file, error);
}

bool TScoresTable::LoadScores(const std::string& fileName) {
  // A damaged file reads as an empty table: its garbled bytes would make
  // records of nonsense, names with control bytes among them.
  std::string text;
  if (!LoadText(fileName, text)) return true;
  AddScoresText(text);
  return true;
}

void TScoresTable::AddScoresText(const std::string& text) {
  size_t tabs = 0;
  std::string field;
  TScoresTableRec rec;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t') {
      SetField(rec, tabs++, field);
      field.clear();
    } else if (c == '\r') {
      // CR LF lines read like LF lines.
    } else if (c == '\n' || i + 1 == text.size()) {
      if (tabs == 3) {
        if (c != '\n') field += c;
        records.emplace(ParseLeadingInt(field), rec);
      }
      tabs = 0;
      field.clear();
    } else if (tabs != 1 || field.size() < MaxPlayerNameLength) {
      // The name's characters beyond the cap are dropped as they come.
      field += c;
    }
  }
}

void TScoresTable::AddRecordLine(const std::string& line) {
  std::string fields[4];  // date, name, group, and everything after the third tab
  size_t index = 0;
  for (char c : line) {
    if (c == '\t' && index < 3) {
      ++index;
    } else {
      fields[index] += c;
    }
  }
  records.emplace(ParseLeadingInt(fields[3]),
                  TScoresTableRec{fields[0], fields[1].substr(0, MaxPlayerNameLength), fields[2]});
}

std::string TScoresTable::ScoresText() {
  for (auto& entry : groupCounts) entry.second = 0;
  std::string text;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    const TScoresTableRec& rec = it->second;
    // A tab never occurs inside a field, so it keeps "Al1" in group "2" apart from "Al" in "12".
    int32_t& count = groupCounts[rec.name + '\t' + rec.group];
    if (++count > MaxRecordsPerNameAndGroup) continue;
    text += rec.date + '\t' + rec.name + '\t' + rec.group + '\t' + std::to_string(it->first) + '\n';
  }
  return text;
}

bool TScoresTable::SaveScores(const std::string& fileName) { return SaveText(fileName, ScoresText()); }
