#pragma once
// The window and desktop icons: PNG files and raw RGBA copies (which the game
// loads without an image library) at every size, and a 32 x 32 BMP.
#include <string>

#include "engine/window_icon.h"  // WindowIconSizes: the sizes the game gives its windows

// Writes icons/plinket-<size>.png and .rgba, and icons/plinket-32.bmp under outDir.
bool WriteIcons(const std::string& outDir);
