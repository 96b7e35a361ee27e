#pragma once
// The game's window icon (the large and small icon of every engine window).
#include "platform/os.h"

constexpr int WindowIconSize = 32;

// Gives the window the icon drawn at build time (icons/plinket-32.rgba in the
// program's folder: 32 x 32 pixels of red, green, blue, alpha, rows top-down).
// A missing file or one of another size leaves the window without an icon.
void ApplyWindowIcon(platform::WindowHandle w);
