/*
 * Tests what PlayEffect and PlayEffectNoCut ask of the platform layer on both ways of playing: the
 * single voice, which holds one sound at a time, and the mixing path with a buffer for each sound.
 * Start selects the path, and the fixture's requests list records what reached the layer, with
 * flags for a cut, skipped or restarted sound. Tests that loop over both paths shut the mixing
 * path down after each round, so the next one starts without its device.
 */
#include "platform/test_support.h"
#include "sound/play_effect.h"

#include <gtest/gtest.h>

#include <climits>

#include "sound/sound_test_fixture.h"

namespace {

using soundtest::BothPaths;
using soundtest::Path;
using soundtest::PathName;
using soundtest::SoundTest;
using soundtest::Start;

TEST_F(SoundTest, WithSoundOffNoPlayReachesTheLayer) {
  WriteSounds();
  for (Path p : BothPaths) {
    SCOPED_TRACE(PathName(p));
    Start(p);
    // Switched off after Start, so the path is ready and the setting alone holds the sound back.
    // It goes on again before the next round.
    Settings.soundOn = false;
    PlayEffect(SoundEffect::Pop);
    PlayEffectNoCut(SoundEffect::Fire);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(platform::SingleVoicePlaying());
    Settings.soundOn = true;
    ShutDownDirectSound();
  }
}

TEST_F(SoundTest, NumbersOutsideZeroToNineDoNothing) {
  WriteSounds();
  for (Path p : BothPaths) {
    SCOPED_TRACE(PathName(p));
    Start(p);
    // -1 and 10 lie directly beside the valid range, and the extreme values would upset any
    // arithmetic done before the range check.
    for (int n : {-1, 10, 11, INT_MIN, INT_MAX}) {
      PlayEffect(static_cast<SoundEffect>(n));
      PlayEffectNoCut(static_cast<SoundEffect>(n));
    }
    EXPECT_TRUE(requests.empty());
    ShutDownDirectSound();
  }
}

TEST_F(SoundTest, SingleVoiceDropsNoCutWhileBusyAndCutsForAPlainPlay) {
  WriteSounds();
  Start(Path::PlaySound);

  PlayEffectNoCut(SoundEffect::Fire);  // an idle voice takes a no-cut request
  PlayEffectNoCut(SoundEffect::Land);
  PlayEffect(SoundEffect::Pop);
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& r : requests) EXPECT_EQ(r.path, platform::SoundPath::PlaySound);
  // Skipped requests are recorded as well, so all three numbers appear: Fire is 4, Land 8 and Pop
  // 6. Land was dropped because Fire was still playing, and Pop then cut Fire off.
  EXPECT_EQ(Numbers(), (std::vector<int>{4, 8, 6}));
  EXPECT_FALSE(requests[0].skipped || requests[0].cut);
  EXPECT_TRUE(requests[1].skipped);
  EXPECT_FALSE(requests[1].cut);
  EXPECT_TRUE(requests[2].cut);
  EXPECT_FALSE(requests[2].skipped);
  EXPECT_TRUE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, MixingPathRestartsARepeatedSoundAndOverlapsDifferentOnes) {
  WriteSounds();
  Start(Path::DirectSound);

  PlayEffect(SoundEffect::Pop);
  PlayEffect(SoundEffect::Pop);
  PlayEffectNoCut(SoundEffect::Land);  // no-cut means nothing on this path
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.path, platform::SoundPath::DirectSound);
    EXPECT_FALSE(r.cut || r.skipped);
  }
  EXPECT_EQ(Numbers(), (std::vector<int>{6, 6, 8}));
  // The second Pop finds its own buffer playing and restarts it, while Land has another buffer, so
  // both sounds go on together.
  EXPECT_FALSE(requests[0].restarted);
  EXPECT_TRUE(requests[1].restarted);
  EXPECT_FALSE(requests[2].restarted);
  EXPECT_TRUE(SoundBuffers[6]->IsPlaying());
  EXPECT_TRUE(SoundBuffers[8]->IsPlaying());
  EXPECT_FALSE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, AMissingFileLeavesOnlyThatSoundSilent) {
  // Leaves out the file of sound 6, which is Pop.
  WriteSounds(6);
  for (Path p : BothPaths) {
    SCOPED_TRACE(PathName(p));
    // The request for Land from the round before would otherwise still be in the list.
    requests.clear();
    Start(p);
    PlayEffect(SoundEffect::Pop);
    PlayEffectNoCut(SoundEffect::Pop);
    PlayEffect(SoundEffect::Land);
    EXPECT_EQ(Numbers(), (std::vector<int>{8}));
    ShutDownDirectSound();
  }
}

TEST_F(SoundTest, AWaveClaimingMoreDataThanItHoldsIsSilentOnTheMixingPath) {
  WriteSounds();
  soundtest::WaveDesc lying = soundtest::OneSecond();
  // Just above what the wave holds, so a check that is off by one would let it through.
  lying.claimedDataSize = lying.rate + 1;
  folder.WriteSound(6, soundtest::WaveBytes(lying));
  Start(Path::DirectSound);
  EXPECT_EQ(SoundBuffers[6], nullptr);
  PlayEffect(SoundEffect::Pop);
  EXPECT_TRUE(requests.empty());
}

TEST_F(SoundTest, AFileThatIsNoWaveIsSilentOnTheSingleVoice) {
  WriteSounds();
  folder.WriteSound(6, std::vector<uint8_t>(300, 'x'));
  Start(Path::PlaySound);
  PlayEffect(SoundEffect::Pop);
  // The single voice takes the request and then finds nothing it can play, so the request is
  // recorded although no sound starts. On the mixing path a bad wave has no buffer and makes no
  // request.
  ASSERT_EQ(Numbers(), (std::vector<int>{6}));
  EXPECT_FALSE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, WithoutADeviceEveryPlayIsSilentAndNothingElseChanges) {
  WriteSounds();
  LoseTheDevice();
  Start(Path::PlaySound);
  PlayEffect(SoundEffect::Pop);
  PlayEffectNoCut(SoundEffect::Fire);
  ASSERT_EQ(Numbers(), (std::vector<int>{6, 4}));
  // Pop made no sound, so the voice is idle and the no-cut request has nothing to give way to.
  EXPECT_FALSE(requests[1].skipped);
  EXPECT_FALSE(platform::SingleVoicePlaying());

  requests.clear();
  Settings.directSound = true;
  // Lacking a device does not count as a failed start, so the setting stays on.
  EXPECT_TRUE(InitDirectSound());
  EXPECT_TRUE(Settings.directSound);
  EXPECT_FALSE(directSoundUnsupported);
  PlayEffect(SoundEffect::Pop);
  PlayEffect(SoundEffect::Pop);
  ASSERT_EQ(Numbers(), (std::vector<int>{6, 6}));
  // The first Pop did not begin to play, so the second has nothing to restart.
  EXPECT_FALSE(requests[1].restarted);
  EXPECT_FALSE(SoundBuffers[6]->IsPlaying());
}

TEST_F(SoundTest, ABufferMadeForAnEarlierDeviceRefillsWhenPlayed) {
  WriteSounds();
  Start(Path::DirectSound);
  platform::CloseAudioDevice();
  // The buffers were filled for the device just closed, so playing one has to fill it again for
  // the new device.
  ASSERT_TRUE(platform::OpenAudioDevice());
  PlayEffect(SoundEffect::Pop);
  EXPECT_TRUE(SoundBuffers[6]->IsPlaying());
}

}  // namespace
