/*
 * Checks the DES cipher on single 64-bit blocks: known answers in both directions, weak keys,
 * parity bits and byte order. The tables hold keys as 64-bit numbers, which KeyOf turns into bytes
 * with StoreBlock, so the other tests rest on the byte order that the last one pins down.
 */
#include "persist/des.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The highest byte of the number becomes key[0]: 0x0123456789ABCDEF starts with 0x01.
DesKey KeyOf(uint64_t value) {
  DesKey key;
  StoreBlock(value, key.data());
  return key;
}

struct KnownAnswer {
  uint64_t key, plain, cipher;
};

// The classic published vectors: the worked example, the first FIPS 81 block,
// variable plaintext and variable key with the all-parity key, and S-box tests.
const KnownAnswer KnownAnswers[] = {
    {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
    {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},
    {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
    {0x0101010101010101, 0x4000000000000000, 0xDD7F121CA5015619},
    {0x0101010101010101, 0x0000000000000001, 0x166B40B44ABA4BD6},
    {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},
    {0x0101010101010102, 0x0000000000000000, 0x869EFD7F9F265A09},
    {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x690F5B0D9A26939B},
    {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0x7A389D10354BD271},
    {0x07A1133E4A0B2686, 0x0248D43806F67172, 0x868EBB51CAB4599A},
    {0x3849674C2602319E, 0x51454B582DDF440A, 0x7178876E01F19B2A},
    {0x04B915BA43FEB5B6, 0x42FD443059577FA2, 0xAF37FB421F8C4095},
};

TEST(Des, EncryptsAndDecryptsThePublishedVectors) {
  for (const KnownAnswer& v : KnownAnswers) {
    const DesCipher des(KeyOf(v.key));
    EXPECT_EQ(des.Encrypt(v.plain), v.cipher) << std::hex << v.key;
    EXPECT_EQ(des.Decrypt(v.cipher), v.plain) << std::hex << v.key;
  }
}

TEST(Des, WeakKeysAreTheirOwnInverse) {
  // For these keys the sixteen round keys are all equal, so running them backwards to decrypt is
  // the same as encrypting, and a second encryption restores the block.
  for (uint64_t weak : {0x0101010101010101ull, 0xFEFEFEFEFEFEFEFEull, 0xE0E0E0E0F1F1F1F1ull,
                        0x1F1F1F1F0E0E0E0Eull}) {
    const DesCipher des(KeyOf(weak));
    for (uint64_t block : {0x0ull, 0x0123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull})
      EXPECT_EQ(des.Encrypt(des.Encrypt(block)), block) << std::hex << weak;
  }
}

TEST(Des, IgnoresTheParityBitOfEveryKeyByte) {
  const DesCipher withParity(KeyOf(0x133457799BBCDFF1));
  // The XOR flips the lowest bit of each key byte, 0x13 becoming 0x12. DES uses the other 56 bits
  // only.
  const DesCipher flipped(KeyOf(0x133457799BBCDFF1 ^ 0x0101010101010101));
  EXPECT_EQ(flipped.Encrypt(0x0123456789ABCDEF), withParity.Encrypt(0x0123456789ABCDEF));
}

TEST(Des, BlocksLoadAndStoreMostSignificantByteFirst) {
  // Spelled out byte by byte, so the expected order does not depend on the machine's own.
  const uint8_t bytes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(LoadBlock(bytes), 0x0123456789ABCDEFull);
  uint8_t out[8];
  StoreBlock(0x0123456789ABCDEFull, out);
  EXPECT_EQ(0, std::memcmp(out, bytes, 8));
}

}  // namespace
