// The result dialog filing results, the best-scores list of one group, clearing
// it and sending its best result.
#include "dialog_fixture.h"

#include "controls/button.h"
#include "controls/edit.h"
#include "dialogs/result_dialog.h"
#include "base/score_encoding.h"
#include "dialogs/scores_clear_dialog.h"
#include "dialogs/scores_dialog.h"
#include "graphics/text.h"
#include "platform/test_support.h"

namespace {

class ScoresDialogTest : public DialogTest {
 protected:
  // Opens the result dialog for the game, types the name when one is given
  // (replacing the proposal) and presses OK.
  std::string FileResult(GameStandIn* game, int32_t score, int32_t skillNumber, const char* name = nullptr) {
    // The third argument is the bonus, which is already part of the score.
    Link<OWndResult> result = OWndResult::OpenOver(game, score, 0, skillNumber);
    EXPECT_NE(result, nullptr);
    // The expectation above does not stop the helper, and a fatal assertion can't be used in a
    // function that returns a value, so a missing dialog is left here before it is dereferenced.
    if (!result) return "";
    // Copied before the box is overwritten and before OK destroys the dialog along with its text.
    const std::string proposed = result->nameBox->GetText();
    if (name) result->nameBox->SetText(name);
    Press(result, result->okButton);
    EXPECT_FALSE(result);
    return proposed;
  }

  static std::vector<std::string> ShownNames(OWndScores* scores) {
    std::vector<std::string> names;
    for (OText* t : scores->nameTexts) names.push_back(t->GetText());
    return names;
  }
};

TEST_F(ScoresDialogTest, AFirstMasterGameProposesMasterAndFilesGroupThree) {
  GameStandIn* game = Game();
  Link<OWndResult> result = OWndResult::OpenOver(game, 1234, 200, 3);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result->nameBox->GetText(), "Master");
  // The points are the total without the bonus: 1234 - 200 = 1034.
  EXPECT_EQ(result->pointsCaption.text, "1034");
  EXPECT_EQ(result->bonusCaption.text, "200");
  EXPECT_EQ(result->totalCaption.text, "1234");
  EXPECT_EQ(result->Input().Focus(), result->nameBox) << "the player can type at once";
  // The name box is centred and its text kept 15 pixels inside the frame.
  EXPECT_DOUBLE_EQ(result->nameBox->winX * 2 + result->nameBox->width, ResultWidth);
  EXPECT_EQ(result->nameBox->winY, 358);
  EXPECT_DOUBLE_EQ(result->nameBox->caption->relX, 15);
  EXPECT_DOUBLE_EQ(result->nameBox->caption->width, result->nameBox->width - 30);

  Press(result, result->okButton);
  EXPECT_FALSE(result);
  EXPECT_EQ(game->newGames, 1) << "the finished game makes way for the next";
  // The dialog disables the game window while it is open, so closing it has to enable the window
  // again.
  EXPECT_FALSE(game->Native().Disabled());
  const TScoresTable stored = StoredScores();
  ASSERT_EQ(stored.records.size(), 1u);
  EXPECT_EQ(stored.records.begin()->first, 1234);
  EXPECT_EQ(stored.records.begin()->second.name, "Master");
  EXPECT_EQ(stored.records.begin()->second.group, "3");
  EXPECT_EQ(stored.records.begin()->second.date, TodayRecordDate());
}

TEST_F(ScoresDialogTest, CancelFilesNothingButStillStartsTheNextGame) {
  GameStandIn* game = Game();
  Link<OWndResult> result = OWndResult::OpenOver(game, 50, 0, 1);
  ASSERT_NE(result, nullptr);
  result->nameBox->SetText("Ann");
  Press(result, result->cancelButton);
  EXPECT_FALSE(result);
  EXPECT_EQ(game->newGames, 1);
  EXPECT_TRUE(StoredScores().records.empty());
  // With an empty table and no remembered name only the level's name is left to propose. "Ann"
  // here would mean that cancel had kept the typed name.
  EXPECT_EQ(FileResult(game, 60, 1), "Novice") << "a cancelled name is not remembered";
}

// Walks through the sources of a proposal in their order: the name of this run, the best record of
// the group, then the level's name.
TEST_F(ScoresDialogTest, TheNameIsProposedAgainInTheRunAndFromTheTableAfterARestart) {
  GameStandIn* game = Game();
  FileResult(game, 900, 2, "Ann");
  EXPECT_EQ(FileResult(game, 100, 1), "Ann") << "same run, another level";
  // A restart forgets the name; the group's best record proposes it then.
  lastPlayerName.clear();
  // These scores beat what was filed above in groups 1 and 2, so Bob and Cid are the best of their
  // groups, and group 3 has no record.
  StoreScores({"d\tBob\t1\t5000", "d\tCid\t2\t7000"});
  EXPECT_EQ(FileResult(game, 10, 1, "Dee"), "Bob");
  // Filing the result remembered "Dee", so the name must be cleared again before the table can be
  // the source.
  lastPlayerName.clear();
  EXPECT_EQ(FileResult(game, 10, 2), "Cid");
  lastPlayerName.clear();
  EXPECT_EQ(FileResult(game, 10, 3), "Master") << "nobody in group 3 yet";
}

TEST_F(ScoresDialogTest, ElevenResultsOfOneNameKeepTheBestTenAndTheListShowsThem) {
  GameStandIn* game = Game();
  // Files 100 to 1100 in rising order. The eleventh result is one too many for the group, and the
  // lowest, 100, is dropped, which leaves 200 as the first key.
  for (int i = 1; i <= 11; ++i) FileResult(game, 100 * i, 2, "Ann");
  const TScoresTable stored = StoredScores();
  ASSERT_EQ(stored.records.size(), 10u);
  EXPECT_EQ(stored.records.begin()->first, 200) << "the worst one went";

  Link<OWndScores> scores = OWndScores::OpenOver(game, "2");
  ASSERT_NE(scores, nullptr);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_STREQ(scores->nameTexts[i]->GetText(), "Ann");
    EXPECT_TRUE(scores->scoreTexts[i]->visible);
  }
  EXPECT_STREQ(scores->scoreTexts[0]->GetText(), "    1100");
  EXPECT_STREQ(scores->scoreTexts[9]->GetText(), "     200");
}

TEST_F(ScoresDialogTest, ALongNameIsShownWithThirteenCharactersAndStoredWhole) {
  GameStandIn* game = Game();
  const std::string twenty = "Abcdefghijklmnopqrst";
  // The cut to 13 characters belongs to the display only. The stored record must keep all 20.
  FileResult(game, 4321, 1, twenty.c_str());
  EXPECT_EQ(StoredScores().records.begin()->second.name, twenty);
  Link<OWndScores> scores = OWndScores::OpenOver(game, "1");
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(ShownNames(scores)[0], "Abcdefghijklm");
  // The score stands right-aligned on x 318 and clear of the name.
  OText* score = scores->scoreTexts[0];
  EXPECT_STREQ(score->GetText(), "    4321");
  // The left edge moves with the width of the text, so the right edge is what gets checked.
  EXPECT_DOUBLE_EQ(score->winX + score->width, 318);
  EXPECT_LT(scores->nameTexts[0]->winX + scores->nameTexts[0]->width, score->winX);
}

TEST_F(ScoresDialogTest, TheExpertListShowsOnlyGroupTwoBestFirst) {
  GameStandIn* game = Game();
  game->skill = 1;
  // The group's records are stored out of order and between higher scores of other groups, so the
  // list has to both filter and sort.
  StoreScores({"d\tNov\t1\t9000", "d\tLow\t2\t100", "d\tTop\t2\t800", "d\tMas\t3\t7000", "d\tMid\t2\t300"});
  Link<OWndScores> scores = OWndScores::OpenOver(game, "2");
  ASSERT_NE(scores, nullptr);
  EXPECT_EQ(scores->caption.text, "Expert");
  const std::vector<std::string> names = ShownNames(scores);
  // The fourth entry is the first row without a record: its name is empty and its score text is
  // hidden.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"Top", "Mid", "Low", ""}));
  EXPECT_TRUE(scores->scoreTexts[2]->visible);
  EXPECT_FALSE(scores->scoreTexts[3]->visible);
  EXPECT_TRUE(scores->clearButton->visible);
  EXPECT_TRUE(scores->sendButton->visible);
  EXPECT_TRUE(scores->closeButton->visible);
}

TEST_F(ScoresDialogTest, AnEmptyListOffersNeitherClearingNorSending) {
  GameStandIn* game = Game();
  // The table is not empty, only group 1 is, so the buttons must depend on the group shown and not
  // on the table.
  StoreScores({"d\tMas\t3\t7000"});
  Link<OWndScores> scores = OWndScores::OpenOver(game, "1");
  ASSERT_NE(scores, nullptr);
  EXPECT_FALSE(scores->clearButton->visible);
  EXPECT_FALSE(scores->sendButton->visible);
  game->paused = true;
  Press(scores, scores->closeButton);
  EXPECT_FALSE(scores);
  EXPECT_FALSE(game->paused) << "closing lets the game go on";
}

TEST_F(ScoresDialogTest, ClearingAGroupAsksThenKeepsTheOtherGroups) {
  GameStandIn* game = Game();
  StoreScores({"d\tNov\t1\t9000", "d\tA\t2\t100", "d\tB\t2\t800", "d\tMas\t3\t7000"});
  Link<OWndScores> scores = OWndScores::OpenOver(game, "2");
  ASSERT_NE(scores, nullptr);
  Press(scores, scores->clearButton);
  Link<OWndScoresClear> ask = nullptr;
  // The question is opened by the list itself and not returned to the test, so it is looked up
  // among the live windows by its type.
  for (OWindow* w : LiveWindows())
    if (auto* c = dynamic_cast<OWndScoresClear*>(w)) ask = c;
  ASSERT_NE(ask, nullptr) << "the question opens on the wake-up";
  EXPECT_EQ(ask->Owner(), scores);
  EXPECT_EQ(ask->groupText, "2");
  // While the question is open the list can't be used, so its records can't be sent or cleared a
  // second time underneath it.
  EXPECT_TRUE(scores->Native().Disabled());
  EXPECT_EQ(ask->captions.first.text, "DELETE ALL");
  EXPECT_EQ(ask->captions.second.text, " RECORDS ?");

  // Cancel keeps everything.
  Press(ask, ask->cancelButton);
  EXPECT_FALSE(ask);
  EXPECT_EQ(StoredScores().records.size(), 4u);

  Press(scores, scores->clearButton);
  // Reset so that the search below has to find a newly opened question.
  ask = nullptr;
  for (OWindow* w : LiveWindows())
    if (auto* c = dynamic_cast<OWndScoresClear*>(w)) ask = c;
  ASSERT_NE(ask, nullptr);
  Press(ask, ask->okButton);
  EXPECT_FALSE(ask);
  // Clearing closes only the question. The list stays open and must refresh its own texts and
  // buttons.
  ASSERT_TRUE(scores);
  const TScoresTable stored = StoredScores();
  ASSERT_EQ(stored.records.size(), 2u);
  for (const auto& r : stored.records) EXPECT_NE(r.second.group, "2");
  for (const std::string& name : ShownNames(scores)) EXPECT_EQ(name, "");
  for (OText* t : scores->scoreTexts) EXPECT_STREQ(t->GetText(), "");
  // Nothing of the cleared list is left to send.
  EXPECT_FALSE(scores->sendButton->visible);
  EXPECT_FALSE(scores->clearButton->visible);
}

TEST_F(ScoresDialogTest, TheClearQuestionClosedFromOutsideKeepsTheListAndHandsBackTheScores) {
  GameStandIn* game = Game();
  StoreScores({"d\tA\t2\t100", "d\tB\t2\t800"});
  Link<OWndScores> scores = OWndScores::OpenOver(game, "2");
  ASSERT_NE(scores, nullptr);
  Press(scores, scores->clearButton);
  Link<OWndScoresClear> ask = dynamic_cast<OWndScoresClear*>(OwnedWindow(scores));
  ASSERT_NE(ask, nullptr);
  // The close request comes in as a window event and not through a ball button, so this path has
  // to undo the disabling of the list without the cancel command.
  platform::PushEventForTests(ask->Handle(), platform::TestEvent::CloseAsked);
  Drain();
  EXPECT_FALSE(ask);
  EXPECT_EQ(StoredScores().records.size(), 2u) << "as its Cancel: nothing cleared";
  ASSERT_TRUE(scores);
  // Only one level is handed back: the list is enabled again, while the game stays disabled until
  // the list closes too.
  EXPECT_FALSE(scores->Native().Disabled());
  EXPECT_TRUE(game->Native().Disabled()) << "the list still stands over the game";
  EXPECT_EQ(ShownNames(scores)[0], "B");
}

TEST_F(ScoresDialogTest, SendingOpensTheScorePageWithTheGroupsBestResultAndCloses) {
  GameStandIn* game = Game();
  // The best name holds a space, quotes, an ampersand and a semicolon, characters that mean
  // something to a shell or in an address.
  StoreScores({"d\tNov\t1\t9000", "d\tA\t2\t100", "d\tB & \"C\"; rm -rf ~\t2\t800"});
  Link<OWndScores> scores = OWndScores::OpenOver(game, "2");
  ASSERT_NE(scores, nullptr);
  Press(scores, scores->sendButton);
  EXPECT_FALSE(scores);
  ASSERT_EQ(started.size(), 1u);
  // The expected address comes from the same function the program uses, so this checks which
  // score, group and name are sent, not how the address is built.
  const std::string expected = BestResultAddress(800, "2", "B & \"C\"; rm -rf ~", Config());
  // The program and the address are two separate arguments, so the address is not split at the
  // characters of the name.
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", expected}));
  // Skips the two characters of "e=" and takes the rest of the address, which must consist of
  // digits alone.
  const std::string digits = expected.substr(expected.find("e=") + 2);
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << "the name travels only as digits";
}

}  // namespace
