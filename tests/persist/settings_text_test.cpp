/*
 * Pins the tab-separated text form of the settings in both directions: a record gives a fixed
 * string, and text gives a record. Reading goes through Read, which starts from a freshly built
 * record, so a field the text leaves out shows up with its starting value. Numbers out of range
 * fall back to a default and do not stop the fields after them from being read.
 */
#include "persist/settings_text.h"

#include <gtest/gtest.h>

namespace {

// What the fields hold before any file is read.
SettingsRecord BeforeReading() { return SettingsRecord(); }

SettingsRecord Read(const std::string& text) {
  SettingsRecord settings = BeforeReading();
  ReadSettingsText(text, settings);
  return settings;
}

TEST(SettingsText, UsualValuesAreSixNumbersEachFollowedByATab) {
  SettingsRecord afterAGame = DefaultSettings();
  afterAGame.saveSlot = 0;
  EXPECT_EQ(SettingsText(afterAGame), "0\t1\t1\t1\t90\t0\t");
  EXPECT_EQ(SettingsText(DefaultSettings()), "-1\t1\t1\t1\t90\t0\t");
  SettingsRecord changed{3, false, false, false, 150, true};
  EXPECT_EQ(SettingsText(changed), "3\t0\t0\t0\t150\t1\t");
  EXPECT_EQ(Read(SettingsText(changed)), changed);
}

TEST(SettingsText, EmptyTextGivesTheDefaults) {
  EXPECT_EQ(Read(""), DefaultSettings());
  EXPECT_EQ(Read("").saveSlot, -1);
}

// A number is taken from its leading digits, so 150x counts as 150 while abc has none and falls to
// 90. Both limits are allowed values: 60 and 1000 stay, 59 and 1001 do not.
TEST(SettingsText, SpeedOutsideSixtyToAThousandBecomesNinety) {
  const struct {
    const char* stored;
    int32_t speed;
  } cases[] = {{"100", 100}, {"60", 60}, {"1000", 1000}, {"59", 90},  {"1001", 90},
               {"-5", 90},   {"0", 90},  {"abc", 90},   {"150x", 150}, {"99999999999", 90}};
  for (const auto& c : cases)
    EXPECT_EQ(Read(std::string("0\t1\t1\t1\t") + c.stored + "\t0\t").gameSpeed, c.speed) << c.stored;
}

// The cut to eight bits comes before the range check: 263 is 256 + 7 and reads as slot 7, while 9
// survives the cut and is then refused. A leading space and plus sign are accepted.
TEST(SettingsText, SlotIsItsLowEightBitsSignedAndOutsideMinusOneToSevenBecomesMinusOne) {
  const struct {
    const char* stored;
    int slot;
  } cases[] = {{"9", -1}, {"255", -1}, {"256", 0}, {"-1", -1}, {"7", 7},
               {"-2", -1}, {"263", 7}, {"0", 0},   {" +3", 3}};
  for (const auto& c : cases) EXPECT_EQ(Read(std::string(c.stored) + "\t").saveSlot, c.slot) << c.stored;
}

TEST(SettingsText, EmptyOrMissingFieldsKeepTheirValuesBeforeReading) {
  SettingsRecord threeSet = BeforeReading();
  threeSet.saveSlot = 2;
  threeSet.soundOn = false;
  threeSet.autoSave = false;
  EXPECT_EQ(Read("2\t0\t0\t"), threeSet);
  EXPECT_EQ(Read("2\t0\t0"), threeSet) << "the last field needs no tab";

  SettingsRecord lastSet = BeforeReading();
  lastSet.directSound = true;
  EXPECT_EQ(Read("\t\t\t\t\t7\t"), lastSet) << "any number but 0 is true";
  EXPECT_EQ(Read("\t"), BeforeReading());
}

TEST(SettingsText, WhateverFollowsTheSixthFieldIsIgnored) {
  SettingsRecord expected{1, true, false, true, 500, false};
  // The first 9 stands where the window scale is read. Like the 49 in the next test it is too
  // small, so the scale stays 0, as in a record built from six values.
  EXPECT_EQ(Read("1\t1\t0\t1\t500\t0\t9\t9\t9\n\x01\xff"), expected);
}

TEST(SettingsText, TheWindowSizeIsASeventhFieldWrittenOnlyOnceThereIsOne) {
  SettingsRecord settings{0, true, true, true, 90, false};
  EXPECT_EQ(SettingsText(settings), "0\t1\t1\t1\t90\t0\t") << "as every earlier game wrote it";
  settings.windowScale = 150;
  EXPECT_EQ(SettingsText(settings), "0\t1\t1\t1\t90\t0\t150\t");
  const struct {
    const char* text;
    int32_t scale;
  } cases[] = {
      {"0\t1\t1\t1\t90\t0\t", 0},      {"0\t1\t1\t1\t90\t0\t200\t", 200},
      {"0\t1\t1\t1\t90\t0\t64\t", 64}, {"0\t1\t1\t1\t90\t0\t49\t", 0},
      {"0\t1\t1\t1\t90\t0\t801\t", 0}, {"0\t1\t1\t1\t90\t0\t-150\t", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text).windowScale, c.scale) << c.text;
}

}  // namespace
