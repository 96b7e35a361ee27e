#include "sound/sound_images.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/audio.h"
#include "sound/play_effect.h"
#include "sound/sound_test_fixture.h"

namespace {

using soundtest::SoundTest;

TEST_F(SoundTest, StartUpHoldsEachPresentFileWholeAndLeavesTheRestAbsent) {
  const std::vector<uint8_t> wave = soundtest::WaveBytes(soundtest::OneSecond());
  const std::vector<uint8_t> junk(5, 'j');
  folder.WriteSound(0, wave);
  folder.WriteSound(1, junk);  // held as it is: the single voice judges the bytes
  folder.WriteSound(2, {});
  std::filesystem::create_directories(folder.Path() / "wav" / "3.wav");  // not a file
  ::mkfifo((folder.Path() / "wav" / "4.wav").c_str(), 0600);             // would block
  {
    std::ofstream big(folder.Path() / "wav" / "5.wav", std::ios::binary);
  }
  std::filesystem::resize_file(folder.Path() / "wav" / "5.wav", platform::MaxSoundBytes + 1);

  LoadSoundImages();
  EXPECT_EQ(SoundImages[0], wave);
  EXPECT_EQ(SoundImages[1], junk);
  EXPECT_EQ(SoundImages[2], std::vector<uint8_t>());
  for (int n = 3; n < SoundCount; ++n) EXPECT_FALSE(SoundImages[n].has_value()) << n;

  FreeSoundImages();
  for (const auto& image : SoundImages) EXPECT_FALSE(image.has_value());
}

// Loading the sounds leaves the device to the start-up, which opens it on a
// thread of its own; asking for the device waits for that opening, and a second
// start changes nothing.
TEST_F(SoundTest, TheDeviceOpensBesideTheStartUpNotInIt) {
  platform::CloseAudioDevice();
  LoadSoundImages();
  EXPECT_FALSE(platform::AudioDeviceOpen());
  PlayEffect(SoundEffect::RowMoves);  // before the device: silent, and nothing waits
  platform::StartAudioDevice();
  platform::StartAudioDevice();
  EXPECT_TRUE(platform::OpenAudioDevice());
  EXPECT_TRUE(platform::AudioDeviceOpen());
  platform::CloseAudioDevice();
  EXPECT_FALSE(platform::AudioDeviceOpen());
  EXPECT_TRUE(platform::OpenAudioDevice());
}

}  // namespace
