#pragma once
// The engine's strings are Latin-1 bytes; SDL, fontconfig and SDL_ttf want
// UTF-8. Latin-1 is the first 256 code points, so each byte is its own code point.
#include <cstddef>
#include <string>

namespace platform {

inline std::string Latin1ToUtf8(const char* s, size_t length) {
  std::string out;
  out.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

inline std::string Latin1ToUtf8(const std::string& s) { return Latin1ToUtf8(s.data(), s.size()); }

// Characters beyond U+00FF, and bytes that are not well-formed UTF-8, have no
// Latin-1 byte: each becomes `unmappable`, or is dropped when it is 0.
std::string Utf8ToLatin1(const std::string& utf8, char unmappable = '?');

}  // namespace platform
