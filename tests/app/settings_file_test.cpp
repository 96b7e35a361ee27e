/*
 * Checks how the global settings record goes to its file and comes back. The fixture starts each
 * test from a fresh record in a scratch folder, and its helpers write and read through the scores
 * table's text routines, so a stored text has the form that LoadSettings accepts. The cases cover
 * a missing, short, out-of-range or damaged file and a save that fails.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "base/settings.h"
#include "persist/data_path.h"
#include "persist/persist_test_support.h"
#include "persist/scores_table.h"

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

class SettingsFileTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown. Settings is global, so it is reset on both
    // sides to keep one test's values from the next.
    ScratchFolderTest::SetUp();
    Settings = SettingsRecord();
  }
  void TearDown() override {
    Settings = SettingsRecord();
    ScratchFolderTest::TearDown();
  }
  std::string FilePath() const { return DataFilePath(SettingsFileName); }
  void Store(const std::string& text) { ASSERT_TRUE(TScoresTable().SaveText(FilePath(), text)); }
  std::string StoredText() const {
    std::string text;
    EXPECT_TRUE(TScoresTable().LoadText(FilePath(), text));
    return text;
  }
};

TEST_F(SettingsFileTest, NoFileStartsWithSoundSavingEffectsOnAtNinetyAndNoSlot) {
  LoadSettings();
  EXPECT_EQ(Settings, (SettingsRecord{-1, true, true, true, 90, false}));
}

TEST_F(SettingsFileTest, StoredValuesComeBackClamped) {
  // Out-of-range values are replaced, not moved to the nearest limit: 256 becomes slot 0 and speed
  // 1001 becomes 90.
  Store("256\t0\t1\t0\t1001\t1\t");
  LoadSettings();
  EXPECT_EQ(Settings, (SettingsRecord{0, false, true, false, 90, true}));

  Settings = SettingsRecord();
  Store("5\t0\t0\t");
  LoadSettings();
  EXPECT_EQ(Settings, (SettingsRecord{5, false, false, true, 90, false})) << "three fields set three";
}

TEST_F(SettingsFileTest, SavedSettingsLoadInTheNextRun) {
  Settings = SettingsRecord{0, false, true, false, 150, true};
  SaveSettings();
  EXPECT_EQ(StoredText(), "0\t0\t1\t0\t150\t1\t");
  Settings = SettingsRecord();
  LoadSettings();
  EXPECT_EQ(Settings, (SettingsRecord{0, false, true, false, 150, true}));
}

TEST_F(SettingsFileTest, DamagedFileGivesTheDefaults) {
  Store("3\t0\t0\t0\t500\t1\t");
  const std::string good = ReadFileBytes(FilePath());
  std::string flipped = good;
  flipped[2] ^= 0x40;
  // An altered byte, a cut file, the bare text without what SaveText adds to it, and an empty
  // file.
  for (const std::string& bytes : {flipped, good.substr(0, 7), std::string("3\t0\t0\t0\t500\t1\t"), std::string()}) {
    WriteFileBytes(FilePath(), bytes);
    Settings = SettingsRecord();
    CaptureStdout();
    LoadSettings();
    GetCapturedStdout();
    EXPECT_EQ(Settings, DefaultSettings()) << bytes.size();
  }
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  Store("2\t1\t1\t1\t60\t0\t");
  const std::string path = FilePath();
  const std::string old = ReadFileBytes(path);
  Settings.gameSpeed = 1000;

  rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit saved = limit;
  // With SIGXFSZ ignored, an oversized write fails with an error instead of ending the test
  // program. Eight bytes cannot hold six fields with their tabs, which take at least twelve.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = 8;
  CaptureStdout();
  StderrPipe errors;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  SaveSettings();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  // A data folder that cannot exist: below a regular file.
  WriteFileBytes(Path("a file"), "x");
  setenv("XDG_DATA_HOME", Path("a file").c_str(), 1);
  const std::string blocked = DataFilePath(SettingsFileName);
  SaveSettings();
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(errors.Text(), "plinket: cannot save " + path + ": File too large\n"
                           "plinket: cannot save " + blocked + ": Not a directory\n");
  // FilePath follows XDG_DATA_HOME, so the scratch folder must be back before the old bytes are
  // compared.
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  EXPECT_EQ(ReadFileBytes(FilePath()), old);
}

}  // namespace
