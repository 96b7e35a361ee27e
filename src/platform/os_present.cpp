// Presentation: a window's frame is the image its owner draws into; presenting
// notes the area that changed, and the main thread converts that area straight
// from the image into the window's surface. No copy of the frame is kept.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/os_state.h"
#include "platform/test_support.h"

namespace platform {
namespace {

PresentObserver presentObserver;
std::atomic<FrameGuard> frameGuard{nullptr};

// Holds the frame guard for a scope, when there is one.
class GuardFrames {
 public:
  GuardFrames() : guard(frameGuard.load()) {
    if (guard) guard(true);
  }
  ~GuardFrames() { Release(); }
  void Release() {
    if (guard) guard(false);
    guard = nullptr;
  }
  GuardFrames(const GuardFrames&) = delete;
  GuardFrames& operator=(const GuardFrames&) = delete;

 private:
  FrameGuard guard;
};

void Unite(OsWindow* w, const Rect& r) {
  if (!w->hasDirty) {
    w->dirty = r;
    w->hasDirty = true;
    return;
  }
  w->dirty.left = std::min(w->dirty.left, r.left);
  w->dirty.top = std::min(w->dirty.top, r.top);
  w->dirty.right = std::max(w->dirty.right, r.right);
  w->dirty.bottom = std::max(w->dirty.bottom, r.bottom);
}

// The part of r (frame pixels) inside both the frame and, where it shows, the client area.
Rect ClipToFrame(const OsWindow* w, const Rect& r) {
  return Rect{std::max(0, r.left), std::max(0, r.top),
              std::min({r.right, w->frameWidth, w->clientWidth - w->frameX}),
              std::min({r.bottom, w->frameHeight, w->clientHeight - w->frameY})};
}

const uint8_t* FrameRow(const OsWindow* w, int y) {
  return w->framePixels + static_cast<size_t>(w->frameHeight - 1 - y) * static_cast<size_t>(w->frameStride);
}

// Converts an area of the frame into the window surface: 32-bit surfaces by
// shifting each pixel into place, any other format a row at a time through SDL.
void ConvertArea(const OsWindow* w, const Rect& r, SDL_Surface* target) {
  const int width = r.right - r.left;
  const int ox = w->frameX, oy = w->frameY;
  const SDL_PixelFormat* f = target->format;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  if (f->BytesPerPixel == 4) {
    const uint32_t alpha = f->Amask;
    for (int y = r.top; y < r.bottom; ++y) {
      const uint8_t* s = FrameRow(w, y) + 3 * size_t(r.left);
      auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y + oy) * target->pitch) +
                r.left + ox;
      for (int x = 0; x < width; ++x, s += 3)
        d[x] = (uint32_t(s[2]) << f->Rshift) | (uint32_t(s[1]) << f->Gshift) | (uint32_t(s[0]) << f->Bshift) | alpha;
    }
  } else {
    for (int y = r.top; y < r.bottom; ++y) {
      SdlSurfacePtr row(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(FrameRow(w, y)), w->frameWidth, 1,
                                                           24, w->frameStride, SDL_PIXELFORMAT_BGR24));
      if (!row) break;
      SDL_Rect from{r.left, 0, width, 1}, to{r.left + ox, y + oy, width, 1};
      SDL_BlitSurface(row.get(), &from, target, &to);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace

void SetPresentObserver(PresentObserver observer) { presentObserver = std::move(observer); }

void SetFrameGuard(FrameGuard guard) { frameGuard.store(guard); }

void PresentRect(WindowHandle handle, const uint8_t* pixels, int imageWidth, int imageHeight, int stride,
                 int x, int y, int width, int height) {
  if (!pixels || width <= 0 || height <= 0 || imageWidth <= 0 || imageHeight <= 0 ||
      stride < 3 * int64_t{imageWidth})
    return;
  bool shown = false;
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    if (!IsLiveHandleLocked(handle)) return;
    OsWindow* w = handle;
    w->framePixels = pixels;
    w->frameWidth = imageWidth;
    w->frameHeight = imageHeight;
    w->frameStride = stride;
    const Rect r = ClipToFrame(w, Rect{x, y, x + width, y + height});
    if (r.left < r.right && r.top < r.bottom) {
      Unite(w, r);
      shown = true;
    }
  }
  if (!shown) return;
  if (presentObserver) presentObserver(handle, x, y, width, height);
  WakeMainThread();
}

void SetFrameOffset(WindowHandle handle, int x, int y) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(handle)) return;
  x = std::max(0, x), y = std::max(0, y);
  if (handle->frameX == x && handle->frameY == y) return;
  handle->frameX = x;
  handle->frameY = y;
  handle->barsPending = true;
  handle->hasDirty = true;
}

void WithdrawFrame(WindowHandle handle) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(handle)) return;
  handle->framePixels = nullptr;
  handle->frameWidth = handle->frameHeight = handle->frameStride = 0;
  handle->hasDirty = false;
}

void FlushPresents() {
  {
    // Most pumps have nothing to show, and need not wait for a frame being drawn.
    std::lock_guard<std::mutex> lock(LayerMutex());
    bool any = false;
    for (const auto& [id, w] : WindowsById()) any = any || w->hasDirty;
    if (!any) return;
  }
  struct Update {
    SDL_Window* window;
    SDL_Rect area;
  };
  std::vector<Update> updates;
  GuardFrames guard;
  std::unique_lock<std::mutex> lock(LayerMutex());
  // Frames are read under the guard; the screen is updated after it and the
  // layer's lock are let go, so that drawing the next frame never waits on the
  // display, and a display call that fails for good holds no lock another
  // thread waits for. Only this thread destroys windows.
  for (auto& [id, w] : WindowsById()) {
    if (!w->hasDirty) continue;
    w->hasDirty = false;
    if (!w->framePixels) continue;
    SDL_Surface* target = SDL_GetWindowSurface(w->sdl.get());  // re-fetched: a resize replaces it
    if (!target) continue;
    if (w->barsPending) {
      // Around a frame that moved in the client: black, and the frame shown whole.
      w->barsPending = false;
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      w->dirty = Rect{0, 0, w->frameWidth, w->frameHeight};
      updates.push_back(Update{w->sdl.get(), SDL_Rect{0, 0, target->w, target->h}});
    }
    Rect r = ClipToFrame(w, w->dirty);
    r.right = std::min(r.right, target->w - w->frameX);
    r.bottom = std::min(r.bottom, target->h - w->frameY);
    if (r.left >= r.right || r.top >= r.bottom) continue;
    ConvertArea(w, r, target);
    updates.push_back(Update{w->sdl.get(), SDL_Rect{r.left + w->frameX, r.top + w->frameY, r.right - r.left, r.bottom - r.top}});
  }
  lock.unlock();
  guard.Release();
  for (const Update& u : updates) SDL_UpdateWindowSurfaceRects(u.window, &u.area, 1);
}

bool ReadFrontPixel(WindowHandle w, int x, int y, uint32_t& rgb) {
  GuardFrames guard;
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(w) || !w->framePixels) return false;
  x -= w->frameX, y -= w->frameY;  // client pixels to the frame's
  if (x < 0 || y < 0) return false;
  if (x >= std::min(w->frameWidth, w->clientWidth) || y >= std::min(w->frameHeight, w->clientHeight)) return false;
  const uint8_t* p = FrameRow(w, y) + 3 * size_t(x);
  rgb = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  return true;
}

}  // namespace platform
