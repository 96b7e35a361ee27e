#pragma once
// The window and desktop icons: PNG files and raw RGBA copies (which the game
// loads without an image library) at every size, and a 32 x 32 BMP.
#include <string>

#include "engine/window_icon.h"  // WindowIconSizes: the sizes the game gives its windows

// The other sizes of the desktop's icon theme (hicolor), drawn as PNG only.
constexpr int DesktopOnlyIconSizes[] = {22, 24, 64};

// Writes icons/plinket-<size>.png and .rgba, and icons/plinket-32.bmp under
// outDir, and icons/plinket-<size>.png of the desktop-only sizes.
bool WriteIcons(const std::string& outDir);
