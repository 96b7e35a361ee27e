// Any bytes as a sound file on the default path: the whole image goes to the
// mixer's loader on the dummy device, as LoadSoundImages and PlayEffect hand it.
// fuzz-seeds: wav/*.wav
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/audio.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!platform::OpenAudioDevice()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Twice: the second play takes the converted copy from the cache.
  platform::PlaySoundImage(0, data, size, false);
  platform::PlaySoundImage(0, data, size, false);
  platform::SingleVoicePlaying();
  if (!platform::AudioDeviceOpen()) std::abort();
  return 0;
}
