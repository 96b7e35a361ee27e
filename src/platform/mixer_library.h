#pragma once
// SDL2_mixer, loaded when the sound device first opens instead of with the
// program: the mixer and the codec libraries it brings take a tenth of the
// start-up before the first frame, and the device opens after that frame.
// Internal to src/platform.
#include <SDL_mixer.h>

namespace platform {

// The mixer's functions the sound layer calls.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_Quit) Quit;
};

// Loads the mixer on the first call (from any thread) and stays loaded; null
// when it or one of its functions cannot be found, and the game is silent.
const MixerLibrary* Mixer();

}  // namespace platform
