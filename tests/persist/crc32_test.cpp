#include "persist/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// The catalogue check value, and bytes with the top bit set (taken unsigned),
// zero bytes and every byte value, against a bit-by-bit reference.
TEST(Crc32, MatchesTheBzip2Variant) {
  const struct {
    std::string input;
    uint32_t crc;
  } cases[] = {
      {"", 0x00000000},
      {"123456789", 0xFC891918},
      {"The quick brown fox jumps over the lazy dog", 0x459DEE61},
      {std::string("\xFF\x80\x00\xC3", 4), 0x0B04773F},
      {std::string(256, '\0'), 0x1AA169B0},
      {AllByteValues(), 0xB6B5EE95},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(c.input.data()), c.input.size()), c.crc)
        << "input of " << c.input.size() << " bytes";
}

}  // namespace
