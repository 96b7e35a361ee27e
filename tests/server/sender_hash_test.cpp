/*
 * Tests the sender key, kept as a file in a folder, and the hash made from an address under such a
 * key. The key tests work in fresh TempFolders, while the hash test uses fixed keys of one
 * repeated letter so that its results can be compared with a known value.
 */
#include "server/sender_hash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include "temp_folder.h"

namespace {

TEST(SenderHash, KeyIsMadeOnceAndKeptPrivate) {
  TempFolder folder;
  const std::string key = LoadOrCreateSenderKey(folder.Path());
  EXPECT_EQ(key.size(), SenderKeyBytes);
  EXPECT_EQ(LoadOrCreateSenderKey(folder.Path()), key);
  struct stat info {};
  ASSERT_EQ(stat((folder.Path() + "/sender.key").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: reading and writing for the
  // owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  TempFolder other;
  EXPECT_NE(LoadOrCreateSenderKey(other.Path()), key);
}

TEST(SenderHash, ACutKeyFileIsAnErrorNotANewKey) {
  TempFolder folder;
  std::ofstream(folder.Path() + "/sender.key") << "short";
  EXPECT_THROW(LoadOrCreateSenderKey(folder.Path()), std::runtime_error);
  EXPECT_THROW(LoadOrCreateSenderKey(folder.Path() + "/missing/folder"), std::runtime_error);
}

TEST(SenderHash, SameSenderSameHashUnderOneKeyOnly) {
  const std::string key(SenderKeyBytes, 'k');
  const std::string otherKey(SenderKeyBytes, 'j');
  const std::string hash = SenderHash(key, "192.0.2.7");
  // These are 16 bytes written as two hex digits each.
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(SenderHash(key, "192.0.2.7"), hash);
  // Asked straight after for the same address, another key is another hash.
  EXPECT_NE(SenderHash(otherKey, "192.0.2.7"), hash);
  // Going back to the first key must bring back the first hash, so a result remembered for the
  // other key must not be reused.
  EXPECT_EQ(SenderHash(key, "192.0.2.7"), hash);
  EXPECT_NE(SenderHash(key, "192.0.2.8"), hash);
  EXPECT_NE(SenderHash(otherKey, "192.0.2.7"), hash);
  EXPECT_EQ(hash.find("192"), std::string::npos);
  // HMAC-SHA-256 under 32 bytes of 'k' over "192.0.2.7", its first 16 bytes, worked out apart.
  EXPECT_EQ(hash, "8fe7ef6da9b211b8eccd805590726cbc");
}

}  // namespace
