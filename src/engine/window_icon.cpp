#include "engine/window_icon.h"

#include <cstdint>
#include <vector>

#include "platform/paths.h"
#include "platform/whole_file.h"

namespace {

// The icon as ARGB words, read once; empty when the file is missing or malformed.
const std::vector<uint32_t>& IconPixels() {
  static const std::vector<uint32_t> pixels = [] {
    constexpr size_t Bytes = size_t(WindowIconSize) * WindowIconSize * 4;
    std::vector<uint32_t> argb;
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(platform::ResolvePath("icons/plinket-32.rgba"), Bytes, bytes) ||
        bytes.size() != Bytes)
      return argb;
    argb.resize(Bytes / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
      const uint8_t* p = &bytes[i * 4];
      argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return argb;
  }();
  return pixels;
}

}  // namespace

void ApplyWindowIcon(platform::WindowHandle w) {
  const std::vector<uint32_t>& argb = IconPixels();
  if (!argb.empty()) platform::SetWindowIcon(w, argb.data(), WindowIconSize, WindowIconSize);
}
