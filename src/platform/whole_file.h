#pragma once
// Whole-file reads of outside files, always with a size bound. Every reader of
// a file the game did not just write itself opens it through here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Opens path for reading and checks the open descriptor: a regular file of at
// most maxBytes. The open never blocks (a pipe or a device named like one of
// the game's files is refused, not waited on). Returns the descriptor, with
// size set to the file's length, or -1 when the file is missing, unreadable,
// not a regular file or too long. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, size_t maxBytes, size_t& size);

// Reads the whole regular file at path into out. False (and out empty) when
// OpenRegularFile refuses it or the read fails; nothing is allocated then.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out);
// The same into a byte string.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out);

}  // namespace platform
