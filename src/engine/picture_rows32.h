#pragma once
// A picture's rows in four bytes a pixel, as 32-bit surfaces hold them: made
// once from its 24-bit rows and kept with its runs, so that drawing it into
// such a surface copies rows as they are, with no converting per draw.
#include <cstddef>
#include <cstdint>

#include "engine/pixel_spans.h"

// The rows of the picture of `spans` (24-bit rows of `stride` bytes at
// `pixels`, `size` bytes in all) as blue, green, red, `fourth`: rows of
// 4 x width bytes in the same order. Made on the first call for that fourth
// byte, like the composed picture under the engine lock; null when the pixels
// do not fill the rows the runs were found for.
const uint8_t* PictureRows32(const PixelSpans& spans, const uint8_t* pixels, size_t size, int stride, uint8_t fourth);
