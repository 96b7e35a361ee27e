#pragma once
// Whole-file reads of outside files, always with a size bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the whole regular file at path into out. False (and out empty) when it
// cannot be opened or read, is not a regular file (a pipe or a device would
// block the reader), or is longer than maxBytes; nothing is allocated then.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);
// The same into a byte string.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out);

}  // namespace platform
