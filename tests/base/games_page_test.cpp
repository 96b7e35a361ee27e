/*
 * Checks which address OpenGamesPage hands to the desktop's opener and that the default address
 * leads to a page the build ships. The fixture replaces the process starter with one that records
 * the arguments, so no browser starts. Its tests set up plinket.cfg or leave it out, reload the
 * settings, open the page and inspect the recorded call.
 */
#include "base/games_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/test_support.h"
#include "temp_folder.h"

namespace {

// "%20" and the like back to bytes, for turning a file address into a path.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      // "%20" becomes byte 32. The index moves two further here and one more in the loop, past the
      // whole escape.
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

class GamesPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    folder = scratch.Path();
    platform::SetProgramFolder(folder);
    platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      // Reporting success lets OpenGamesPage return true without a process.
      return true;
    });
  }
  void TearDown() override {
    // The starter holds a pointer to this fixture, so it has to go before the fixture does.
    platform::SetProcessStarterForTests(nullptr);
    platform::SetProgramFolder("");
    ReloadConfig();
  }
  // The blank and both kinds of quote in the name force the default file address to escape
  // something.
  TempFolder scratch{"plinket games 'page' \""};
  std::string folder;
  std::vector<std::vector<std::string>> started;
};

TEST_F(GamesPageTest, AConfiguredHostReachesTheOpenerAsOneArgument) {
  // Blanks, quotes and shell signs must come through unchanged in a single argument; a command
  // line put together for a shell would split or expand them.
  const std::string host = "https://games.example.org/a b/\"quoted\" 'single'; $(rm -rf x)";
  std::ofstream(folder + "/plinket.cfg") << "games_page_host = " << host << "\n";
  ReloadConfig();
  EXPECT_TRUE(OpenGamesPage());
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", host + "/games.html?r=plk"}));
}

TEST_F(GamesPageTest, WithoutAHostTheShippedPageBesideTheProgramOpens) {
  ReloadConfig();
  EXPECT_TRUE(OpenGamesPage());
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(started[0].size(), 2u);
  // A file address of the program's folder, its awkward characters escaped.
  const std::string address = started[0][1];
  const std::string prefix = "file://", suffix = "/web/games.html?r=plk";
  ASSERT_EQ(address.compare(0, prefix.size(), prefix), 0) << address;
  ASSERT_GE(address.size(), prefix.size() + suffix.size());
  EXPECT_EQ(address.compare(address.size() - suffix.size(), suffix.size(), suffix), 0) << address;
  EXPECT_EQ(address.find_first_of(" '\""), std::string::npos) << address;
  // Cutting off the scheme and the page suffix leaves the escaped folder, which must decode to the
  // exact path.
  EXPECT_EQ(Unescape(address.substr(prefix.size(), address.size() - prefix.size() - suffix.size())), folder);
}

TEST(GamesPage, TheBuildShipsThePageTheDefaultAddressNames) {
  const std::string address = GamesPageAddress(DefaultConfig(PLINKET_GAME_DIR));
  const std::string prefix = "file://", query = "?r=plk";
  ASSERT_EQ(address.compare(0, prefix.size(), prefix), 0) << address;
  // The query is cut off because it belongs to the address, not to the file's name on disk.
  const std::string path = Unescape(address.substr(prefix.size(), address.size() - prefix.size() - query.size()));
  std::ifstream page(path);
  ASSERT_TRUE(page.good()) << path;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  for (const char* part : {"How to play", "Keys and buttons", "Credits", "F1", "F2"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The page's picture is the icon the build draws beside it.
  EXPECT_TRUE(std::filesystem::exists(std::string(PLINKET_GAME_DIR) + "/icons/plinket-128.png"));
  // The page is in web, so the relative path climbs one level to reach icons.
  EXPECT_NE(text.find("../icons/plinket-128.png"), std::string::npos);
}

}  // namespace
