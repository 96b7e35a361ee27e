#pragma once
// Whole-file replacement that never leaves a half-written file behind.
#include <cstddef>
#include <string>

// The folder of a file's path: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path);

// Writes the bytes to a temporary file beside path, flushes it to the disk and
// renames it over path. On any failure the temporary file is gone, a previous
// file at path stays as it was, and the result is false with the cause (an
// errno value) in error. Where the file system allows, the temporary file has
// no name until it is complete, so even a process killed mid-write leaves
// nothing behind. A replaced regular file keeps its permissions as long as the
// user can read and write it; a new file, one that replaced a mode the user
// could not read or write, or one that replaces a symbolic link (the link
// itself is replaced, never what it points to), is private to the user (0600).
bool ReplaceFile(const std::string& path, const std::string& bytes, int* error = nullptr);

// Removes the temporary files an interrupted ReplaceFile of path may have left
// (path followed by '.' and six letters or digits) once they are over a minute
// old: a younger one may be another copy of the game writing right now. Only
// for the game's own data folder, where no other file is named that way.
void RemoveStaleTemporaries(const std::string& path);
