/*
 * Computes the checksum one byte at a time from a 256-entry table, which the first call builds and
 * later calls share.
 */
#include "persist/crc32.h"

#include <array>

namespace {

constexpr uint32_t Polynomial = 0x04C11DB7;

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t v = i << 24;
      for (int bit = 0; bit < 8; ++bit) v = (v & 0x80000000u) ? (v << 1) ^ Polynomial : v << 1;
      t[i] = v;
    }
    return t;
  }();
  return table;
}

}  // namespace

uint32_t Crc32(const uint8_t* bytes, size_t length) {
  const std::array<uint32_t, 256>& table = CrcTable();
  uint32_t crc = 0xFFFFFFFFu;
  // Both operands of the index are below 256, so it stays inside the table.
  for (size_t i = 0; i < length; ++i) crc = (crc << 8) ^ table[(crc >> 24) ^ bytes[i]];
  return crc ^ 0xFFFFFFFFu;
}
