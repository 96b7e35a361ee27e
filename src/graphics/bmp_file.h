#pragma once
// Reader of uncompressed 24-bit Windows BMP files, from bytes in memory. The rows
// are taken as stored (bottom-up for a positive height, top-down for a negative
// one) and the first stored pixel becomes the transparent key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/clip_file.h"

// On failure returns false, leaves `out` empty and names the reason in `error`.
bool ParseBmpFile(const uint8_t* data, size_t size, ImageData& out, std::string& error);
