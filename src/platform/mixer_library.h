#pragma once
// SDL2_mixer, loaded when the sound device first opens rather than linked:
// the library and the decoders it brings (FluidSynth, JACK, GLib, ...) took the
// dynamic loader several milliseconds of every start, sound device or not.
// Only the sound service (audio.cpp) calls it.
#include <SDL_mixer.h>

#include <string>

namespace platform {

// The mixer's functions the sound service uses.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
};

// The soname of SDL2_mixer 2.x.
constexpr const char* MixerLibraryName = "libSDL2_mixer-2.0.so.0";

// Opens the library named soname and finds every function in it; false, with
// why in failure, when either is missing. LoadMixer's work, without keeping it.
bool OpenMixerLibrary(const char* soname, MixerLibrary& functions, std::string& failure);

// Loads the library the first time (from any thread; a second caller waits for
// the first) and keeps it for the process. Null when the library or one of its
// functions is missing, with why in failure.
const MixerLibrary* LoadMixer(std::string& failure);
// The library once LoadMixer has found it, else null; never loads.
const MixerLibrary* LoadedMixer();

}  // namespace platform
