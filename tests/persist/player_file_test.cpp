/*
 * Checks that a player file which does not read is never lost. LoadPlayerText moves it to a name
 * with ".damaged-" in it, returns that name in keptAs and tells the player on standard error, and
 * SavePlayerText does the same for a file that it would otherwise replace. KeepDamagedFile sets a
 * file aside directly. The tests find the copies by name with KeptCopies and compare their bytes.
 */
#include "persist/player_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "persist/data_path.h"
#include "persist_test_support.h"

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

class PlayerFileTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    ASSERT_TRUE(CreateDataFolder());
  }
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The copies of other files are left out.
  std::vector<std::string> KeptCopies(const std::string& name) const {
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
      if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0) kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    return kept;
  }
  TScoresTable table;
};

TEST_F(PlayerFileTest, ASettingsOrSavedGameFileThatDoesNotReadIsKeptApartThenWrittenAfresh) {
  TScoresTable otherKey;
  otherKey.cipherKey = {'P', 'l', 'i', 'n', 'k', 0, 0, 0};  // a plinket.cfg cut inside table_key
  const std::string path = DataFilePath("state0.dat");
  ASSERT_TRUE(otherKey.SaveText(path, "0\t1\t1\t1\t90\t0\t"));
  // A well-formed file under another key, plain text, and three bytes, which are too few even for
  // the four-byte checksum.
  const std::string cases[] = {ReadFileBytes(path), "raw text, no table file", std::string(3, 'x')};
  for (const std::string& bytes : cases) {
    // Clears the copy of the previous round, so that exactly one is expected below.
    for (const std::string& copy : KeptCopies("state0.dat")) std::filesystem::remove(copy);
    WriteFileBytes(path, bytes);
    std::string text = "left over";
    CaptureStdout();
    CaptureStderr();
    // Standard output is captured as well and thrown away, because a checksum mismatch prints a
    // line there.
    const PlayerFileRead read = LoadPlayerText(table, path, text);
    GetCapturedStdout();
    const std::string told = GetCapturedStderr();
    EXPECT_FALSE(read.read);
    EXPECT_EQ(text, "") << "garbled bytes are no settings";
    ASSERT_EQ(KeptCopies("state0.dat"), std::vector<std::string>{read.keptAs});
    EXPECT_EQ(ReadFileBytes(read.keptAs), bytes);
    EXPECT_NE(told.find(read.keptAs), std::string::npos) << told;
    // The file was moved, not copied, so the next save finds the place empty.
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(SavePlayerText(table, path, "new"));
    EXPECT_EQ(ReadFileBytes(read.keptAs), bytes) << "the kept copy stays as it was";
    ASSERT_TRUE(table.LoadText(path, text));
    EXPECT_EQ(text, "new");
  }
}

TEST_F(PlayerFileTest, ASaveOverAFileThatWasNeverReadKeepsItApartToo) {
  const std::string path = DataFilePath("save0.dat");
  // No load comes first, so the save itself has to find out that the old file does not read.
  WriteFileBytes(path, "not written by this key");
  CaptureStdout();
  CaptureStderr();
  EXPECT_TRUE(SavePlayerText(table, path, "1\t2\t"));
  GetCapturedStdout();
  GetCapturedStderr();
  const std::vector<std::string> kept = KeptCopies("save0.dat");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFileBytes(kept[0]), "not written by this key");
}

TEST_F(PlayerFileTest, AnEarlierKeptCopyIsNeverWrittenOver) {
  const std::string path = DataFilePath("table.dat");
  CaptureStderr();
  // Three files from the same path in quick succession need three different names.
  for (const char* bytes : {"first", "second", "third"}) {
    WriteFileBytes(path, bytes);
    EXPECT_NE(KeepDamagedFile(path), "");
  }
  GetCapturedStderr();
  std::vector<std::string> contents;
  for (const std::string& copy : KeptCopies("table.dat")) contents.push_back(ReadFileBytes(copy));
  // The names need not sort in the order in which the copies were made, so the contents are
  // compared sorted.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(PlayerFileTest, AMissingFileOrAFolderInItsPlaceIsNoDamage) {
  const std::string path = DataFilePath("save0.dat");
  std::string text;
  CaptureStderr();
  EXPECT_EQ(LoadPlayerText(table, path, text).keptAs, "");
  EXPECT_EQ(GetCapturedStderr(), "") << "a first start is silent";
  std::filesystem::create_directory(path);
  CaptureStderr();
  EXPECT_EQ(LoadPlayerText(table, path, text).keptAs, "");
  EXPECT_FALSE(SavePlayerText(table, path, "x"));
  // The capture covers the load and the save, so the exact match also shows that the load said
  // nothing about the folder.
  EXPECT_EQ(GetCapturedStderr(), "plinket: cannot save " + path + ": Is a directory\n");
  EXPECT_TRUE(KeptCopies("save0.dat").empty());
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
