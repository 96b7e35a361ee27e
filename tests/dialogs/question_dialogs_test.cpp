// The two-line questions: quitting (or starting over) and restarting after a
// skill change, answered to the game window they belong to.
#include "screens_fixture.h"

#include "base/config.h"
#include "controls/button.h"
#include "dialogs/exit_window.h"
#include "dialogs/restart_window.h"
#include "graphics/ball_glyph.h"
#include "graphics/bitmap.h"

namespace {

// The letters of a caption stand on its line (effects off) from its left edge, 25 apart.
void ExpectCaption(const AStringB& c, const std::string& text, int32_t x, int32_t y) {
  EXPECT_EQ(c.text, text);
  size_t letters = 0;
  for (char ch : text) letters += ch != ' ';
  ASSERT_EQ(c.letters.size(), letters) << text;
  EXPECT_EQ(c.x, x) << text;
  EXPECT_EQ(c.y, y) << text;
  ASSERT_TRUE(IsLive(c.letters.front()));
  EXPECT_EQ(c.letters.front()->winX, x) << text;
  EXPECT_EQ(c.letters.front()->winY, y) << text;
  EXPECT_EQ(c.letters.front()->winZ, 11) << text;
}

}  // namespace

TEST_F(ScreensTest, TheExitQuestionShowsTheOpenersTwoLinesCentredOverThreeButtons) {
  Settings.effects = false;  // letters at rest at once
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"QUIT THE", "GAME ?"}, Case{"START NEW", "GAME ?"}}) {
    GameStandIn* game = Game();
    OWndExit* exit = OpenExitDialog(game, c.first, c.second);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->logicalWidth, ExitWidth);
    EXPECT_EQ(exit->logicalHeight, ExitHeight);
    const auto centred = [](const std::string& s) { return static_cast<int32_t>((340 - 25.0 * s.size()) * 0.5); };
    ExpectCaption(exit->captions.first, c.first, centred(c.first), 70);
    ExpectCaption(exit->captions.second, c.second, centred(c.second), 140);
    struct Place {
      OButton* button;
      double x;
      int32_t tag;
    };
    for (const Place& p : {Place{exit->okButton, 30, 15}, Place{exit->webButton, 124, 13}, Place{exit->cancelButton, 214, 11}}) {
      ASSERT_TRUE(IsLive(p.button));
      EXPECT_EQ(p.button->winX, p.x);
      EXPECT_EQ(p.button->winY, 196);
      EXPECT_EQ(p.button->tag, p.tag);
      EXPECT_TRUE(p.button->visible);
    }
    // Buttons side by side, none over another, all inside the frame.
    EXPECT_LE(exit->okButton->winX + exit->okButton->width, exit->webButton->winX);
    EXPECT_LE(exit->webButton->winX + exit->webButton->width, exit->cancelButton->winX);
    EXPECT_LE(exit->cancelButton->winX + exit->cancelButton->width, ExitWidth - 10);

    const std::vector<Link<ABallStr>> letters = exit->captions.first.letters;
    exit->Close();
    for (ABallStr* l : letters) EXPECT_EQ(l, nullptr) << "the captions go with the dialog";
    game->Close();
    Drain();
  }
}

TEST_F(ScreensTest, OkOnAnIdleGameConfirmsAndHandsTheGameBack) {
  GameStandIn* game = Game();
  game->paused = true;  // asked to close by the system
  OWndExit* exit = OpenExitDialog(game, "QUIT THE", "GAME ?");
  ASSERT_NE(exit, nullptr);
  Press(exit, exit->okButton);
  EXPECT_FALSE(IsLiveWindow(exit));
  EXPECT_TRUE(game->closeConfirmed);
  EXPECT_FALSE(game->paused);
  EXPECT_FALSE(game->ending);
  EXPECT_TRUE(game->farewellCaption.letters.empty());
  game->Tick(now += 20);
  EXPECT_FALSE(game->dimmer->visible);
}

TEST_F(ScreensTest, OkWhileTheGameStillAnimatesSaysGoodbyeAndDarkensItUntilItGoes) {
  GameStandIn* game = Game();
  game->busy = true;
  game->paused = true;
  game->Tick(now += 20);  // the pause veil is up
  ASSERT_TRUE(game->dimmer->visible);
  OWndExit* exit = OpenExitDialog(game, "QUIT THE", "GAME ?");
  ASSERT_NE(exit, nullptr);
  Press(exit, exit->okButton);
  EXPECT_FALSE(IsLiveWindow(exit));
  EXPECT_TRUE(game->closeConfirmed);
  EXPECT_TRUE(game->ending);
  EXPECT_FALSE(game->paused);

  const AStringBStop& farewell = game->farewellCaption;
  EXPECT_EQ(farewell.text, "THANKS FOR PLAYING");
  ASSERT_EQ(farewell.letters.size(), 16u);
  EXPECT_EQ(farewell.letters.front()->window, game);
  EXPECT_EQ(farewell.letters.front()->winX, 200);
  EXPECT_EQ(farewell.letters.front()->winY, 300);
  EXPECT_EQ(farewell.letters.front()->winZ, -20);
  EXPECT_EQ(farewell.letters.back()->winX, 200 + 17 * 25);

  // Unpaused, the game drops its "PAUSE", but the veil stays while it finishes.
  for (int i = 0; i < 20; ++i) game->Tick(now += 20);
  EXPECT_TRUE(game->dimmer->visible);
  EXPECT_TRUE(game->PauseCaption().letters.empty());
  EXPECT_EQ(farewell.letters.size(), 16u);

  // Its ball buttons no longer act.
  OControl* button = AddControl(game, 12, 600, 400);
  Click(game, button);
  for (int i = 0; i < 40; ++i) game->Tick(now += 20);
  EXPECT_TRUE(game->commands.empty());
}

TEST_F(ScreensTest, CancelLeavesTheGameAsItWasButUnpaused) {
  GameStandIn* game = Game();
  game->paused = true;
  game->busy = true;
  OWndExit* exit = OpenExitDialog(game, "START NEW", "GAME ?");
  ASSERT_NE(exit, nullptr);
  Press(exit, exit->cancelButton);
  EXPECT_FALSE(IsLiveWindow(exit));
  EXPECT_FALSE(game->closeConfirmed);
  EXPECT_FALSE(game->ending);
  EXPECT_FALSE(game->paused);
  EXPECT_TRUE(game->farewellCaption.letters.empty());
  EXPECT_EQ(game->newGames, 0);
}

TEST_F(ScreensTest, TheExitQuestionsWebButtonOpensThePageOnceAndStaysOpen) {
  GameStandIn* game = Game();
  OWndExit* exit = OpenExitDialog(game, "QUIT THE", "GAME ?");
  ASSERT_NE(exit, nullptr);
  Press(exit, exit->webButton);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), GamesPageAddress(Config()));
  EXPECT_TRUE(IsLiveWindow(exit));
  EXPECT_FALSE(game->closeConfirmed);
  exit->OnKeyDown(0, 0, 0);
  EXPECT_EQ(started.size(), 1u);
  // And the question can still be answered.
  Press(exit, exit->cancelButton);
  EXPECT_FALSE(IsLiveWindow(exit));
}

TEST_F(ScreensTest, TheRestartPromptAsksStartNewGame) {
  Settings.effects = false;
  GameStandIn* game = Game();
  OWndRest* rest = OpenRestartDialog(game);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->logicalWidth, RestartWidth);
  EXPECT_EQ(rest->logicalHeight, RestartHeight);
  ExpectCaption(rest->captions.first, "START NEW", 57, 70);
  ExpectCaption(rest->captions.second, "GAME ?", 95, 140);
  EXPECT_EQ(rest->okButton->winX, 65);
  EXPECT_EQ(rest->okButton->winY, 200);
  EXPECT_EQ(rest->okButton->tag, 15);
  EXPECT_EQ(rest->cancelButton->winX, 205);
  EXPECT_EQ(rest->cancelButton->winY, 200);
  EXPECT_EQ(rest->cancelButton->tag, 11);
  EXPECT_LE(rest->okButton->winX + rest->okButton->width, rest->cancelButton->winX);
}

TEST_F(ScreensTest, TheRestartPromptsAnswers) {
  struct Case {
    const char* what;
    bool ok;
    int32_t skillBefore, pendingBefore;
    int32_t skillAfter;
    int newGames;
  };
  // pendingSkill is the skill before the options changed it, plus 1.
  const Case cases[] = {
      {"OK starts a new game at the new skill", true, 2, 1, 2, 1},
      {"Cancel after Master brings Novice back", false, 2, 1, 0, 0},
      {"Cancel after Novice brings Expert back", false, 0, 2, 1, 0},
      {"Cancel with no change pending keeps the skill", false, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    GameStandIn* game = Game();
    game->skill = c.skillBefore;
    game->pendingSkill = c.pendingBefore;
    game->paused = true;
    OWndRest* rest = OpenRestartDialog(game);
    ASSERT_NE(rest, nullptr) << c.what;
    Press(rest, c.ok ? rest->okButton : rest->cancelButton);
    EXPECT_FALSE(IsLiveWindow(rest)) << c.what;
    EXPECT_EQ(game->skill, c.skillAfter) << c.what;
    EXPECT_EQ(game->pendingSkill, 0) << c.what;
    EXPECT_EQ(game->newGames, c.newGames) << c.what;
    EXPECT_FALSE(game->paused) << c.what;
    game->Close();
    Drain();
  }
}
