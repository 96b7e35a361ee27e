// The machine's sound may be missing, refuse to open or go away during a game:
// each leaves every play silent, on both paths, and nothing else changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include <thread>

#include "platform/test_support.h"
#include "sound/play_effect.h"
#include "sound/sound_test_fixture.h"

namespace {

using soundtest::BothPaths;
using soundtest::Path;
using soundtest::PathName;
using soundtest::SoundTest;

// Plays what a turn of the game plays and checks that each request reached the
// layer and that none found a voice to cut, skip or restart.
void PlayATurnSilently(const std::vector<platform::SoundRequest>& requests) {
  const size_t before = requests.size();
  PlayEffectNoCut(SoundEffect::Fire);
  PlayEffect(SoundEffect::Knock);
  PlayEffect(SoundEffect::Land);
  PlayEffectNoCut(SoundEffect::Land);
  PlayEffect(SoundEffect::Pop);
  PlayEffect(SoundEffect::Pop);
  ASSERT_EQ(requests.size(), before + 6);
  for (size_t i = before; i < requests.size(); ++i) {
    EXPECT_FALSE(requests[i].cut || requests[i].skipped || requests[i].restarted) << requests[i].soundNumber;
  }
  EXPECT_FALSE(platform::SingleVoicePlaying());
  for (const auto& buffer : SoundBuffers) {
    if (buffer) {
      EXPECT_FALSE(buffer->IsPlaying());
    }
  }
}

// What the player is told when the sound goes: exactly one line of the game's,
// saying it runs silent and why. (SDL's file-writing driver prints lines of its own.)
void ExpectOneSilenceLine(const std::string& printed, const char* why) {
  std::vector<std::string> ours;
  size_t start = 0;
  while (start < printed.size()) {
    const size_t end = std::min(printed.find('\n', start), printed.size());
    const std::string line = printed.substr(start, end - start);
    if (line.compare(0, 9, "plinket: ") == 0) ours.push_back(line);
    start = end + 1;
  }
  ASSERT_EQ(ours.size(), 1u) << printed;
  const std::string head = "plinket: the game runs silent: ";
  EXPECT_EQ(ours[0].compare(0, head.size(), head), 0) << ours[0];
  EXPECT_NE(ours[0].find(why, head.size()), std::string::npos) << ours[0];
}

// Waits, within a bound, for the device's own thread to report it gone.
bool DeviceGoneWithin(std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (platform::AudioDeviceOpen()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(SoundTest, AnUnusableDevicePlaysSilentlyOnBothPaths) {
  WriteSounds();
  struct Case {
    const char* what;
    const char* driver;
    const char* file;
    const char* said;  // what the line on standard error names
  };
  // A driver this SDL does not have, and one it has whose device cannot open
  // (the file-writing driver pointed at a folder that does not exist).
  const Case cases[] = {{"no such driver", "no-such-driver", "", "no sound device"},
                        {"a device that fails to open", "disk", "/nonexistent/plinket/sound.raw",
                         "did not open"}};
  for (const Case& c : cases) {
    for (Path p : BothPaths) {
      SCOPED_TRACE(std::string(c.what) + ", " + PathName(p));
      testing::internal::CaptureStderr();
      EXPECT_FALSE(OpenDeviceWith(c.driver, c.file));
      ExpectOneSilenceLine(testing::internal::GetCapturedStderr(), c.said);
      LoadSoundImages();
      EXPECT_FALSE(platform::AudioDeviceOpen());
      if (p == Path::DirectSound) {
        // The setting survives a run without sound; the plays are silent.
        EXPECT_TRUE(InitDirectSound());
        EXPECT_TRUE(Settings.directSound);
      }
      PlayATurnSilently(requests);
      ShutDownDirectSound();
      FreeSoundImages();
    }
  }
}

TEST_F(SoundTest, ADeviceLostDuringAGameLeavesTheRestSilentAndClosesCleanly) {
  WriteSounds();
  for (Path p : BothPaths) {
    SCOPED_TRACE(PathName(p));
    // The file-writing driver opens on a sink that takes every write...
    ASSERT_TRUE(OpenDeviceWith("disk", "/dev/null"));
    // ...and on a full disk its first write fails, which SDL reports as the
    // device gone. The report may come before the open has returned; the open
    // then finds no device.
    testing::internal::CaptureStderr();
    OpenDeviceWith("disk", "/dev/full");
    soundtest::Start(p);
    PlayEffect(SoundEffect::Pop);  // playing when the device goes
    PlayEffect(SoundEffect::Land);
    const bool gone = DeviceGoneWithin(std::chrono::seconds(10));
    ExpectOneSilenceLine(testing::internal::GetCapturedStderr(), "went away");
    ASSERT_TRUE(gone);
    PlayATurnSilently(requests);
    EXPECT_FALSE(platform::OpenAudioDevice());  // gone until closed
    ShutDownDirectSound();
    FreeSoundImages();
    platform::CloseAudioDevice();
  }
  // A device opened after the loss plays again.
  ASSERT_TRUE(platform::OpenAudioDevice());
  soundtest::Start(Path::PlaySound);
  PlayEffect(SoundEffect::Pop);
  EXPECT_TRUE(platform::SingleVoicePlaying());
}

}  // namespace
