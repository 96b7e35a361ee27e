#pragma once
// The game's window icon (the large and small icon of every engine window).
#include "platform/os.h"

// The sizes drawn at build time; the desktop picks the one that suits each place
// (the taskbar, the window's corner, the switcher).
constexpr int WindowIconSizes[] = {16, 32, 48, 128, 256};

// Gives the window the icons drawn at build time (icons/plinket-<size>.rgba in
// the program's folder: size x size pixels of red, green, blue, alpha, rows
// top-down). A missing or malformed file leaves its size out; with none the
// window has no icon.
void ApplyWindowIcon(platform::WindowHandle w);

// The icons as read (once), smallest first; for tests.
const std::vector<platform::IconImage>& WindowIconImages();
