// Ball-letter captions: placing the letters, the alphabet frames, dropping in
// with the effects on and standing with them off, replacing a caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "glyph_fixture.h"
#include "graphics/caption.h"

namespace {

using CaptionTest = GlyphTest;

// Builds ball-letter captions in the fixture's window and checks where the letters stand, which
// alphabet frame they show, how they arrive and when they are let go. With effects on, AStringB
// starts its letters above their line, each with its own random delay and speed; with effects off
// they stand on it at once, as AStringBStop letters do in either case. A caption holds links to
// its letters, and these turn null when it is cleared or destroyed or when the window closes.
constexpr int AlphabetHeight = 24;

bool InWindow(OWindow* w, OGraph* g) { return std::find(w->Graphics().begin(), w->Graphics().end(), g) != w->Graphics().end(); }

// True for a caption without letters too, so check the letter count before relying on it.
bool AllResting(const ABallCaption& c) {
  return std::all_of(c.letters.begin(), c.letters.end(), [](ABallStr* l) { return l->dropState == GlyphResting; });
}

TEST_F(CaptionTest, ATenCharacterCaptionIsCentredAt275InAn800PixelWindow) {
  // Ten slots of 25 pixels make 250, and (800 - 250) / 2 = 275. The space takes a slot but makes
  // no letter, so nine letters remain and the last stands at 500. Vertically, centred means a
  // third of the free height: (600 - 24) / 3 = 192.
  AStringB caption(window, CaptionCentred, CaptionCentred, "ABCDE FGHI", 165, 11);
  EXPECT_EQ(caption.x, 275);
  EXPECT_EQ(caption.y, (600 - AlphabetHeight) / 3);
  ASSERT_EQ(caption.letters.size(), 9u);
  EXPECT_EQ(caption.letters.front()->relX, 275.0);
  EXPECT_EQ(caption.letters.back()->relX, 275.0 + 9 * 25);
  EXPECT_EQ(caption.letters.front()->targetY, caption.y);
  EXPECT_EQ(caption.letters.front()->relZ, 11.0);

  AStringB given(window, 40, 70, "ABCDEFGHIJ", 165, 11);
  EXPECT_EQ(given.letters.front()->relX, 40.0);
  EXPECT_EQ(given.letters.front()->targetY, 70);
}

TEST_F(CaptionTest, LowerAndUpperCaseShareFramesAndOtherCharactersKeepTheClonedOne) {
  // Digits use frames 0 to 9, letters 10 to 35 in either case, then the hyphen 36 and the question
  // mark 37. The third letter of the alphabet thus shows 10 + 2 = 12.
  struct Case {
    std::string text;
    int firstFrame;  // of the first character; the others follow one by one
  } cases[] = {{"0123456789", 0}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10}, {"abcdefghijklmnopqrstuvwxyz", 10}, {"-", 36},
               {"?", 37}};
  for (const Case& c : cases) {
    AStringBStop caption(window, 0, 100, c.text, 0);
    ASSERT_EQ(caption.letters.size(), c.text.size()) << c.text;
    for (size_t i = 0; i < c.text.size(); ++i) {
      EXPECT_EQ(caption.letters[i]->current, c.firstFrame + int(i)) << c.text[i];
      EXPECT_TRUE(caption.letters[i]->frames[size_t(c.firstFrame) + i]->visible) << c.text[i];
    }
  }
  AStringBStop odd(window, 0, 100, "!*", 0);
  ASSERT_EQ(odd.letters.size(), 2u);
  // Characters without a frame of their own keep whatever frame the first alphabet glyph shows,
  // and stay visible.
  EXPECT_EQ(odd.letters[0]->current, AlphabetSet[0]->current);
  EXPECT_TRUE(odd.letters[0]->visible);
}

TEST_F(CaptionTest, SpacesTakeASlotAndTheQuestionMarkStands15PixelsLeftOfItsOwn) {
  AStringBStop caption(window, 100, 140, "GAME ?", 0);
  ASSERT_EQ(caption.letters.size(), 5u) << "five letters over six slots";
  // The question mark is in slot 5, after the space: 100 + 5 * 25 - 15 = 210. G is the seventh
  // letter, hence frame 10 + 6 = 16.
  const double xs[] = {100, 125, 150, 175, 100 + 5 * 25 - 15};
  const int frames[] = {16, 10, 22, 14, 37};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(caption.letters[i]->relX, xs[i]) << i;
    EXPECT_EQ(caption.letters[i]->relY, 140.0) << i;
    EXPECT_EQ(caption.letters[i]->current, frames[i]) << i;
  }
}

TEST_F(CaptionTest, WithEffectsOffTheLettersStandOnTheirLineAndNeverMove) {
  Settings.effects = false;
  AStringB caption(window, CaptionCentred, 70, "PAUSE", 165, 11);
  ASSERT_EQ(caption.letters.size(), 5u);
  Tick(250);  // five seconds
  for (ABallStr* l : caption.letters) {
    // The drop height of 165 must not be applied here, or the letters would stand at -95.
    EXPECT_EQ(l->relY, 70.0);
    EXPECT_EQ(l->dropState, GlyphResting);
    EXPECT_TRUE(l->visible);
    EXPECT_TRUE(InWindow(window, l));
    EXPECT_EQ(l->fps, 0);
  }
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(CaptionTest, WithEffectsOnEachLetterWaitsItsOwnTimeDropsInAndSettles) {
  const std::string text = "THANKS FOR PLAYING";
  AStringB caption(window, CaptionCentred, 70, text, 165, 11);
  // Eighteen characters less two spaces.
  ASSERT_EQ(caption.letters.size(), 16u);
  std::vector<uint32_t> delays;
  std::vector<double> speeds;
  for (ABallStr* l : caption.letters) {
    EXPECT_EQ(l->relY, 70.0 - 165);
    EXPECT_EQ(l->dropState, GlyphWaiting);
    EXPECT_LT(l->delay, 500u);
    EXPECT_TRUE(l->bounceSpeed == 4 || l->bounceSpeed == 5 || l->bounceSpeed == 6) << l->bounceSpeed;
    delays.push_back(l->delay);
    speeds.push_back(l->bounceSpeed);
  }
  // Counts how often the first value occurs. If all letters shared one delay, the count would
  // equal the number of letters; the speeds are checked the same way.
  EXPECT_NE(std::count(delays.begin(), delays.end(), delays[0]), long(delays.size()));
  EXPECT_NE(std::count(speeds.begin(), speeds.end(), speeds[0]), long(speeds.size()));

  // The waits start at the first tick: nothing moves yet.
  Tick();
  for (ABallStr* l : caption.letters) EXPECT_EQ(l->relY, 70.0 - 165);
  int ticks = 0;
  while (!AllResting(caption) && ticks++ < 500) Tick();
  for (ABallStr* l : caption.letters) EXPECT_EQ(l->relY, 70.0);
  // Every letter has its own first landing, so there are sixteen sounds although each letter
  // bounces.
  EXPECT_EQ(Sounds(), std::vector<int>(16, 9)) << "each letter lands with a sound once";
}

TEST_F(CaptionTest, AStandingCaptionStandsEvenWithEffectsOnAndDrawsNoRandomNumbers) {
  SeedRandom(5);
  // The first number after seeding. Getting it again after the caption is built from the same seed
  // proves that building drew none.
  const int expected = Random15();
  SeedRandom(5);
  AStringBStop caption(window, 10, 200, "GAME OVER", 0);
  EXPECT_EQ(Random15(), expected);
  ASSERT_EQ(caption.letters.size(), 8u);
  Tick(100);
  for (ABallStr* l : caption.letters) {
    EXPECT_EQ(l->relY, 200.0);
    EXPECT_EQ(l->dropState, GlyphResting);
  }
}

TEST_F(CaptionTest, ClearThenBuildReplacesTheCaptionAndBuildTwiceShowsBoth) {
  AStringB caption(window, CaptionCentred, 70, "EXPERT", 165, 11);
  // Copies the links, because Clear empties the caption's own list and the letters could not be
  // followed afterwards.
  const std::vector<Link<ABallStr>> old = caption.letters;
  caption.Clear();
  EXPECT_TRUE(caption.letters.empty());
  EXPECT_TRUE(caption.text.empty());
  for (ABallStr* l : old) EXPECT_EQ(l, nullptr);
  caption.Build(window, CaptionCentred, 70, "MASTER", 165, 11);
  EXPECT_EQ(caption.text, "MASTER");
  EXPECT_EQ(caption.letters.size(), 6u);
  for (ABallStr* l : caption.letters) EXPECT_TRUE(InWindow(window, l));

  caption.Build(window, CaptionCentred, 70, "NOVICE", 165, 11);
  EXPECT_EQ(caption.letters.size(), 12u) << "without Clear the letters pile up";
  // Both words have six letters and are centred alike, so letter 6, the first of the new word,
  // lies exactly on letter 0.
  EXPECT_EQ(caption.letters[0]->relX, caption.letters[6]->relX);
}

TEST_F(CaptionTest, ACaptionWithoutAWindowStaysEmptyUntilBuiltAndLetsGoOfItsLettersWhenDestroyed) {
  // Without a window no letters are made, but the caption remains usable and a later Build fills
  // it.
  AStringB later(nullptr, CaptionCentred, CaptionCentred, "PAUSE", 300, -20);
  EXPECT_TRUE(later.letters.empty());
  later.Build(window, 400, 570, "PAUSE", 300, -20);
  EXPECT_EQ(later.letters.size(), 5u);

  // Declared outside the block so that the links can be inspected after the caption is destroyed.
  std::vector<Link<ABallStr>> letters;
  {
    AStringBStop scoped(window, 0, 10, "ABC", 0);
    letters = scoped.letters;
  }
  for (ABallStr* l : letters) EXPECT_EQ(l, nullptr);

  // A window that closes first releases the letters; clearing afterwards is harmless.
  AStringBStop outlived(window, 0, 10, "XYZ", 0);
  window->Close();
  for (ABallStr* l : outlived.letters) EXPECT_EQ(l, nullptr);
  outlived.Clear();
  EXPECT_TRUE(outlived.letters.empty());
}

}  // namespace
