// Any bytes as one image record (as the clip loader hands it to a bitmap).
// fuzz-image-records-of: clp/*.clp clp/*/*.clp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/clip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImageData image;
  std::string error;
  if (!ParseImageRecord(data, size, image, error)) {
    if (!image.pixels.empty() || error.empty()) std::abort();
    return 0;
  }
  const int64_t rows = image.height < 0 ? -int64_t{image.height} : image.height;
  if (image.width <= 0 || rows <= 0 || int64_t{image.stride} * rows + 4 != int64_t(image.pixels.size()))
    std::abort();
  return 0;
}
