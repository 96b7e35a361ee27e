/*
 * Checks ParseCommandLine purely through the value it returns: whether to play, the exit code, the
 * texts for output and error, and the options. Two tables drive the accepted and the refused
 * argument lists, one row for each list. Help and version have a test of their own. The last test
 * compares the help text with the manual page, so an option added to the help must also be
 * documented there.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// An argument list that must start the game, and the options expected from it.
struct PlayCase {
  std::vector<std::string> args;
  WindowMode mode;
  // 0 means that no scale was asked for; it lies outside the accepted range of 1 to 8, so it
  // cannot be mistaken for a request.
  double scale;
  std::string dataFolder;
};

// Covers both spellings of a value, separate and after an equals sign, and both ends of the
// scale's range. When an option is repeated, the later one wins.
const PlayCase PlayCases[] = {
    {{}, WindowMode::Remembered, 0, ""},
    {{"--fullscreen"}, WindowMode::Fullscreen, 0, ""},
    {{"--window"}, WindowMode::Windowed, 0, ""},
    {{"--fullscreen", "--window"}, WindowMode::Windowed, 0, ""},  // the last one counts
    {{"--window", "--fullscreen"}, WindowMode::Fullscreen, 0, ""},
    {{"--scale", "2"}, WindowMode::Remembered, 2, ""},
    {{"--scale=1.5"}, WindowMode::Remembered, 1.5, ""},
    {{"--scale", "1"}, WindowMode::Remembered, 1, ""},
    {{"--scale", "8"}, WindowMode::Remembered, 8, ""},
    {{"--scale", "1.25", "--scale", "3"}, WindowMode::Remembered, 3, ""},
    {{"--data-dir", "/tmp/p"}, WindowMode::Remembered, 0, "/tmp/p"},
    {{"--data-dir=rel/folder"}, WindowMode::Remembered, 0, "rel/folder"},
    {{"--data-dir", "--window"}, WindowMode::Remembered, 0, "--window"},  // a value, not an option
    {{"--fullscreen", "--scale", "2", "--data-dir", "d"}, WindowMode::Fullscreen, 2, "d"},
};

TEST(CommandLineTest, OptionsThatPlaySetWhatTheyName) {
  for (const PlayCase& c : PlayCases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    // The expectations do not stop the loop, so each failure message carries the arguments of its
    // row.
    const std::string where = ::testing::PrintToString(c.args);
    EXPECT_TRUE(parsed.play) << where;
    EXPECT_EQ(parsed.exitCode, 0) << where;
    // Joined so that one comparison shows both texts to be empty.
    EXPECT_EQ(parsed.output + parsed.error, "") << where;
    EXPECT_EQ(parsed.options.windowMode, c.mode) << where;
    // Exact comparison is sound here because every scale in the table has an exact binary form.
    EXPECT_EQ(parsed.options.scale, c.scale) << where;
    EXPECT_EQ(parsed.options.dataFolder, c.dataFolder) << where;
  }
}

// An argument list that must be refused. Only the first line of the error differs between rows;
// the test adds the common hint.
struct FailCase {
  std::vector<std::string> args;
  std::string firstLine;
};

// Option names are case-sensitive, as --Window shows. The scale must be a plain decimal: 1e0 is
// refused although its value, 1, is in range.
const FailCase FailCases[] = {
    {{"--bogus"}, "plinket: unknown option '--bogus'"},
    {{"-x"}, "plinket: unknown option '-x'"},
    {{"--fullscreen", "--Window"}, "plinket: unknown option '--Window'"},
    {{"--bogus", "--help"}, "plinket: unknown option '--bogus'"},  // the error comes first
    {{"game.sav"}, "plinket: unexpected argument 'game.sav'"},
    {{"--scale"}, "plinket: option '--scale' needs a value"},
    {{"--data-dir"}, "plinket: option '--data-dir' needs a value"},
    {{"--data-dir="}, "plinket: --data-dir needs a folder"},
    {{"--window=1"}, "plinket: option '--window' takes no value"},
    {{"--scale", "0.5"}, "plinket: --scale takes a number from 1 to 8, not '0.5'"},
    {{"--scale", "9"}, "plinket: --scale takes a number from 1 to 8, not '9'"},
    {{"--scale", "two"}, "plinket: --scale takes a number from 1 to 8, not 'two'"},
    {{"--scale", "-2"}, "plinket: --scale takes a number from 1 to 8, not '-2'"},
    {{"--scale", "2x"}, "plinket: --scale takes a number from 1 to 8, not '2x'"},
    {{"--scale", "1e0"}, "plinket: --scale takes a number from 1 to 8, not '1e0'"},
    {{"--scale", "1..5"}, "plinket: --scale takes a number from 1 to 8, not '1..5'"},
    {{"--scale="}, "plinket: --scale takes a number from 1 to 8, not ''"},
};

TEST(CommandLineTest, AWrongOptionIsNamedAndEndsWithTwo) {
  for (const FailCase& c : FailCases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    const std::string where = ::testing::PrintToString(c.args);
    EXPECT_FALSE(parsed.play) << where;
    EXPECT_EQ(parsed.exitCode, 2) << where;
    EXPECT_EQ(parsed.output, "") << where;
    // Compares the whole text, so a second complaint or a missing newline fails too.
    EXPECT_EQ(parsed.error, c.firstLine + "\nTry 'plinket --help' for more information.\n") << where;
  }
}

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithZero) {
  // In the last list --help comes before --bogus and wins, the reverse of the order in FailCases:
  // arguments count from left to right.
  const std::vector<std::string> helps[] = {{"--help"}, {"-h"}, {"--fullscreen", "--help", "--bogus"}};
  for (const auto& args : helps) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.play);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.error, "");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(parsed.output.rfind("Usage: plinket [OPTION]...\n", 0), 0u) << parsed.output;
    for (const char* option : {"--fullscreen", "--window", "--scale N", "--data-dir DIR", "--help", "--version"})
      EXPECT_NE(parsed.output.find(option), std::string::npos) << option;
  }
  for (const char* option : {"--version", "-V"}) {
    const ParsedCommandLine parsed = ParseCommandLine({option});
    EXPECT_FALSE(parsed.play);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.output, "plinket " PLINKET_VERSION "\n");
  }
}

}  // namespace

namespace {

std::string ManualText() {
  // The path is relative to the fixtures folder. A file that does not open yields empty text,
  // which the caller asserts against.
  std::ifstream in(PLINKET_FIXTURES "/../../doc/plinket.6");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandLineTest, TheManualPageNamesEveryOptionAndThisVersion) {
  const std::string manual = ManualText();
  ASSERT_FALSE(manual.empty()) << "doc/plinket.6 did not read";
  // The quotes belong to the search, so a longer version that merely begins with this one does not
  // match.
  EXPECT_NE(manual.find("\"plinket " PLINKET_VERSION "\""), std::string::npos) << "the .TH line's version";
  const std::string help = ParseCommandLine({"--help"}).output;
  // Every long option of the help, in the page's own spelling of a dash.
  for (size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    // The name ends at a space, comma or line end, so "--scale N" gives --scale without its
    // placeholder.
    const size_t end = help.find_first_of(" ,\n", at);
    std::string option = help.substr(at, end - at);
    std::string spelled;
    // The page writes each dash with a backslash, so --data-dir is looked for as \-\-data\-dir.
    for (char c : option) spelled += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(manual.find(spelled), std::string::npos) << option;
  }
}

}  // namespace
