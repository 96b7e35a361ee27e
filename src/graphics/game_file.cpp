/*
 * Turns a picture file's name into the path to open, resolving all but absolute-looking names
 * through the platform's path lookup.
 */
#include "graphics/game_file.h"

#include <cstring>

#include "platform/paths.h"

std::string ResolveGameFileName(const char* name) {
  if (!name || std::strlen(name) < 2) return "";
  const std::string given(name);
  if (given.find("\\\\") != std::string::npos || given.find(':') != std::string::npos || given[0] == '/')
    return given;
  return platform::ResolvePath(given[0] == '\\' ? given.substr(1) : given);
}

