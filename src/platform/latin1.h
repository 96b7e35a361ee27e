#pragma once
// The engine's strings are 8-bit Latin-1; SDL speaks UTF-8. These convert at
// the layer's edge (titles, text input, the clipboard, font drawing).
#include <string>

namespace platform {

// Every byte is one character U+0000 to U+00FF.
std::string Latin1ToUtf8(const std::string& latin1);
// Characters beyond U+00FF, and bytes that are not well-formed UTF-8, have no
// Latin-1 byte: each becomes `unmappable`, or is dropped when it is 0.
std::string Utf8ToLatin1(const std::string& utf8, char unmappable = '?');

}  // namespace platform
