#pragma once
// SoundImages: every sound file held whole in memory for the single-voice path,
// loaded once at start-up and kept to the end.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/sound_files.h"

// An entry is absent when its file is missing, unreadable, short or too big.
extern std::array<std::optional<std::vector<uint8_t>>, SoundCount> SoundImages;

// Reads every "wav\%d.wav" (resolved in the program's folder) and opens the
// audio device the images will play on. Main thread, at start-up.
void LoadSoundImages();
void FreeSoundImages();
