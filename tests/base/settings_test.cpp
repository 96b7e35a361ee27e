/*
 * Checks the settings record: its values before anything is read and when nothing is stored, the
 * limits and speed steps, and that equality looks at each field.
 */
#include "base/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, ValuesBeforeReadingAndDefaultsWhenNothingIsStored) {
  const SettingsRecord before;
  const SettingsRecord defaults = DefaultSettings();
  struct Case {
    const char* field;
    // Switches widen to int here so that one table can hold them beside the numbers.
    int before, defaults, expectedBefore, expectedDefault;
  };
  // Only the save slot differs between the two records: 0 before reading, -1 as the default.
  const Case cases[] = {
      {"saveSlot", before.saveSlot, defaults.saveSlot, 0, -1},
      {"soundOn", before.soundOn, defaults.soundOn, 1, 1},
      {"autoSave", before.autoSave, defaults.autoSave, 1, 1},
      {"effects", before.effects, defaults.effects, 1, 1},
      {"gameSpeed", before.gameSpeed, defaults.gameSpeed, 90, 90},
      {"directSound", before.directSound, defaults.directSound, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.before, c.expectedBefore) << c.field;
    EXPECT_EQ(c.defaults, c.expectedDefault) << c.field;
  }
}

TEST(Settings, SpeedStepsRunFromSixtyToAThousandWithNinetyAsDefault) {
  EXPECT_EQ(SpeedSteps, (std::array<int32_t, 5>{60, 90, 150, 500, 1000}));
  EXPECT_EQ(DefaultGameSpeed, SpeedSteps[1]);
  EXPECT_EQ(MinGameSpeed, 60);
  EXPECT_EQ(MaxGameSpeed, 1000);
  EXPECT_EQ(MinSaveSlot, -1);
  EXPECT_EQ(MaxSaveSlot, 7);
}

TEST(Settings, RecordsDifferWhenAnyFieldDiffers) {
  const SettingsRecord base;
  EXPECT_EQ(base, SettingsRecord());
  // Each copy differs in one field, so a comparison that left that field out would fail here.
  SettingsRecord changed[6] = {base, base, base, base, base, base};
  changed[0].saveSlot = 3;
  changed[1].soundOn = false;
  changed[2].autoSave = false;
  changed[3].effects = false;
  changed[4].gameSpeed = 100;
  changed[5].directSound = true;
  for (const SettingsRecord& c : changed) EXPECT_NE(c, base);
}

}  // namespace
