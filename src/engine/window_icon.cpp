#include "engine/window_icon.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/paths.h"

namespace {

// The icon as ARGB words, read once; empty when the file is missing or malformed.
const std::vector<uint32_t>& IconPixels() {
  static const std::vector<uint32_t> pixels = [] {
    constexpr size_t Bytes = size_t(WindowIconSize) * WindowIconSize * 4;
    std::vector<uint32_t> argb;
    std::ifstream in(platform::ResolvePath("icons/plinket-32.rgba"), std::ios::binary);
    if (!in) return argb;
    std::vector<char> bytes(Bytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(in.gcount()) != Bytes) return argb;  // too short, or longer than an icon
    argb.resize(Bytes / 4);
    for (size_t i = 0; i < argb.size(); ++i) {
      const auto* p = reinterpret_cast<const uint8_t*>(&bytes[i * 4]);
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
