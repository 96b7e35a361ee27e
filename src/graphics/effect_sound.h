#pragma once
// Graphic objects that make a sound (a ball letter landing) play it through this
// hook: the sounds sit above the graphics, so the start-up connects them.

using EffectSoundPlayer = void (*)(int n);

// Connects the player of sound numbers; null disconnects it.
void SetEffectSoundPlayer(EffectSoundPlayer player);
// Plays sound n (0 to 9) through the connected player; silent while none is connected.
void PlayEffectSound(int n);
