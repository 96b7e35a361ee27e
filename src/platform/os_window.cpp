// OS windows over SDL: creation, placement, sizes, titles, icons.
#include <SDL.h>

#include <thread>

#include "platform/os_state.h"

namespace platform {
namespace {

std::thread::id mainThread;
bool videoUp = false;

// The engine's strings are Latin-1; SDL wants UTF-8.
std::string Latin1ToUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

SDL_HitTestResult HitTest(SDL_Window* sdl, const SDL_Point* area, void* data) {
  auto* w = static_cast<WindowHandle>(data);
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(sdl, &wx, &wy);
  WindowProc proc = CurrentWindowProc();
  if (!proc || !IsOsWindow(w)) return SDL_HITTEST_NORMAL;
  LRESULT r = proc(w, WM_NCHITTEST, 0, MakeLParam(area->x + wx, area->y + wy));
  return r == HTCAPTION ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

bool InitVideo() {
  if (videoUp) return true;
  // The software path through a CPU-only OpenGL is several times slower and breaks shaped windows.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  mainThread = std::this_thread::get_id();
  videoUp = true;
  return true;
}

void QuitVideo() {
  if (!videoUp) return;
  videoUp = false;
  SDL_Quit();
}

bool IsMainThread() { return videoUp && std::this_thread::get_id() == mainThread; }

WindowHandle CreateOsWindow(const WindowDesc& desc) {
  if (!InitVideo()) return nullptr;
  if (desc.clientWidth <= 0 || desc.clientHeight <= 0) return nullptr;
  SDL_Window* sdl = SDL_CreateWindow(Latin1ToUtf8(desc.title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, desc.clientWidth, desc.clientHeight,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (!sdl) return nullptr;
  auto* w = new OsWindow;
  w->sdl = sdl;
  w->sdlId = SDL_GetWindowID(sdl);
  w->owner = desc.owner;
  SDL_GetWindowSize(sdl, &w->clientWidth, &w->clientHeight);
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    FitFrontBuffer(w);
    WindowsById()[w->sdlId] = w;
  }
  SDL_SetWindowHitTest(sdl, HitTest, w);  // unsupported drivers simply never drag
  return w;
}

bool IsOsWindow(WindowHandle w) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  return IsLiveHandleLocked(w);
}

void DestroyOsWindow(WindowHandle w) {
  if (!IsOsWindow(w) || w->destroying) return;
  w->destroying = true;
  if (WindowProc proc = CurrentWindowProc()) proc(w, WM_DESTROY, 0, 0);
  ForgetWindowInput(w);
  SDL_Window* sdl = w->sdl;
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    WindowsById().erase(w->sdlId);
  }
  SDL_DestroyWindow(sdl);
  delete w;
}

void SetUserData(WindowHandle w, void* data) {
  if (IsOsWindow(w)) w->userData = data;
}

void* GetUserData(WindowHandle w) { return IsOsWindow(w) ? w->userData : nullptr; }

void ShowOsWindow(WindowHandle w, ShowCommand cmd) {
  if (!IsOsWindow(w)) return;
  switch (cmd) {
    case ShowCommand::Show: SDL_ShowWindow(w->sdl); break;
    case ShowCommand::Hide: SDL_HideWindow(w->sdl); break;
    case ShowCommand::Restore: SDL_RestoreWindow(w->sdl); break;
    case ShowCommand::Minimize: SDL_MinimizeWindow(w->sdl); break;
  }
}

bool IsMinimized(WindowHandle w) {
  return IsOsWindow(w) && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

bool MoveOsWindow(WindowHandle w, int x, int y) {
  if (!IsOsWindow(w)) return false;
  SDL_SetWindowPosition(w->sdl, x, y);
  return true;
}

bool ResizeOsWindow(WindowHandle w, int clientWidth, int clientHeight) {
  if (!IsOsWindow(w) || clientWidth <= 0 || clientHeight <= 0) return false;
  SDL_SetWindowSize(w->sdl, clientWidth, clientHeight);
  return true;
}

bool GetClientSize(WindowHandle w, int& width, int& height) {
  if (!IsOsWindow(w)) return false;
  SDL_GetWindowSize(w->sdl, &width, &height);
  return true;
}

bool GetWindowRect(WindowHandle w, Rect& r) {
  if (!IsOsWindow(w)) return false;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w->sdl, &x, &y);
  SDL_GetWindowSize(w->sdl, &width, &height);
  r = Rect{x, y, x + width, y + height};
  return true;
}

void SetWindowTitle(WindowHandle w, const std::string& latin1) {
  if (IsOsWindow(w)) SDL_SetWindowTitle(w->sdl, Latin1ToUtf8(latin1).c_str());
}

void EnableOsWindow(WindowHandle w, bool enable) {
  if (IsOsWindow(w)) w->enabled = enable;
}

bool IsOsWindowEnabled(WindowHandle w) { return IsOsWindow(w) && w->enabled; }

void ActivateOsWindow(WindowHandle w) {
  if (!IsOsWindow(w)) return;
  // Without a window manager, raising alone leaves the keyboard with the last shown window.
  SDL_RaiseWindow(w->sdl);
  SDL_SetWindowInputFocus(w->sdl);
}

void PlaceAboveOwner(WindowHandle w, WindowHandle owner) {
  if (!IsOsWindow(w) || !IsOsWindow(owner)) return;
  SDL_SetWindowModalFor(w->sdl, owner->sdl);  // fails silently where unsupported
  SDL_RaiseWindow(w->sdl);
}

bool SetRoundedRegion(WindowHandle w, int, int, int, int) {
  // SDL can shape only windows created as shaped ones; plain windows stay rectangular,
  // which is the silent failure a region call is allowed.
  return IsOsWindow(w) && false;
}

void SetWindowIcon(WindowHandle w, const uint32_t* argb, int width, int height) {
  if (!IsOsWindow(w) || !argb || width <= 0 || height <= 0) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height,
                                                         32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(w->sdl, icon);
  SDL_FreeSurface(icon);
}

void GetScreenSize(int& width, int& height) {
  width = 1024;
  height = 768;
  if (!InitVideo()) return;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    width = mode.w;
    height = mode.h;
  }
}

}  // namespace platform
