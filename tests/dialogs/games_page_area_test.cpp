// The playing field's games-page area hands the configured address to the browser opener.
#include "frame_fixture.h"

#include <fstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "platform/shell.h"
#include "platform/test_support.h"
#include "temp_folder.h"

// Drives clicks at the field's games-page area and looks at the command line that would start the
// browser. SetUp writes a scratch configuration with an awkward host, makes its folder the program
// folder and puts a recorder in place of the process starter, so nothing is really launched. A
// click then travels from the window through the configured host into the started list. TearDown
// puts back the starter, the folder and the configuration, which outlive a single test.
class GamesPageAreaTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_FALSE(scratch.Path().empty());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before ReloadConfig reads it.
    std::ofstream(scratch.Path() + "/plinket.cfg") << "games_page_host = " << Host << "\n";
    platform::SetProgramFolder(scratch.Path());
    ReloadConfig();
    platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The recorder holds this fixture's address and must be gone before the fixture is.
    platform::SetProcessStarterForTests(nullptr);
    platform::SetProgramFolder(PLINKET_GAME_DIR);
    // Reload after the folder is restored, or the scratch host would stay in force for later
    // tests.
    ReloadConfig();
    FrameTest::TearDown();
  }
  // Spaces, both quotes and shell syntax: none of it may split or run anything.
  const std::string Host = "https://games.example.org/a b/\"q\" 'single'; $(touch x)";
  TempFolder scratch{"plinket frame "};
  std::vector<std::vector<std::string>> started;
};

TEST_F(GamesPageAreaTest, AClickOnTheAreaOfTheFieldOpensTheGamesPageAsOneArgument) {
  Link<TestFrame> field = Field();
  field->OnKeyDown(platform::VK_LBUTTON, 600, 120);
  ASSERT_EQ(started.size(), 1u);
  // The whole address is one element of the argument list, blanks and quotes included.
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", Host + "/games.html?r=plk"}));
  field->OnKeyDown(platform::VK_RBUTTON, 600, 120);
  field->OnKeyDown(platform::VK_LBUTTON, 700, 120);
  EXPECT_EQ(started.size(), 1u) << "only a left click inside the area";
}

TEST_F(GamesPageAreaTest, ADialogHasNoGamesPageArea) {
  TestFrame* help = Field(600, 450);  // as wide as the widest dialog
  // The same point would hit the area in an 800 wide window; here the width alone rules it out.
  help->OnKeyDown(platform::VK_LBUTTON, 595, 120);
  EXPECT_TRUE(started.empty());
}

TEST_F(GamesPageAreaTest, NoBrowserOpenerIsASilentFailure) {
  platform::SetProcessStarterForTests([](const std::vector<std::string>&) { return false; });
  Link<TestFrame> field = Field();
  field->OnKeyDown(platform::VK_LBUTTON, 600, 120);
  EXPECT_TRUE(field);
}

TEST_F(GamesPageAreaTest, TheFieldsAreasComeBeforeItsDragArea) {
  Link<TestFrame> field = Field();
  field->Input().SetDragRect(580, 0, 800, 600);  // the whole panel, as the game window's
  platform::Rect origin;
  ASSERT_TRUE(platform::GetWindowRect(field->Handle(), origin));
  const struct {
    const char* what;
    int x, y;
    bool drags;
  } cases[] = {
      {"the games page", 600, 120, false},
      {"enlarge", 760, 60, false},
      {"shrink", 760, 250, false},
      {"bare panel below the games page", 600, 300, true},
      {"bare panel right of the games page", 700, 120, true},
      {"the playing field", 300, 120, false},
  };
  for (const auto& c : cases) {
    // The hit test takes screen coordinates, hence the window's origin is added to each client
    // point.
    const LRESULT hit = field->HandleMessage(field->Handle(), platform::WM_NCHITTEST, 0,
                                             platform::MakeLParam(origin.left + c.x, origin.top + c.y));
    EXPECT_EQ(hit == platform::HTCAPTION, c.drags) << c.what;
  }
  // A press and release there reach the area, and open the page once.
  for (uint32_t message : {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP})
    field->HandleMessage(field->Handle(), message, 0, platform::MakeLParam(600, 120));
  EXPECT_EQ(started.size(), 1u);
}
