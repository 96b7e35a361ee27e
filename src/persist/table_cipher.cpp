/*
 * Enciphers and deciphers whole buffers, each 8-byte block chained to the cipher block before it.
 * Both directions start from a zero chain and run front to back. The length travels in the last
 * plain byte.
 */
#include "persist/table_cipher.h"

#include <cstring>

#include "base/random.h"

// 13 bytes give 16, but 16 give 24.
size_t EncipheredLength(size_t n) { return n / 8 * 8 + 8; }

size_t Encipher(const uint8_t* input, size_t n, uint8_t* output, size_t room, const DesKey& key) {
  const size_t total = EncipheredLength(n);
  if (room < total) return total;
  const DesCipher des(key);
  uint64_t chain = 0;
  for (size_t offset = 0; offset < total; offset += 8) {
    uint8_t block[8];
    // Since total exceeds n, exactly one block, the last, fails this test.
    if (offset + 8 <= n) {
      std::memcpy(block, input + offset, 8);
    } else {
      // The framing block: the remaining data bytes, zeros, then their count.
      // With no data left the seven bytes are filler, which the reader never looks at.
      const size_t rest = n - offset;
      std::memset(block, 0, sizeof block);
      if (rest > 0) {
        std::memcpy(block, input + offset, rest);
      } else {
        for (int i = 0; i < 7; ++i) block[i] = static_cast<uint8_t>(Random15());
      }
      // For 13 bytes this block holds 5 data bytes, two zeros and 5.
      block[7] = static_cast<uint8_t>(rest);
    }
    chain = des.Encrypt(LoadBlock(block) ^ chain);
    StoreBlock(chain, output + offset);
  }
  return total;
}

ptrdiff_t Decipher(const uint8_t* cipher, size_t m, uint8_t* output, ptrdiff_t room,
                   const DesKey& key) {
  const size_t whole = m - m % 8;
  if (whole == 0) return 0;
  if (room <= 0 || static_cast<size_t>(room) < whole) return static_cast<ptrdiff_t>(whole);
  const DesCipher des(key);
  uint64_t chain = 0;
  for (size_t offset = 0; offset < whole; offset += 8) {
    // Loaded before the output is stored, so deciphering in place keeps the chain intact.
    const uint64_t x = LoadBlock(cipher + offset);
    StoreBlock(des.Decrypt(x) ^ chain, output + offset);
    chain = x;
  }
  const int8_t count = static_cast<int8_t>(output[whole - 1]);
  // With whole 16, a count of 5 gives 13 and 0xFF, read as -1, gives 7.
  return static_cast<ptrdiff_t>(whole) - 8 + count;
}
