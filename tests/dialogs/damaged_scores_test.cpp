// A best-scores file that does not read is kept beside, never written over:
// its records that still read survive the next filed result, and the list
// tells of the kept copy once. Two copies of the game filing at once lose nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "controls/button.h"
#include "dialog_fixture.h"
#include "dialogs/score_filing.h"
#include "dialogs/scores_dialog.h"
#include "graphics/text.h"
#include "persist/table_cipher.h"

// Damages the best-scores file in several ways, then files a result or opens the list, and checks
// that the damaged file was moved aside, that the records still readable are back in place and
// that the notice is shown once. A pending notice outlives a test, so the fixture takes it away
// before and after each one. The last test starts pairs of the plinket-tool program and uses pipes
// to let both file at the same moment; `environ` hands them the environment of this process.
extern char** environ;

namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

// Six records of 20 bytes each with their line feeds: 120 bytes, 15 blocks.
const std::vector<std::string> SixLines = {
    "2024-5-1\tAnn\t1\t9000", "2024-5-2\tBob\t1\t8000", "2024-5-3\tCid\t1\t7000",
    "2024-5-4\tDot\t1\t6000", "2024-5-5\tEve\t1\t5000", "2024-5-6\tFay\t1\t4000",
};
// Its score of 100 is below the six others, so Plus can append it at the end and the list still
// runs from best to worst.
const std::string NewLine = "2024-6-1\tNew\t1\t100";

// The records are keyed by score in rising order, so walking them backwards gives the best first.
// Putting each one back into its tab-separated form lets the tests compare plain strings.
std::vector<std::string> Lines(const TScoresTable& table) {
  std::vector<std::string> lines;
  for (auto it = table.records.rbegin(); it != table.records.rend(); ++it)
    lines.push_back(it->second.date + "\t" + it->second.name + "\t" + it->second.group + "\t" +
                    std::to_string(it->first));
  return lines;
}

std::vector<std::string> Plus(std::vector<std::string> lines, const std::string& line) {
  lines.push_back(line);
  return lines;
}

class DamagedScoresTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    TakeDamagedTableNotice();
  }
  void TearDown() override {
    TakeDamagedTableNotice();
    DialogTest::TearDown();
  }
  std::vector<std::string> KeptCopies() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
      const std::string name = entry.path().filename();
      if (name.rfind("table.dat.damaged-", 0) == 0) names.push_back(entry.path());
    }
    return names;
  }
  // The notice lines of a fresh opening of the list; the dialog is closed again.
  std::vector<std::string> NoticeOfTheList() {
    OWndScores* scores = OWndScores::OpenOver(Game(), "1");
    EXPECT_NE(scores, nullptr);
    if (!scores) return {};
    std::vector<std::string> lines;
    // Notice lines that are not in use are null and are left out, so an empty result means that
    // the list had nothing to tell.
    for (OText* line : scores->noticeTexts)
      if (line) lines.push_back(line->GetText());
    Press(scores, scores->closeButton);
    return lines;
  }
};

TEST_F(DamagedScoresTest, AFileThatDoesNotReadIsKeptWithItsReadableRecords) {
  StoreScores(SixLines);
  const std::string good = ReadFileBytes(ScoresPath());
  // The damage below counts on this layout, in which record n, from 0, starts at byte 20n. A cut
  // at 93 leaves 11 whole blocks, 88 bytes: the four records that end at byte 80, and a piece of
  // the fifth that is no record.
  ASSERT_EQ(good.size(), 6u * 20 + 8 + 4);
  const std::string target = DataFolder() + "/elsewhere.dat";
  const struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> kept;  // the records that still read, best first
    // File permissions do not bind root, who would read the file without trouble and find no
    // damage, so the loop skips such a case for root.
    bool rootReadsIt;
  } cases[] = {
      // Byte 18 is in the third block (the end of the first record, the start
      // of the second); its high bit also lands in byte 26, the second's date.
      {"a changed byte",
       [&] {
         std::string bad = good;
         bad[18] = static_cast<char>(bad[18] ^ 0x80);
         WriteFileBytes(ScoresPath(), bad);
       },
       {SixLines[2], SixLines[3], SixLines[4], SixLines[5]}, false},
      // Cut inside the fifth record: the whole blocks before it still read.
      {"a cut", [&] { WriteFileBytes(ScoresPath(), good.substr(0, 93)); },
       {SixLines[0], SixLines[1], SixLines[2], SixLines[3]}, false},
      {"no permission",
       [&] { ASSERT_EQ(::chmod(ScoresPath().c_str(), 0), 0); }, {}, true},
      {"a FIFO",
       [&] {
         std::filesystem::remove(ScoresPath());
         ASSERT_EQ(::mkfifo(ScoresPath().c_str(), 0600), 0);
       },
       {}, false},
      {"a dangling link",
       [&] {
         // The link exists though its target does not, so this has to be treated as damage and not
         // as a missing file.
         std::filesystem::remove(ScoresPath());
         std::filesystem::create_symlink(target, ScoresPath());
       },
       {}, false},
      {"another key",
       [&] {
         TScoresTable other;
         // The file is whole but written with a different key, so reading it with the table's
         // usual key yields no record at all.
         other.cipherKey = {'O', 't', 'h', 'e', 'r', 'K', 'e', 'y'};
         for (const std::string& line : SixLines) other.AddRecordLine(line);
         ASSERT_TRUE(other.SaveScores(ScoresPath()));
       },
       {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootReadsIt && ::geteuid() == 0) continue;
    // Old copies go first, because exactly one is expected after the filing. That filing also puts
    // a new file at the path, so StoreScores does not meet the FIFO or the link of the case
    // before.
    for (const std::string& copy : KeptCopies()) std::filesystem::remove(copy);
    StoreScores(SixLines);
    c.damage();
    struct stat before;
    // lstat looks at the entry itself, where stat would follow the dangling link and fail.
    // Contents are read from regular files alone, since opening a FIFO that has no writer would
    // block the test.
    ASSERT_EQ(::lstat(ScoresPath().c_str(), &before), 0);
    const std::string damagedBytes = S_ISREG(before.st_mode) ? ReadFileBytes(ScoresPath()) : "";

    CaptureStdout();
    CaptureStderr();
    EXPECT_TRUE(FileResultLine(NewLine));
    GetCapturedStdout();
    const std::string told = GetCapturedStderr();

    const std::vector<std::string> copies = KeptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(told.find(copies[0]), std::string::npos) << told;
    struct stat kept;
    ASSERT_EQ(::lstat(copies[0].c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the very file, moved aside";
    if (S_ISREG(kept.st_mode)) {
      ::chmod(copies[0].c_str(), 0600);
      EXPECT_EQ(ReadFileBytes(copies[0]), damagedBytes);
    }
    if (S_ISLNK(kept.st_mode)) {
      EXPECT_EQ(std::filesystem::read_symlink(copies[0]), target);
    }
    EXPECT_EQ(Lines(StoredScores()), Plus(c.kept, NewLine));

    EXPECT_EQ(NoticeOfTheList(),
              (std::vector<std::string>{"A damaged scores file was kept as",
                                        std::filesystem::path(copies[0]).filename().string()}));
    EXPECT_EQ(NoticeOfTheList(), std::vector<std::string>{}) << "told once";
  }
}

TEST_F(DamagedScoresTest, AMissingFileIsAFirstStartAndNoDamage) {
  CaptureStderr();
  EXPECT_TRUE(FileResultLine(NewLine));
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_EQ(Lines(StoredScores()), std::vector<std::string>{NewLine});
  EXPECT_TRUE(KeptCopies().empty());
  EXPECT_EQ(NoticeOfTheList(), std::vector<std::string>{});
}

TEST_F(DamagedScoresTest, TheListFindingTheDamageTellsOfItAtOnceAndKeepsTheRecords) {
  StoreScores(SixLines);
  std::string bad = ReadFileBytes(ScoresPath());
  // Byte 45 lies in the block from 40 to 47, which is exactly the third record's date, so one
  // record is lost. Byte 18 in the test above sits in a block shared by two records and costs
  // both.
  bad[45] = static_cast<char>(bad[45] ^ 0x80);
  WriteFileBytes(ScoresPath(), bad);
  CaptureStdout();
  CaptureStderr();
  EXPECT_EQ(NoticeOfTheList().size(), 2u);
  GetCapturedStdout();
  GetCapturedStderr();
  // Byte 45 garbles the third record's date only; its high bit lands on the third's group.
  EXPECT_EQ(Lines(StoredScores()),
            (std::vector<std::string>{SixLines[0], SixLines[1], SixLines[3], SixLines[4], SixLines[5]}))
      << "written back in place";
  EXPECT_EQ(NoticeOfTheList(), std::vector<std::string>{});
}

TEST_F(DamagedScoresTest, AHugeNameInTheFileIsCutAndAFiledOneToo) {
  const std::string huge(100000, 'n');
  StoreScores({"2024-5-1\t" + huge + "\t1\t50"});
  EXPECT_EQ(StoredScores().records.begin()->second.name, huge.substr(0, MaxPlayerNameLength));
  // The filed name shrinks from 70 letters to 64, the same limit as for the stored one. Its score
  // of 60 puts it ahead of the 50.
  ASSERT_TRUE(FileResultLine("2024-5-2\t" + std::string(70, 'm') + "\t1\t60"));
  EXPECT_EQ(Lines(StoredScores()), (std::vector<std::string>{"2024-5-2\t" + std::string(64, 'm') + "\t1\t60",
                                                             "2024-5-1\t" + std::string(64, 'n') + "\t1\t50"}));
}

// Starts plinket-tool file-result behind the barrier; its standard output
// tells when it waits, closing its standard input lets it go.
struct Filer {
  pid_t pid = -1;
  int ready = -1;  // read end of its standard output
};

// Returns a pid of -1 if the pipe or the start fails. The parent closes its own write end of the
// output pipe, so a tool that dies before it reports gives the reader end of file instead of an
// endless wait.
Filer StartFiler(const std::string& name, int release) {
  int out[2];
  Filer filer;
  if (::pipe(out) != 0) return filer;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, release, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string tool = PLINKET_TOOL;
  std::vector<std::string> args = {tool, "file-result", "--barrier", name, "1", "500"};
  std::vector<char*> argv;
  // argv points into the strings of `args`, so `args` must stay unchanged until the tool has been
  // started.
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  if (posix_spawn(&filer.pid, tool.c_str(), &actions, nullptr, argv.data(), environ) != 0) filer.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  filer.ready = out[0];
  return filer;
}

TEST_F(DamagedScoresTest, TwoCopiesFilingAtTheSameInstantKeepEveryRecord) {
  constexpr int Rounds = 50;
  std::vector<std::string> filed;
  for (int round = 0; round < Rounds; ++round) {
    int release[2];
    // Close-on-exec keeps the write end out of the children. A child that inherited it would hold
    // its own standard input open and wait forever after the close below. The duplicate made as
    // standard input does not carry the flag and stays open.
    ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
    std::vector<Filer> filers;
    for (const char* copy : {"a", "b"}) {
      filed.push_back("p" + std::to_string(round) + copy);
      filers.push_back(StartFiler(filed.back(), release[0]));
      ASSERT_GT(filers.back().pid, 0);
    }
    ::close(release[0]);
    // One byte from each copy shows that both have reached the barrier. They share the release
    // pipe, so closing its single write end lets both go together.
    for (const Filer& f : filers) {
      char byte = 0;
      ASSERT_EQ(::read(f.ready, &byte, 1), 1) << "the copy is waiting at the barrier";
    }
    ::close(release[1]);  // both go
    for (const Filer& f : filers) {
      int status = 0;
      ASSERT_EQ(::waitpid(f.pid, &status, 0), f.pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      ::close(f.ready);
    }
  }
  std::vector<std::string> stored;
  // Binding the loop to the data member keeps the temporary table alive until the loop ends. All
  // 100 records score 500 and either copy of a pair may finish first, so the names are sorted
  // before they are compared.
  for (const auto& entry : StoredScores().records) stored.push_back(entry.second.name);
  std::sort(stored.begin(), stored.end());
  std::sort(filed.begin(), filed.end());
  EXPECT_EQ(stored, filed);
}

}  // namespace
