/*
 * Tests starting and stopping the mixing path, whose device, buffers and setting are globals that
 * the play functions share. InitDirectSound prepares a buffer for each sound it can use and leaves
 * null for the others; with none ready it reports failure and the single voice takes over. The
 * tests put sound files in the fixture's folder first, since the buffers are made from them.
 */
#include "platform/test_support.h"
#include "sound/direct_sound.h"

#include <gtest/gtest.h>

#include "sound/play_effect.h"
#include "sound/sound_test_fixture.h"

namespace {

using soundtest::SoundTest;
using soundtest::WaveBytes;
using soundtest::WaveDesc;

TEST_F(SoundTest, InitDirectSoundPreparesEverySoundAndSwitchesTheSettingOn) {
  WriteSounds();
  EXPECT_TRUE(InitDirectSound());
  EXPECT_TRUE(Settings.directSound);
  EXPECT_NE(SoundDevice, nullptr);
  for (int n = 0; n < SoundCount; ++n) EXPECT_NE(SoundBuffers[n], nullptr) << n;
  EXPECT_FALSE(directSoundUnsupported);
}

TEST_F(SoundTest, InitDirectSoundWithNoSoundReadyFallsBackToTheSingleVoice) {
  // Switched on beforehand, so that the check below shows the failed start switching it off.
  Settings.directSound = true;
  EXPECT_FALSE(InitDirectSound());
  EXPECT_FALSE(Settings.directSound);
  EXPECT_EQ(SoundDevice, nullptr);
  EXPECT_FALSE(directSoundUnsupported);

  WriteSounds();
  // The files were written after the failed start, so their images are loaded here before the
  // single voice needs them.
  LoadSoundImages();
  PlayEffect(SoundEffect::Win);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, platform::SoundPath::PlaySound);
}

TEST_F(SoundTest, SoundsInAFormatTheMixerCannotTakeStayAbsent) {
  WriteSounds();
  struct Case {
    const char* name;
    uint16_t formatTag, channels, bits;
    uint32_t rate;
  };
  const Case cases[] = {
      {"24-bit", 1, 1, 24, 8000},      {"floating point", 3, 1, 32, 8000},
      {"no channels", 1, 0, 8, 8000},  {"six channels", 1, 6, 16, 8000},
      {"rate of 50 Hz", 1, 1, 8, 50},  {"fewer than 4 bytes", 1, 1, 8, 8000},
  };
  for (int n = 0; n < 6; ++n) {
    WaveDesc desc;
    desc.formatTag = cases[n].formatTag;
    desc.channels = cases[n].channels;
    desc.bits = cases[n].bits;
    desc.rate = cases[n].rate;
    // 240 bytes are whole frames in the odd formats too (80 of 3 bytes, 60 of 4, 20 of 12), so the
    // format alone is at fault. The last case has a good format and fails on its 3 bytes of data.
    desc.samples.assign(n == 5 ? 3 : 240, 128);
    folder.WriteSound(n, WaveBytes(desc));
  }
  // The remaining sounds are good, so the start succeeds despite the six bad ones.
  ASSERT_TRUE(InitDirectSound());
  for (int n = 0; n < 6; ++n) EXPECT_EQ(SoundBuffers[n], nullptr) << cases[n].name;
  for (int n = 6; n < SoundCount; ++n) EXPECT_NE(SoundBuffers[n], nullptr) << n;
}

TEST_F(SoundTest, ShutDownReleasesEverythingAndSendsSoundsBackToTheSingleVoice) {
  WriteSounds();
  LoadSoundImages();
  ASSERT_TRUE(InitDirectSound());
  // Binding to a null window must not drop the device.
  BindSoundDevice(nullptr);
  EXPECT_NE(SoundDevice, nullptr);

  ShutDownDirectSound();
  EXPECT_FALSE(Settings.directSound);
  EXPECT_EQ(SoundDevice, nullptr);
  for (const auto& buffer : SoundBuffers) EXPECT_EQ(buffer, nullptr);
  PlayEffect(SoundEffect::Knock);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, platform::SoundPath::PlaySound);
  BindSoundDevice(nullptr);  // without a device there is nothing to bind
  EXPECT_EQ(SoundDevice, nullptr);
}

}  // namespace
