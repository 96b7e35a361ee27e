// Captions in the game window land with the game's own sound 9.
#include <algorithm>

#include "game_fixture.h"
#include "graphics/ball_glyph.h"
#include "graphics/caption.h"

TEST_F(GameTest, CaptionLettersLandWithSoundNineThroughTheSoundPlayer) {
  ClearBoard();
  AStringB pause(window, 400, 570, "PAUSE", 300, -20);
  ASSERT_EQ(pause.letters.size(), 5u);
  const int ticks = TickUntil([&] {
    return std::all_of(pause.letters.begin(), pause.letters.end(),
                       [](ABallStr* l) { return l->dropState == GlyphResting; });
  });
  ASSERT_GT(ticks, 0);
  EXPECT_EQ(Count(9), 5);
}
