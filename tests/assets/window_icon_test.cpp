/*
 * Checks that raw RGBA files in the program folder's icons directory become square ARGB images,
 * smallest first. One test reads the files the build drew, the other a scratch folder with right
 * and wrong file lengths. Both point the shared program folder at their source, read the icons,
 * then clear the folder so that later tests do not inherit it.
 */
#include "engine/window_icon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "asset_files.h"
#include "platform/paths.h"
#include "temp_folder.h"

namespace {

std::vector<int> SizesOf(const WindowIcons& icons) {
  std::vector<int> sizes;
  for (const platform::IconImage& image : icons.images) {
    EXPECT_EQ(image.width, image.height);
    sizes.push_back(image.width);
  }
  return sizes;
}

TEST(WindowIcon, EverySizeDrawnAtBuildTimeReachesTheWindow) {
  platform::SetProgramFolder(PLINKET_GAME_DIR);
  const WindowIcons icons = ReadWindowIcons();
  platform::SetProgramFolder("");
  EXPECT_EQ(SizesOf(icons), (std::vector<int>{16, 32, 48, 128, 256}));
  for (const platform::IconImage& image : icons.images) {
    // The ball probe is at row n * 27 / 100, column n / 2: row 4, column 8 for size 16.
    const int n = image.width;
    EXPECT_EQ(image.argb[0] >> 24, 0u) << n << ": the corner is transparent";
    // On the top ball of the larger sizes' cluster, and on the one ball of the small ones.
    EXPECT_EQ(image.argb[(n * 27 / 100) * n + n / 2] >> 24, 255u) << n << ": a ball is opaque";
  }
  // Red, green, blue, alpha bytes become one ARGB word.
  const std::vector<uint8_t> raw = ReadGameFile("icons/plinket-48.rgba");
  ASSERT_EQ(raw.size(), 48u * 48 * 4);
  // Pixel 24 * 48 + 24 = 1176, compared with the third image, which is the 48 size in the order
  // checked above.
  const size_t middle = 24 * 48 + 24;
  const uint8_t* p = &raw[middle * 4];
  EXPECT_EQ(icons.images[2].argb[middle], uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
}

TEST(WindowIcon, AShortOrMissingFileLeavesOnlyItsSizeOut) {
  TempFolder scratch("plinket-icons-");
  const std::string folder = scratch.Path();
  ASSERT_FALSE(folder.empty());
  std::filesystem::create_directories(folder + "/icons");
  std::ofstream(folder + "/icons/plinket-16.rgba", std::ios::binary) << std::string(16 * 16 * 4, '\x7f');
  std::ofstream(folder + "/icons/plinket-32.rgba", std::ios::binary) << std::string(32 * 32 * 4 - 1, '\x7f');
  // One byte too many is refused just like one too few: 9217 bytes here, 4095 for size 32.
  std::ofstream(folder + "/icons/plinket-48.rgba", std::ios::binary) << std::string(48 * 48 * 4 + 1, '\x7f');
  platform::SetProgramFolder(folder);
  const WindowIcons icons = ReadWindowIcons();
  platform::SetProgramFolder("");
  EXPECT_EQ(SizesOf(icons), (std::vector<int>{16}));
  EXPECT_EQ(icons.images[0].argb[0], 0x7f7f7f7fu);
}

}  // namespace
