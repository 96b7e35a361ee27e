// Window icons. SDL gives a window one icon picture; on X11 the window gets every
// size at once instead, so the desktop need not scale one size for every place.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <atomic>

#include "platform/os_state.h"

namespace platform {
namespace {

using DueIcon = OsWindow::DueIcon;

// Raised when a window is given icons, so that the wait for input, where they
// are handed on, looks through the windows only then.
std::atomic<bool> iconsPending{false};

void SetSdlIcon(SDL_Window* sdl, const DueIcon& image) {
  SdlSurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width,
                                                       image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!icon) return;
  SDL_SetWindowIcon(sdl, icon.get());
}

#if defined(SDL_VIDEO_DRIVER_X11)
// _NET_WM_ICON: width, height and the ARGB pixels of each size in turn, as
// 32-bit items that Xlib passes in longs. SDL's own icon is that property with
// one size, so this replaces it. False where the window is not an X11 one.
bool SetX11Icons(SDL_Window* sdl, const std::vector<DueIcon>& images) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  std::vector<unsigned long> items;
  for (const DueIcon& image : images) {
    items.push_back(static_cast<unsigned long>(image.width));
    items.push_back(static_cast<unsigned long>(image.height));
    items.insert(items.end(), image.argb.begin(), image.argb.end());
  }
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
  XFlush(display);
  return true;
}
#endif

void SetIcons(SDL_Window* sdl, const std::vector<DueIcon>& images) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (images.size() > 1 && SetX11Icons(sdl, images)) return;
#endif
  SetSdlIcon(sdl, *std::max_element(images.begin(), images.end(), [](const DueIcon& a, const DueIcon& b) {
    return a.width * a.height < b.width * b.height;
  }));
}

bool Usable(const IconImage& image) { return image.argb && image.width > 0 && image.height > 0; }

}  // namespace

void SetWindowIcon(WindowHandle w, const uint32_t* argb, int width, int height) {
  SetWindowIcons(w, {IconImage{width, height, argb}});
}

void SetWindowIcons(WindowHandle w, const std::vector<IconImage>& images) {
  if (!IsOsWindow(w)) return;
  w->iconsDue.clear();
  for (const IconImage& image : images)
    if (Usable(image))
      w->iconsDue.push_back(DueIcon{image.width, image.height,
                                    std::vector<uint32_t>(image.argb, image.argb + size_t(image.width) * image.height)});
  if (!w->iconsDue.empty()) iconsPending = true;
}

void SetDueIcons() {
  if (!iconsPending.exchange(false)) return;
  std::vector<OsWindow*> due;
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    for (const auto& [id, w] : WindowsById())
      if (!w->iconsDue.empty()) due.push_back(w);
  }
  // Only this thread destroys windows, so none of these goes meanwhile.
  for (OsWindow* w : due) {
    SetIcons(w->sdl.get(), w->iconsDue);
    w->iconsDue = {};
  }
}

}  // namespace platform
