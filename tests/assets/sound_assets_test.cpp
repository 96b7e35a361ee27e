// The generated sounds: canonical PCM WAVE files, short, not clipping, distinct.
#include <cstring>

#include "asset_files.h"

namespace {

// Reads four little-endian bytes, so 10 00 00 00 in hex gives 16. The last byte is widened to
// unsigned before its shift, because from 0x80 up it would reach the sign bit of an int. The index
// is not checked here, so callers test the size first.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

std::vector<uint8_t> Sound(int n) { return ReadGameFile("wav/" + std::to_string(n) + ".wav"); }

TEST(SoundAssets, EverySoundHasTheCanonicalHeader) {
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> b = Sound(n);
    ASSERT_GT(b.size(), 44u);
    EXPECT_TRUE(Tag(b, 0, "RIFF"));
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_TRUE(Tag(b, 8, "WAVE"));
    EXPECT_TRUE(Tag(b, 12, "fmt "));
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1) << "PCM";
    const uint16_t channels = U16(b, 22), bits = U16(b, 34);
    const uint32_t rate = U32(b, 24);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(U16(b, 32), channels * bits / 8);
    EXPECT_EQ(U32(b, 28), rate * channels * bits / 8);
    EXPECT_TRUE(Tag(b, 36, "data"));
    EXPECT_EQ(U32(b, 40), b.size() - 44);
    EXPECT_LT(U32(b, 40), U32(b, 28)) << "under a second";
  }
}

int Peak(const std::vector<uint8_t>& b) {
  int peak = 0;
  // Samples start after the 44 header bytes, and an odd last byte is skipped. The cast to int16_t
  // restores the sign, and widening to int before abs lets -32768 become 32768.
  for (size_t at = 44; at + 1 < b.size(); at += 2) peak = std::max(peak, std::abs(int(int16_t(U16(b, at)))));
  return peak;
}

TEST(SoundAssets, PlayedSoundsPeakAtAboutHalfScaleAndPlaceholdersStayQuiet) {
  for (int n : {0, 3, 4, 5, 6, 8, 9}) {
    const int peak = Peak(Sound(n));
    // The limits work out to 13106.8 and 19660.2.
    EXPECT_GT(peak, 32767 * 0.4) << n;
    EXPECT_LT(peak, 32767 * 0.6) << n;
  }
  for (int n : {1, 2, 7}) EXPECT_LT(Peak(Sound(n)), 32767 * 0.1) << n;
}

TEST(SoundAssets, EverySoundIsDistinct) {
  std::vector<std::vector<uint8_t>> sounds;
  for (int n = 0; n < 10; ++n) sounds.push_back(Sound(n));
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) EXPECT_NE(sounds[a], sounds[b]) << a << " and " << b;
}

TEST(IconAssets, BmpIconIsThirtyTwoSquareWithAlpha) {
  const std::vector<uint8_t> b = ReadGameFile("icons/plinket-32.bmp");
  // 14 bytes of file header and 40 of picture header precede 32 * 32 * 4 = 4096 bytes of pixels,
  // 4150 in all.
  ASSERT_EQ(b.size(), 54u + 32 * 32 * 4);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 18), 32u);
  EXPECT_EQ(U32(b, 22), 32u);
  EXPECT_EQ(U16(b, 28), 32);
  EXPECT_EQ(b[54 + 3], 0) << "corner is transparent";
  // Alpha is the fourth byte of a pixel. Row 16, column 16 starts at 54 + 528 * 4 = 2166, so its
  // alpha is at 2169.
  EXPECT_EQ(b[54 + (16 * 32 + 16) * 4 + 3], 255) << "middle is opaque";
  for (int size : {16, 32, 48, 128, 256})
    EXPECT_FALSE(ReadGameFile("icons/plinket-" + std::to_string(size) + ".png").empty()) << size;
}

}  // namespace
