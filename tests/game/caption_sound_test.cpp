// Captions in the game window land with the game's own sound 9.
#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "graphics/ball_glyph.h"
#include "graphics/caption.h"

TEST_F(GameTest, CaptionLettersLandWithSoundNineThroughTheSoundPlayer) {
  ClearBoard();
  // The window's own lettering (the skill name, the score digit) lands first.
  auto settled = [](const auto& letters) {
    return std::all_of(letters.begin(), letters.end(), [](ABallStr* l) { return l->dropState == GlyphResting; });
  };
  ASSERT_GT(TickUntil([&] {
              return settled(window->skillCaption.letters) &&
                     settled(window->scoreDigits);
            }),
            0);
  sounds.clear();
  AStringB pause(window, 400, 570, "PAUSE", 300, -20);
  ASSERT_EQ(pause.letters.size(), 5u);
  const int ticks = TickUntil([&] { return settled(pause.letters); });
  ASSERT_GT(ticks, 0);
  EXPECT_EQ(Count(9), 5);
}
