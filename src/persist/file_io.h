#pragma once
// Whole-file reads with a size bound, and whole-file replacement that never
// leaves a half-written file behind.
#include <cstddef>
#include <string>

// Reads the whole file into bytes. False (and bytes empty) when it cannot be
// opened or read, or is longer than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes);

// Writes a temporary file beside path, flushes it to the disk and renames it
// over path. On any failure the temporary file is removed, a previous file at
// path stays as it was, and the result is false. A replaced file keeps its
// permissions; a new one is private to the user.
bool ReplaceFile(const std::string& path, const std::string& bytes);
