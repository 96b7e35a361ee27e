/*
 * Turns raw RGBA files into ARGB images and gives them to a window, reading the files once and
 * reusing the result for later windows.
 */
#include "engine/window_icon.h"

#include <string>

#include "platform/paths.h"
#include "platform/whole_file.h"

WindowIcons ReadWindowIcons() {
  WindowIcons icons;
  std::vector<int> sizes;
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
    // Grows together with icons.pixels, so index i means the same icon in both even after a size
    // was skipped.
    sizes.push_back(size);
    icons.pixels.push_back(std::move(argb));
  }
  // Made once every buffer is in place: the images point into them.
  for (size_t i = 0; i < sizes.size(); ++i)
    icons.images.push_back(platform::IconImage{sizes[i], sizes[i], icons.pixels[i].data()});
  // A move keeps the pixel buffers where they are; a copied WindowIcons would still point into the
  // original's pixels.
  return icons;
}

void ApplyWindowIcon(platform::WindowHandle w) {
  static const WindowIcons icons = ReadWindowIcons();
  if (!icons.images.empty()) platform::SetWindowIcons(w, icons.images);
}
