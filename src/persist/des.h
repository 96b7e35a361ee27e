#pragma once
// The DES block cipher of FIPS 46: 64-bit blocks, a 56-bit key given as 8 bytes
// (the lowest bit of each byte is parity and ignored), 16 rounds.
#include <array>
#include <cstdint>

using DesKey = std::array<uint8_t, 8>;

// A key with its 16 round subkeys, built once; blocks are big-endian 64-bit values.
class DesCipher {
 public:
  explicit DesCipher(const DesKey& key);

  uint64_t Encrypt(uint64_t block) const;
  uint64_t Decrypt(uint64_t block) const;

 private:
  uint64_t Crypt(uint64_t block, bool decrypt) const;

  std::array<uint64_t, 16> subkeys;  // 48 bits each, in the low bits
};

// Eight bytes to a block and back, first byte most significant.
uint64_t LoadBlock(const uint8_t* bytes);
void StoreBlock(uint64_t block, uint8_t* bytes);
