#pragma once
// Whole-file replacement that never leaves a half-written file behind.
#include <cstddef>
#include <string>

// Writes a temporary file beside path, flushes it to the disk and renames it
// over path. On any failure the temporary file is removed, a previous file at
// path stays as it was, and the result is false. A replaced file keeps its
// permissions; a new one is private to the user.
bool ReplaceFile(const std::string& path, const std::string& bytes);
