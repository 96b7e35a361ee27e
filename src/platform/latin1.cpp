/*
 * Decodes UTF-8 one sequence at a time and keeps the code points that fit in one byte; malformed
 * or larger ones go through bad.
 */
#include "platform/latin1.h"

#include <cstdint>

namespace platform {

std::string Utf8ToLatin1(const std::string& utf8, char unmappable) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0, n = utf8.size();
  auto bad = [&] {
    if (unmappable) out += unmappable;
  };
  while (i < n) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0) {  // a stray continuation byte or an impossible lead
      bad();
      ++i;
      continue;
    }
    // Drops the lead's length bits: 5 bits remain when extra is 1, 4 for 2, 3 for 3. C3 A9 gives
    // 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = lead & (0x3F >> extra);
    size_t j = i + 1;
    for (; j < n && j <= i + static_cast<size_t>(extra); ++j) {
      unsigned char c = static_cast<unsigned char>(utf8[j]);
      if ((c & 0xC0) != 0x80) break;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (j != i + 1 + static_cast<size_t>(extra)) {  // cut short: skip what was read
      bad();
      // The byte that broke the sequence is read again as a lead, so C3 41 gives "?A" by default.
      i = j;
      continue;
    }
    i = j;
    if (cp < 0x100)
      out += static_cast<char>(cp);
    else
      bad();
  }
  return out;
}

}  // namespace platform
