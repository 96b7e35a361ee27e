#include <gtest/gtest.h>

#include "platform/audio.h"
#include "sound/sound_test_fixture.h"

namespace {

using soundtest::SoundTest;

TEST_F(SoundTest, TheSingleVoiceJudgesABufferByItsBytesNotItsAddress) {
  std::vector<uint8_t> image = soundtest::WaveBytes(soundtest::OneSecond());
  const std::vector<uint8_t> wave = image;
  std::fill(image.begin(), image.end(), 'x');
  platform::PlaySoundImage(0, image.data(), image.size(), false);
  EXPECT_FALSE(platform::SingleVoicePlaying());

  std::copy(wave.begin(), wave.end(), image.begin());
  platform::PlaySoundImage(0, image.data(), image.size(), false);
  EXPECT_TRUE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, TheSingleVoiceKeepsPlayingAfterTheCallersBufferIsGone) {
  {
    std::vector<uint8_t> image = soundtest::WaveBytes(soundtest::OneSecond());
    platform::PlaySoundImage(0, image.data(), image.size(), false);
  }
  EXPECT_TRUE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, ManyDifferentImagesStillPlayEachOne) {
  for (int i = 0; i < 40; ++i) {
    soundtest::WaveDesc desc = soundtest::OneSecond();
    desc.samples[0] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> image = soundtest::WaveBytes(desc);
    platform::PlaySoundImage(i % 10, image.data(), image.size(), false);
    ASSERT_TRUE(platform::SingleVoicePlaying()) << i;
  }
  EXPECT_EQ(requests.size(), 40u);
}

}  // namespace
