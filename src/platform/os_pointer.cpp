// Where the pointer is now, asked of the display. A window that moves under the
// pointer cannot reckon it from its events: their positions are relative to
// where the window stood, and SDL passes on no motion whose position in the
// window did not change, although the pointer did.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/os_state.h"

namespace platform {

bool QueryPointer(WindowHandle w, int& x, int& y) {
  if (!IsMainThread() || !IsOsWindow(w)) return GetCursorPos(x, y);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(w->sdl.get(), &info) && info.subsystem == SDL_SYSWM_X11) {
    // SDL's own global state is cached until it hears raw motion, which a
    // button held in the window can keep from it.
    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &x, &y, &windowX, &windowY,
                      &buttons))
      return true;
  }
#endif
  SDL_GetGlobalMouseState(&x, &y);
  return true;
}

}  // namespace platform
