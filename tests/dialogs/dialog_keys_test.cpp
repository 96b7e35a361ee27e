// Every dialog answers the keyboard: Escape is its Cancel or Close, Enter its
// OK, Tab and Shift+Tab move a ring over its controls, Space presses.
#include <functional>

#include "controls/button.h"
#include "controls/checkbox.h"
#include "controls/edit.h"
#include "dialog_fixture.h"
#include "dialogs/exit_window.h"
#include "dialogs/help_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/restart_question.h"
#include "dialogs/result_dialog.h"
#include "dialogs/scores_dialog.h"
#include "platform/os.h"

namespace {

// Sends keys to several dialogs and checks what comes of them: whether the dialog closes, what
// answer the game gets, whether a score is filed and which control has the ring. A key can end the
// dialog while it is being handled, so dialogs are held through links that turn empty once the
// window is gone, and the clock is ticked on until the command has run. The ring that Tab moves is
// separate from the input focus that receives typing. The ring's arithmetic is also checked by
// itself, without a window.
class DialogKeysTest : public DialogTest {
 protected:
  // The key down and up on the dialog, then ticks until its command has run.
  void Key(OSkinnedWindow* dialog, int key) {
    // The key down may already close the dialog, so the link is asked before every further call on
    // it. The loop moves the fixture's clock on by at most 40 * 20 = 800 and stops as soon as the
    // dialog is gone.
    const WindowLink open(dialog);
    dialog->OnKeyDown(key, 0, 0);
    if (open) dialog->OnKeyUp(key, 0, 0);
    for (int i = 0; i < 40 && open; ++i) dialog->Tick(now += 20);
    Drain();
  }
};

// What the game saw once the key had done its work.
struct Seen {
  bool closed;
  int quitsConfirmed;
  // Empty means that no answer reached the game, which is not the same as a single false, the
  // answer Escape gives to the restart question.
  std::vector<bool> restartAnswers;
  size_t scoresFiled;
};

TEST_F(DialogKeysTest, EscapeCancelsAndEnterConfirmsInEveryDialog) {
  using Opener = std::function<OSkinnedWindow*(GameStandIn*)>;
  const Opener exit = [](GameStandIn* g) { return OpenExitDialog(g, "QUIT THE", "GAME ?"); };
  const Opener restart = [](GameStandIn* g) { return OpenRestartDialog(g); };
  const Opener help = [](GameStandIn* g) { return OpenHelpDialog(g); };
  const Opener result = [](GameStandIn* g) { return OWndResult::OpenOver(g, 1200, 0, 1); };
  const Opener options = [](GameStandIn* g) { return OWndOptions::OpenOver(g); };
  const struct {
    const char* dialog;
    Opener open;
    int key;
    Seen seen;
  } cases[] = {
      {"exit", exit, platform::VK_ESCAPE, {true, 0, {}, 0}},
      {"exit", exit, platform::VK_RETURN, {true, 1, {}, 0}},
      {"restart", restart, platform::VK_ESCAPE, {true, 0, {false}, 0}},
      {"restart", restart, platform::VK_RETURN, {true, 0, {true}, 0}},
      {"help", help, platform::VK_ESCAPE, {true, 0, {}, 0}},
      {"help", help, platform::VK_RETURN, {true, 0, {}, 0}},
      {"result", result, platform::VK_ESCAPE, {true, 0, {}, 0}},
      {"result", result, platform::VK_RETURN, {true, 0, {}, 1}},
      {"options", options, platform::VK_ESCAPE, {true, 0, {}, 0}},
      {"options", options, platform::VK_RETURN, {true, 0, {}, 0}},
      {"exit", exit, platform::VK_GAMEPAD_B, {true, 0, {}, 0}},
      {"exit", exit, platform::VK_GAMEPAD_A, {true, 1, {}, 0}},
      {"result", result, platform::VK_GAMEPAD_B, {true, 0, {}, 0}},
      {"result", result, platform::VK_GAMEPAD_A, {true, 0, {}, 1}},
      {"help", help, platform::VK_GAMEPAD_A, {true, 0, {}, 0}},
      {"exit", exit, 'Q', {false, 0, {}, 0}},  // other keys leave it open
      {"exit", exit, platform::VK_GAMEPAD_MENU, {false, 0, {}, 0}},
      {"help", help, platform::VK_SPACE, {false, 0, {}, 0}},  // nothing has the focus yet
  };
  for (const auto& c : cases) {
    GameStandIn* game = Game();
    // The link turns empty when the window goes, so `!dialog` stands for closed. A dialog that the
    // key left open, as Q does, is closed by hand at the end of the round, and the scores file is
    // emptied so that the next case counts from 0.
    Link<OSkinnedWindow> dialog = c.open(game);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    Key(dialog, c.key);
    const std::string where = std::string(c.dialog) + " key " + std::to_string(c.key);
    EXPECT_EQ(!dialog, c.seen.closed) << where;
    EXPECT_EQ(game->quitsConfirmed, c.seen.quitsConfirmed) << where;
    EXPECT_EQ(game->restartAnswers, c.seen.restartAnswers) << where;
    EXPECT_EQ(StoredScores().records.size(), c.seen.scoresFiled) << where;
    if (dialog) dialog->Close();
    game->Close();
    Drain();
    StoreScores({});
  }
}

TEST_F(DialogKeysTest, TabWalksTheControlsInOrderAndShiftTabWalksBack) {
  GameStandIn* game = Game();
  Link<OWndResult> result = OWndResult::OpenOver(game, 1200, 0, 1);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->Input().Focus(), result->nameBox);
  // Starting in the name box, four Tabs cover the whole ring and the wrap back to OK. The two
  // Shift+Tabs then go from OK back to the box and on round to Cancel.
  const std::vector<OControl*> forward = {result->okButton, result->cancelButton, result->nameBox, result->okButton};
  for (OControl* expected : forward) {
    Key(result, platform::VK_TAB);
    EXPECT_EQ(result->KeyFocus(), expected);
  }
  EXPECT_EQ(result->Input().Focus(), nullptr) << "typing goes nowhere while a button has the ring";
  platform::SetKeyHeldForTests(platform::VK_SHIFT, true);
  // The casts give both pointers one type; a braced list of two different pointer types would not
  // compile here.
  for (OControl* expected : {static_cast<OControl*>(result->nameBox), static_cast<OControl*>(result->cancelButton)}) {
    Key(result, platform::VK_TAB);
    EXPECT_EQ(result->KeyFocus(), expected);
  }
  platform::SetKeyHeldForTests(platform::VK_SHIFT, false);
  // A gamepad's d-pad walks the same ring: up and left back, down and right on.
  Key(result, platform::VK_GAMEPAD_DPAD_DOWN);
  EXPECT_EQ(result->KeyFocus(), result->nameBox);
  Key(result, platform::VK_GAMEPAD_DPAD_LEFT);
  EXPECT_EQ(result->KeyFocus(), result->cancelButton);
  Key(result, platform::VK_GAMEPAD_DPAD_RIGHT);
  EXPECT_EQ(result->KeyFocus(), result->nameBox);
  EXPECT_EQ(result->Input().Focus(), result->nameBox) << "back in the box, typing reaches it";
  result->nameBox->SetText("Zed");
  // Space on OK has to act like a click: the dialog closes and the score is filed under the name
  // just set.
  Key(result, platform::VK_TAB);  // onto OK
  Key(result, platform::VK_SPACE);
  EXPECT_FALSE(result);
  const TScoresTable stored = StoredScores();
  ASSERT_EQ(stored.records.size(), 1u);
  EXPECT_EQ(stored.records.begin()->second.name, "Zed");
  game->Close();
  Drain();
}

// A current index of -1 means no control has the ring: going forward starts at 0, going backward
// at count - 1, here 2. With no controls the answer is -1.
TEST(FocusOrderTest, TheRingWrapsRoundBothWays) {
  const struct {
    int count, current;
    bool backward;
    int next;
  } cases[] = {
      {3, -1, false, 0}, {3, -1, true, 2}, {3, 0, false, 1}, {3, 2, false, 0},
      {3, 0, true, 2},   {3, 1, true, 0},  {1, 0, false, 0}, {1, 0, true, 0},
      {0, -1, false, -1}, {0, 0, true, -1}, {3, 7, false, 0},  // a stale index starts again
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextFocusIndex(c.count, c.current, c.backward), c.next) << c.count << " " << c.current << " " << c.backward;
}

}  // namespace
