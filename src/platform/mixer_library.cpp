#include "platform/mixer_library.h"

#include <dlfcn.h>

namespace platform {
namespace {

// The runtime package's name for the library the headers describe.
constexpr const char* MixerSoname = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Find(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  return out != nullptr;
}

const MixerLibrary* Load() {
  void* library = dlopen(MixerSoname, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static MixerLibrary mixer;
  const bool found = Find(library, "Mix_OpenAudio", mixer.OpenAudio) &&
                     Find(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                     Find(library, "Mix_QuerySpec", mixer.QuerySpec) &&
                     Find(library, "Mix_LoadWAV_RW", mixer.LoadWAV_RW) &&
                     Find(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                     Find(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
                     Find(library, "Mix_HaltChannel", mixer.HaltChannel) &&
                     Find(library, "Mix_Playing", mixer.Playing) &&
                     Find(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                     Find(library, "Mix_Quit", mixer.Quit);
  if (!found) {
    dlclose(library);
    return nullptr;
  }
  return &mixer;  // never unloaded: chunks are freed during the exit
}

}  // namespace

const MixerLibrary* Mixer() {
  static const MixerLibrary* const mixer = Load();
  return mixer;
}

}  // namespace platform
