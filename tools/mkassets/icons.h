#pragma once
// The window and desktop icons: PNG files at every size, and a 32 x 32 BMP and
// raw RGBA copy that the game loads without an image library.
#include <string>

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Writes icons/plinket-<size>.png, icons/plinket-32.bmp and icons/plinket-32.rgba under outDir.
bool WriteIcons(const std::string& outDir);
