// Any bytes as a clip file: the parser must fail cleanly or return a clip whose
// every index and size is usable as it stands.
// fuzz-seeds: clp/*.clp clp/*/*.clp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/clip.h"
#include "graphics/clip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ClipFileData clip;
  std::string error;
  if (!ParseClipFile(data, size, clip, error)) {
    if (!clip.images.empty() || !clip.frames.empty() || error.empty()) std::abort();
    return 0;
  }
  for (const ClipFrameData& frame : clip.frames) {
    if (frame.imageIndex < 0 || size_t(frame.imageIndex) >= clip.images.size()) std::abort();
    const ImageData& image = clip.images[size_t(frame.imageIndex)];
    // Touch the last stored byte the header promises.
    const size_t rows = size_t(image.height < 0 ? -int64_t{image.height} : image.height);
    volatile uint8_t last = image.pixels[size_t(image.stride) * rows - 1];
    (void)last;
  }
  if (clip.fps < 0 || clip.fps > clipfile::MaxFps) std::abort();
  // The clip object built from it: frames, shared images and their release.
  const size_t live = LiveObjectCount();
  auto* loaded = new OClip();
  if (!loaded->Load(data, static_cast<int32_t>(size)) || loaded->count != static_cast<int32_t>(clip.frames.size()))
    std::abort();
  Release(loaded);
  if (LiveObjectCount() != live) std::abort();
  return 0;
}
