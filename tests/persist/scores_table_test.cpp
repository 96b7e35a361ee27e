/*
 * Checks the score table on two levels. SaveText and LoadText turn a text into enciphered
 * eight-byte blocks with a four-byte checksum behind them, and back. LoadScores and SaveScores use
 * that format for lines of date, name, group and score, parted by tabs. TableFileTest holds the
 * helpers for the first level, and ScoresTest derives from it for the second. The levels treat
 * damage differently: LoadText fails but hands over the bytes or the garbled text, while
 * LoadScores succeeds with no records.
 */
#include "persist/scores_table.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>

#include "persist/data_path.h"
#include "persist/des.h"
#include "persist_test_support.h"

namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Sixteen characters fill two blocks exactly, so the framing needs a third and the checksum starts
// at offset 24. The tests that change single bytes count on this.
const std::string Text16 = "0123456789abcdef";
const uint32_t Crc = 0x242DCC4E;  // CRC-32/BZIP2 of Text16

class TableFileTest : public ScratchFolderTest {
 protected:
  // Saves text and returns the file's bytes.
  std::string SavedBytes(const std::string& text) {
    EXPECT_TRUE(table.SaveText(Path("t.dat"), text));
    return ReadFileBytes(Path("t.dat"));
  }
  // Loads the file, returning the text; result and standard output go to the arguments.
  std::string Load(bool& matched, std::string& output) {
    // Starts with other content, so the tests also notice when LoadText fails to replace the text.
    std::string text = "left over";
    // Only LoadText runs inside the capture, so output holds exactly what it printed.
    CaptureStdout();
    matched = table.LoadText(Path("t.dat"), text);
    output = GetCapturedStdout();
    return text;
  }

  TScoresTable table;
};

TEST_F(TableFileTest, EmptyTextIsOneBlockAndAZeroChecksum) {
  const std::string file = SavedBytes("");
  ASSERT_EQ(file.size(), 12u);
  EXPECT_EQ(file.substr(8), std::string(4, '\0'));
  bool matched;
  std::string output;
  EXPECT_EQ(Load(matched, output), "");
  EXPECT_TRUE(matched);
  EXPECT_EQ(output, "");
}

TEST_F(TableFileTest, TextRoundTripsByteForByte) {
  // The framing takes at least one byte and fills up the last block: 16 characters become 24
  // bytes, 13 become 16 and 10 become 16, with 4 more for the checksum. The last text is built
  // with an explicit length, because it contains a zero byte.
  const struct {
    std::string text;
    size_t fileSize;
  } cases[] = {
      {"0123456789abcdef", 28},
      {"1\t0\t1\t1\t90\t0\t", 20},
      {std::string("cr\r\nlf\n\0\xFF", 10), 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SavedBytes(c.text).size(), c.fileSize);
    bool matched;
    std::string output;
    EXPECT_EQ(Load(matched, output), c.text);
    EXPECT_TRUE(matched);
  }
}

TEST_F(TableFileTest, ChangedChecksumFailsWithTheDiagnosticLine) {
  const std::string& text = Text16;
  const std::string good = SavedBytes(text);
  for (size_t i = 0; i < 4; ++i) {
    std::string bad = good;
    // Flips the lowest bit of one checksum byte; the 24 bytes of cipher blocks before it stay
    // intact.
    bad[24 + i] = static_cast<char>(bad[24 + i] ^ 0x01);
    WriteFileBytes(Path("t.dat"), bad);
    bool matched;
    std::string output;
    EXPECT_EQ(Load(matched, output), text) << "the deciphered text is kept";
    EXPECT_FALSE(matched);
    // The checksum is stored lowest byte first, so a flip in byte i changes bit 8 * i: for i = 1,
    // 0x242DCC4E becomes 0x242DCD4E. The line shows the stored value first, then the computed one,
    // both as signed numbers.
    const int32_t stored = static_cast<int32_t>(Crc ^ (1u << (8 * i)));
    EXPECT_EQ(output, "CRC error! " + std::to_string(stored) + " != " +
                          std::to_string(static_cast<int32_t>(Crc)) + "\n");
  }
}

TEST_F(TableFileTest, ChangedFirstBlockFailsWithTheDiagnosticLine) {
  const std::string good = SavedBytes(Text16);
  // The first, a middle and the last byte of the first block.
  for (size_t i : {0, 3, 7}) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x40);
    WriteFileBytes(Path("t.dat"), bad);
    bool matched;
    std::string output;
    const std::string text = Load(matched, output);
    EXPECT_FALSE(matched);
    // Chaining garbles the first block and flips the same bit in the second.
    std::string second = "89abcdef";
    // For i = 0 the flip turns '8', 0x38, into 'x', 0x78, and the rest of the second block stays
    // readable.
    second[i] = static_cast<char>(second[i] ^ 0x40);
    EXPECT_EQ(text.substr(8), second);
    // The stored checksum was not touched, so it is known and comes first in the line.
    const std::string head = "CRC error! " + std::to_string(static_cast<int32_t>(Crc)) + " != ";
    ASSERT_EQ(output.substr(0, head.size()), head);
    const std::string computed = output.substr(head.size());
    // The garbled block makes the second number unpredictable, so only its form is checked: turned
    // into a number and back it must give the same digits, with nothing but the line end behind
    // them.
    EXPECT_EQ(computed, std::to_string(ParseLeadingInt(computed)) + "\n");
    EXPECT_NE(ParseLeadingInt(computed), static_cast<int32_t>(Crc));
  }
}

TEST_F(TableFileTest, FilesThatAreNoTableFileFailAndKeepTheirRawBytes) {
  // A framing block that claims more bytes than were deciphered.
  uint8_t claimsTwelve[8];
  // The block deciphers to a last byte of 0x0C, a claim of twelve bytes where only eight exist.
  StoreBlock(DesCipher(table.cipherKey).Encrypt(0x000000000000000Cull), claimsTwelve);
  // Fewer than four bytes cannot hold a checksum, four leave no block, and eleven leave seven
  // bytes, which is not a whole block.
  const std::string cases[] = {
      "", "ab", "abc",
      std::string(4, '\0'),  // no whole block: not an empty text
      std::string(11, 'x'),
      std::string(reinterpret_cast<char*>(claimsTwelve), 8) + std::string(4, '\0'),
  };
  for (const std::string& bytes : cases) {
    WriteFileBytes(Path("t.dat"), bytes);
    bool matched;
    std::string output;
    // The bytes come back as they are in the file, not deciphered, and no checksum line is
    // printed.
    EXPECT_EQ(Load(matched, output), bytes) << bytes.size();
    EXPECT_FALSE(matched) << bytes.size();
    EXPECT_EQ(output, "");
  }
}

TEST_F(TableFileTest, MissingOrOversizedFileGivesAnEmptyText) {
  bool matched;
  std::string output;
  EXPECT_EQ(Load(matched, output), "");
  EXPECT_FALSE(matched);

  // One byte over the limit is enough for the file to be refused without handing over its bytes.
  WriteFileBytes(Path("t.dat"), std::string(MaxTableFileBytes + 1, 'x'));
  EXPECT_EQ(Load(matched, output), "");
  EXPECT_FALSE(matched);
  // The text alone would fit the limit, but framing and checksum push the file over it, so a file
  // that could not be loaded again is not written.
  EXPECT_FALSE(table.SaveText(Path("big.dat"), std::string(MaxTableFileBytes, 'x')));
}

TEST_F(TableFileTest, FileWrittenWithAnotherKeyDoesNotLoad) {
  TScoresTable other;
  other.cipherKey = {'O', 't', 'h', 'e', 'r', 'K', 'e', 'y'};
  ASSERT_TRUE(other.SaveText(Path("t.dat"), "0123456789abcdef"));
  bool matched;
  std::string output;
  // The returned text is ignored: what a wrong key makes of the blocks is not fixed, only that the
  // load fails.
  Load(matched, output);
  EXPECT_FALSE(matched);
}

TEST_F(TableFileTest, KeyComesFromTheConfiguration) {
  EXPECT_EQ(table.cipherKey, (DesKey{'P', 'l', 'i', 'n', 'k', 'e', 't', 0}));
  WriteFileBytes(Path("plinket.cfg"), "table_key = Other\n");
  ReloadConfig();
  // A new table is built to pick up the reloaded key. Shorter keys are filled up with zeros, so
  // the five letters of "Other" are followed by three.
  EXPECT_EQ(TScoresTable().cipherKey, (DesKey{'O', 't', 'h', 'e', 'r', 0, 0, 0}));
}

TEST_F(TableFileTest, FailedWriteKeepsThePreviousFile) {
  ASSERT_TRUE(table.SaveText(Path("t.dat"), "the previous scores"));
  const std::string previous = ReadFileBytes(Path("t.dat"));
  // A folder under the name of a file to be saved, for one of the failing saves below.
  std::filesystem::create_directory(Path("a folder.dat"));

  // A disk that fills up mid-write: the file size limit cuts the write short.
  rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring the signal makes the write past the limit return an error; otherwise it would end the
  // test program.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit changes, so it can be raised again. The 16 bytes are far below what 100
  // characters need.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = table.SaveText(Path("t.dat"), std::string(100, 'n'));
  // The limit has to be lifted before the handler returns, and before anything else is written.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFileBytes(Path("t.dat")), previous);
  EXPECT_FALSE(table.SaveText(Path("missing/t.dat"), "x"));
  EXPECT_FALSE(table.SaveText(Path("a folder.dat"), "x"));
  EXPECT_FALSE(table.SaveText("", "x"));
  // Covers the saves that failed above together: none may leave a partial or temporary file in the
  // folder.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a folder.dat", "t.dat"})) << "no temporary file stays";
}

TEST_F(TableFileTest, FirstWriteCreatesTheDataFolder) {
  // Neither "not" nor "not/yet" exists. SaveText makes missing folders for the data folder,
  // whereas the save to "missing/t.dat" in the test above fails.
  setenv("XDG_DATA_HOME", Path("not/yet").c_str(), 1);
  const std::string path = DataFilePath("table.dat");
  ASSERT_EQ(path, Path("not/yet/plinket/table.dat"));
  EXPECT_TRUE(table.SaveText(path, "scores"));
  std::string text;
  EXPECT_TRUE(table.LoadText(path, text));
  EXPECT_EQ(text, "scores");
}

// Works on table.dat through LoadScores and SaveScores, with the text helpers of the base used to
// write and read the lines underneath.
class ScoresTest : public TableFileTest {
 protected:
  void LoadScoresText(const std::string& text) {
    ASSERT_TRUE(table.SaveText(Path("table.dat"), text));
    EXPECT_TRUE(table.LoadScores(Path("table.dat")));
  }
  std::string SavedScoresText() {
    EXPECT_TRUE(table.SaveScores(Path("table.dat")));
    std::string text;
    // A second table reads the file back, so the records under test are not touched.
    EXPECT_TRUE(TScoresTable().LoadText(Path("table.dat"), text));
    return text;
  }
  // Lists the records in the order in which the table holds them, from the lowest score up.
  // Expected lists therefore run opposite to the saved file.
  std::vector<std::string> RecordSummaries() const {
    std::vector<std::string> out;
    for (const auto& [score, rec] : table.records)
      out.push_back(rec.date + "|" + rec.name + "|" + rec.group + "|" + std::to_string(score));
    return out;
  }
};

TEST_F(ScoresTest, LinesWithThreeTabsBecomeRecords) {
  // A line counts only with exactly three tabs, so those with one, four or none are skipped. A
  // carriage return before the line end does no harm. The score is read as far as its digits go:
  // "12abc" gives 12, and a missing one gives 0.
  const struct {
    std::string text;
    std::vector<std::string> records;
  } cases[] = {
      {"a\tb\t2\t500\nc\td\t2\t70", {"c|d|2|70", "a|b|2|500"}},
      {"a\tb\t2\t500\r\nc\td\t2\t70\r\n", {"c|d|2|70", "a|b|2|500"}},
      {"2024-5-1\tann\t1\t-3\n", {"2024-5-1|ann|1|-3"}},
      {"x\ty\n" "a\tb\tc\td\te\n" "\n" "a\tb\t1\t9", {"a|b|1|9"}},
      {"a\tb\t1\t12abc\n", {"a|b|1|12"}},
      {"a\tb\t1\t\n", {"a|b|1|0"}},
  };
  for (const auto& c : cases) {
    // Empties the table so that a case sees only its own records.
    table.records.clear();
    LoadScoresText(c.text);
    EXPECT_EQ(RecordSummaries(), c.records) << c.text;
  }
}

TEST_F(ScoresTest, MissingOrDamagedFileGivesAnEmptyTable) {
  EXPECT_TRUE(table.LoadScores(Path("none.dat")));
  EXPECT_TRUE(table.records.empty());

  // Lines that would parse, behind a wrong checksum, a cut file, or raw text.
  LoadScoresText("a\tb\t2\t500\nc\td\t2\t70\n");
  const std::string good = ReadFileBytes(Path("table.dat"));
  std::string badChecksum = good;
  badChecksum.back() ^= 1;
  // The second input loses five bytes, the checksum and the last byte of the blocks, so what
  // remains no longer divides into whole blocks and a checksum.
  for (const std::string& bytes : {badChecksum, good.substr(0, good.size() - 5),
                                   std::string("a\tb\t2\t500\nc\td\t2\t70\n")}) {
    WriteFileBytes(Path("table.dat"), bytes);
    TScoresTable damaged;
    CaptureStdout();
    // Returns true here as for a missing file, so a caller cannot tell damage from a first start
    // by the result.
    EXPECT_TRUE(damaged.LoadScores(Path("table.dat")));
    GetCapturedStdout();
    EXPECT_TRUE(damaged.records.empty()) << bytes.size();
  }
}

TEST_F(ScoresTest, AddRecordLineInsertsExactlyOneRecord) {
  // Unlike the loading of a file, this does not count tabs: missing fields stay empty, a missing
  // score is 0, and anything after the fourth field is dropped.
  const struct {
    std::string line;
    std::string record;
  } cases[] = {
      {"2024-1-2\tann\t1\t300", "2024-1-2|ann|1|300"},
      {"a\tb\tc\t12\textra", "a|b|c|12"},
      {"a\tb", "a|b||0"},
      {"only", "only|||0"},
      {"", "|||0"},
  };
  for (const auto& c : cases) {
    table.records.clear();
    table.AddRecordLine(c.line);
    EXPECT_EQ(RecordSummaries(), std::vector<std::string>{c.record}) << c.line;
  }
}

TEST_F(ScoresTest, SavesFromTheHighestScoreDown) {
  table.AddRecordLine("d1\tann\t1\t20");
  table.AddRecordLine("d2\tbob\t2\t-5");
  table.AddRecordLine("d3\tcid\t1\t300");
  EXPECT_EQ(SavedScoresText(), "d3\tcid\t1\t300\nd1\tann\t1\t20\nd2\tbob\t2\t-5\n");
}

TEST_F(ScoresTest, KeepsTenBestPerNameAndGroup) {
  // Eleven scores for ann in group 1, one more than is kept, so 100 is left out. The lines for bob
  // and for ann in group 2 are counted apart and stay, although their scores are lower.
  for (int score = 100; score <= 110; ++score)
    table.AddRecordLine("d\tann\t1\t" + std::to_string(score));
  table.AddRecordLine("d\tbob\t1\t5");
  table.AddRecordLine("d\tann\t2\t1");
  std::string expected;
  for (int score = 110; score > 100; --score)
    expected += "d\tann\t1\t" + std::to_string(score) + "\n";
  expected += "d\tbob\t1\t5\nd\tann\t2\t1\n";
  EXPECT_EQ(SavedScoresText(), expected);
  // Eleven and two records: saving leaves out lines in the file but removes nothing from memory.
  EXPECT_EQ(table.records.size(), 13u) << "the dropped record stays until the table goes";
  EXPECT_EQ(SavedScoresText(), expected) << "counts start again with every save";
}

TEST_F(ScoresTest, NameEndingInADigitIsNotAnotherGroup) {
  for (int score = 1; score <= 10; ++score)
    table.AddRecordLine("d\tAl1\t2\t" + std::to_string(score));
  // "Al1" with "2" and "Al" with "12" would both read "Al12" if name and group were simply joined.
  // The score 0 comes last, after the ten others, so a shared count would drop this line.
  table.AddRecordLine("d\tAl\t12\t0");
  EXPECT_NE(SavedScoresText().find("d\tAl\t12\t0\n"), std::string::npos);
}

TEST_F(ScoresTest, EqualScoresSwapOrderOnLoadThenSave) {
  // Equal scores stay in the order in which they were added, and saving walks from the back, so d2
  // is written first. Another load and save would turn them round again.
  LoadScoresText("d1\tann\t1\t50\nd2\tbob\t1\t50\n");
  EXPECT_EQ(SavedScoresText(), "d2\tbob\t1\t50\nd1\tann\t1\t50\n");
}

TEST(ParseLeadingInt, ReadsLeadingDecimalDigits) {
  // Leading white space and one sign are accepted, and reading stops at the first character that
  // is no digit. A space after the sign leaves no digits, which gives 0. Values out of range stop
  // at the limits: 99999999999 becomes INT_MAX.
  const struct {
    std::string text;
    int32_t value;
  } cases[] = {
      {"42", 42},          {"  -17x", -17},        {"+5", 5},
      {"", 0},             {"abc", 0},             {"- 5", 0},
      {"\t\n 9", 9},       {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
