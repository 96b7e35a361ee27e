// The two-line questions: quitting (or starting over) and restarting after a
// skill change, answered to the game window they belong to.
#include "screens_fixture.h"

#include "base/config.h"
#include "controls/button.h"
#include "dialogs/exit_window.h"
#include "dialogs/restart_question.h"
#include "graphics/ball_glyph.h"
#include "graphics/bitmap.h"

namespace {

// The letters of a caption stand on its line (effects off) from its left edge, 25 apart.
void ExpectCaption(const AStringB& c, const std::string& text, int32_t x, int32_t y) {
  // The character loop counts what should appear: a space takes up 25 pixels but gets no ball
  // letter, so "QUIT THE" has 8 characters and 7 letters.
  EXPECT_EQ(c.text, text);
  size_t letters = 0;
  for (char ch : text) letters += ch != ' ';
  // This has to be an assertion that stops the helper, because front() on an empty list below
  // would be undefined.
  ASSERT_EQ(c.letters.size(), letters) << text;
  EXPECT_EQ(c.x, x) << text;
  EXPECT_EQ(c.y, y) << text;
  ASSERT_TRUE(c.letters.front());
  EXPECT_EQ(c.letters.front()->winX, x) << text;
  EXPECT_EQ(c.letters.front()->winY, y) << text;
  EXPECT_EQ(c.letters.front()->winZ, 11) << text;
}

}  // namespace

// Both wordings go through the same dialog, so the expected places are worked out from the text
// and not written down per case. Each round opens its own game window and closes it again.
TEST_F(ScreensTest, TheExitQuestionShowsTheOpenersTwoLinesCentredOverThreeButtons) {
  Settings.effects = false;  // letters at rest at once
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"QUIT THE", "GAME ?"}, Case{"START NEW", "GAME ?"}}) {
    GameStandIn* game = Game();
    Link<OWndExit> exit = OpenExitDialog(game, c.first, c.second);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->Display().LogicalWidth(), ExitWidth);
    EXPECT_EQ(exit->Display().LogicalHeight(), ExitHeight);
    // Half of what 340 pixels leave free beside 25 per character, spaces included, cut to a whole
    // pixel. "QUIT THE" gives (340 - 200) / 2 = 70, "GAME ?" gives 95, and "START NEW" gives 57.5,
    // which becomes 57.
    const auto centred = [](const std::string& s) { return static_cast<int32_t>((340 - 25.0 * s.size()) * 0.5); };
    ExpectCaption(exit->captions.first, c.first, centred(c.first), 70);
    ExpectCaption(exit->captions.second, c.second, centred(c.second), 140);
    struct Place {
      OButton* button;
      double x;
      int32_t tag;
    };
    // Left to right these are OK, web and cancel. The tag is checked with the place because it
    // selects the ball drawing and behaviour, so swapped tags would show here.
    for (const Place& p : {Place{exit->okButton, 30, 15}, Place{exit->webButton, 124, 13}, Place{exit->cancelButton, 214, 11}}) {
      ASSERT_NE(p.button, nullptr);
      EXPECT_EQ(p.button->winX, p.x);
      EXPECT_EQ(p.button->winY, 196);
      EXPECT_EQ(p.button->tag, p.tag);
      EXPECT_TRUE(p.button->visible);
    }
    // Buttons side by side, none over another, all inside the frame.
    EXPECT_LE(exit->okButton->winX + exit->okButton->width, exit->webButton->winX);
    EXPECT_LE(exit->webButton->winX + exit->webButton->width, exit->cancelButton->winX);
    EXPECT_LE(exit->cancelButton->winX + exit->cancelButton->width, ExitWidth - 10);

    // A copy of the links, since the dialog's own list can't be read once the dialog has closed.
    // The links turn null when the letters are destroyed.
    const std::vector<Link<ABallStr>> letters = exit->captions.first.letters;
    exit->Close();
    for (ABallStr* l : letters) EXPECT_EQ(l, nullptr) << "the captions go with the dialog";
    game->Close();
    Drain();
  }
}

// OK and cancel differ only in whether ConfirmQuit reaches the game. Either way the pause is
// lifted and DialogClosed is called once.
TEST_F(ScreensTest, TheExitQuestionsAnswersGoToTheGameWhichIsHandedBackUnpaused) {
  struct Case {
    bool ok;
    int quitsConfirmed;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    GameStandIn* game = Game();
    game->paused = true;  // asked to close by the system
    Link<OWndExit> exit = OpenExitDialog(game, "QUIT THE", "GAME ?");
    ASSERT_NE(exit, nullptr);
    // Press ticks 20 ms at a time until the dialog is gone, at most 40 times. That covers the half
    // second a ball button waits before its command runs.
    Press(exit, c.ok ? exit->okButton : exit->cancelButton);
    EXPECT_FALSE(exit);
    EXPECT_EQ(game->quitsConfirmed, c.quitsConfirmed) << c.ok;
    EXPECT_FALSE(game->paused) << c.ok;
    EXPECT_FALSE(game->ending) << "the game's to decide";
    EXPECT_EQ(game->newGames, 0);
    EXPECT_EQ(game->dialogsClosed, 1);
    // The veil follows the pause flag only when the window ticks, so one tick must pass before it
    // can be seen hidden.
    game->Tick(now += 20);
    EXPECT_FALSE(game->dimmer->visible);
    game->Close();
    Drain();
  }
}

TEST_F(ScreensTest, TheExitQuestionsWebButtonOpensThePageOnceAndStaysOpen) {
  GameStandIn* game = Game();
  Link<OWndExit> exit = OpenExitDialog(game, "QUIT THE", "GAME ?");
  ASSERT_NE(exit, nullptr);
  // The dialog stays open here, so Press runs all 40 ticks, 800 ms, which is enough for the
  // delayed command.
  Press(exit, exit->webButton);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), GamesPageAddress(Config()));
  EXPECT_TRUE(exit);
  EXPECT_EQ(game->quitsConfirmed, 0);
  // A further wake-up must not start the page a second time.
  exit->OnWakeUp();
  EXPECT_EQ(started.size(), 1u);
  // And the question can still be answered.
  Press(exit, exit->cancelButton);
  EXPECT_FALSE(exit);
}

TEST_F(ScreensTest, TheRestartPromptAsksStartNewGame) {
  Settings.effects = false;
  GameStandIn* game = Game();
  Link<OWndRestartQuestion> rest = OpenRestartDialog(game);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->Display().LogicalWidth(), RestartWidth);
  EXPECT_EQ(rest->Display().LogicalHeight(), RestartHeight);
  // The same centring as in the exit question: 9 characters give (340 - 225) / 2 = 57.5, cut to
  // 57, and 6 give 95.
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

TEST_F(ScreensTest, TheRestartPromptGivesTheGameItsAnswer) {
  for (const bool ok : {true, false}) {
    GameStandIn* game = Game();
    game->paused = true;
    Link<OWndRestartQuestion> rest = OpenRestartDialog(game);
    ASSERT_NE(rest, nullptr) << ok;
    Press(rest, ok ? rest->okButton : rest->cancelButton);
    EXPECT_FALSE(rest) << ok;
    // Comparing the whole list checks the value and also that exactly one answer arrived. The game
    // is new in each round, so its list starts empty.
    EXPECT_EQ(game->restartAnswers, std::vector<bool>{ok});
    EXPECT_FALSE(game->paused) << ok;
    game->Close();
    Drain();
  }
}
