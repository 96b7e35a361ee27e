// OS windows over SDL: creation, placement, sizes, titles, regions.
#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/latin1.h"
#include "platform/latin_compose.h"
#include "platform/os_state.h"
#include "platform/round_rect.h"

namespace platform {
namespace {

std::thread::id mainThread;
bool videoUp = false;
bool noDisplay = false;
// Cleared once a driver has turned a shaped window down: it has none to give.
bool shapedWindowsOffered = true;

void ReportNoDisplay(const char* reason) {
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "plinket: cannot create a window: no display was found (DISPLAY=%s)%s%s\n",
               display && *display ? display : "unset", reason && *reason ? ": " : "", reason ? reason : "");
}

}  // namespace

bool HeadlessDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool HeadlessDriverRequested() {
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  if (!wanted) return false;
  // SDL takes a comma-separated list of drivers to try.
  const std::string list = wanted;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    if (HeadlessDriver(list.substr(start, comma - start).c_str())) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

bool InitVideo() {
  if (videoUp) return true;
  if (noDisplay) return false;  // said once; asking again would only repeat it
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Closing the last window is the window's own business (it may ask first); only
  // signals and the desktop's quit request become quit requests.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  NameTheApplication();
  bool started;
  {
    // The X input method reads its compose table as the video starts.
    std::optional<LatinComposeScope> compose;
    if (!HeadlessDriverRequested()) compose.emplace();
    started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!started) {
    if (!HeadlessDriverRequested()) {
      noDisplay = true;
      ReportNoDisplay(SDL_GetError());
    }
    return false;
  }
  if (HeadlessDriver(SDL_GetCurrentVideoDriver()) && !HeadlessDriverRequested()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    noDisplay = true;
    ReportNoDisplay(nullptr);
    return false;
  }
  // Read when the first window gets its surface. On X11 the software path through a
  // CPU-only OpenGL is several times slower and breaks shaped windows.
  if (WantsOwnFramebuffer(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  CatchHangups();
  WatchDisplayConnection();
  mainThread = std::this_thread::get_id();
  videoUp = true;
  return true;
}

bool WantsOwnFramebuffer(const char* videoDriver) {
  return videoDriver && (std::strcmp(videoDriver, "x11") == 0 || HeadlessDriver(videoDriver));
}

void QuitVideo() {
  if (!videoUp) return;
  videoUp = false;
  StopGamepads();
  ReleaseHangups();
  SDL_Quit();
}

bool IsMainThread() { return videoUp && std::this_thread::get_id() == mainThread; }

WindowHandle CreateOsWindow(const WindowDesc& desc) {
  if (!InitVideo()) return nullptr;
  if (desc.clientWidth <= 0 || desc.clientHeight <= 0) return nullptr;
  const std::string title = Latin1ToUtf8(desc.title);
  const bool dialog = IsOsWindow(desc.owner);
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | (dialog ? SDL_WINDOW_SKIP_TASKBAR : 0);
  // Only a window created shaped can be given rounded corners later, so every
  // window is made shaped where the driver offers it.
  SDL_Window* sdl = nullptr;
  bool shaped = false;
  if (shapedWindowsOffered) {
    sdl = SDL_CreateShapedWindow(title.c_str(), 0, 0, desc.clientWidth, desc.clientHeight, flags);
    shaped = sdl != nullptr;
  }
  if (!sdl) {
    sdl = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, desc.clientWidth,
                           desc.clientHeight, flags);
    if (!sdl) return nullptr;
    shapedWindowsOffered = false;
  }
  // Every frame goes through the window's surface: a driver that gives none
  // (Wayland without a framebuffer of its own) would show nothing, silently.
  if (!SDL_GetWindowSurface(sdl)) {
    std::fprintf(stderr, "plinket: cannot create a window: the %s video driver gives it no surface: %s\n",
                 SDL_GetCurrentVideoDriver(), SDL_GetError());
    SDL_DestroyWindow(sdl);
    return nullptr;
  }
  if (shaped) {
    // SDL parks a shaped window off the screen until its first shape; it starts
    // where a plain window would.
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &bounds);
    SDL_SetWindowPosition(sdl, bounds.x, bounds.y);
  }
  if (dialog) MarkDialogOf(sdl, desc.owner->sdl.get());
  auto* w = new OsWindow;
  w->sdl.reset(sdl);
  w->sdlId = SDL_GetWindowID(sdl);
  w->owner = desc.owner;
  w->shaped = shaped;
  SDL_GetWindowSize(sdl, &w->clientWidth, &w->clientHeight);
  w->requestedWidth = w->clientWidth;
  w->requestedHeight = w->clientHeight;
  w->maskWidth = w->clientWidth;
  w->maskHeight = w->clientHeight;
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    WindowsById()[w->sdlId] = w;
  }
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
  {
    // A painter converting into the window's surface holds the frame guard.
    GuardFrames guard;
    std::lock_guard<std::mutex> lock(LayerMutex());
    WindowsById().erase(w->sdlId);
  }
  delete w;  // its owner destroys the SDL window
}

void SetUserData(WindowHandle w, void* data) {
  if (IsOsWindow(w)) w->userData = data;
}

void* GetUserData(WindowHandle w) { return IsOsWindow(w) ? w->userData : nullptr; }

void ShowOsWindow(WindowHandle w, ShowCommand cmd) {
  if (!IsOsWindow(w)) return;
  switch (cmd) {
    case ShowCommand::Show: SDL_ShowWindow(w->sdl.get()); break;
    case ShowCommand::Hide: SDL_HideWindow(w->sdl.get()); break;
    case ShowCommand::Restore: SDL_RestoreWindow(w->sdl.get()); break;
    case ShowCommand::Minimize: SDL_MinimizeWindow(w->sdl.get()); break;
  }
}

bool IsMinimized(WindowHandle w) {
  return IsOsWindow(w) && (SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool IsMaximized(WindowHandle w) {
  return IsOsWindow(w) && (SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool IsFullscreen(WindowHandle w) {
  return IsOsWindow(w) && (w->fullscreen || (SDL_GetWindowFlags(w->sdl.get()) & SDL_WINDOW_FULLSCREEN) != 0);
}

bool SetFullscreen(WindowHandle w, bool on) {
  if (!IsOsWindow(w)) return false;
  if (IsFullscreen(w) == on) return true;
  if (on) {
    SDL_GetWindowPosition(w->sdl.get(), &w->windowedX, &w->windowedY);
    SDL_GetWindowSize(w->sdl.get(), &w->windowedWidth, &w->windowedHeight);
    // SDL sizes a shaped window's shape buffer only when it is resized: the
    // window takes the screen's size (and a square outline) first, or its
    // outline would stay the window's and hide the rest of the screen.
    w->fullscreen = true;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(w->sdl.get());
    if (w->shaped && SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0)
      ResizeOsWindow(w, mode.w, mode.h);
    // Without a window manager nobody else puts it in the screen's corner.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) MoveOsWindow(w, bounds.x, bounds.y);
    if (SDL_SetWindowFullscreen(w->sdl.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    w->fullscreen = false;
  } else {
    w->fullscreen = false;
    if (SDL_SetWindowFullscreen(w->sdl.get(), 0) != 0) return false;
  }
  // Back (or still) in a window: its own size, outline and place.
  if (w->windowedWidth > 0 && w->windowedHeight > 0) {
    ResizeOsWindow(w, w->windowedWidth, w->windowedHeight);
    MoveOsWindow(w, w->windowedX, w->windowedY);
  }
  return !on;
}

bool MoveOsWindow(WindowHandle w, int x, int y) {
  if (!IsOsWindow(w)) return false;
  SDL_SetWindowPosition(w->sdl.get(), x, y);
  return true;
}

bool ResizeOsWindow(WindowHandle w, int clientWidth, int clientHeight) {
  if (!IsOsWindow(w) || clientWidth <= 0 || clientHeight <= 0) return false;
  // Resizing a shaped window drops its shape and parks it off the screen until
  // it is shaped again: the region goes back on and the window back in place.
  int x = 0, y = 0;
  SDL_GetWindowPosition(w->sdl.get(), &x, &y);
  w->requestedWidth = clientWidth;
  w->requestedHeight = clientHeight;
  SDL_SetWindowSize(w->sdl.get(), clientWidth, clientHeight);
  ForgetShownSurface(w);
  int width = 0, height = 0;
  SDL_GetWindowSize(w->sdl.get(), &width, &height);
  {
    // Frames presented before the size event arrives already have the new size to go to.
    std::lock_guard<std::mutex> lock(LayerMutex());
    w->clientWidth = width;
    w->clientHeight = height;
  }
  if (w->shaped) {
    w->maskWidth = width;
    w->maskHeight = height;
    ApplyRegion(w);
    SDL_SetWindowPosition(w->sdl.get(), x, y);
  }
  return true;
}

bool GetClientSize(WindowHandle w, int& width, int& height) {
  if (!IsOsWindow(w)) return false;
  SDL_GetWindowSize(w->sdl.get(), &width, &height);
  return true;
}

bool GetWindowRect(WindowHandle w, Rect& r) {
  if (!IsOsWindow(w)) return false;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w->sdl.get(), &x, &y);
  SDL_GetWindowSize(w->sdl.get(), &width, &height);
  r = Rect{x, y, x + width, y + height};
  return true;
}

void SetWindowTitle(WindowHandle w, const std::string& latin1) {
  if (IsOsWindow(w)) SDL_SetWindowTitle(w->sdl.get(), Latin1ToUtf8(latin1).c_str());
}

void EnableOsWindow(WindowHandle w, bool enable) {
  if (!IsOsWindow(w)) return;
  w->enabled = enable;
  // A disabled window gets no pointer events, so it cannot keep the pointer either.
  if (!enable && GetCapture() == w) ReleaseCapture();
}

bool IsOsWindowEnabled(WindowHandle w) { return IsOsWindow(w) && w->enabled; }

void ActivateOsWindow(WindowHandle w) {
  if (!IsOsWindow(w)) return;
  // Without a window manager, raising alone leaves the keyboard with the last shown window.
  SDL_RaiseWindow(w->sdl.get());
  SDL_SetWindowInputFocus(w->sdl.get());
}

void PlaceAboveOwner(WindowHandle w, WindowHandle owner) {
  if (!IsOsWindow(w) || !IsOsWindow(owner)) return;
  SDL_SetWindowModalFor(w->sdl.get(), owner->sdl.get());  // fails silently where unsupported
  SDL_RaiseWindow(w->sdl.get());
}

bool SetRoundedRegion(WindowHandle w, int width, int height, int cornerWidth, int cornerHeight) {
  if (!IsOsWindow(w) || width <= 0 || height <= 0) return false;
  int clientWidth = 0, clientHeight = 0;
  SDL_GetWindowSize(w->sdl.get(), &clientWidth, &clientHeight);
  w->regionWidth = width;
  w->regionHeight = height;
  w->cornerWidth = cornerWidth;
  w->cornerHeight = cornerHeight;
  w->regionFollowsSize = width == clientWidth && height == clientHeight;
  // A plain window cannot take a shape: it stays rectangular, the silent failure
  // a region call is allowed.
  if (!w->shaped) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(w->sdl.get(), &x, &y);
  const bool applied = ApplyRegion(w);
  SDL_SetWindowPosition(w->sdl.get(), x, y);
  return applied;
}

bool ApplyRegion(OsWindow* w) {
  if (!w->shaped || w->regionWidth <= 0) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(w->sdl.get(), &width, &height);
  // SDL sizes its shape buffer when it resizes the window: a mask of any other
  // size is refused (or worse), so only a mask of that size is offered.
  if (width != w->maskWidth || height != w->maskHeight || width <= 0 || height <= 0) return false;
  // The whole screen has no corners to round.
  const bool full = w->fullscreen || IsFullscreen(w);
  const int regionWidth = w->regionFollowsSize || full ? width : w->regionWidth;
  const int regionHeight = w->regionFollowsSize || full ? height : w->regionHeight;
  const int cornerWidth = full ? 0 : w->cornerWidth, cornerHeight = full ? 0 : w->cornerHeight;
  SdlSurfacePtr mask(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!mask) return false;
  SDL_FillRect(mask.get(), nullptr, 0);
  for (int y = 0; y < std::min(height, regionHeight); ++y) {
    int left = 0, right = 0;
    RoundRectSpan(y, regionWidth, regionHeight, cornerWidth, cornerHeight, left, right);
    right = std::min(right, width);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(mask->pixels) + size_t(y) * mask->pitch);
    for (int x = left; x < right; ++x) row[x] = 0xFF000000u;
  }
  SDL_WindowShapeMode mode;
  mode.mode = ShapeModeBinarizeAlpha;
  mode.parameters.binarizationCutoff = 128;
  const int result = SDL_SetWindowShape(w->sdl.get(), mask.get(), &mode);
  return result == 0;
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
