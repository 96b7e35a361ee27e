#pragma once
// The game's window icon (the large and small icon of every engine window).
#include <cstdint>
#include <vector>

#include "platform/os.h"

// The sizes drawn at build time; the desktop picks the one that suits each place
// (the taskbar, the window's corner, the switcher).
constexpr int WindowIconSizes[] = {16, 32, 48, 128, 256};

// The icons read from the program's folder, smallest first; images point into pixels.
struct WindowIcons {
  std::vector<std::vector<uint32_t>> pixels;  // ARGB words, rows top-down
  std::vector<platform::IconImage> images;
};

// Reads icons/plinket-<size>.rgba (size x size pixels of red, green, blue,
// alpha, rows top-down) for every size; a missing or malformed file leaves its
// size out.
WindowIcons ReadWindowIcons();

// Gives the window the icons (read once); with none the window has no icon.
void ApplyWindowIcon(platform::WindowHandle w);
