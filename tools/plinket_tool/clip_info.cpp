// plinket-tool clip-info FILE: a clip file as the game's loader understands it.
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "graphics/clip_file.h"
#include "graphics/game_file.h"
#include "platform/whole_file.h"

namespace {

int ClipInfo(int argc, char** argv) {
  // The arguments start with one entry before the file name, so a single file makes argc 2. Wrong
  // usage returns 2; a file that cannot be read or parsed returns 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: plinket-tool clip-info FILE\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(argv[1], MaxGameFileBytes, bytes)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  ClipFileData clip;
  std::string error;
  if (!ParseClipFile(bytes.data(), bytes.size(), clip, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  double width = 0, height = 0;
  ClipExtent(clip, width, height);
  std::printf("fps=%d images=%zu frames=%zu width=%g height=%g\n", clip.fps, clip.images.size(),
              clip.frames.size(), width, height);
  for (size_t i = 0; i < clip.frames.size(); ++i) {
    const ClipFrameData& frame = clip.frames[i];
    const ImageData& image = clip.images[size_t(frame.imageIndex)];
    // Joins the script values with commas, so 3, 0, 5 prints as 3,0,5 and an empty script leaves
    // nothing after "script=".
    std::string script;
    for (size_t c = 0; c < frame.script.size(); ++c)
      script += (c ? "," : "") + std::to_string(frame.script[c]);
    // A negative image height is printed without its sign, so h is the number of rows either way.
    std::printf("frame=%zu image=%d x=%g y=%g z=%g w=%d h=%d key=0x%06X script=%s\n", i, frame.imageIndex,
                frame.x, frame.y, frame.z, image.width, image.height < 0 ? -image.height : image.height,
                image.key, script.c_str());
  }
  return 0;
}

// Constructed during static initialisation, which hands over the name, usage text and handler
// without a direct call to ClipInfo here.
const ToolCommandRegistrar registrar("clip-info", "clip-info FILE", ClipInfo);

}  // namespace
