#pragma once
// Owners of the SDL resources the layer makes: each frees its resource with
// the matching SDL call when it goes. Internal to src/platform.
#include <SDL.h>

#include <memory>

namespace platform {

struct SdlWindowFree {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlSurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// Strings SDL allocates for the caller (the clipboard's text).
struct SdlMemoryFree {
  void operator()(void* p) const { SDL_free(p); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowFree>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;
using SdlTextPtr = std::unique_ptr<char, SdlMemoryFree>;

}  // namespace platform
