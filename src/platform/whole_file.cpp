#include "platform/whole_file.h"

#include <sys/stat.h>

#include <cstdio>

namespace platform {
namespace {

template <class Bytes>
bool ReadInto(const std::string& path, size_t maxBytes, Bytes& out) {
  out.clear();
  if (path.empty()) return false;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(f) : -1;
  ok = length >= 0 && static_cast<unsigned long>(length) <= maxBytes && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(static_cast<size_t>(length));
    ok = out.empty() || std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

}  // namespace

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  return ReadInto(path, maxBytes, out);
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out) {
  return ReadInto(path, maxBytes, out);
}

}  // namespace platform
