/*
 * Builds the path without a range check: 3 gives wav\3.wav.
 */
#include "sound/sound_files.h"

std::string SoundFileName(int n) { return "wav\\" + std::to_string(n) + ".wav"; }
