// What the desktop is told of each window: the intro is a main window of the
// game's name; every dialog is created with the title that names it and is a
// dialog of the window it opened over, kept off the taskbar.
#include "dialog_fixture.h"

#include <functional>

#include "controls/button.h"
#include "dialogs/exit_window.h"
#include "dialogs/help_window.h"
#include "dialogs/intro_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/restart_question.h"
#include "dialogs/result_dialog.h"
#include "dialogs/scores_dialog.h"
#include "platform/test_support.h"

namespace {

// Checks the reverse of what the dialog tests expect: no owner window and a place in the taskbar.
// The null owner is what tells a main window from a dialog here; a title alone would not.
void ExpectMainWindow(OWindow* w, const char* title) {
  const platform::WindowRole role = platform::WindowRoleForTests(w->Handle());
  EXPECT_EQ(role.title, title);
  EXPECT_EQ(role.dialogOf, nullptr);
  EXPECT_FALSE(role.skipsTaskbar);
}

}  // namespace

TEST_F(DialogTest, EveryDialogIsATitledDialogOfItsOwnersWindow) {
  Settings.effects = false;
  GameStandIn* game = Game();
  const struct {
    const char* title;
    std::function<OSkinnedWindow*(GameStandIn*)> open;
  } cases[] = {
      {"Plinket Help", [](GameStandIn* g) { return OpenHelpDialog(g); }},
      {"Quit Plinket?", [](GameStandIn* g) { return OpenExitDialog(g, "QUIT", "?"); }},
      {"New Game?", [](GameStandIn* g) { return OpenRestartDialog(g); }},
      {"Plinket Options", [](GameStandIn* g) { return OWndOptions::OpenOver(g); }},
      {"Game Over", [](GameStandIn* g) { return OWndResult::OpenOver(g, 1234, 0, 1); }},
      {"Best Scores", [](GameStandIn* g) { return OWndScores::OpenOver(g, "1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // A Link and not a plain pointer, because the loop looks at it again after Close and Drain,
    // when the Link must have become empty.
    Link<OSkinnedWindow> dialog = c.open(game);
    ASSERT_NE(dialog, nullptr);
    const platform::WindowRole role = platform::WindowRoleForTests(dialog->Handle());
    EXPECT_EQ(role.title, c.title);
    // The title is read twice, once from the role the platform reports and once from the dialog's
    // own native window, so that the two cannot drift apart.
    EXPECT_EQ(dialog->Native().Title(), c.title);
    EXPECT_EQ(role.dialogOf, game->Handle());
    EXPECT_TRUE(role.skipsTaskbar);
    // The cases share one game window, so each dialog must be gone before the next opens over it.
    dialog->Close();
    Drain();
    ASSERT_FALSE(dialog);
  }
  ExpectMainWindow(game, "Main window");  // the stand-in names itself nothing
}

TEST_F(DialogTest, TheClearQuestionIsADialogOfTheBestScoresList) {
  GameStandIn* game = Game();
  StoreScores({"d\tA\t2\t100"});
  Link<OWndScores> scores = OWndScores::OpenOver(game, "2");
  ASSERT_NE(scores, nullptr);
  Press(scores, scores->clearButton);
  OWindow* ask = OwnedWindow(scores);
  ASSERT_NE(ask, nullptr);
  const platform::WindowRole role = platform::WindowRoleForTests(ask->Handle());
  EXPECT_EQ(role.title, "Clear the Best Scores?");
  // A question asked from a dialog belongs to that dialog and not to the game window underneath,
  // so the owners form a chain: game, scores list, question.
  EXPECT_EQ(role.dialogOf, scores->Handle());
  EXPECT_TRUE(role.skipsTaskbar);
}

TEST_F(DialogTest, TheIntroIsAMainWindowOfTheGamesName) {
  Link<OWndIntro> intro = CreateIntroWindow();
  ASSERT_NE(intro, nullptr);
  ExpectMainWindow(intro, "Plinket");
}
