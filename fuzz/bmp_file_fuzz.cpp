// Any bytes as a BMP file.
// fuzz-seeds: icons/*.bmp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/bmp_file.h"

// Aborts if a refused parse leaves pixels or gives no error text, or if an accepted image's fields
// disagree with its buffer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageData image;
  std::string error;
  if (!ParseBmpFile(data, size, image, error)) {
    if (!image.pixels.empty() || error.empty()) std::abort();
    return 0;
  }
  // Widened before negating, since the lowest 32-bit height has no positive 32-bit counterpart.
  const int64_t rows = image.height < 0 ? -int64_t{image.height} : image.height;
  // A stride of 8 and a height of -2 must come with exactly 20 bytes.
  if (image.bitsPerPixel != 24 || int64_t{image.stride} * rows + 4 != int64_t(image.pixels.size())) std::abort();
  return 0;
}
