#pragma once
// The duplicate rule's key: the first 8 bytes of the text's SHA-256, as a
// signed big-endian number. Its index holds 8 bytes a row where one on the
// text held the whole text; the text itself is compared on a match.
#include <cstdint>
#include <string>

int64_t TextHash(const std::string& encodedText);
