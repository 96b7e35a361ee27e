#include "graphics/game_file.h"

#include <cstdio>
#include <cstring>

#include "platform/paths.h"

std::string ResolveGameFileName(const char* name) {
  if (!name || std::strlen(name) < 2) return "";
  const std::string given(name);
  if (given.find("\\\\") != std::string::npos || given.find(':') != std::string::npos || given[0] == '/')
    return given;
  return platform::ResolvePath(given[0] == '\\' ? given.substr(1) : given);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  out.clear();
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(f) : -1;
  ok = length >= 0 && static_cast<unsigned long>(length) <= maxBytes && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(static_cast<size_t>(length));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}
