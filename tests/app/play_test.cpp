// The whole program played through: intro, game window, shots, the quit
// question, and the game found again on the next run.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "play_script.h"

TEST(PlayTest, AGameScoredAndQuitIsThereAgainOnTheNextRun) {
  GameCopy copy;
  SavedGame atQuit;
  {
    InProcessRun run(copy.Folder(), copy.DataHome());
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      OGameWindow* game = play.CloseIntroForGame();
      ASSERT_NE(game, nullptr);
      EXPECT_GT(play.ShootUntilScore(game), 0) << "no shot burst anything";
      atQuit = play.Snapshot(game);
      play.QuitByButton(game);
    });
    EXPECT_EQ(code, 0);
  }
  EXPECT_TRUE(copy.Has("state0.dat"));
  SavedGame saved;
  ASSERT_TRUE(ReadSavedGame(copy, saved));
  EXPECT_TRUE(saved.gameStarted);
  EXPECT_GT(saved.score, 0);
  EXPECT_EQ(saved.score, atQuit.score);
  EXPECT_EQ(saved.cells, atQuit.cells);

  SavedGame restored;
  {
    InProcessRun run(copy.Folder(), copy.DataHome());
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      OGameWindow* game = play.CloseIntroForGame();
      ASSERT_NE(game, nullptr);
      restored = play.Snapshot(game);
      // The desktop's quit request ends this one.
      platform::PostMessage(nullptr, platform::WM_QUERYENDSESSION, 0, 0);
    });
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(restored.score, saved.score);
  EXPECT_EQ(restored.cells, saved.cells);
  EXPECT_EQ(restored.missesLeft, saved.missesLeft);
  EXPECT_EQ(Settings.saveSlot, 0);
}
