#pragma once
// Playing a sound effect. Both return at once: the sound is handed to the
// mixer. Callers hold the engine lock.
#include "base/sound_effect.h"

// Plays the sound, cutting whatever the single voice is playing.
void PlayEffect(SoundEffect sound);
// The same, but the single voice keeps a sound it is still playing and this
// one is dropped. The mixing path plays either way.
void PlayEffectNoCut(SoundEffect sound);
