#include "persist/table_salvage.h"

#include <cstdint>
#include <string>
#include <vector>

#include "persist/scores_table.h"
#include "persist/table_cipher.h"

namespace {

bool IsDigits(const std::string& s, size_t minLength, size_t maxLength) {
  if (s.size() < minLength || s.size() > maxLength) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A decimal number as std::to_string writes it: no leading zeros or plus
// sign, no minus zero, within 32 bits.
bool IsCanonicalInt(const std::string& s, size_t maxDigits) {
  const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
  if (!IsDigits(s.substr(start), 1, maxDigits)) return false;
  return std::to_string(ParseLeadingInt(s)) == s;
}

bool IsPlausibleDate(const std::string& s) {
  const size_t first = s.find('-');
  const size_t second = first == std::string::npos ? first : s.find('-', first + 1);
  if (second == std::string::npos) return false;
  const std::string year = s.substr(0, first), month = s.substr(first + 1, second - first - 1),
                    day = s.substr(second + 1);
  if (!IsCanonicalInt(year, 4) || !IsCanonicalInt(month, 2) || !IsCanonicalInt(day, 2)) return false;
  const int32_t y = ParseLeadingInt(year), m = ParseLeadingInt(month), d = ParseLeadingInt(day);
  return y >= 1970 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Printable ASCII and the printable half of Latin-1: the garbled bytes of a
// block nearly always hold a control byte or one of the 0x7F..0x9F run.
bool IsPrintableName(const std::string& s) {
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || (b >= 0x7F && b < 0xA0)) return false;
  }
  return true;
}

}  // namespace

bool IsWrittenRecordLine(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') {
      if (fields.size() == 4) return false;
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields.size() == 4 && IsPlausibleDate(fields[0]) && IsPrintableName(fields[1]) &&
         IsCanonicalInt(fields[2], 3) && IsCanonicalInt(fields[3], 10);
}

std::string SalvageScoresText(const std::string& fileBytes, const DesKey& key) {
  // Whether the file was cut or not, its framing byte cannot be trusted: every
  // whole block is deciphered, the checksum's bytes too, and left to the filter.
  const size_t whole = fileBytes.size() - fileBytes.size() % 8;
  if (whole == 0) return "";
  std::vector<uint8_t> plain(whole);
  Decipher(reinterpret_cast<const uint8_t*>(fileBytes.data()), whole, plain.data(),
           static_cast<ptrdiff_t>(plain.size()), key);
  std::string salvaged;
  size_t start = 0;
  for (size_t i = 0; i < whole; ++i) {
    if (plain[i] != '\n') continue;
    const std::string line(reinterpret_cast<const char*>(plain.data()) + start, i - start);
    if (IsWrittenRecordLine(line)) salvaged += line + '\n';
    start = i + 1;
  }
  return salvaged;
}
