#include "sound/sound_images.h"

#include "platform/audio.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

std::array<std::optional<std::vector<uint8_t>>, SoundCount> SoundImages;

void LoadSoundImages() {
  for (int n = 0; n < SoundCount; ++n) {
    std::vector<uint8_t> bytes;
    if (platform::ReadWholeFile(platform::ResolvePath(SoundFileName(n)), platform::MaxSoundBytes, bytes))
      SoundImages[n] = std::move(bytes);
    else
      SoundImages[n].reset();
  }
  // The device itself is opened by the start-up once the first frame is shown.
}

void FreeSoundImages() {
  for (auto& image : SoundImages) image.reset();
}
