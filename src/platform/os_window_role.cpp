// What the desktop is told a window is. Every window carries the application's
// id as its X class and Wayland app id, so a dock matches it with the desktop
// file; a window with an owner is a dialog of the owner's window, off the
// taskbar.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

#include <cstdlib>

#include "platform/os_state.h"
#include "platform/test_support.h"

namespace platform {

const char* const ApplicationId = PLINKET_APP_ID;

void NameTheApplication() {
  // Read by SDL when its video starts; a class the user set stands.
  setenv("SDL_VIDEO_X11_WMCLASS", ApplicationId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", ApplicationId, 0);
}

void MarkDialogOf(SDL_Window* dialog, SDL_Window* owner) {
  // Elsewhere the owner is what SDL knows of (the Wayland parent); see PlaceAboveOwner.
  SDL_SetWindowModalFor(dialog, owner);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info, ownerInfo;
  SDL_VERSION(&info.version);
  SDL_VERSION(&ownerInfo.version);
  if (!SDL_GetWindowWMInfo(dialog, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (!SDL_GetWindowWMInfo(owner, &ownerInfo) || ownerInfo.subsystem != SDL_SYSWM_X11) return;
  // Set before the window is first shown, when window managers read them.
  Display* display = info.info.x11.display;
  XSetTransientForHint(display, info.info.x11.window, ownerInfo.info.x11.window);
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, info.info.x11.window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialogType), 1);
#endif
}

WindowRole WindowRoleForTests(WindowHandle w) {
  WindowRole role;
  if (!IsOsWindow(w)) return role;
  role.title = SDL_GetWindowTitle(w->sdl.get());
  role.dialogOf = w->owner;
  role.skipsTaskbar = (SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_SKIP_TASKBAR) != 0;
  return role;
}

}  // namespace platform
