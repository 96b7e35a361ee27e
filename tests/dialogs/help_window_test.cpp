// The help dialog: its rules text inside the margins and above the buttons,
// its close and games-page buttons.
#include "screens_fixture.h"

#include <algorithm>
#include <cstring>

#include "base/config.h"
#include "controls/button.h"
#include "dialogs/help_text.h"
#include "dialogs/help_window.h"
#include "graphics/clip.h"
#include "graphics/text.h"

namespace {

std::vector<OText*> Texts(OWindow* w) {
  std::vector<OText*> found;
  for (OGraph* g : w->Graphics())
    if (auto* t = dynamic_cast<OText*>(g)) found.push_back(t);
  return found;
}

std::string Trimmed(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

TEST_F(ScreensTest, HelpLaysOutEveryWordOfTheRulesInsideItsMarginsAndAboveItsButtons) {
  GameStandIn* game = Game();
  Link<OWndHelp> help = OpenHelpDialog(game);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Display().LogicalWidth(), HelpWidth);
  EXPECT_EQ(help->Display().LogicalHeight(), HelpHeight);
  ASSERT_TRUE(help->closeButton);
  ASSERT_TRUE(help->webButton);
  EXPECT_EQ(help->closeButton->winX, 415);
  EXPECT_EQ(help->closeButton->winY, 384);
  EXPECT_EQ(help->closeButton->tag, 14);
  EXPECT_EQ(help->webButton->winX, 336);
  EXPECT_EQ(help->webButton->winY, 415);
  EXPECT_EQ(help->webButton->tag, 13);

  std::vector<OText*> words = Texts(help);
  auto version = std::find_if(words.begin(), words.end(), [](OText* t) { return t->text == HelpVersion; });
  ASSERT_NE(version, words.end());
  OText* v = *version;
  EXPECT_EQ(v->style.height, 12);
  // In the bottom-right corner, clear of the frame.
  EXPECT_GT(v->winX, HelpWidth / 2);
  EXPECT_GT(v->winY, HelpHeight - 40);
  EXPECT_LE(v->winX + v->width, HelpWidth - 10);
  EXPECT_LE(v->winY + v->height, HelpHeight - 10);
  words.erase(version);

  // Every word, in order, and nothing else.
  std::string shown;
  for (OText* t : words) shown += t->text;
  std::string expected = std::string(HelpTitle) + " " + HelpSubtitle + " ";
  for (const char* p : HelpParagraphs) expected += std::string(p) + " ";
  auto words_of = [](const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while ((i = s.find_first_not_of(' ', i)) != std::string::npos) {
      const size_t j = s.find(' ', i);
      out.push_back(s.substr(i, j - i));
      i = j;
    }
    return out;
  };
  EXPECT_EQ(words_of(shown), words_of(expected));

  const double bottomLimit = help->closeButton->winY;
  double lowest = 0;
  for (OText* t : words) {
    EXPECT_GE(t->winX, 20) << t->text;
    // A word's trailing space counts: that is how the lines were broken.
    EXPECT_LE(t->winX + t->width, HelpWidth - 30) << "'" << t->text << "' at " << t->winY;
    EXPECT_GE(t->winY, 63) << t->text;
    EXPECT_GT(t->width, 0) << t->text;
    lowest = std::max(lowest, t->winY + t->height);
  }
  EXPECT_LE(lowest, bottomLimit) << "the rules run into the buttons";

  // The title is centred and bold; the rules are left-aligned in the body size.
  OText* title = words.front();
  EXPECT_EQ(Trimmed(title->text), "Plinket.");
  EXPECT_EQ(title->style.height, 18);
  EXPECT_EQ(title->style.weight, 1000);
  EXPECT_EQ(title->style.colour, 0x00BA3131u);
  const double titleMiddle = title->winX + title->width * 0.5;
  EXPECT_NEAR(titleMiddle, (20 + HelpWidth - 30) * 0.5, 6);
  OText* last = words.back();
  EXPECT_EQ(last->style.height, 16);
  EXPECT_EQ(last->style.weight, 500);

  // Each rule starts a line of its own at the left margin, indented by its blank words.
  int paragraphStarts = 0;
  for (size_t i = 0; i + 3 < words.size(); ++i)
    if (words[i]->text == " " && words[i]->winX == 20 && words[i + 1]->text == " " && words[i + 2]->text == " ")
      ++paragraphStarts;
  EXPECT_EQ(paragraphStarts, 5);  // the sixth paragraph carries on the fifth's sentence

  // The title picture is centred at the top; the top strip drags the dialog.
  auto found = std::find_if(help->Graphics().begin(), help->Graphics().end(), [](OGraph* g) {
    auto* c = dynamic_cast<OClip*>(g);
    return c && c->source == MiscClipSet[2];
  });
  ASSERT_NE(found, help->Graphics().end());
  auto* picture = static_cast<OClip*>(found->Get());
  EXPECT_TRUE(picture->visible);
  EXPECT_EQ(picture->winX, (HelpWidth - picture->width) * 0.5);
  EXPECT_EQ(picture->winY, 12);
  EXPECT_EQ(help->Input().DragRect().right, HelpWidth);
  EXPECT_EQ(help->Input().DragRect().bottom, 80);
  EXPECT_EQ(help->FrameRate(), 50);
}

TEST_F(ScreensTest, TheRulesSayWhatAPlayerNeedsToKnow) {
  // Each rule is a few lines, and the two fixed lines are the game's own.
  const size_t about[] = {316, 337, 376, 89};
  for (size_t i = 0; i < 4; ++i) {
    const size_t n = std::strlen(HelpParagraphs[i]);
    EXPECT_GT(n, about[i] * 3 / 4) << "rule " << i;
    EXPECT_LT(n, about[i] * 5 / 4) << "rule " << i;
    EXPECT_EQ(std::string(HelpParagraphs[i]).substr(0, 4).find_first_not_of(' '), 3u) << "rule " << i;
  }
  EXPECT_STREQ(HelpParagraphs[4], "   Game dynamics and sound quality can be adjusted in the Options window - ");
  EXPECT_STREQ(HelpParagraphs[5], "try Direct Sound and Speed boost.");
}

TEST_F(ScreensTest, HelpsCloseButtonGivesTheGameBackUnpaused) {
  GameStandIn* game = Game();
  game->paused = true;
  Link<OWndHelp> help = OpenHelpDialog(game);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(game->Native().Disabled());
  Press(help, help->closeButton);
  EXPECT_FALSE(help);
  EXPECT_FALSE(game->paused);
  EXPECT_FALSE(game->Native().Disabled());
  EXPECT_TRUE(started.empty());
}

TEST_F(ScreensTest, HelpsWebButtonOpensTheGamesPageOnceAndLeavesHelpOpen) {
  GameStandIn* game = Game();
  Link<OWndHelp> help = OpenHelpDialog(game);
  ASSERT_NE(help, nullptr);
  Click(help, help->webButton);
  for (int i = 0; i < 40; ++i) help->Tick(now += 20);
  // The command only leaves the work: the page opens on the main thread, in the key handler.
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(help->pendingAction.Pending());
  Drain();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", GamesPageAddress(Config())}));
  EXPECT_TRUE(help);
  EXPECT_TRUE(help->webButton->translucency == 0) << "the button is back after its burst";

  help->OnKeyDown('A', 0, 0);
  help->OnWakeUp();
  EXPECT_EQ(started.size(), 1u) << "a later key opens nothing";
}

TEST_F(ScreensTest, HelpIgnoresCommandsOtherThanClicks) {
  GameStandIn* game = Game();
  game->paused = true;
  Link<OWndHelp> help = OpenHelpDialog(game);
  ASSERT_NE(help, nullptr);
  help->OnCommand(help->closeButton, OControl::NotifyPressed);
  help->OnCommand(help->webButton, OControl::NotifyEntered);
  Drain();
  EXPECT_TRUE(help);
  EXPECT_TRUE(game->paused);
  EXPECT_FALSE(help->pendingAction.Pending());
}
