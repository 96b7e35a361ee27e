#include "engine/window_icon.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/whole_file.h"

namespace {

// Pixels of every size that reads back whole, as ARGB words, and the images over them.
struct IconSet {
  std::vector<int> sizes;
  std::vector<std::vector<uint32_t>> pixels;
  std::vector<platform::IconImage> images;
};

const IconSet& Icons() {
  static const IconSet set = [] {
    IconSet s;
    for (int size : WindowIconSizes) {
      const size_t bytes = size_t(size) * size * 4;
      std::vector<uint8_t> raw;
      const std::string name = "icons/plinket-" + std::to_string(size) + ".rgba";
      if (!platform::ReadWholeFile(platform::ResolvePath(name), bytes, raw) || raw.size() != bytes) continue;
      std::vector<uint32_t> argb(bytes / 4);
      for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &raw[i * 4];
        argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      }
      s.sizes.push_back(size);
      s.pixels.push_back(std::move(argb));
    }
    // Built once every buffer is in place, as the images point into them.
    for (size_t i = 0; i < s.sizes.size(); ++i)
      s.images.push_back(platform::IconImage{s.sizes[i], s.sizes[i], s.pixels[i].data()});
    return s;
  }();
  return set;
}

}  // namespace

const std::vector<platform::IconImage>& WindowIconImages() { return Icons().images; }

void ApplyWindowIcon(platform::WindowHandle w) {
  if (!WindowIconImages().empty()) platform::SetWindowIcons(w, WindowIconImages());
}
