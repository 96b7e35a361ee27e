/*
 * Checks that SaveText either replaces a file as a whole or leaves the old one as it was. The
 * fixture saves a table.dat in the scratch data folder and keeps its bytes in previous; a test
 * then disturbs a write and compares the file, its mode or the folder listing. The disturbances
 * are a killed process, leftovers of a crash, a link in the file's place and places that cannot be
 * written.
 */
#include "persist/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "persist/data_path.h"
#include "persist/scores_table.h"
#include "persist_test_support.h"

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

class WriteFaultTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    tablePath = DataFilePath("table.dat");
    ASSERT_TRUE(TScoresTable().SaveText(tablePath, "the previous scores"));
    previous = ReadFileBytes(tablePath);
  }
  // Folder entries come in no fixed order, so the names are sorted by byte value: digits, then
  // capitals, then small letters. Expected lists must be written in that order. Subfolders are
  // listed too.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Looks at the entry itself and does not follow a link, so a link still in place would not pass
  // for a regular file. A missing entry gives 0.
  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
  }

  std::string tablePath;
  std::string previous;
};

TEST_F(WriteFaultTest, WriteKilledByAFullDiskLeavesTheOldFileAndNoTemporary) {
  // The write runs in a child process, so that neither the limits nor the fatal signal touch the
  // test program.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of the file-size signal ends the process mid-write.
    rlimit limit{16, 16};
    // The signal's default action may also dump core; a limit of 0 keeps such a file from
    // appearing.
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The 100 characters cannot fit into the 16 bytes allowed. If the call returned all the same,
    // the exit below would make WIFSIGNALED false.
    TScoresTable().SaveText(DataFilePath("table.dat"), std::string(100, 'n'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write was to be killed";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  // A killed process cannot tidy up, so the unfinished file must have had no name in the folder
  // when the signal came.
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"table.dat"});
  EXPECT_EQ(ReadFileBytes(tablePath), previous);
}

TEST_F(WriteFaultTest, TemporariesOfAnEarlierCrashGoWithTheNextWrite) {
  const std::string plinket = DataFolder() + "/";
  // Only a dot and six letters or digits after the saved file's own name make a temporary: Ab12Cd
  // and zzzzzz go. The others stay for a wrong length, a further ending, another file's name or
  // characters such as - and _.
  for (const char* name : {"table.dat.Ab12Cd", "table.dat.zzzzzz", "table.dat.old", "table.dat.Ab12Cd.keep",
                           "save0.dat.x1Y2z3", "table.dat.a-b_cd"})
    WriteFileBytes(plinket + name, "left over");
  // Its name and age fit a temporary, but a folder is left alone.
  std::filesystem::create_directory(plinket + "table.dat.Qw12Er");
  // Two minutes old: a crash's. A fresh one may be another copy's write in progress.
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
    std::filesystem::last_write_time(entry.path(), std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::minutes(2));
  // Written after the loop that sets the times back, so this one keeps a current time.
  WriteFileBytes(plinket + "table.dat.Fresh1", "another copy writing");
  WriteFileBytes(Path("elsewhere.dat.Ab12Cd"), "not ours to judge");

  ASSERT_TRUE(TScoresTable().SaveText(tablePath, "new scores"));
  ASSERT_TRUE(TScoresTable().SaveText(Path("elsewhere.dat"), "outside the data folder"));
  EXPECT_EQ(DataFiles(), (std::vector<std::string>{"save0.dat.x1Y2z3", "table.dat", "table.dat.Ab12Cd.keep",
                                                   "table.dat.Fresh1", "table.dat.Qw12Er", "table.dat.a-b_cd",
                                                   "table.dat.old"}));
  EXPECT_TRUE(std::filesystem::exists(Path("elsewhere.dat.Ab12Cd")));
}

TEST_F(WriteFaultTest, PlantedLinkIsReplacedByAPrivateFileAndItsTargetStaysAlone) {
  WriteFileBytes(Path("theirs"), "their file");
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0644), 0);
  std::filesystem::remove(tablePath);
  std::filesystem::create_symlink(Path("theirs"), tablePath);

  ASSERT_TRUE(TScoresTable().SaveText(tablePath, "new scores"));
  EXPECT_TRUE(S_ISREG(ModeOf(tablePath)));
  EXPECT_EQ(ModeOf(tablePath) & 07777, 0600u);
  EXPECT_EQ(ReadFileBytes(Path("theirs")), "their file");
  EXPECT_EQ(ModeOf(Path("theirs")) & 07777, 0644u);

  // A regular file keeps the mode its owner gave it, unless that would leave
  // the player unable to read or write it.
  const struct {
    // Modes with owner read and write stay, while 0200 and 0400 lack one of the two and become
    // 0600. The set-user-ID bit is dropped, so 04755 becomes 0755.
    mode_t before, after;
  } modes[] = {{0640, 0640}, {0644, 0644}, {0600, 0600}, {0000, 0600}, {0200, 0600}, {0400, 0600}, {04755, 0755}};
  for (const auto& m : modes) {
    ASSERT_EQ(::chmod(tablePath.c_str(), m.before), 0);
    ASSERT_TRUE(TScoresTable().SaveText(tablePath, "newer scores"));
    EXPECT_EQ(ModeOf(tablePath) & 07777, m.after) << std::oct << m.before;
  }
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"table.dat"});
}

TEST_F(WriteFaultTest, UnwritablePlacesFailQuietlyAndLoseNothing) {
  // Root may write anywhere, so an unwritable place is one that cannot exist:
  // a data folder below a regular file.
  WriteFileBytes(Path("a file"), "x");
  const std::string blocked = Path("a file") + "/plinket/table.dat";
  rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // With the signal ignored, a write past the limit returns an error instead of ending the test
  // program.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit full = old;
  // Only the soft limit is lowered, so the old value can be set again without special rights.
  full.rlim_cur = 8;

  CaptureStdout();
  CaptureStderr();
  EXPECT_FALSE(TScoresTable().SaveText(blocked, "scores"));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  const bool written = TScoresTable().SaveText(tablePath, std::string(100, 'n'));
  // The limit goes back before the handler; in the other order a long write in between could raise
  // the signal.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(GetCapturedStderr(), "");

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFileBytes(tablePath), previous);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"table.dat"});
}

}  // namespace
