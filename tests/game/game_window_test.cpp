// The game window's frame: the panel's commands, the keys, the displays, the
// closing hand-over and the saved game carried from one window to the next.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/button.h"
#include "controls/checkbox.h"
#include "dialogs/exit_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/restart_question.h"
#include "dialogs/score_rows.h"
#include "game_fixture.h"
#include "graphics/ball_glyph.h"
#include "graphics/bitmap.h"
#include "persist/data_path.h"
#include "persist/scores_table.h"
#include "platform/shell.h"
#include "platform/test_support.h"

namespace {

// Exercises the game window through its handlers: commands, keys, wake-ups and close requests go
// in, and the window's fields, its last dialog and the board are read back. Much of the work takes
// two steps, where a handler notes what is wanted and posts a wake-up and OnWakeUp then carries it
// out, so tests check the state both before and after RunWakeUps. Time moves on only through the
// fixture's ticks, and closing dialogs finish when messages are drained.
class GameWindowTest : public GameTest {
 protected:
  // Dialogs a test left standing are closed before the base class closes their owner. OwnedWindow
  // is asked again after each Close, so several are handled, and a window that has already gone is
  // skipped.
  void TearDown() override {
    if (window)
      while (OWindow* dialog = OwnedWindow(window)) dialog->Close();
    GameTest::TearDown();
  }
  // Closes the dialog the window opened last, as its own buttons would.
  void CloseDialog() {
    if (window && window->lastDialog.window) window->lastDialog.window->Close();
  }
  // The last dialog asked for opened and stands over the disabled game window.
  void ExpectOpened(GameDialog dialog) {
    // Closes the dialog as part of the check, so a caller that still needs it must not use this
    // helper. The game window has to be enabled again as soon as Close returns, with no messages
    // drained in between.
    EXPECT_EQ(window->lastDialog.dialog, dialog);
    EXPECT_TRUE(window->lastDialog.opened);
    EXPECT_TRUE(window->lastDialog.window);
    EXPECT_TRUE(window->Native().Disabled());
    CloseDialog();
    EXPECT_FALSE(window->Native().Disabled());
  }
  // A playable board: a row of mixed colours and a colour-0 launcher ball.
  void PlayableBoard() {
    ClearBoard();
    FillRowFrom(0);
    game().MakeLauncherBall(0);
  }
  // The ball button's click as the frame reports it: its command runs once the
  // burst was seen, more than half a second later. Returns the ticks until it ran.
  int Click(OButton* button) {
    // Press and click are both sent, as for a real click. The translucency reaching 0 marks the
    // end of the burst, and at one tick per millisecond the result is also the wait in
    // milliseconds, or -1 if the burst never ended.
    window->OnControlNotify(button, OControl::NotifyPressed);
    window->OnControlNotify(button, OControl::NotifyClicked);
    return TickUntil([&] { return button->translucency == 0; });
  }
  // Runs the wake-ups waiting for the window; returns how many ran.
  int RunWakeUps() {
    // The wake-ups are taken off the queue first and OnWakeUp is then called once for each. One
    // posted by a handler during this loop is therefore left for the next call or for
    // DrainMessages.
    const int n = PendingWakeUps();
    for (int i = 0; i < n; ++i) window->OnWakeUp();
    return n;
  }
  int BallsOnBoard() {
    int n = 0;
    for (OBall* b : game().cells) n += b != nullptr;
    return n;
  }
  std::string SavePath() const { return DataFilePath("save0.dat"); }
  // The windows standing over the game window.
  int DialogsOver() const {
    int n = 0;
    for (OWindow* w : LiveWindows()) n += w->Owner() == window;
    return n;
  }
  // The window manager's close (Alt+F4), through the real event path.
  static void CloseFromOutside(OWindow* w) {
    platform::PushEventForTests(w->Handle(), platform::TestEvent::CloseAsked);
    DrainMessages();
  }
  void AskToClose() {
    // The answer in allow is not looked at here: the request is turned down for now and the
    // question opens in the wake-up that it posts.
    bool allow = true;
    window->QueryClose(allow);
    RunWakeUps();
  }
  // A game under way whose skill the options changed from Novice to Master: the restart question.
  void AskRestart() {
    state().score = 100;
    window->chosenSkill = 2;
    // skillToRestore is an optional, so 0 is a real level to go back to and not the same as no
    // change pending.
    window->skillToRestore = 0;
    window->OnWakeUp();
  }
  void AskResult() {
    // The score must not be 0: a finished game without points gets no result dialog, and OnWakeUp
    // would start the next game instead.
    state().score = 3000;
    state().gameOverShown = true;
    window->OnWakeUp();
  }
};

TEST_F(GameWindowTest, NewGameButtonRestartsAtOnceAsksWithAScoreAndWaitsOutALoss) {
  PlayableBoard();
  EXPECT_GT(Click(window->newGameButton), 500);
  EXPECT_EQ(BallsOnBoard(), 0) << "a score of 0 restarts without a question";
  EXPECT_TRUE(state().fillRunning);
  // Nine rows of 17 cells make 153. The whole queue is still there because no tick has run since
  // the command started the fill.
  EXPECT_EQ(state().fillQueue.size(), 153u);
  EXPECT_EQ(window->skillCaption.letters.size(), 6u) << "Novice, once";
  EXPECT_EQ(window->lastDialog.requests, 0);

  PlayableBoard();
  // With points at stake the same button no longer restarts by itself. It leaves a pending action,
  // and the board keeps its 17 balls until the wake-up has asked the player.
  state().score = 120;
  Click(window->newGameButton);
  EXPECT_EQ(BallsOnBoard(), 17) << "the game goes on until the player answers";
  EXPECT_EQ(window->pendingAction, PendingAction::OpenRestartPrompt);
  EXPECT_EQ(RunWakeUps(), 1);
  EXPECT_EQ(window->pendingAction, PendingAction::None);
  ExpectOpened(GameDialog::Restart);
  EXPECT_EQ(window->lastDialog.requests, 1);

  state().gameOverCount = 2;  // the losing sequence runs
  // During the losing sequence the command is dropped outright: nothing pending, no wake-up and no
  // dialog that could cut into the sequence.
  window->OnCommand(window->newGameButton, OControl::NotifyClicked);
  EXPECT_EQ(window->pendingAction, PendingAction::None);
  EXPECT_EQ(PendingWakeUps(), 0);
  EXPECT_EQ(BallsOnBoard(), 17);
  EXPECT_EQ(window->lastDialog.requests, 1);
}

TEST_F(GameWindowTest, PanelButtonsDeferTheirDialogsToTheMainThread) {
  const struct {
    // A pointer to member lets the table name a button without an object; window->*c.button picks
    // it from the open window in the loop.
    AGameFrame::ButtonLink AGameFrame::*button;
    PendingAction action;
    GameDialog dialog;
  } cases[] = {
      {&AGameFrame::optionsButton, PendingAction::OpenOptions, GameDialog::Options},
      {&AGameFrame::helpButton, PendingAction::OpenHelp, GameDialog::Help},
      {&AGameFrame::scoresButton, PendingAction::OpenBestScores, GameDialog::BestScores},
  };
  for (const auto& c : cases) {
    window->OnCommand(window->*c.button, OControl::NotifyClicked);
    EXPECT_EQ(window->pendingAction, c.action);
    // The count is read before the wake-up, so a dialog opened too early, straight from OnCommand,
    // would also fail the check that follows.
    const int before = window->lastDialog.requests;
    EXPECT_EQ(RunWakeUps(), 1);
    EXPECT_EQ(window->lastDialog.requests, before + 1);
    ExpectOpened(c.dialog);
  }
  // Only a click counts.
  window->OnCommand(window->helpButton, OControl::NotifyPressed);
  EXPECT_EQ(window->pendingAction, PendingAction::None);
  EXPECT_EQ(PendingWakeUps(), 0);
}

TEST_F(GameWindowTest, PanelAndLogosStandWhereTheyBelongWithTheirTags) {
  // The positions are exact window coordinates, compared without tolerance, so moving a piece of
  // the panel means changing its row here as well.
  const struct {
    OButton* button;
    double x, y;
    int32_t tag;
  } cases[] = {
      {window->quitButton, 755, 2, 21},     {window->helpButton, 685, 2, 21},    {window->minimiseButton, 720, 2, 21},
      {window->makerButton, 668, 177, 13},  {window->newGameButton, 582, 23, 12}, {window->optionsButton, 669, 42, 10},
      {window->scoresButton, 715, 112, 14}, {window->decorations[0], 773, 45, 0}, {window->decorations[1], 773, 243, 0},
      {window->logoButtons[0], 600, 550, 0}, {window->logoButtons[1], 612, 107, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.button) << c.x << "," << c.y;
    EXPECT_EQ(c.button->winX, c.x);
    EXPECT_EQ(c.button->winY, c.y);
    EXPECT_EQ(c.button->tag, c.tag) << c.x << "," << c.y;
    EXPECT_TRUE(c.button->visible);
    EXPECT_EQ(c.button->window, window);
  }
  EXPECT_EQ(window->logoButtons[1]->winZ, 5);
}

TEST_F(GameWindowTest, FieldPiecesHoldersAndSocketsStandInTheirPlaces) {
  // Balls and letters are left out because they can be clips too, and one standing at the same
  // spot would hide a missing frame piece.
  auto clipsAt = [&](double x, double y, double z) {
    int n = 0;
    for (OGraph* o : window->Graphics())
      n += dynamic_cast<OClip*>(o) && !dynamic_cast<OBall*>(o) && !dynamic_cast<ABallStr*>(o) && o->winX == x &&
           o->winY == y && o->winZ == z;
    return n;
  };
  const double shown[][3] = {
      {271, 519, 1}, {27, 520, 1},  // the launcher and preview holders
      {580, 0, 0},   {0, 0, 0},    {24, 0, 0},    {562, 0, 0},  {576, 24, 0}, {564, 485, 0},
      {24, 495, 0},  {0, 477, 0},  {0, 24, 0},    {0, 584, 0},  {16, 596, 0},
  };
  // At least one and not exactly one, as several clips may share a position.
  for (const auto& p : shown) EXPECT_GE(clipsAt(p[0], p[1], p[2]), 1) << p[0] << "," << p[1] << "," << p[2];
  for (int i = 0; i < ReserveCount; ++i) {
    EXPECT_EQ(window->reserveSockets[size_t(i)]->winX, 63 + 36 * i);
    EXPECT_EQ(window->reserveSockets[size_t(i)]->winY, 520);
    // A reserve ball sits 7 pixels in from its socket's corner both ways: 520 + 7 = 527 here, and
    // 63 + 7 = 70 for the first ball's x.
    EXPECT_EQ(window->reserveBalls[size_t(i)]->winY, 527);
    EXPECT_EQ(window->reserveBalls[size_t(i)]->colour, GreyBall);
  }
  // The frame's own pieces and veil come with it.
  EXPECT_TRUE(window->dimmer);
  EXPECT_EQ(window->FrameRate(), Settings.gameSpeed);
}

TEST_F(GameWindowTest, KeysOpenHelpAndBestScoresAndEnterMinimises) {
  PlayableBoard();
  window->OnKeyDown(platform::VK_F1, 0, 0);
  ExpectOpened(GameDialog::Help);
  // F2 acts at once like F1, without a wake-up. This dialog is left standing while the next keys
  // are sent, and TearDown closes it.
  window->OnKeyDown(platform::VK_F2, 0, 0);
  EXPECT_EQ(window->lastDialog.dialog, GameDialog::BestScores);
  EXPECT_EQ(window->lastDialog.requests, 2);
  // Other keys do nothing here; Escape no longer closes the window.
  for (int key : {int(platform::VK_ESCAPE), int('A'), 114}) window->OnKeyDown(key, 0, 0);
  EXPECT_EQ(window->lastDialog.requests, 2);
  // Neither way out may have begun: no window handed to the main loop and no quit request waiting
  // for a wake-up.
  EXPECT_EQ(closingWindow, nullptr);
  DrainMessages();
  EXPECT_TRUE(window);
  EXPECT_FALSE(window->quitRequested);
  EXPECT_EQ(BallsOnBoard(), 17);
}

TEST_F(GameWindowTest, ScoreDigitsDropInRightAlignedWithTheUnitsAt755) {
  ClearBoard();
  // The units digit must have landed first. While it still falls, its winY differs from 290 and
  // the check for a frame change without a new drop would fail.
  ASSERT_GT(TickUntil([&] { return window->scoreDigits[0]->dropState == GlyphResting; }), 0);
  state().score = 5;
  // The tests write the score directly, and ScoreRedraw makes AddScore bring the digits in line
  // with it without adding points.
  game().AddScore(ScoreRedraw);
  ABallStr* units = window->scoreDigits[0];
  ABallStr* tens = window->scoreDigits[1];
  EXPECT_TRUE(units->visible);
  EXPECT_EQ(units->current, 5);
  EXPECT_EQ(units->winX, 755);
  EXPECT_EQ(units->winY, 290) << "already shown: only its frame changes";
  EXPECT_FALSE(tens->visible);

  state().score = 10;
  game().AddScore(ScoreRedraw);
  EXPECT_EQ(units->current, 0);
  EXPECT_EQ(units->winY, 290);
  EXPECT_EQ(units->dropState, GlyphResting);
  ASSERT_TRUE(tens->visible);
  EXPECT_EQ(tens->current, 1);
  // Digits run from right to left, 22 pixels apart: the units at 755, the tens at 755 - 22 = 733.
  EXPECT_EQ(tens->winX, 733);
  EXPECT_EQ(tens->winY, 290 - 400) << "falls in from above the window";
  EXPECT_EQ(tens->winZ, -2);
  EXPECT_EQ(tens->targetY, 290);
  EXPECT_EQ(tens->bounceSpeed, 10.0);
  ASSERT_GT(TickUntil([&] { return tens->dropState == GlyphResting; }), 0);
  EXPECT_EQ(tens->winY, 290);

  state().score = 123456789;
  game().AddScore(ScoreRedraw);
  // Index 0 is the units digit, so for 123456789 index 3 shows 9 - 3 = 6 and stands at 755 - 66 =
  // 689.
  for (int i = 0; i < ScoreDigitCount; ++i) {
    EXPECT_TRUE(window->scoreDigits[size_t(i)]->visible) << i;
    EXPECT_EQ(window->scoreDigits[size_t(i)]->current, 9 - i) << i;
    EXPECT_EQ(window->scoreDigits[size_t(i)]->winX, 755 - 22 * i) << i;
  }
  // A shorter number has to hide the digits it no longer needs, or the earlier score would still
  // show to the left of the 7.
  state().score = 7;
  game().AddScore(ScoreRedraw);
  EXPECT_TRUE(units->visible);
  for (int i = 1; i < ScoreDigitCount; ++i) EXPECT_FALSE(window->scoreDigits[size_t(i)]->visible) << i;
}

TEST_F(GameWindowTest, FourMissesLeftOfSixShowThreeReserveBallsAndFourSockets) {
  // In these rows balls is left - 1, and sockets is the larger of balls and allowance - 2. With 6
  // allowed and 4 left that gives 3 balls and max(3, 4) = 4 sockets; with 6 left it gives 5 and 5.
  const struct {
    int32_t allowance, left, balls, sockets;
  } cases[] = {{6, 4, 3, 4}, {6, 6, 5, 5}, {2, 1, 0, 0}, {4, 1, 0, 2}, {5, 5, 4, 4}};
  ClearBoard();
  for (const auto& c : cases) {
    state().missAllowance = c.allowance;
    state().missesLeft = c.left;
    window->ShowMisses();
    // A ball taken away stays visible while it shrinks, so counting straight after ShowMisses
    // would give too many.
    Tick(300);  // shrinking balls finish
    int balls = 0, sockets = 0;
    for (int i = 0; i < ReserveCount; ++i) {
      balls += window->reserveBalls[size_t(i)]->visible;
      sockets += window->reserveSockets[size_t(i)]->visible;
      EXPECT_EQ(window->reserveBalls[size_t(i)]->winX, 70 + 36 * i);
    }
    EXPECT_EQ(balls, c.balls) << c.allowance << " " << c.left;
    EXPECT_EQ(sockets, c.sockets) << c.allowance << " " << c.left;
  }
}

TEST_F(GameWindowTest, QuitWhileBallsBurstWaitsForThemThenHandsTheWindowOver) {
  PlayableBoard();
  // Three balls of colour 1 with the landing one: a group of four pops over many ticks.
  Place(17, 1);
  // The fourth ball of the group is cell 0: FillRowFrom(0) gives it colour 1, and cell 17 hangs
  // from cells 0 and 1.
  Place(18, 1);
  ShootInto(34, 1);
  // One tick lands the ball and queues the group. The quit request below has to arrive while that
  // queue still holds balls.
  Tick();
  ASSERT_FALSE(state().burstQueue.empty());
  bool allow = true;
  window->QueryClose(allow);
  // The close is refused for now: the game is paused and the request noted, and the question
  // itself opens in the wake-up.
  EXPECT_FALSE(allow);
  EXPECT_TRUE(window->paused);
  EXPECT_TRUE(window->quitRequested);
  EXPECT_EQ(nextScreen, ScreenQuit);
  EXPECT_EQ(RunWakeUps(), 1);
  EXPECT_EQ(window->lastDialog.dialog, GameDialog::Quit);
  EXPECT_EQ(window->lastDialog.firstLine, "QUIT THE");
  EXPECT_FALSE(window->quitRequested);
  // A Link turns null when its window is destroyed, which is how the test later sees that the
  // question has gone. A plain pointer would dangle there.
  Link<OWndExit> question = dynamic_cast<OWndExit*>(window->lastDialog.window.Get());
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(window->Native().Disabled());

  // The player confirms while the balls still burst: a farewell and the veil meanwhile.
  question->OnCommand(question->okButton, OControl::NotifyClicked);
  DrainMessages();
  EXPECT_FALSE(question);
  EXPECT_TRUE(window->closeConfirmed);
  EXPECT_FALSE(window->paused);
  EXPECT_TRUE(window->ending);
  const AStringBStop& farewell = window->farewellCaption;
  EXPECT_EQ(farewell.text, "THANKS FOR PLAYING");
  // The text has 18 characters, and its two spaces make no letter, which leaves 16. Spaces still
  // take up room: the last letter is character 17 and stands at 200 + 17 * 25 = 625.
  ASSERT_EQ(farewell.letters.size(), 16u);
  EXPECT_EQ(farewell.letters.front()->window, window);
  EXPECT_EQ(farewell.letters.front()->winX, 200);
  EXPECT_EQ(farewell.letters.front()->winY, 300);
  EXPECT_EQ(farewell.letters.front()->winZ, -20);
  EXPECT_EQ(farewell.letters.back()->winX, 200 + 17 * 25);
  Tick();
  ASSERT_TRUE(state().busy);
  // Unpaused, the veil stays while the field finishes.
  EXPECT_TRUE(window->dimmer->visible);
  EXPECT_FALSE(state().finishRequested);
  // Confirming does not cut the bursts short. The window asks to finish only once both queues have
  // run out, and since balls pop 16 ticks apart that takes more than 16 ticks.
  const int ticks = TickUntil([&] { return state().finishRequested; });
  ASSERT_GT(ticks, 16);
  EXPECT_TRUE(state().burstQueue.empty());
  EXPECT_TRUE(state().fallQueue.empty());
  EXPECT_TRUE(window->closeAllowed);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  // The ticks only ask for the finish. Writing the saved game and naming the window to close are
  // left to the wake-up, so neither may have happened yet.
  EXPECT_EQ(closingWindow, nullptr);
  EXPECT_GE(RunWakeUps(), 1);
  EXPECT_EQ(closingWindow, window) << "the main loop closes it";
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(window);
  // allow still holds the false from the first request, so reading true now shows that the same
  // call lets the window go once the finish is done.
  window->QueryClose(allow);
  EXPECT_TRUE(allow);
}

TEST_F(GameWindowTest, QuitAsksOrConfirmsByWhatWouldBeLost) {
  PlayableBoard();
  window->OnCommand(window->quitButton, OControl::NotifyClicked);
  // The screen to come next decides the wording: leaving for ScreenQuit asks "QUIT THE", while
  // going on to ScreenGame asks "START NEW".
  EXPECT_EQ(nextScreen, ScreenQuit);
  EXPECT_EQ(RunWakeUps(), 1);
  ExpectOpened(GameDialog::Quit);
  EXPECT_EQ(window->lastDialog.firstLine, "QUIT THE");

  // A request that starts over: asked only when a score would be lost unsaved.
  const struct {
    int32_t score;
    bool autoSave;
    bool asks;
  } cases[] = {{50, false, true}, {0, false, false}, {50, true, false}};
  for (const auto& c : cases) {
    // An earlier row may have confirmed the close, so the flag is cleared before each row to keep
    // that answer from counting for the next.
    window->closeConfirmed = false;
    nextScreen = ScreenGame;
    state().score = c.score;
    Settings.autoSave = c.autoSave;
    const int before = window->lastDialog.requests;
    window->quitRequested = true;
    window->OnWakeUp();
    EXPECT_FALSE(window->quitRequested);
    EXPECT_EQ(window->lastDialog.requests, before + (c.asks ? 1 : 0)) << c.score << c.autoSave;
    if (c.asks) {
      ExpectOpened(GameDialog::Quit);
      EXPECT_EQ(window->lastDialog.firstLine, "START NEW");
    }
    // Without a question the close is confirmed on the spot. With one it stays unconfirmed, since
    // ExpectOpened closes the dialog without pressing OK.
    EXPECT_EQ(window->closeConfirmed, !c.asks) << c.score << c.autoSave;
  }
}

TEST_F(GameWindowTest, FinishedGameGoesToTheResultNotARestartOnAClick) {
  PlayableBoard();
  state().score = 3000;
  state().gameOverShown = true;
  // The click lands on the field, where it would otherwise fire a shot. With the game over it must
  // lead to the result and leave the score and the 17 balls alone.
  window->OnKeyDown(platform::VK_LBUTTON, 300, 200);
  EXPECT_EQ(window->lastDialog.dialog, GameDialog::Result);
  EXPECT_TRUE(window->lastDialog.window);
  const int requests = window->lastDialog.requests;
  window->OnWakeUp();
  EXPECT_EQ(window->lastDialog.requests, requests) << "a wake-up while the result is up opens no second one";
  EXPECT_EQ(BallsOnBoard(), 17) << "no new game";
  EXPECT_EQ(state().score, 3000);
  CloseDialog();

  // Without points there is no result to file, so the same wake-up goes straight to a new game.
  // The old balls are gone and the new ones are still queued.
  state().score = 0;
  window->OnWakeUp();
  EXPECT_FALSE(state().gameOverShown) << "nothing to show: the next game starts";
  EXPECT_EQ(BallsOnBoard(), 0);
  EXPECT_EQ(state().fillQueue.size(), 153u);
}

TEST_F(GameWindowTest, ANewGameTakesTheChosenSkill) {
  PlayableBoard();
  state().score = 440;
  state().bonusTotal = 40;
  // The options dialog chooses the skill; the next game plays at it.
  window->chosenSkill = 2;
  window->skillToRestore = 0;
  window->NewGame();
  EXPECT_EQ(state().skill, 2);
  // The allowance follows the skill, so Master plays with 2 misses. The pending change is also
  // settled, or a later wake-up could still ask about it.
  EXPECT_EQ(state().missAllowance, 2);
  EXPECT_FALSE(window->skillToRestore);
  EXPECT_EQ(state().score, 0);
  EXPECT_EQ(state().bonusTotal, 0);
  ASSERT_EQ(window->skillCaption.letters.size(), 6u);
  EXPECT_EQ(window->skillCaption.text, "Master");
}

TEST_F(GameWindowTest, TheRestartQuestionsAnswers) {
  const struct {
    const char* what;
    bool ok;
    // The level a refusal puts back. An empty value means that no change is pending, which differs
    // from 0, the level Novice.
    std::optional<int32_t> restore;
    int32_t skillAfter;
    bool newGame;
  } cases[] = {
      {"OK starts a new game at the new skill", true, 0, 2, true},
      {"Cancel after Master brings Novice back", false, 0, 0, false},
      {"Cancel after Master brings Expert back", false, 1, 1, false},
      {"Cancel with no change pending keeps the skill", false, std::nullopt, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayableBoard();
    state().score = 100;
    window->chosenSkill = 2;
    window->skillToRestore = c.restore;
    ASSERT_TRUE(window->OpenRestartPrompt());
    // The cast checks that the right kind of dialog opened, and the Link shows after the drain
    // that its answer closed it.
    Link<OWndRestartQuestion> question = dynamic_cast<OWndRestartQuestion*>(window->lastDialog.window.Get());
    ASSERT_NE(question, nullptr);
    question->OnCommand(c.ok ? question->okButton : question->cancelButton, OControl::NotifyClicked);
    DrainMessages();
    EXPECT_FALSE(question);
    EXPECT_EQ(window->chosenSkill, c.skillAfter);
    EXPECT_FALSE(window->skillToRestore);
    // After OK the old row is gone and no tick has placed a new ball, so the count is 0. After
    // Cancel the row of 17 is untouched.
    EXPECT_EQ(BallsOnBoard(), c.newGame ? 0 : 17);
    if (c.newGame) {
      EXPECT_EQ(state().skill, 2);
    }
    EXPECT_FALSE(window->paused);
  }
}

TEST_F(GameWindowTest, ANewSkillStartsAGameAtOnceOrDuringAGameIsAskedOnceTheOptionsHaveGone) {
  // During a game it goes on until the player agrees; the old level is kept for a refusal to put back.
  const struct {
    int32_t score, oldSkill, newSkill;
    bool newGame, asked;
  } cases[] = {{0, 0, 1, true, false}, {420, 0, 2, false, true}, {420, 2, 1, false, true}, {420, 1, 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " " + std::to_string(c.oldSkill) + "->" + std::to_string(c.newSkill));
    PlayableBoard();
    state().score = c.score;
    // Both fields start at the old level, so the click on a skill box below is the one change the
    // options have to deal with.
    state().skill = window->chosenSkill = c.oldSkill;
    ASSERT_TRUE(window->OpenOptions());
    Link<OWndOptions> options = dynamic_cast<OWndOptions*>(window->lastDialog.window.Get());
    ASSERT_NE(options, nullptr);
    const int requests = window->lastDialog.requests;
    options->OnControlNotify(options->skillBoxes[size_t(c.newSkill)], OControl::NotifyClicked);
    // The choice shows at once in the window, but the level of the game being played is checked
    // separately and moves only with a new game.
    EXPECT_EQ(window->chosenSkill, c.newSkill);
    options->OnCommand(options->okButton, OControl::NotifyClicked);
    EXPECT_EQ(BallsOnBoard(), c.newGame ? 0 : 17);
    EXPECT_EQ(state().skill, c.newGame ? c.newSkill : c.oldSkill);
    EXPECT_EQ(PendingWakeUps(), 0) << "nothing is asked while the options stand";
    DrainMessages();  // the options go; a question waiting comes with the wake-up that follows
    ASSERT_FALSE(options);
    // The last row picks the level already in play, so it gets neither a new game nor a question.
    EXPECT_EQ(window->lastDialog.requests, requests + (c.asked ? 1 : 0));
    if (!c.asked) continue;
    Link<OWndRestartQuestion> question = dynamic_cast<OWndRestartQuestion*>(window->lastDialog.window.Get());
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(window->skillToRestore);
    // Comparing with the old level shows that the value to restore was taken before the choice
    // overwrote chosenSkill.
    EXPECT_EQ(*window->skillToRestore, c.oldSkill);
    // No: the old level comes back and the game goes on.
    question->OnCommand(question->cancelButton, OControl::NotifyClicked);
    DrainMessages();
    EXPECT_EQ(window->chosenSkill, c.oldSkill);
    EXPECT_FALSE(window->skillToRestore);
    EXPECT_EQ(BallsOnBoard(), 17);
  }
}

// A game in progress survives its window: the next window's Open continues it.
TEST_F(GameWindowTest, GameInProgressIsRestoredByTheNextWindow) {
  PlayableBoard();
  state().skill = window->chosenSkill = 1;
  state().missAllowance = 4;
  state().missesLeft = 3;
  state().score = 2500;
  // Sets the player's consent directly, as the quit question is covered elsewhere. The next ticks
  // then see an idle board and ask for the finish.
  window->closeConfirmed = true;
  ASSERT_GT(TickUntil([&] { return state().finishRequested; }), 0);
  // This wake-up writes the saved game and names the window to close. Closing the window before it
  // would leave the next one nothing to continue.
  RunWakeUps();
  ASSERT_EQ(closingWindow, window);
  window->Close();
  // The test plays the main loop's part here: it closes the window it was given and clears the
  // global, so that the next window does not start out marked for closing.
  closingWindow = nullptr;

  window = OpenGameWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Open());
  EXPECT_EQ(state().score, 2500);
  EXPECT_EQ(state().skill, 1);
  EXPECT_EQ(window->chosenSkill, 1);
  EXPECT_EQ(state().missesLeft, 3);
  EXPECT_EQ(BallsOnBoard(), 17);
  EXPECT_FALSE(state().fillRunning);
  EXPECT_TRUE(window->gameStarted);
  EXPECT_EQ(window->skillCaption.text, "Expert");
  EXPECT_EQ(window->skillCaption.letters.size(), 6u);
  // 2500 has four digits, so index 3 is the last one shown and index 4 stays hidden.
  EXPECT_TRUE(window->scoreDigits[3]->visible);
  EXPECT_FALSE(window->scoreDigits[4]->visible);
  int reserve = 0;
  for (OBall* b : window->reserveBalls) reserve += b->visible;
  // Three misses left show as 3 - 1 = 2 reserve balls, which proves that the display was redrawn
  // from the restored numbers.
  EXPECT_EQ(reserve, 2);

  // With autoSave off the file is not read: a fresh game.
  window->Close();
  Settings.autoSave = false;
  window = OpenGameWindow();
  ASSERT_TRUE(window->Open());
  EXPECT_EQ(state().score, 0);
  EXPECT_EQ(BallsOnBoard(), 0);
  EXPECT_EQ(state().fillQueue.size(), 153u);
}

TEST_F(GameWindowTest, RestoresThatStartAfreshShowTheSkillNameOnce) {
  // A started game with nothing on its board, and one saved during its first fill.
  for (const bool started : {true, false}) {
    SavedGame saved;
    saved.skill = 2;
    saved.missAllowance = 2;
    saved.missesLeft = 2;
    saved.gameStarted = started;
    // A single ball with gameStarted false stands for a save made halfway through the first fill.
    if (!started) saved.cells[3] = 1;
    ASSERT_TRUE(TScoresTable().SaveText(SavePath(), SavedGameText(saved)));
    window->Close();
    window = OpenGameWindow();
    ASSERT_TRUE(window->Open());
    EXPECT_EQ(state().fillQueue.size(), 153u) << started;
    EXPECT_EQ(state().skill, 2) << started;
    EXPECT_EQ(window->skillCaption.text, "Master") << started;
    EXPECT_EQ(window->skillCaption.letters.size(), 6u) << started;
    int lettersInScene = 0;
    for (OGraph* o : window->Graphics()) lettersInScene += dynamic_cast<ABallStr*>(o) && o->visible;
    // Six letters of the name and one score digit make 7. A caption built once by the restore and
    // again by the new game would bring it to 13.
    EXPECT_EQ(lettersInScene, 6 + 1) << "the name and the score's one digit";
  }
}

TEST_F(GameWindowTest, LogosOpenTheGamesPageAtOnceAndItsButtonThroughTheMainThread) {
  std::vector<std::vector<std::string>> started;
  // Catches the command line that would open the page, so that no browser starts during the test.
  // Returning true reports a successful start.
  platform::SetProcessStarterForTests([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  for (OButton* logo : window->logoButtons) window->OnControlNotify(logo, OControl::NotifyClicked);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_NE(started[0].back().find("games.html"), std::string::npos) << started[0].back();
  EXPECT_NE(started[0].back().find("r=plk"), std::string::npos) << started[0].back();

  window->OnCommand(window->makerButton, OControl::NotifyClicked);
  // The button only leaves a pending action and the page opens in the wake-up, while the logos
  // above open it directly from their notification.
  EXPECT_EQ(started.size(), 2u) << "not on the frame clock thread";
  EXPECT_EQ(RunWakeUps(), 1);
  EXPECT_EQ(started.size(), 3u);
  // The starter holds a reference to the local vector, so it has to be removed before the test
  // returns.
  platform::SetProcessStarterForTests(nullptr);
}

TEST_F(GameWindowTest, AClickOnTheLogoInsideTheGamesAreaOpensThePageOnce) {
  int opened = 0;
  // The comma expression counts the call and then reports success.
  platform::SetProcessStarterForTests([&](const std::vector<std::string>&) { return ++opened, true; });
  struct Case {
    int x, y, pages;
  } cases[] = {{650, 140, 1}, {640, 560, 1}};  // the logo within the area, the word mark outside it
  for (const Case& c : cases) {
    opened = 0;
    window->OnMouseMove(c.x, c.y);
    window->OnKeyDown(1, c.x, c.y);
    window->OnKeyUp(1, c.x, c.y);
    // Moves the pointer off the logo, so the next case starts with nothing hovered.
    window->OnMouseMove(10, 580);
    EXPECT_EQ(opened, c.pages) << c.x << "," << c.y;
  }
  platform::SetProcessStarterForTests(nullptr);
}

TEST_F(GameWindowTest, ADialogClosedFromOutsideGoesAsItsCancelAndGivesTheGameBack) {
  const bool soundAtStart = Settings.soundOn;
  const struct {
    const char* dialog;
    // The lambdas capture by reference and run inside the loop, so they see the window and board
    // as that row's setup left them.
    std::function<void()> open;
    std::function<void()> expect;  // what its Cancel (or its way out) left
  } cases[] = {
      {"quit question", [&] { AskToClose(); },
       [&] {
         EXPECT_FALSE(window->closeConfirmed);
         EXPECT_EQ(BallsOnBoard(), 17);
       }},
      {"restart question", [&] { AskRestart(); },
       [&] {
         EXPECT_EQ(window->chosenSkill, 0) << "the skill before the options";
         EXPECT_FALSE(window->skillToRestore);
         EXPECT_EQ(BallsOnBoard(), 17) << "no new game";
       }},
      {"result", [&] { AskResult(); },
       [&] {
         // The result is read back from the file and not from memory, which shows that closing the
         // dialog really stored the 3000 points.
         TScoresTable stored;
         stored.LoadScores(DataFilePath(BestScoresFile));
         ASSERT_EQ(stored.records.size(), 1u) << "the result is filed, not lost";
         EXPECT_EQ(stored.records.begin()->first, 3000);
         EXPECT_FALSE(state().gameOverShown);
         EXPECT_TRUE(state().fillRunning) << "the next game";
       }},
      {"options",
       [&] {
         window->OpenOptions();
         // These stand for changes made while the options are open. A close from outside has to
         // undo them, as Cancel would.
         Settings.soundOn = !soundAtStart;
         window->chosenSkill = 2;
       },
       [&] {
         EXPECT_EQ(Settings.soundOn, soundAtStart);
         EXPECT_EQ(window->chosenSkill, 0);
         EXPECT_FALSE(window->skillToRestore) << "no restart question follows";
       }},
      {"help", [&] { window->OpenHelp(); }, [] {}},
      {"best scores", [&] { window->OpenBestScores(); }, [] {}},
      // A button already pressed is the player's answer, not the Cancel.
      {"quit question with its OK on the way",
       [&] {
         AskToClose();
         Link<OWndExit> question = dynamic_cast<OWndExit*>(window->lastDialog.window.Get());
         ASSERT_NE(question, nullptr);
         // The answer is under way but its command still waits for the button's burst when the
         // close arrives, so the dialog must carry out the OK before it goes. The row comes last
         // because it leaves closeConfirmed set, which the loop does not clear.
         question->OnControlNotify(question->okButton, OControl::NotifyPressed);
         question->OnControlNotify(question->okButton, OControl::NotifyClicked);
       },
       [&] { EXPECT_TRUE(window->closeConfirmed); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    PlayableBoard();
    c.open();
    // A copy of its own, not a look at lastDialog later: it turns null when this dialog is
    // destroyed, whatever opens afterwards.
    const Link<OSkinnedWindow> dialog = window->lastDialog.window;
    ASSERT_TRUE(dialog);
    ASSERT_EQ(DialogsOver(), 1);
    CloseFromOutside(dialog);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(DialogsOver(), 0) << "nothing opens after it";
    EXPECT_FALSE(window->paused);
    EXPECT_FALSE(window->Native().Disabled());
    // The veil is brought up to date on a tick, so its visibility means nothing until one has run
    // after the unpause.
    Tick();
    EXPECT_FALSE(window->dimmer->visible) << "no veil left over the field";
    c.expect();
  }
}

TEST_F(GameWindowTest, OpenersRefuseWhileADialogIsUp) {
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<void()> again;
  } cases[] = {
      // The options button acts half a second after its press; F1 acts at once.
      {"options then F1 within half a second",
       [&] {
         window->OnControlNotify(window->optionsButton, OControl::NotifyPressed);
         window->OnControlNotify(window->optionsButton, OControl::NotifyClicked);
         // F1 gets in while the options button is still bursting, so the help is up by the time
         // the options command runs.
         window->OnKeyDown(platform::VK_F1, 0, 0);
       },
       [&] {
         ASSERT_GT(TickUntil([&] { return window->optionsButton->translucency == 0; }), 0);
         // The late command still posts its wake-up. The refusal happens when that is handled, so
         // one runs and yet no second dialog opens.
         EXPECT_EQ(RunWakeUps(), 1);
       }},
      {"a second close request", [&] { AskToClose(); }, [&] { CloseFromOutside(window); }},
      {"a second quit request",
       [&] { AskToClose(); },
       [&] {
         window->quitRequested = true;
         window->OnWakeUp();
       }},
      {"a wake-up while the restart question waits", [&] { AskRestart(); }, [&] { window->OnWakeUp(); }},
      {"F2 over the help", [&] { window->OnKeyDown(platform::VK_F1, 0, 0); }, [&] { window->OnKeyDown(platform::VK_F2, 0, 0); }},
      {"the restart prompt due over the result",
       [&] { AskResult(); },
       [&] {
         // Sets the action by hand, as if it had been asked for just before the result came up.
         window->pendingAction = PendingAction::OpenRestartPrompt;
         window->OnWakeUp();
       }},
      {"an options command over the best scores",
       [&] { window->OpenBestScores(); },
       [&] {
         window->OnCommand(window->optionsButton, OControl::NotifyClicked);
         RunWakeUps();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayableBoard();
    // AskToClose in an earlier row leaves ScreenQuit here, which must not carry over into the next
    // one.
    nextScreen = ScreenGame;
    c.open();
    const Link<OSkinnedWindow> first = window->lastDialog.window;
    const int requests = window->lastDialog.requests;
    ASSERT_TRUE(first);
    c.again();
    EXPECT_EQ(DialogsOver(), 1);
    // One dialog standing is not enough: it must be the same one, not a newcomer that took its
    // place.
    EXPECT_EQ(window->lastDialog.window, first);
    EXPECT_EQ(window->lastDialog.requests, requests) << "a refused request is not noted";
    EXPECT_TRUE(window);
    EXPECT_TRUE(window->Native().Disabled());
    // The refused request does not come back once the dialog goes.
    CloseFromOutside(first);
    // Closing the first dialog drains the messages as well, so a refused request that had been
    // kept would open its dialog here.
    EXPECT_EQ(DialogsOver(), 0);
    EXPECT_FALSE(window->Native().Disabled());
    EXPECT_FALSE(window->paused);
  }
}

}  // namespace

TEST_F(GameWindowTest, TheGameWindowIsAMainWindowCreatedWithTheGamesName) {
  // The role recorded by the platform shows how the window was created: a window of its own with
  // no owner and a place in the taskbar, unlike a dialog standing over another window.
  const platform::WindowRole role = platform::WindowRoleForTests(window->Handle());
  EXPECT_EQ(role.title, "Plinket");
  EXPECT_EQ(window->Native().Title(), "Plinket");
  EXPECT_EQ(role.dialogOf, nullptr);
  EXPECT_FALSE(role.skipsTaskbar);
}
