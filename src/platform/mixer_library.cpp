/*
 * Resolves the mixer's functions at run time into one table shared by the process. LoadMixer makes
 * a single attempt under loadLock and keeps its outcome, good or bad; LoadedMixer reads the
 * published pointer without the lock.
 */
#include "platform/mixer_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::mutex loadLock;
bool tried = false;
MixerLibrary library;
std::string loadFailure;
// Set only after library is completely filled, so a reader without the lock never sees a
// half-filled table.
std::atomic<const MixerLibrary*> loaded{nullptr};

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

bool OpenMixerLibrary(const char* soname, MixerLibrary& functions, std::string& failure) {
  // Never closed: its decoders' libraries (GLib among them) do not survive unloading.
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    failure = std::string("the mixer library did not load: ") + (why ? why : soname);
    return false;
  }
  MixerLibrary& f = functions;
  // Stops at the first missing name and leaves the later pointers untouched, so functions is
  // usable only after a true result.
  if (Find(handle, "Mix_OpenAudio", f.OpenAudio) && Find(handle, "Mix_CloseAudio", f.CloseAudio) &&
      Find(handle, "Mix_Quit", f.Quit) && Find(handle, "Mix_QuerySpec", f.QuerySpec) &&
      Find(handle, "Mix_AllocateChannels", f.AllocateChannels) && Find(handle, "Mix_LoadWAV_RW", f.LoadWAV_RW) &&
      Find(handle, "Mix_FreeChunk", f.FreeChunk) && Find(handle, "Mix_PlayChannelTimed", f.PlayChannelTimed) &&
      Find(handle, "Mix_HaltChannel", f.HaltChannel) && Find(handle, "Mix_Playing", f.Playing))
    return true;
  failure = std::string("the mixer library lacks a function: ") + soname;
  return false;
}

const MixerLibrary* LoadMixer(std::string& failure) {
  std::lock_guard<std::mutex> guard(loadLock);
  if (!tried) {
    // Marked whatever the outcome: a failure is not retried, and later callers get the same
    // loadFailure text.
    tried = true;
    if (OpenMixerLibrary(MixerLibraryName, library, loadFailure)) loaded = &library;
  }
  if (!loaded) failure = loadFailure;
  return loaded;
}

const MixerLibrary* LoadedMixer() { return loaded; }

}  // namespace platform
