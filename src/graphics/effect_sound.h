#pragma once
// Graphic objects that make a sound (a ball letter landing) play it through this
// hook: the sounds sit above the graphics, so the start-up connects them.
#include "base/sound_effect.h"

using EffectSoundPlayer = void (*)(SoundEffect sound);

// Connects the player of sound effects; null disconnects it.
void SetEffectSoundPlayer(EffectSoundPlayer player);
// Plays the sound through the connected player; silent while none is connected.
void PlayEffectSound(SoundEffect sound);
