// The controls' hover and click sounds, played as the game's single voice plays.
#include "sound/control_sound.h"

#include <vector>

#include "base/settings.h"
#include "platform/audio.h"
#include "platform/paths.h"
#include "platform/whole_file.h"

namespace {
// Not one of the ten numbered effects.
constexpr int ControlSoundNumber = -1;
}  // namespace

void PlayControlSoundFile(const char* fileName) {
  if (!fileName || !*fileName || !Settings.soundOn) return;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(platform::ResolvePath(fileName), platform::MaxSoundBytes, bytes)) return;
  // Asynchronous, keeping a sound that still plays, silent when the file is no sound.
  platform::PlaySoundImage(ControlSoundNumber, bytes.data(), bytes.size(), true);
}
