// What the command line asks of a run reaches it: the player's files in the
// folder given, the game window at the scale asked for, and that scale kept
// for the next run.
#include <gtest/gtest.h>

#include "persist/data_path.h"
#include "persist/scores_table.h"
#include "play_script.h"

TEST(LaunchTest, AnAskedScaleOpensTheWindowsAtItAndTheNextRunInTheChosenFolderKeepsIt) {
  int screenWidth = 0, screenHeight = 0;
  platform::GetScreenSize(screenWidth, screenHeight);
  if (screenWidth < 1000 || screenHeight < 750) GTEST_SKIP() << "a screen too small for 1.25 times the window";
  GameCopy copy;
  const std::string mine = copy.DataHome() + "/mine";
  for (double asked : {1.25, 0.0}) {
    InProcessRun run(copy.Folder(), copy.DataHome());
    run.options.scale = asked;
    run.options.dataFolder = mine;
    int gameWidth = 0, introWidth = 0;
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      // Its size arrives as a message of its own, soon after it opens.
      if (OWndIntro* intro = r.WaitForWindow<OWndIntro>())
        r.WaitUntil([&] { return (introWidth = intro->Display().DisplayWidth()) == 437; }, 3000);
      OGameWindow* game = play.CloseIntroForGame();
      ASSERT_NE(game, nullptr);
      {
        EngineLockGuard lock(EngineLock());
        gameWidth = game->Display().DisplayWidth();
      }
      play.QuitByButton(game);
    });
    EXPECT_EQ(code, 0) << asked;
    EXPECT_EQ(gameWidth, 1000) << (asked > 0 ? "asked" : "remembered");
    EXPECT_EQ(introWidth, 437) << "the intro at the same scale";
    std::string settings;
    EXPECT_TRUE(TScoresTable().LoadText(mine + "/state0.dat", settings));
    EXPECT_NE(settings.find("\t125\t"), std::string::npos) << settings;
    EXPECT_FALSE(copy.Has("state0.dat")) << "nothing in the usual folder";
  }
  SetDataFolder("");
}
