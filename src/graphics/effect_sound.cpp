/*
 * Keeps one player function and hands each sound effect to it.
 */
#include "graphics/effect_sound.h"

namespace {
EffectSoundPlayer connected = nullptr;
}

void SetEffectSoundPlayer(EffectSoundPlayer player) { connected = player; }

void PlayEffectSound(SoundEffect sound) {
  if (connected) connected(sound);
}
