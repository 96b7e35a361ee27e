// The intro: three pictures fading in one after another over its title, gone
// after 9 seconds or at the first key or click, handing over to the game.
#include "screens_fixture.h"

#include "dialogs/intro_fades.h"
#include "dialogs/intro_window.h"
#include "engine/screen_switch.h"
#include "graphics/clip.h"

// Follows the intro from its fade arithmetic up to the real window. The first test steps the bare
// fade state; the others open an intro over the fixture's clock and feed it ticks, keys or posted
// messages. Ending the intro takes two stages: a tick or key asks for the close, and Drain then
// delivers it, which deletes the window and leaves the game as the pending screen. Tests therefore
// hold the intro in a Link, which turns null when the window goes.
TEST(IntroFades, ThePicturesFadeInOneAfterAnother) {
  IntroFades f;
  struct Mark {
    int ticks;  // after this many ticks in all
    int32_t step, first, second, third;
  };
  // Translucency runs from 254 (not drawn) to 0 (solid) by 5 a tick. After 49 ticks the first is
  // at 254 - 245 = 9; the 50th brings it to 4 and moves to the next step. The last picture ends at
  // 0 instead of 4, as nothing fades in after it.
  const Mark marks[] = {
      {1, 0, 249, 254, 254},
      {49, 0, 9, 254, 254},
      {50, 1, 4, 254, 254},    // the first is in
      {51, 1, 9, 249, 254},    // it fades out as the second fades in
      {100, 2, 254, 4, 254},   // the second is in, the first gone
      {101, 2, 254, 4, 249},
      {149, 2, 254, 4, 9},
      {150, 2, 254, 4, 0},     // the third is fully in
      {400, 2, 254, 4, 0},     // and stays
  };
  int done = 0;
  // The ticks run on from mark to mark, so the marks must stay in ascending order.
  for (const Mark& m : marks) {
    while (done < m.ticks) {
      AdvanceIntroFades(f);
      ++done;
    }
    EXPECT_EQ(f.step, m.step) << "after " << m.ticks;
    EXPECT_EQ(f.translucency[0], m.first) << "after " << m.ticks;
    EXPECT_EQ(f.translucency[1], m.second) << "after " << m.ticks;
    EXPECT_EQ(f.translucency[2], m.third) << "after " << m.ticks;
  }
}

class IntroTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    pendingScreen = ScreenNone;
  }
  void TearDown() override {
    ScreensTest::TearDown();
    ResetScreenSwitch();
  }
  OWndIntro* Intro() {
    Link<OWndIntro> intro = CreateIntroWindow();
    EXPECT_NE(intro, nullptr);
    EXPECT_FALSE(intro->CreationFailed());
    EXPECT_TRUE(intro->Open());
    return intro;
  }
  // Ticks at the intro's 25 ticks per second.
  void TickFor(OWndIntro* intro, int ticks) {
    // 1000 ms / 25 = 40 ms a tick. The clock keeps its value between calls, so a second call
    // carries on where the first stopped.
    for (int i = 0; i < ticks && intro; ++i) intro->Tick(now += 40);
  }
};

TEST_F(IntroTest, OpensItsTitleAndThreeHiddenPicturesInFrontOfIt) {
  Link<OWndIntro> intro = Intro();
  EXPECT_EQ(intro->Display().LogicalWidth(), IntroWidth);
  EXPECT_EQ(intro->Display().LogicalHeight(), IntroHeight);
  EXPECT_EQ(intro->Display().Background(), IntroBackground);
  EXPECT_EQ(intro->Native().Title(), "Plinket");
  EXPECT_FALSE(intro->QuitOnClose());
  EXPECT_TRUE(intro->AutoDelete());
  EXPECT_EQ(intro->FrameRate(), 25);
  EXPECT_EQ(intro->Input().DragRect().right, 0) << "no drag area";

  ASSERT_TRUE(intro->titleClip);
  EXPECT_EQ(intro->titleClip->window, intro);
  EXPECT_EQ(intro->titleClip->winX, 0);
  EXPECT_EQ(intro->titleClip->winY, 0);
  EXPECT_EQ(intro->titleClip->winZ, 10);
  EXPECT_EQ(intro->titleClip->translucency, 0);
  // The title lies at 10, and a smaller z is nearer the front, so each later picture covers the
  // ones before it.
  const double depth[3] = {9, 8, 7};
  for (size_t i = 0; i < 3; ++i) {
    OClip* p = intro->pictures[i];
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->window, intro);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(p->fps, 0);
    EXPECT_EQ(p->translucency, 254) << "not drawn yet";
    EXPECT_EQ(p->winX, (IntroWidth - p->width) * 0.5 - 10);
    EXPECT_EQ(p->winY, (IntroHeight - p->height) * 0.5);
    EXPECT_EQ(p->winZ, depth[i]);
  }
  // Nothing of the pictures shows yet: the middle is the title's.
  intro->Render(true);
  uint32_t before = 0;
  ASSERT_TRUE(platform::ReadFrontPixel(intro->Handle(), 175, 190, before));
  // Fifty ticks bring the first picture to translucency 4, nearly solid, while the second has not
  // begun.
  TickFor(intro, 50);
  intro->Render(true);
  uint32_t after = 0;
  ASSERT_TRUE(platform::ReadFrontPixel(intro->Handle(), 175, 190, after));
  EXPECT_NE(before, after) << "the first picture shows once faded in";
}

TEST_F(IntroTest, ThePicturesFadeAtTheIntrosOwnRate) {
  Link<OWndIntro> intro = Intro();
  TickFor(intro, 50);
  EXPECT_EQ(intro->step, 1);
  EXPECT_EQ(intro->pictures[0]->translucency, 4);
  EXPECT_EQ(intro->pictures[1]->translucency, 254);
  // Ticks closer together than 40 ms only fade on the ones that are due.
  for (int i = 0; i < 50; ++i) intro->Tick(now += 20);
  EXPECT_EQ(intro->pictures[1]->translucency, 254 - 25 * 5);
  EXPECT_EQ(intro->pictures[0]->translucency, 4 + 25 * 5);
  TickFor(intro, 25);
  EXPECT_EQ(intro->step, 2);
  EXPECT_EQ(intro->pictures[0]->translucency, 254);
  EXPECT_EQ(intro->pictures[1]->translucency, 4);
  TickFor(intro, 51);
  EXPECT_EQ(intro->pictures[2]->translucency, 0);
  // About six seconds have gone by, so the nine-second limit has not yet closed it.
  EXPECT_TRUE(intro);
}

TEST_F(IntroTest, GoesNineSecondsAfterItsFirstTickAndHandsOverToTheGame) {
  Link<OWndIntro> intro = Intro();
  const uint32_t start = now;
  intro->Tick(start);
  intro->Tick(start + 4000);
  intro->Tick(start + 8999);
  // Draining first shows that no close request was waiting at 8999 ms; without it the window would
  // still be there either way.
  Drain();
  ASSERT_TRUE(intro);
  EXPECT_EQ(pendingScreen, ScreenNone);
  intro->Tick(start + 9000);
  intro->Tick(start + 9040);  // asks only once
  EXPECT_TRUE(intro) << "it closes through its close request, not in the tick";
  Drain();
  EXPECT_FALSE(intro);
  EXPECT_EQ(pendingScreen, ScreenGame);
}

TEST_F(IntroTest, TheTimeCountsFromTheFirstTickNotFromOpening) {
  Link<OWndIntro> intro = Intro();
  EXPECT_EQ(intro->startTime, 0u);
  // The start is 4096 ms short of the wrap, so start + 8999 is 4903 as a 32-bit number. Comparing
  // elapsed time by unsigned subtraction still gives 8999; comparing the clock values themselves
  // would not.
  const uint32_t start = 0xFFFFF000u;  // the clock wraps while the intro runs
  intro->Tick(start);
  EXPECT_EQ(intro->startTime, start);
  intro->Tick(start + 8999);
  Drain();
  EXPECT_TRUE(intro);
  intro->Tick(start + 9000);
  Drain();
  EXPECT_FALSE(intro);
}

TEST_F(IntroTest, AnyKeyOrButtonClosesItAtOnce) {
  const int keys[] = {platform::VK_LBUTTON, platform::VK_RBUTTON, platform::VK_MBUTTON, platform::VK_ESCAPE,
                      platform::VK_RETURN, ' ', 'A', platform::VK_F1};
  for (int key : keys) {
    // Cleared for each key, or the ScreenGame left by the key before would satisfy the check
    // below.
    pendingScreen = ScreenNone;
    Link<OWndIntro> intro = Intro();
    TickFor(intro, 3);
    {
      EngineLockGuard lock(EngineLock());
      intro->OnKeyDown(key, 10, 10);
      // The second press comes while the close is still queued, so it meets a living window and
      // must do no harm.
      intro->OnKeyDown(key, 10, 10);
    }
    Drain();
    EXPECT_FALSE(intro) << "key " << key;
    EXPECT_EQ(pendingScreen, ScreenGame) << "key " << key;
  }
}

TEST_F(IntroTest, AClickOnTheRealWindowClosesIt) {
  Link<OWndIntro> intro = Intro();
  // The position packs y into the high 16 bits and x into the low ones: the point (100, 100).
  platform::PostMessage(intro->Handle(), platform::WM_LBUTTONDOWN, 1, (100 << 16) | 100);
  Drain();
  EXPECT_FALSE(intro);
  EXPECT_EQ(pendingScreen, ScreenGame);
}

TEST_F(IntroTest, AMissingPictureIsTheLoadErrorStartUpReports) {
  Link<OWndIntro> intro = CreateIntroWindow();
  ASSERT_NE(intro, nullptr);
  // The folder changes after creation, so it is the loading in Open that fails.
  platform::SetProgramFolder("/nonexistent-plinket-folder");
  std::string failed;
  try {
    intro->Open();
  } catch (const LoadFileError& e) {
    failed = e.what();
  }
  // Restored before the check, so that the real folder is back whatever the result. The error is
  // caught above for the same reason.
  platform::SetProgramFolder(PLINKET_GAME_DIR);
  EXPECT_EQ(failed, "clp\\intPlnk.clp");
  // It never opened, so no timer or key will end it; the test closes it by hand.
  intro->Close();
  Drain();
}
