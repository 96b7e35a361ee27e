// The options dialog: its boxes, the speed gauge, the skill boxes, OK and Cancel.
#include "dialog_fixture.h"

#include "controls/button.h"
#include "controls/checkbox.h"
#include "dialogs/options_dialog.h"
#include "dialogs/speed_gauge.h"
#include "graphics/clip.h"
#include "platform/test_support.h"
#include "sound/direct_sound.h"

namespace {

class OptionsTest : public DialogTest {
 protected:
  void TearDown() override {
    // A test may have switched the sound device on; it is shut down before the base fixture takes
    // the rest apart.
    ShutDownDirectSound();
    DialogTest::TearDown();
  }
  // The dialog over a new stand-in game window of the level.
  OWndOptions* Options(int32_t skill = 0) {
    game = Game();
    game->skill = skill;
    return OWndOptions::OpenOver(game);
  }
  static int Checked(const std::array<OCheckbox*, 3>& boxes) {
    int checked = 0;
    // A box's state is 0 or 1, so the sum is the number of checked boxes; the skill boxes must
    // always give 1.
    for (OCheckbox* box : boxes) checked += box->GetState();
    return checked;
  }

  GameStandIn* game = nullptr;
};

TEST(SpeedGauge, StepsUnderThePointAndOfASpeed) {
  struct Case {
    int x, y, step;
  } cases[] = {{200, 230, 1}, {153, 230, -1}, {154, 230, 0}, {277, 230, 4}, {278, 230, -1},
               {200, 220, -1}, {200, 221, 1}, {200, 244, 1}, {200, 245, -1}};
  // A step is 25 pixels wide, counted from the left edge at 153: x 200 gives 47 / 25 = step 1, and
  // x 277 gives 124 / 25 = step 4. The edges themselves miss, at 153 and 278 across and at 220 and
  // 245 down.
  for (const Case& c : cases) EXPECT_EQ(GaugeStepAt(c.x, c.y), c.step) << c.x << "," << c.y;
  EXPECT_EQ(GaugeStepOf(60), 0);
  EXPECT_EQ(GaugeStepOf(1000), 4);
  EXPECT_EQ(GaugeStepOf(120), 0) << "a speed between the steps shows as the first";
}

TEST_F(OptionsTest, OpeningShowsTheSettingsAndTheSkill) {
  // Mixed values, so that a box wired to the wrong setting is likely to show. The sound path keeps
  // its default, which is off.
  Settings.soundOn = true;
  Settings.autoSave = false;
  Settings.effects = true;
  Settings.gameSpeed = 500;
  Link<OWndOptions> options = Options(2);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->soundBox->GetState(), 1);
  EXPECT_EQ(options->directSoundBox->GetState(), 0);
  EXPECT_EQ(options->autoSaveBox->GetState(), 0);
  EXPECT_EQ(options->effectsBox->GetState(), 1);
  // Stacked from y 65, each the height of the one above and 5 pixels lower.
  double y = 65;
  for (OCheckbox* box : {options->soundBox, options->directSoundBox, options->autoSaveBox, options->effectsBox}) {
    EXPECT_GT(box->height, 0);
    EXPECT_DOUBLE_EQ(box->winX, 70);
    EXPECT_DOUBLE_EQ(box->winY, y);
    y += box->height + 5;
  }
  for (size_t level = 0; level < 3; ++level) {
    EXPECT_DOUBLE_EQ(options->skillBoxes[level]->winY, 315 + 40 * double(level));
    EXPECT_EQ(options->skillBoxes[level]->GetState(), level == 2 ? 1 : 0);
  }
  // Step 3 of the gauge: three balls lit, the marker on the fourth.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(options->speedBalls[i]->visible, i < 3) << i;
  EXPECT_TRUE(options->speedMarker->visible);
  // Three steps of 25 pixels from the gauge's left edge: 153 + 75 = 228.
  EXPECT_DOUBLE_EQ(options->speedMarker->winX, 153 + 75);
  EXPECT_EQ(options->speedMarker->current, 6);
  EXPECT_EQ(game->FrameRate(), 500);
}

TEST_F(OptionsTest, TheGaugeSetsTheGameSpeedAtOnceFromAnyButtonOrKey) {
  Link<OWndOptions> options = Options();
  ASSERT_NE(options, nullptr);
  // (200 - 153) / 25 is step 1, which stands for speed 90 and puts the marker at 153 + 25 = 178.
  options->OnKeyDown(platform::VK_LBUTTON, 200, 230);
  EXPECT_EQ(Settings.gameSpeed, 90);
  EXPECT_EQ(game->FrameRate(), 90);
  EXPECT_DOUBLE_EQ(options->speedMarker->winX, 178);
  options->OnKeyDown(platform::VK_LBUTTON, 153, 230);
  EXPECT_EQ(Settings.gameSpeed, 90) << "the gauge's edge selects nothing";
  options->OnKeyDown(platform::VK_RBUTTON, 270, 240);
  EXPECT_EQ(Settings.gameSpeed, 1000);
  EXPECT_EQ(game->FrameRate(), 1000);
  // A key press carries the pointer's place too: x 160 is step 0, speed 60. The next one, at y
  // 300, lies below the gauge and changes nothing.
  options->OnKeyDown('A', 160, 225);
  EXPECT_EQ(Settings.gameSpeed, 60);
  options->OnKeyDown('A', 160, 300);
  EXPECT_EQ(Settings.gameSpeed, 60);
}

TEST_F(OptionsTest, OptionBoxesToggleTheirSettingsAndCancelPutsThemBack) {
  Settings.gameSpeed = 150;
  Link<OWndOptions> options = Options();
  // Paused here so that the check after Cancel can see the dialog release the game.
  game->paused = true;
  ASSERT_NE(options, nullptr);
  Click(options, options->soundBox);
  EXPECT_FALSE(Settings.soundOn);
  EXPECT_EQ(options->soundBox->GetState(), 0);
  Click(options, options->effectsBox);
  EXPECT_FALSE(Settings.effects);
  Click(options, options->autoSaveBox);
  EXPECT_FALSE(Settings.autoSave);
  Click(options, options->skillBoxes[2]);
  EXPECT_EQ(game->skill, 2);
  EXPECT_EQ(Checked(options->skillBoxes), 1);
  EXPECT_EQ(options->skillBoxes[2]->GetState(), 1);
  options->OnKeyDown(platform::VK_LBUTTON, 265, 230);
  EXPECT_EQ(game->FrameRate(), 1000);

  // A press without a release: the button acts on the press and the dialog is gone by the next
  // line, so there is no window left to take the release.
  Press(options, options->cancelButton);
  EXPECT_FALSE(options);
  EXPECT_TRUE(Settings.soundOn);
  EXPECT_TRUE(Settings.effects);
  EXPECT_TRUE(Settings.autoSave);
  EXPECT_EQ(Settings.gameSpeed, 150);
  // The gauge had already changed the running game, so Cancel must restore its frame rate as well
  // as the stored speed.
  EXPECT_EQ(game->FrameRate(), 150);
  EXPECT_EQ(game->skill, 0);
  EXPECT_FALSE(game->paused);
  EXPECT_EQ(game->newGames, 0);
  EXPECT_TRUE(game->confirmedFrom.empty()) << "Cancel confirms no level";
  EXPECT_EQ(game->dialogsClosed, 1);
}

TEST_F(OptionsTest, ClickingTheCheckedSkillBoxKeepsItChecked) {
  Link<OWndOptions> options = Options(1);
  ASSERT_NE(options, nullptr);
  // An ordinary box would switch off on this click, leaving no level chosen.
  Click(options, options->skillBoxes[1]);
  EXPECT_EQ(game->skill, 1);
  EXPECT_EQ(options->skillBoxes[1]->GetState(), 1);
  EXPECT_EQ(Checked(options->skillBoxes), 1);
  Click(options, options->skillBoxes[0]);
  EXPECT_EQ(game->skill, 0);
  EXPECT_EQ(options->skillBoxes[0]->GetState(), 1);
  EXPECT_EQ(Checked(options->skillBoxes), 1);
}

TEST_F(OptionsTest, OkLeavesTheNewSkillToTheGameWithTheLevelItFound) {
  // What a new level means (a new game, a question) is the game's to decide.
  struct Case {
    int32_t oldSkill, newSkill;
  } cases[] = {{0, 1}, {0, 2}, {2, 1}, {1, 1}};
  // The last case picks the level already set: OK confirms it all the same, and the game compares
  // old with new.
  for (const Case& c : cases) {
    Link<OWndOptions> options = Options(c.oldSkill);
    ASSERT_NE(options, nullptr);
    Click(options, options->skillBoxes[size_t(c.newSkill)]);
    Press(options, options->okButton);
    EXPECT_FALSE(options);
    EXPECT_EQ(game->skill, c.newSkill);
    // By now the game's skill holds the new level, so the old one has to be handed over: for 0 to
    // 1 the game has skill 1 and is told 0.
    EXPECT_EQ(game->confirmedFrom, std::vector<int32_t>{c.oldSkill}) << c.oldSkill << "->" << c.newSkill;
    EXPECT_EQ(game->newGames, 0);
    EXPECT_EQ(game->wakeUps, 0);
    EXPECT_EQ(game->dialogsClosed, 1);
    game->Close();
  }
}

TEST_F(OptionsTest, OkWithTheSameSkillKeepsTheChanges) {
  Link<OWndOptions> options = Options(0);
  ASSERT_NE(options, nullptr);
  Click(options, options->soundBox);
  Press(options, options->okButton);
  EXPECT_FALSE(Settings.soundOn);
  EXPECT_EQ(game->confirmedFrom, std::vector<int32_t>{0});
  EXPECT_EQ(game->newGames, 0);
  EXPECT_EQ(game->wakeUps, 0);
}

TEST_F(OptionsTest, TheSoundPathBoxShowsThePathInUseAndCancelLeavesIt) {
  Link<OWndOptions> options = Options();
  ASSERT_NE(options, nullptr);
  ASSERT_FALSE(Settings.directSound);
  Click(options, options->directSoundBox);
  // The box is compared with the setting and not with 1, because a machine without a usable sound
  // device refuses the switch.
  EXPECT_EQ(options->directSoundBox->GetState(), Settings.directSound ? 1 : 0);
  EXPECT_EQ(Settings.directSound, SoundDevice != nullptr);
  const bool switched = Settings.directSound;
  Click(options, options->directSoundBox);
  EXPECT_FALSE(Settings.directSound);
  EXPECT_EQ(options->directSoundBox->GetState(), 0);
  // Where the device works, it is switched on once more so that Cancel has a change to leave
  // alone. Elsewhere the last check compares false with false.
  if (switched) {
    Click(options, options->directSoundBox);
    ASSERT_TRUE(Settings.directSound);
  }
  Press(options, options->cancelButton);
  EXPECT_EQ(Settings.directSound, switched) << "the sound path stays as switched";
}

TEST_F(OptionsTest, AnUnusableSoundPathLeavesTheBoxUnchecked) {
  Link<OWndOptions> options = Options();
  ASSERT_NE(options, nullptr);
  // Makes the switch fail on any machine. The flag is global, so it is cleared right after the
  // click, before any check.
  directSoundUnsupported = true;
  Click(options, options->directSoundBox);
  directSoundUnsupported = false;
  EXPECT_FALSE(Settings.directSound);
  EXPECT_EQ(options->directSoundBox->GetState(), 0);
}

}  // namespace
