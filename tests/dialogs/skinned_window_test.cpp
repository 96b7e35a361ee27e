// The skinned window: frame pieces and veil, pause, ball buttons, the wide
// window's resize areas and the swallowed caption commands.
#include "frame_fixture.h"

#include "graphics/solid_rect.h"

#include <algorithm>

#include "base/sound_effect.h"
#include "dialogs/ball_button.h"
#include "dialogs/frame_layout.h"
#include "graphics/ball_glyph.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"

using namespace platform;

// Drives a skinned window by hand with mouse calls and ticks at chosen times, and checks its
// graphics, its command list and the operating system window. Opening the window adds the frame
// pieces and the veil. A click on a ball button is noted first, scheduled on the next tick and run
// by a later one, so the tests must keep ticking with a rising time. Pausing stops that chain and
// the scene while the veil and its caption go on.
TEST_F(FrameTest, OpenFramesTheClientWithEightPiecesAndAHiddenVeil) {
  Link<TestFrame> w = Field(336, 300);
  ASSERT_GE(w->Graphics().size(), 9u);
  for (int i = 0; i < FramePieceCount; ++i) {
    // The frame pieces come first in the graphics list, in the order of AllWndSet, so the index
    // serves for both.
    auto* piece = dynamic_cast<OClip*>(w->Graphics()[size_t(i)].Get());
    ASSERT_NE(piece, nullptr);
    const FramePiecePlace at = FramePieceAt(i, 336, 300);
    EXPECT_EQ(piece->source, AllWndSet[size_t(i)]) << "piece " << i;
    EXPECT_TRUE(piece->visible);
    EXPECT_EQ(piece->fps, 0);
    EXPECT_EQ(piece->winX, at.x);
    EXPECT_EQ(piece->winY, at.y);
    EXPECT_EQ(piece->winZ, at.z);
  }
  ASSERT_TRUE(w->dimmer);
  EXPECT_EQ(w->dimmer->window, w);
  EXPECT_FALSE(w->dimmer->visible);
  EXPECT_EQ(w->dimmer->width, 336);
  EXPECT_EQ(w->dimmer->height, 300);
  EXPECT_EQ(w->dimmer->winZ, -100);  // in front of everything
  // Translucency runs from 0, fully drawn, to 255, not seen at all, so at 150 the scene still
  // shows through the veil.
  EXPECT_EQ(w->dimmer->translucency, 150);
  EXPECT_EQ(w->dimmer->key, 0xFFFFFFu);  // nothing of the dark veil is transparent
  EXPECT_EQ(w->dimmer->GetPixel(10, 10), 0x090909u);

  // The skinned edges show on screen, not the background.
  w->Render(true);
  // One point in the middle of each side, 4 pixels in from the edge: 336 - 1 - 4 = 331 and 300 - 1
  // - 4 = 295. The centre of the window must still show the plain background colour.
  for (const auto& p : {std::pair<int, int>{4, 150}, {331, 150}, {168, 4}, {168, 295}}) {
    uint32_t rgb = 0;
    ASSERT_TRUE(ReadFrontPixel(w->Handle(), p.first, p.second, rgb));
    EXPECT_NE(rgb, 0xCCCCFFu) << "at (" << p.first << ", " << p.second << ")";
  }
  uint32_t middle = 0;
  ASSERT_TRUE(ReadFrontPixel(w->Handle(), 168, 150, middle));
  EXPECT_EQ(middle, 0xCCCCFFu);
}

TEST_F(FrameTest, AnUndecoratedWindowHasOnlyItsVeil) {
  EngineLockGuard lock(EngineLock());
  Link<TestFrame> w(new TestFrame(nullptr, ScreenWindowSpec(336, 300, DialogBackground)));
  // Must be cleared between construction and Open, because Open is what adds the frame pieces.
  w->decorated = false;
  ASSERT_TRUE(w->Open());
  ASSERT_EQ(w->Graphics().size(), 1u);
  EXPECT_EQ(w->Graphics()[0], w->dimmer);
}

TEST_F(FrameTest, APausedWindowRunsNothingButItsVeilAndCaption) {
  TestFrame* owner = Field();  // must not tick while its dialog is paused
  Link<TestFrame> w = Field(800, 600, owner);
  auto* mover = new OSolidRect(0x336699);
  mover->SetSize(10, 10, 0);
  mover->SetPosition(100, 100, 0);
  // Without a velocity the solid would stand still anyway and prove nothing about the pause.
  mover->SetVelocity(1, 0, 0);
  w->Add(mover);
  OControl* ball = AddControl(w, 13, 300, 300);
  Click(w, ball);  // a command waits

  w->paused = true;
  uint32_t now = 100000;
  w->Tick(now);
  EXPECT_TRUE(w->dimmer->visible);
  ASSERT_EQ(w->PauseCaption().letters.size(), 5u);  // "PAUSE"
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(w->PauseCaption().letters[i]->winX, 400 + 25 * double(i));
    EXPECT_EQ(w->PauseCaption().letters[i]->winY, 570 - 300) << "letters start above their line";
    EXPECT_EQ(w->PauseCaption().letters[i]->winZ, -20);
  }
  const int ownerTicks = owner->ticks;
  // Far longer than a ball button's half second, so the waiting command would have run by now if
  // its time counted during the pause.
  for (int i = 0; i < 300; ++i) w->Tick(now += 20);  // six seconds
  EXPECT_EQ(mover->winX, 100) << "the scene stands still";
  EXPECT_TRUE(w->commands.empty()) << "no command runs while paused";
  EXPECT_EQ(owner->ticks, ownerTicks) << "nor does the owner";
  for (ABallStr* letter : w->PauseCaption().letters) {
    EXPECT_EQ(letter->winY, 570) << "each letter dropped in and settled on its line";
    EXPECT_EQ(letter->dropState, GlyphResting);
  }

  w->paused = false;
  w->Tick(now += 20);
  EXPECT_FALSE(w->dimmer->visible);
  EXPECT_TRUE(w->PauseCaption().letters.empty());
  EXPECT_GT(owner->ticks, ownerTicks);
  EXPECT_GT(mover->winX, 100);
  // 30 ticks are 600 ms, just enough for the half second that starts only after the pause.
  for (int i = 0; i < 30; ++i) w->Tick(now += 20);
  EXPECT_EQ(w->commands.size(), 1u) << "the waiting command runs after the pause, its half second later";
}

// Without effects the letters skip their drop, so a single tick already finds them on the line at
// 570.
TEST_F(FrameTest, PauseLettersStandAtOnceWithEffectsOff) {
  Settings.effects = false;
  Link<TestFrame> w = Field();
  w->paused = true;
  w->Tick(100000);
  ASSERT_EQ(w->PauseCaption().letters.size(), 5u);
  for (ABallStr* letter : w->PauseCaption().letters) EXPECT_EQ(letter->winY, 570);
}

TEST_F(FrameTest, ABallButtonBurstsWhenPressedAndActsHalfASecondAfterTheClick) {
  Link<TestFrame> w = Field();
  OControl* ball = AddControl(w, 13, 100, 200);
  uint32_t now = 100000;
  w->Tick(now);

  // This Press is only the button going down. The burst belongs to it, while the command needs the
  // Lift that follows.
  Press(w, ball);
  EXPECT_EQ(ball->translucency, 255) << "the button vanishes";
  EXPECT_EQ(Count(SoundNumber(SoundEffect::BallButtonBurst)), 1);
  const std::vector<OKillBall*> fragments = Fragments(w);
  // Eight are thrown; each starts up to two frames smaller than the one before,
  // and those that would start below frame 1 are left out.
  ASSERT_GE(fragments.size(), 4u);
  // If each step takes the full two frames, the sizes run 7, 5, 3, 1 and four fragments remain.
  // Without any shrinking all eight do.
  ASSERT_LE(fragments.size(), 8u);
  int largest = 0;
  for (OKillBall* f : fragments) {
    // Tag 13 gives colour 3, as tag 25 gives colour 5 in the test of the small buttons.
    EXPECT_EQ(f->colour, 3);
    EXPECT_FALSE(f->terminal);
    EXPECT_LE(f->current, 9);
    largest = std::max(largest, f->current);
    // Thrown from the button's middle: (60 - 32) / 2 + 100, (40 - 32) / 2 + 200.
    EXPECT_NEAR(f->winX, 114, 10);
    EXPECT_NEAR(f->winY, 204, 10);
  }
  EXPECT_GE(largest, 7) << "full-size fragments start at frame 9";
  EXPECT_TRUE(w->commands.empty());

  Lift(w, ball);
  w->Tick(now += 20);  // the click is scheduled on the tick after it
  const uint32_t scheduled = now;
  // The list is checked at 0, 20 and so on up to 500 ms, and must still be empty at exactly 500.
  // The last pass then ticks at 520, the first time past the half second, where the command runs.
  while (now - scheduled <= 500) {
    EXPECT_TRUE(w->commands.empty()) << now - scheduled << " ms after";
    w->Tick(now += 20);
  }
  ASSERT_EQ(w->commands.size(), 1u);
  EXPECT_EQ(w->commands[0].control, ball);
  EXPECT_EQ(w->commands[0].code, OControl::NotifyClicked);
  EXPECT_EQ(w->commands[0].at - scheduled, 520u);
  EXPECT_EQ(ball->translucency, 0) << "the button is back";
  // Another two seconds show that the command runs once and is not repeated.
  for (int i = 0; i < 100; ++i) w->Tick(now += 20);
  EXPECT_EQ(w->commands.size(), 1u);
}

TEST_F(FrameTest, WithEffectsOffABallButtonActsOnTheNextTickWithoutFragments) {
  Settings.effects = false;
  Link<TestFrame> w = Field();
  OControl* ball = AddControl(w, 13, 100, 200);
  uint32_t now = 100000;
  w->Tick(now);
  Click(w, ball);
  EXPECT_TRUE(Fragments(w).empty());
  EXPECT_EQ(Count(SoundNumber(SoundEffect::BallButtonBurst)), 1);
  // Even without fragments the button stays hidden after the click, until the tick that runs its
  // command brings it back.
  EXPECT_EQ(ball->translucency, 255);
  w->Tick(now += 20);
  ASSERT_EQ(w->commands.size(), 1u);
  EXPECT_EQ(w->commands[0].control, ball);
  EXPECT_EQ(ball->translucency, 0);
}

TEST_F(FrameTest, SmallBallButtonsThrowSmallerFragmentsOfTheirColour) {
  Link<TestFrame> w = Field();
  OControl* ball = AddControl(w, 25, 100, 200);
  Press(w, ball);
  const std::vector<OKillBall*> fragments = Fragments(w);
  ASSERT_FALSE(fragments.empty());
  for (OKillBall* f : fragments) {
    EXPECT_EQ(f->colour, 5);
    // Tag 25 starts its fragments no higher than frame 6, where tag 13 allows frame 9.
    EXPECT_LE(f->current, 6);
  }
}

TEST_F(FrameTest, AButtonBelowTagTenIsAnOrdinaryButton) {
  Link<TestFrame> w = Field();
  OControl* plain = AddControl(w, 5, 100, 200);
  uint32_t now = 100000;
  Click(w, plain);
  // 60 ticks are 1200 ms, more than twice a ball button's delay, so a late command would show up.
  for (int i = 0; i < 60; ++i) w->Tick(now += 20);
  EXPECT_EQ(plain->translucency, 0);
  EXPECT_TRUE(Fragments(w).empty());
  EXPECT_EQ(Count(SoundNumber(SoundEffect::BallButtonBurst)), 0);
  EXPECT_TRUE(w->commands.empty());
}

TEST_F(FrameTest, LeavingAPressedBallButtonBringsItBackWithoutACommand) {
  Link<TestFrame> w = Field();
  OControl* ball = AddControl(w, 12, 100, 200);
  uint32_t now = 100000;
  Press(w, ball);
  ASSERT_EQ(ball->translucency, 255);
  // The button lies near (100, 200), so this point is well outside it. Leaving cancels the press,
  // and the release that follows there must not count as a click.
  w->OnMouseMove(500, 500);
  EXPECT_EQ(ball->translucency, 0);
  w->OnKeyUp(VK_LBUTTON, 500, 500);
  for (int i = 0; i < 60; ++i) w->Tick(now += 20);
  EXPECT_TRUE(w->commands.empty());
}

TEST_F(FrameTest, PausedOrEndingWindowsIgnoreTheirBallButtons) {
  for (const bool pausedNotEnding : {true, false}) {
    Link<TestFrame> w = Field();
    OControl* ball = AddControl(w, 13, 100, 200);
    if (pausedNotEnding)
      w->paused = true;
    else
      w->ending = true;
    Click(w, ball);
    EXPECT_EQ(ball->translucency, 0);
    EXPECT_TRUE(Fragments(w).empty());
    EXPECT_EQ(Count(SoundNumber(SoundEffect::BallButtonBurst)), 0);
    // The pause is lifted so that ticks run commands again. The click must have been dropped,
    // unlike one made before a pause, which waits and runs afterwards.
    w->paused = false;
    uint32_t now = 100000;
    for (int i = 0; i < 60; ++i) w->Tick(now += 20);
    EXPECT_TRUE(w->commands.empty()) << (pausedNotEnding ? "paused" : "ending");
    w->Close();
  }
}

TEST_F(FrameTest, ACommandWhoseButtonWentAwayIsDropped) {
  Link<TestFrame> w = Field();
  OControl* ball = AddControl(w, 13, 100, 200);
  uint32_t now = 100000;
  Click(w, ball);
  // This tick schedules the command, so the button goes away during the half second of waiting.
  // The command must notice that and not run on a destroyed control.
  w->Tick(now += 20);
  ::Release(ball);
  for (int i = 0; i < 60; ++i) w->Tick(now += 20);
  EXPECT_TRUE(w->commands.empty());
}

TEST_F(FrameTest, EnlargeAndShrinkStepThroughTheFieldSizesAndCentreTheWindow) {
  Link<TestFrame> w = Field();
  // Waiting window events are handled first, so that the rectangle is the one after the last
  // resize or move.
  auto outer = [&] {
    Drain();
    Rect r;
    EXPECT_TRUE(GetWindowRect(w->Handle(), r));
    return r;
  };
  int screenW = 0, screenH = 0;
  GetScreenSize(screenW, screenH);
  // Moved off centre on purpose, otherwise the re-centring at an unchanged size could not be seen.
  MoveOsWindow(w->Handle(), 3, 4);
  w->OnKeyDown(VK_LBUTTON, 775, 60);  // enlarge at the largest size
  Rect r = outer();
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(r.left, (screenW - 800) / 2) << "re-centred all the same";
  EXPECT_EQ(r.top, (screenH - 600) / 2);

  // At x 775 the area at y 60 enlarges and the one at y 250 shrinks, one size at a time: 800 x
  // 600, 640 x 480, 512 x 384.
  w->OnKeyDown(VK_LBUTTON, 775, 250);
  r = outer();
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  w->OnKeyDown(VK_LBUTTON, 775, 250);
  r = outer();
  EXPECT_EQ(r.right - r.left, 512);
  EXPECT_EQ(r.bottom - r.top, 384);
  EXPECT_EQ(r.left, (screenW - 512) / 2);
  EXPECT_EQ(r.top, (screenH - 384) / 2);
  // Clicks are given in scene coordinates, which is why 775 still hits the resize areas when the
  // window is only 512 pixels wide.
  EXPECT_EQ(w->Display().LogicalWidth(), 800) << "the scene keeps its size and is drawn scaled";
  EXPECT_EQ(w->Display().DisplayWidth(), 512);

  w->OnKeyDown(VK_LBUTTON, 775, 60);
  r = outer();
  EXPECT_EQ(r.right - r.left, 640);
}

TEST_F(FrameTest, ADialogHasNoResizeAreas) {
  Link<TestFrame> w = Field(336, 510);
  // The first point lies near this dialog's own right edge, the second where the wide window has
  // its shrink area. Neither may change the size.
  w->OnKeyDown(VK_LBUTTON, 320, 250);
  w->OnKeyDown(VK_LBUTTON, 775, 250);  // outside its client, as no click can come
  Drain();
  Rect r;
  ASSERT_TRUE(GetWindowRect(w->Handle(), r));
  EXPECT_EQ(r.right - r.left, 336);
  EXPECT_EQ(r.bottom - r.top, 510);
}

TEST_F(FrameTest, CaptionCommandsAreSwallowed) {
  Link<TestFrame> w = Field();
  struct Case {
    uint32_t message;
    WPARAM wParam;
  } swallowed[] = {{WM_NCLBUTTONDBLCLK, 0}, {WM_SYSCOMMAND, SC_MOVE}, {WM_SYSCOMMAND, SC_MAXIMIZE},
                   {WM_SYSCOMMAND, SC_KEYMENU}, {WM_SYSCOMMAND, SC_MOVE | 2}};
  // A result of 1 means the message was handled here and goes no further. The system uses the low
  // four bits of a WM_SYSCOMMAND value itself, so they must be masked off before comparing, or
  // SC_MOVE | 2 would slip past as an unknown command.
  for (const Case& c : swallowed) EXPECT_EQ(w->HandleMessage(w->Handle(), c.message, c.wParam, 0), 1);
  // Everything else still reaches the engine: a close request closes the window.
  w->HandleMessage(w->Handle(), WM_CLOSE, 0, 0);
  Drain();
  EXPECT_FALSE(w);
}
