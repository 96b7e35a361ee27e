/*
 * Checks the enciphering of byte buffers with DES in chained eight-byte blocks. Encipher fills up
 * the last block and puts the number of data bytes in it into the block's final byte; a message
 * that ends on a block boundary gets an extra block with count 0. Decipher turns whole blocks back
 * and works out the message length from that byte. Both return the room needed, and leave the
 * output alone, when the buffer is too small.
 */
#include "persist/table_cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "persist_test_support.h"

namespace {

const DesKey Key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

std::vector<uint8_t> Enciphered(const std::string& message) {
  std::vector<uint8_t> out(EncipheredLength(message.size()));
  EXPECT_EQ(Encipher(reinterpret_cast<const uint8_t*>(message.data()), message.size(), out.data(),
                     out.size(), Key),
            out.size());
  return out;
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t n) {
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
}

TEST(TableCipher, ChainsDesBlocksFromAZeroVector) {
  // The FIPS 81 message with a zero initialisation vector; its last block is filler.
  const std::vector<uint8_t> cipher = Enciphered("Now is the time for all ");
  ASSERT_EQ(cipher.size(), 32u);
  // The comparison stops after the three data blocks, as the fourth holds filler that changes
  // between calls.
  EXPECT_EQ(Prefix(cipher, 24), HexBytes("3fa40e8a984d48150b2e73f88dc5856a70a30640cc76dd8b"));
}

TEST(TableCipher, FramesAPartialBlockWithZerosAndItsCount) {
  const std::vector<uint8_t> cipher = Enciphered("Now is the ti");
  EXPECT_EQ(cipher, HexBytes("3fa40e8a984d48152f9fcee41f5eb742"));
  std::vector<uint8_t> plain(cipher.size());
  ASSERT_EQ(Decipher(cipher.data(), cipher.size(), plain.data(), plain.size(), Key), 13);
  // Decipher writes whole blocks, framing included, and returns 8 + 5 = 13. The explicit length 8
  // keeps the zeros inside the literal from ending the string.
  EXPECT_EQ(std::string(plain.begin() + 8, plain.end()), std::string("he ti\0\0\x05", 8));
}

TEST(TableCipher, CipherTextIsOneToEightBytesLongerAndDeciphersBack) {
  // The length is (n / 8 + 1) * 8 in whole-number division: 7 gives 8, 8 gives 16, 23 gives 24.
  const struct {
    size_t plain, cipher;
  } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {13, 16}, {16, 24}, {23, 24}};
  SeedRandom(7);
  for (const auto& c : cases) {
    std::string message;
    for (size_t i = 0; i < c.plain; ++i) message += static_cast<char>('a' + i);
    const std::vector<uint8_t> cipher = Enciphered(message);
    EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
    std::vector<uint8_t> plain(cipher.size());
    ASSERT_EQ(Decipher(cipher.data(), cipher.size(), plain.data(), plain.size(), Key),
              static_cast<ptrdiff_t>(c.plain));
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + static_cast<ptrdiff_t>(c.plain)), message);
    if (c.plain % 8 == 0) {
      EXPECT_EQ(plain.back(), 0) << "the filler block says no data";
    }
  }
}

TEST(TableCipher, WholeBlockMessagesDifferOnlyInTheirFillerBlock) {
  const std::string message = "sixteen bytes!!!";
  const std::vector<uint8_t> first = Enciphered(message);
  const std::vector<uint8_t> second = Enciphered(message);
  ASSERT_EQ(first.size(), 24u);
  // Chaining runs forward from a fixed zero vector, so equal text gives equal blocks up to the
  // point where the filler comes in.
  EXPECT_EQ(Prefix(first, 16), Prefix(second, 16));
  EXPECT_NE(first, second);
  for (const std::vector<uint8_t>* cipher : {&first, &second}) {
    std::vector<uint8_t> plain(24);
    ASSERT_EQ(Decipher(cipher->data(), 24, plain.data(), 24, Key), 16);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 16), message);
  }
}

TEST(TableCipher, DecipherUsesOnlyWholeBlocks) {
  uint8_t plain[32] = {};
  const uint8_t seven[7] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(Decipher(seven, 7, plain, sizeof plain, Key), 0);

  std::vector<uint8_t> cipher = Enciphered("Now is the ti");
  cipher.insert(cipher.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  ASSERT_EQ(cipher.size(), 20u);
  EXPECT_EQ(Decipher(cipher.data(), cipher.size(), plain, sizeof plain, Key), 13);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 13), "Now is the ti");
}

TEST(TableCipher, TooLittleRoomWritesNothingAndTellsTheLengthNeeded) {
  const std::string message = "Now is the ti";
  std::vector<uint8_t> out(15, 0xAA);
  EXPECT_EQ(Encipher(reinterpret_cast<const uint8_t*>(message.data()), message.size(), out.data(),
                     out.size(), Key),
            16u);
  EXPECT_EQ(out, std::vector<uint8_t>(15, 0xAA));

  const std::vector<uint8_t> cipher = Enciphered(message);
  for (ptrdiff_t room : {15, 0, -1}) {
    // The room must hold the deciphered blocks, so 15 is refused although the message has 13
    // bytes. The 16 returned here is a size to provide, not a message length.
    EXPECT_EQ(Decipher(cipher.data(), cipher.size(), out.data(), room, Key), 16) << room;
    EXPECT_EQ(out, std::vector<uint8_t>(15, 0xAA)) << room;
  }
}

TEST(TableCipher, FramingByteIsReadAsSigned) {
  // One block whose byte 7 deciphers to 0xFF: a damaged file, length -1.
  const DesCipher des(Key);
  uint8_t cipher[8];
  // With a zero vector the first chained block is a plain DES encryption, so a single block can be
  // made by hand. The low byte of the number becomes byte 7, and the length comes out as 0 + (-1).
  StoreBlock(des.Encrypt(0x00000000000000FFull), cipher);
  uint8_t plain[8];
  EXPECT_EQ(Decipher(cipher, 8, plain, 8, Key), -1);
}

}  // namespace
