#pragma once
// The game's ten sound effects and where their files lie.
#include <string>

constexpr int SoundCount = 10;

// "wav\%d.wav" for sound n, as the game names it; resolve it with
// platform::ResolvePath.
std::string SoundFileName(int n);
