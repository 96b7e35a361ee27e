#pragma once
// A game folder with every sound file, the audio device on SDL's dummy driver,
// and an observer that records every play the layer is asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/audio.h"
#include "platform/paths.h"
#include "platform/test_support.h"
#include "sound/direct_sound.h"
#include "sound/sound_images.h"
#include "sound/wave_files.h"

namespace soundtest {

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::CloseAudioDevice();
    ASSERT_TRUE(platform::OpenAudioDevice());
    Settings = SettingsRecord();
    platform::SetProgramFolder(folder.Path().string());
    platform::SetSoundObserver([this](const platform::SoundRequest& r) { requests.push_back(r); });
  }

  void TearDown() override {
    platform::SetSoundObserver(nullptr);
    ShutDownDirectSound();
    FreeSoundImages();
    directSoundUnsupported = false;
    platform::SetProgramFolder("");
    Settings = SettingsRecord();
    platform::CloseAudioDevice();
  }

  // Every sound but the one left out.
  void WriteSounds(int except = -1) const {
    for (int n = 0; n < SoundCount; ++n)
      if (n != except) folder.WriteSound(n, WaveBytes(OneSecond()));
  }

  // Reopens the device on a driver that does not exist: the machine has no sound.
  static void LoseTheDevice() { EXPECT_FALSE(OpenDeviceWith("no-such-driver", "")); }

  // Reopens the device on the given SDL audio driver, writing to the given file
  // when that driver is the one that writes to a file; true when it opened.
  static bool OpenDeviceWith(const char* driver, const char* file) {
    platform::CloseAudioDevice();
    const std::string savedDriver = Environment("SDL_AUDIODRIVER");
    const std::string savedFile = Environment("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", file, 1);
    const bool opened = platform::OpenAudioDevice();
    Restore("SDL_AUDIODRIVER", savedDriver);
    Restore("SDL_DISKAUDIOFILE", savedFile);
    return opened;
  }

  static std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }

  static void Restore(const char* name, const std::string& value) {
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
  }

  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const auto& r : requests) numbers.push_back(r.soundNumber);
    return numbers;
  }

  TempFolder folder;
  std::vector<platform::SoundRequest> requests;
};

enum class Path { PlaySound, DirectSound };

inline const char* PathName(Path p) { return p == Path::PlaySound ? "PlaySound" : "DirectSound"; }

// Starts the given output path from the files in the program's folder.
inline void Start(Path p) {
  LoadSoundImages();
  if (p == Path::DirectSound) {
    ASSERT_TRUE(InitDirectSound());
  }
}

constexpr Path BothPaths[] = {Path::PlaySound, Path::DirectSound};

}  // namespace soundtest
