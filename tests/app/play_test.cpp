// The whole program played through: intro, game window, shots, the quit
// question, and the game found again on the next run.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "sound/sound_images.h"
#include "play_script.h"

TEST(PlayTest, AGameScoredAndQuitIsThereAgainOnTheNextRun) {
  GameCopy copy;
  SavedGame atQuit;
  PrototypeCount loaded;
  int sounds = 0;
  {
    InProcessRun run(copy.Folder(), copy.DataHome());
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      // Every prototype is in, and locked, before the game window opens.
      r.WaitForWindow<OWndIntro>();
      r.WaitUntil([&] { return CountPrototypes().present == 67; });
      {
        EngineLockGuard lock(EngineLock());
        loaded = CountPrototypes();
        for (const auto& sound : SoundImages) sounds += sound.has_value();
      }
      // The fastest speed: the shots go quickly, and the next run keeps it.
      OGameWindow* game = play.FastGameWithAScore();
      ASSERT_NE(game, nullptr);
      EXPECT_TRUE(play.LookAtBestScores(game));
      atQuit = play.Snapshot(game);
      play.QuitByButton(game);
    });
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(loaded.present, 67);
  EXPECT_EQ(loaded.locked, 67);
  EXPECT_EQ(sounds, 10);
  // Gone with the program, sounds and all.
  EXPECT_EQ(CountPrototypes().present, 0);
  for (const auto& sound : SoundImages) EXPECT_FALSE(sound.has_value());
  EXPECT_TRUE(copy.Has("state0.dat"));
  SavedGame saved;
  ASSERT_TRUE(ReadSavedGame(copy, saved));
  EXPECT_TRUE(saved.gameStarted);
  EXPECT_GT(saved.score, 0);
  EXPECT_EQ(saved.score, atQuit.score);
  EXPECT_EQ(saved.cells, atQuit.cells);

  SavedGame restored;
  int32_t speedRestored = 0;
  {
    InProcessRun run(copy.Folder(), copy.DataHome());
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      OGameWindow* game = play.CloseIntroForGame();
      ASSERT_NE(game, nullptr);
      restored = play.Snapshot(game);
      speedRestored = game->FrameRate();
      // The desktop's quit request ends this one.
      PlayScript::AskToEnd();
    });
    EXPECT_EQ(code, 0);
  }
  EXPECT_EQ(restored.score, saved.score);
  EXPECT_EQ(restored.cells, saved.cells);
  EXPECT_EQ(restored.missesLeft, saved.missesLeft);
  EXPECT_EQ(Settings.saveSlot, 0);
  EXPECT_EQ(speedRestored, 1000);
}

TEST(PlayTest, AFinishedGameIsFiledUnderTheNameTyped) {
  GameCopy copy;
  int32_t finalScore = 0;
  InProcessRun run(copy.Folder(), copy.DataHome());
  const int code = run.Run([&](InProcessRun& r) {
    PlayScript play(r);
    OGameWindow* game = play.FinishedGameWithAScore(finalScore);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.FileResult(game, "Tester"));
    // A new game follows the filed one.
    ASSERT_TRUE(play.WaitReady(game));
    EXPECT_EQ(play.Snapshot(game).score, 0);
    EXPECT_TRUE(play.LookAtBestScores(game));
    play.QuitByButton(game);
  });
  EXPECT_EQ(code, 0);
  TScoresTable table;
  table.LoadScores(copy.DataFile("table.dat"));
  ASSERT_EQ(table.records.size(), 1u);
  EXPECT_EQ(table.records.begin()->first, finalScore);
  EXPECT_EQ(table.records.begin()->second.name, "Tester");
}
