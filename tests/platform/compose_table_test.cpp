// The compose table cut to Latin-1, the compose file a locale uses, and the
// scope that hands the cut table to libX11 while the video starts.
#include "platform/compose_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/latin_compose.h"
#include "platform/whole_file.h"

namespace {

using platform::ComposeFileForLocale;
using platform::LatinComposeTable;

// The quoted result decides: C3 A9 is U+00E9 and fits Latin-1, E1 BA 83 is U+1E83 and does not.
// One character beyond Latin-1 is enough to drop a line, and so is a broken sequence such as a
// lone C3. Text after the closing quote does not count, which keeps the ~Ctrl line. Lines whose
// result cannot be read this way, such as a bare key name, an open quote or an include, stay;
// comments and blank lines go.
TEST(LatinComposeTable, KeepsWhatALatin1TextCanTypeAndLinesItCannotJudge) {
  struct Case {
    const char* line;
    bool kept;
  };
  const Case cases[] = {
      {"<dead_acute> <e> : \"\xC3\xA9\" eacute # LATIN SMALL LETTER E WITH ACUTE", true},
      {"<Multi_key> <a> <e> : \"\xC3\xA6\" ae", true},
      {"<dead_acute> <space> : \"'\" apostrophe", true},
      {"<Multi_key> <a> <b> : \"ab\"", true},
      {"<Multi_key> <colon> <minus> : \"\xC3\xB7\" division", true},
      {"<Multi_key> <quotedbl> <quotedbl> : \"\\\"\" quotedbl", true},
      {"<Multi_key> <slash> <slash> : \"\\\\\" backslash", true},
      {"  ~Ctrl <dead_grave> <a> : \"\xC3\xA0\" agrave # not \"\xE1\xBA\x83\"", true},
      {"<Multi_key> <x> <x> : multiply", true},
      {"<Multi_key> <o> <e> : \"\\353\" ediaeresis", true},
      {"<dead_acute> <x> : \"\xC3\xA9", true},
      {"include \"%L\"", true},
      {"<dead_acute> <w> : \"\xE1\xBA\x83\" wacute", false},
      {"<Multi_key> <minus> <colon> : \"\xE2\x88\xB8\"", false},
      {"<Multi_key> <f> <f> : \"\xEF\xAC\x80\" U FB00", false},
      {"<Multi_key> <backslash> <o> <slash> : \"\xF0\x9F\x99\x8C\"", false},
      {"<Multi_key> <e> <x> : \"\xC3\xA9\xE2\x88\xB8\"", false},
      {"<Multi_key> <c> <c> : \"\xC3\"", false},
      {"# UTF-8 (Unicode) compose sequences", false},
      {"", false},
      {"   \t", false},
  };
  std::string table, expected;
  for (const Case& c : cases) {
    table += std::string(c.line) + "\n";
    if (c.kept) expected += std::string(c.line) + "\n";
    // Judging each line by itself lets a failure name the line; the joined table below then shows
    // that the kept lines stay in order.
    EXPECT_EQ(LatinComposeTable(std::string(c.line) + "\n").empty(), !c.kept) << c.line;
  }
  EXPECT_EQ(LatinComposeTable(table), expected);
  EXPECT_EQ(LatinComposeTable("<dead_acute> <e> : \"\xC3\xA9\""), "<dead_acute> <e> : \"\xC3\xA9\"\n")
      << "a last line without its newline";
}

// Two lookups follow each other: the alias text turns the locale into an X locale name, and the
// directory text turns that name into a file. C.UTF-8 becomes en_US.UTF-8 and then
// en_US.UTF-8/Compose. A locale without an alias goes on under its own name, and one without a
// directory entry gets an empty file name.
TEST(ComposeFileForLocale, FollowsTheAliasThenTheDirectoryAsLibX11Does) {
  const std::string alias =
      "# comment: not an entry\n"
      "C.UTF-8:\t\ten_US.UTF-8\n"
      "en_US.utf8:\t\ten_US.UTF-8\n"
      "de_DE.utf8:\t\tde_DE.UTF-8\n"
      "POSIX\t\t\tC\n";  // no colon: libX11 skips such lines
  // Here the file stands on the left and the locale on the right, the other way round from the
  // alias text. Leading spaces before an entry do no harm.
  const std::string directory =
      "iso8859-1/Compose:\tC\n"
      "  en_US.UTF-8/Compose:\ten_US.UTF-8\n"
      "el_GR.UTF-8/Compose:\tel_GR.UTF-8\n"
      "en_US.UTF-8/Compose:\tde_DE.UTF-8\n"
      "pt_BR.UTF-8/Compose:\tde_DE.UTF-8\n";
  struct Case {
    const char* locale;
    const char* xLocale;
    const char* file;
  };
  const Case cases[] = {
      {"C.UTF-8", "en_US.UTF-8", "en_US.UTF-8/Compose"},
      {"en_US.UTF-8", "en_US.UTF-8", "en_US.UTF-8/Compose"},  // through the normalised "en_US.utf8"
      {"de_DE.UTF-8", "de_DE.UTF-8", "en_US.UTF-8/Compose"},  // the first entry for it
      {"el_GR.UTF-8", "el_GR.UTF-8", "el_GR.UTF-8/Compose"},  // no alias: the name itself
      {"C", "C", "iso8859-1/Compose"},
      {"POSIX", "POSIX", ""},
      {"xx_YY.UTF-8", "xx_YY.UTF-8", ""},
  };
  for (const Case& c : cases) {
    const platform::ComposeFileName found = ComposeFileForLocale(c.locale, alias, directory);
    EXPECT_EQ(found.xLocale, c.xLocale) << c.locale;
    EXPECT_EQ(found.file, c.file) << c.locale;
  }
}

// Sets environment variables for a test and puts back what was there.
class EnvironmentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose into its argument, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/plinket-compose-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    home = pattern;
    // A variable that a test changes must be in this list, as TearDown restores nothing else.
    // LC_CTYPE is here because a value inherited from outside would win over LANG.
    for (const char* name : {"HOME", "LC_ALL", "LC_CTYPE", "LANG", "XCOMPOSEFILE", "XLOCALEDIR"}) {
      const char* value = std::getenv(name);
      // nullopt marks a variable that was unset, so that TearDown unsets it again; an empty string
      // is a different state and is put back as such.
      saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
      ::unsetenv(name);
    }
    ::setenv("HOME", home.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    std::filesystem::remove_all(home);
  }
  // Gives the unset state a text of its own, so it does not compare equal to an empty value.
  static std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
  }
  std::string home;
  std::map<std::string, std::optional<std::string>> saved;
};

using LatinComposeScope = EnvironmentFixture;

TEST_F(LatinComposeScope, NamesTheCutTableOnlyWhileItLivesAndOnlyWhenThePlayerChoseNone) {
  // The cut cases run under C.UTF-8, and the table expected for them is cut from this en_US.UTF-8
  // file.
  const std::string system = std::string(platform::XLocaleFolder) + "/en_US.UTF-8/Compose";
  std::string full;
  if (!platform::ReadWholeFile(system, platform::MaxComposeFileBytes, full)) GTEST_SKIP() << "no " << system;
  struct Case {
    const char* what;
    const char* variable;
    const char* value;
    bool cut;
  };
  const Case cases[] = {
      {"a UTF-8 locale", "LC_ALL", "C.UTF-8", true},
      {"a UTF-8 locale from LANG", "LANG", "C.UTF-8", true},
      {"the C locale", "LC_ALL", "C", false},
      {"a table of the player's", "XCOMPOSEFILE", "/nowhere/Compose", false},
      {"a locale folder of the player's", "XLOCALEDIR", "/nowhere", false},
      {"~/.XCompose", "HOME", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one process and one home, so what the case before left behind is cleared
    // first.
    for (const char* name : {"LC_ALL", "LANG", "XCOMPOSEFILE", "XLOCALEDIR"}) ::unsetenv(name);
    std::filesystem::remove(home + "/.XCompose");
    const std::string variable = c.variable;
    // Cases about something other than the locale get a UTF-8 one, so that the player's own choice
    // is the one reason left for not cutting.
    if (variable != "LC_ALL" && variable != "LANG") ::setenv("LC_ALL", "C.UTF-8", 1);
    if (c.value)
      ::setenv(c.variable, c.value, 1);
    else
      std::ofstream(home + "/.XCompose") << "include \"%L\"\n";
    // Taken after the case has set its variables, so a player's own XCOMPOSEFILE is expected to
    // come through unchanged.
    const std::string before = Environment("XCOMPOSEFILE");
    {
      // The qualified name is needed, as the bare one means the fixture here. The inner block ends
      // the scope's life before the last check.
      platform::LatinComposeScope scope;
      EXPECT_EQ(!scope.TableName().empty(), c.cut);
      if (c.cut) {
        EXPECT_EQ(Environment("XCOMPOSEFILE"), scope.TableName());
        std::string table;
        ASSERT_TRUE(platform::ReadWholeFile(scope.TableName(), platform::MaxComposeFileBytes, table));
        EXPECT_EQ(table, LatinComposeTable(full));
        // The comparison above would also hold for two empty tables; this shows that real entries
        // got through.
        EXPECT_NE(table.find("<dead_acute> <e>"), std::string::npos);
      } else {
        EXPECT_EQ(Environment("XCOMPOSEFILE"), before);
      }
    }
    EXPECT_EQ(Environment("XCOMPOSEFILE"), before) << "after the scope";
  }
}

}  // namespace
