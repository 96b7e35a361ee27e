/*
 * Checks how configuration text becomes settings and how the page addresses are built from them.
 * The plain tests apply text to a default AppConfig and use the returned count to tell how many
 * lines were taken. The fixture tests put a real plinket.cfg in a temporary program folder and
 * read it either directly with LoadConfig or through the shared Config(), which they refresh with
 * ReloadConfig after each change.
 */
#include "base/config.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace {

// Seven letters and a zero byte: a key always fills eight bytes.
const std::array<uint8_t, 8> PlinketKey = {'P', 'l', 'i', 'n', 'k', 'e', 't', 0};

TEST(Config, DefaultsNameTheShippedGamesPageAndTheBuiltInKey) {
  const AppConfig config = DefaultConfig("/opt/plinket game");
  EXPECT_EQ(config.tableKey, PlinketKey);
  // The space in the folder name must arrive as %20, because the default host is a file address.
  EXPECT_EQ(GamesPageAddress(config), "file:///opt/plinket%20game/web/games.html?r=plk");
  EXPECT_EQ(ScorePageAddress(config, "001255"),
            PLINKET_SCORE_HOST "/cgi-bin/gameres.pl?g=plk&e=001255");
}

TEST(Config, LinesOverrideTheirSettings) {
  AppConfig config = DefaultConfig("/g");
  const std::string text =
      "# table key and hosts\n"
      "  table_key   =  Secret7  \r\n"
      "games_page_host = https://games.example.net/\n"
      "; comment = ignored\n"
      "score_page_host=http://127.0.0.1:8080\n"
      "score_check_mask = 0x3C\n"
      "score_start_byte = 200\n"
      "score_table_hex = 00112233445566778899\n";
  // Six of the eight lines count, as those starting with # or ; are comments. Blanks around keys
  // and values and the carriage return are dropped.
  EXPECT_EQ(ApplyConfigText(text, config), 6);
  EXPECT_EQ(config.tableKey, (std::array<uint8_t, 8>{'S', 'e', 'c', 'r', 'e', 't', '7', 0}));
  // The host was given with a trailing slash, yet only one slash stands before the page name.
  EXPECT_EQ(GamesPageAddress(config), "https://games.example.net/games.html?r=plk");
  EXPECT_EQ(config.scorePageHost, "http://127.0.0.1:8080");
  // Numbers may be hexadecimal with 0x, as here, or decimal, as in the next check.
  EXPECT_EQ(config.scoreCheckMask, 0x3C);
  EXPECT_EQ(config.scoreStartByte, 200);
  EXPECT_EQ(config.scoreTable,
            (std::array<uint8_t, 10>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}));
}

// The hex form takes sixteen digits in either case and can hold bytes that text cannot, such as
// zero or a line feed. The text form takes one to eight characters and fills the rest with zeros.
TEST(Config, KeyCanBeGivenAsAnyEightBytes) {
  const struct {
    std::string line;
    std::array<uint8_t, 8> key;
  } cases[] = {
      {"table_key_hex = 506c696e6b657400", PlinketKey},
      {"table_key_hex = 00FF00ff0a0d0920", {0x00, 0xFF, 0x00, 0xFF, 0x0A, 0x0D, 0x09, 0x20}},
      {"table_key = 12345678", {'1', '2', '3', '4', '5', '6', '7', '8'}},
      {"table_key = k", {'k', 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    AppConfig config = DefaultConfig("/g");
    EXPECT_EQ(ApplyConfigText(c.line, config), 1) << c.line;
    EXPECT_EQ(config.tableKey, c.key) << c.line;
  }
}

TEST(Config, BadValuesAndUnknownKeysChangeNothing) {
  // The values fail by length (nine characters, none, seven bytes), by a digit that is not hex, or
  // by falling outside 0 to 255, as 256, -1 and 0x1FF do. The last line passes its length of 14 so
  // that the zero byte stays inside the key, which must then not match table_key.
  const std::string lines[] = {
      "table_key = 123456789",         "table_key =",
      "table_key_hex = 506c696e6b6574",  "table_key_hex = 506c696e6b65740g",
      "score_check_mask = 256",        "score_check_mask = 0x",
      "score_start_byte = -1",         "score_start_byte = 0x1FF",
      "score_table_hex = 0011",        "games_page_host = ///",
      "tablekey = Plinket",            "no equals sign",
      std::string("table_key\0 = x", 14),
  };
  const AppConfig defaults = DefaultConfig("/g");
  for (const std::string& line : lines) {
    AppConfig config = defaults;
    EXPECT_EQ(ApplyConfigText(line, config), 0) << line;
    EXPECT_EQ(config.tableKey, defaults.tableKey) << line;
    EXPECT_EQ(config.gamesPageHost, defaults.gamesPageHost) << line;
    EXPECT_EQ(config.scoreCheckMask, defaults.scoreCheckMask) << line;
    EXPECT_EQ(config.scoreStartByte, defaults.scoreStartByte) << line;
    EXPECT_EQ(config.scoreTable, defaults.scoreTable) << line;
  }
}

TEST(Config, HostsAreWebOrFileAddressesOnly) {
  // A host needs http, https or file as its scheme, in any letter case, and something other than
  // slashes after it. Control bytes such as 0x01 and 0x7f are refused even when the rest is well
  // formed.
  const struct {
    std::string value;
    bool taken;
  } cases[] = {
      {"https://games.example.net", true},
      {"http://127.0.0.1:8740/", true},
      {"HTTPS://Games.Example.net", true},
      {"file:///usr/share/plinket/web", true},
      {"--help", false},
      {"-https://games.example.net", false},
      {"games.example.net", false},
      {"/usr/share/plinket/web", false},
      {"ftp://games.example.net", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"file:///", false},
      {"http:/games.example.net", false},
      {"https://games.example.net/\x01page", false},
      {"https://games.example.net/\x7fpage", false},
  };
  const AppConfig defaults = DefaultConfig("/g");
  for (const auto& c : cases) {
    // Both host settings follow the same rule, so each value is tried under each key.
    for (const char* key : {"games_page_host", "score_page_host"}) {
      AppConfig config = defaults;
      const std::string line = std::string(key) + " = " + c.value;
      EXPECT_EQ(ApplyConfigText(line, config), c.taken ? 1 : 0) << line;
      if (!c.taken) {
        EXPECT_EQ(config.gamesPageHost, defaults.gamesPageHost) << line;
        EXPECT_EQ(config.scorePageHost, defaults.scorePageHost) << line;
      }
    }
  }
}

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/plinket-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    platform::SetProgramFolder(folder);
  }
  void TearDown() override {
    platform::SetProgramFolder("");
    // Reloading after the folder is cleared keeps this test's settings out of Config() for later
    // tests.
    ReloadConfig();
    std::filesystem::remove_all(folder);
  }
  void WriteConfig(const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // caller loads it.
    std::ofstream(folder + "/plinket.cfg", std::ios::binary) << text;
  }
  std::string folder;
};

TEST_F(ConfigFileTest, ProgramFolderFileOverridesTheDefaults) {
  ReloadConfig();
  EXPECT_EQ(Config().tableKey, PlinketKey) << "no file: the defaults";
  EXPECT_EQ(Config().gamesPageHost, "file://" + folder + "/web");

  WriteConfig("table_key = Other\nscore_page_host = https://scores.example.com\n");
  ReloadConfig();
  EXPECT_EQ(Config().tableKey, (std::array<uint8_t, 8>{'O', 't', 'h', 'e', 'r', 0, 0, 0}));
  EXPECT_EQ(Config().scorePageHost, "https://scores.example.com");
}

TEST_F(ConfigFileTest, OversizedOrUnreadableFileIsIgnoredWhole) {
  // The first line alone would be valid, so finding the default key shows that the file was not
  // cut at a limit and partly used. It holds 18 + 65536 = 65554 bytes.
  WriteConfig("table_key = Other\n" + std::string(64 * 1024, '#'));
  EXPECT_EQ(LoadConfig(folder).tableKey, PlinketKey);

  std::filesystem::remove(folder + "/plinket.cfg");
  // A folder with the file's name exists but cannot be read as a file.
  std::filesystem::create_directory(folder + "/plinket.cfg");
  EXPECT_EQ(LoadConfig(folder).tableKey, PlinketKey);
}

TEST_F(ConfigFileTest, PipeNamedLikeTheFileIsSkippedWithoutWaitingForAWriter) {
  // Opening a pipe for reading normally waits until someone opens it for writing, and nobody does
  // here.
  ASSERT_EQ(::mkfifo((folder + "/plinket.cfg").c_str(), 0600), 0);
  ::alarm(10);  // a blocked read ends the run instead of hanging it
  const AppConfig config = LoadConfig(folder);
  ::alarm(0);
  EXPECT_EQ(config.tableKey, PlinketKey);
}

}  // namespace
