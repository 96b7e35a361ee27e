#pragma once
// Reads the files the build drew into the game's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/clip_file.h"
#include "graphics/game_file.h"
#include "platform/whole_file.h"

inline std::string GameFile(const std::string& relative) { return std::string(PLINKET_GAME_DIR) + "/" + relative; }

inline std::vector<uint8_t> ReadGameFile(const std::string& relative) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(platform::ReadWholeFile(GameFile(relative), MaxGameFileBytes, bytes)) << relative;
  return bytes;
}

// The clip as the game's parser reads it; a failed parse fails the test.
inline ClipFileData LoadClip(const std::string& relative) {
  const std::vector<uint8_t> bytes = ReadGameFile(relative);
  ClipFileData clip;
  std::string error;
  EXPECT_TRUE(ParseClipFile(bytes.data(), bytes.size(), clip, error)) << relative << ": " << error;
  return clip;
}

inline int Height(const ImageData& image) { return image.height < 0 ? -image.height : image.height; }
inline const ImageData& FrameImage(const ClipFileData& clip, size_t frame) {
  return clip.images[size_t(clip.frames[frame].imageIndex)];
}

// The 24-bit pixel at (x, y), y = 0 the top row, as blue + green * 256 + red * 65536.
inline uint32_t PixelAt(const ImageData& image, int x, int y) {
  const int row = image.height > 0 ? image.height - 1 - y : y;
  const uint8_t* p = image.pixels.data() + size_t(row) * image.stride + 3 * size_t(x);
  return p[0] | (p[1] << 8) | (p[2] << 16);
}
