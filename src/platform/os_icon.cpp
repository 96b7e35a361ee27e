// Window icons. SDL gives a window one icon picture; on X11 the window also gets
// every size at once, so the desktop need not scale one size for every place.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <iterator>

#include "platform/os_state.h"

namespace platform {
namespace {

void SetSdlIcon(SDL_Window* sdl, const IconImage& image) {
  SdlSurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb), image.width,
                                                       image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!icon) return;
  SDL_SetWindowIcon(sdl, icon.get());
}

#if defined(SDL_VIDEO_DRIVER_X11)
// _NET_WM_ICON: width, height and the ARGB pixels of each size in turn, as
// 32-bit items that Xlib passes in longs.
void SetX11Icons(SDL_Window* sdl, const std::vector<IconImage>& images) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  std::vector<unsigned long> items;
  for (const IconImage& image : images) {
    items.push_back(static_cast<unsigned long>(image.width));
    items.push_back(static_cast<unsigned long>(image.height));
    items.insert(items.end(), image.argb, image.argb + size_t(image.width) * image.height);
  }
  Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
  XFlush(display);
}
#endif

bool Usable(const IconImage& image) { return image.argb && image.width > 0 && image.height > 0; }

}  // namespace

void SetWindowIcon(WindowHandle w, const uint32_t* argb, int width, int height) {
  SetWindowIcons(w, {IconImage{width, height, argb}});
}

void SetWindowIcons(WindowHandle w, const std::vector<IconImage>& images) {
  if (!IsOsWindow(w)) return;
  std::vector<IconImage> usable;
  std::copy_if(images.begin(), images.end(), std::back_inserter(usable), Usable);
  if (usable.empty()) return;
  const IconImage& largest = *std::max_element(usable.begin(), usable.end(), [](const IconImage& a, const IconImage& b) {
    return a.width * a.height < b.width * b.height;
  });
  SetSdlIcon(w->sdl.get(), largest);
#if defined(SDL_VIDEO_DRIVER_X11)
  if (usable.size() > 1) SetX11Icons(w->sdl.get(), usable);
#endif
}

}  // namespace platform
