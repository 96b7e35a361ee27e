/*
 * Routes an effect by number to the mixing path when a device exists, otherwise to the single
 * voice with its in-memory image.
 */
#include "sound/play_effect.h"

#include "base/settings.h"
#include "platform/audio.h"
#include "sound/direct_sound.h"
#include "sound/sound_images.h"

namespace {

void Play(int n, bool noCut) {
  if (!Settings.soundOn || n < 0 || n >= SoundCount) return;
  if (SoundDevice) {
    if (SoundBuffers[n]) SoundBuffers[n]->Play();
    // A sound without a buffer stays silent here; it does not fall back to the single voice.
    return;
  }
  if (const auto& image = SoundImages[n])
    platform::PlaySoundImage(n, image->data(), image->size(), noCut);
}

}  // namespace

void PlayEffect(SoundEffect sound) { Play(SoundNumber(sound), false); }

void PlayEffectNoCut(SoundEffect sound) { Play(SoundNumber(sound), true); }
