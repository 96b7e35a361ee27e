#pragma once
// Playing a sound effect by number (0 to 9). Both return at once: the sound is
// handed to the mixer. Callers hold the engine lock.

// Plays sound n, cutting whatever the single voice is playing.
void PlayEffect(int n);
// The same, but the single voice keeps a sound it is still playing and this
// one is dropped. The mixing path plays either way.
void PlayEffectNoCut(int n);
