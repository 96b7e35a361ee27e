// Presentation: frames are copied into a window's front buffer from whatever
// thread renders, and the main thread shows the union of what arrived.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/os_state.h"

namespace platform {
namespace {

PresentObserver presentObserver;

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

}  // namespace

void FitFrontBuffer(OsWindow* w) {
  if (w->frontWidth == w->clientWidth && w->frontHeight == w->clientHeight) return;
  w->frontWidth = std::max(0, w->clientWidth);
  w->frontHeight = std::max(0, w->clientHeight);
  w->front.assign(static_cast<size_t>(w->frontWidth) * w->frontHeight * 3, 0);
  w->hasDirty = false;
}

void SetPresentObserver(PresentObserver observer) { presentObserver = std::move(observer); }

void PresentRect(WindowHandle handle, const uint8_t* pixels, int imageWidth, int imageHeight, int stride,
                 int x, int y, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return;
  bool shown = false;
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    if (!IsLiveHandleLocked(handle)) return;
    OsWindow* w = handle;
    int x1 = std::max(0, x), y1 = std::max(0, y);
    int x2 = std::min({x + width, imageWidth, w->frontWidth});
    int y2 = std::min({y + height, imageHeight, w->frontHeight});
    if (x1 < x2 && y1 < y2) {
      const size_t bytes = static_cast<size_t>(x2 - x1) * 3;
      for (int row = y1; row < y2; ++row) {
        const uint8_t* src = pixels + static_cast<size_t>(imageHeight - 1 - row) * stride + 3 * x1;
        uint8_t* dst = w->front.data() + (static_cast<size_t>(row) * w->frontWidth + x1) * 3;
        std::memcpy(dst, src, bytes);
      }
      Unite(w, Rect{x1, y1, x2, y2});
      shown = true;
    }
  }
  if (!shown) return;
  if (presentObserver) presentObserver(handle, x, y, width, height);
  WakeMainThread();
}

void FlushPresents() {
  std::lock_guard<std::mutex> lock(LayerMutex());
  for (auto& [id, w] : WindowsById()) {
    if (!w->hasDirty) continue;
    w->hasDirty = false;
    SDL_Surface* target = SDL_GetWindowSurface(w->sdl.get());  // re-fetched: a resize replaces it
    if (!target) continue;
    SdlSurfacePtr front(SDL_CreateRGBSurfaceWithFormatFrom(w->front.data(), w->frontWidth, w->frontHeight, 24,
                                                           w->frontWidth * 3, SDL_PIXELFORMAT_BGR24));
    if (!front) continue;
    SDL_Rect r{w->dirty.left, w->dirty.top, w->dirty.right - w->dirty.left, w->dirty.bottom - w->dirty.top};
    SDL_Rect dst = r;
    SDL_BlitSurface(front.get(), &r, target, &dst);
    SDL_UpdateWindowSurfaceRects(w->sdl.get(), &r, 1);
  }
}

bool ReadFrontPixel(WindowHandle w, int x, int y, uint32_t& rgb) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(w) || x < 0 || y < 0 || x >= w->frontWidth || y >= w->frontHeight) return false;
  const uint8_t* p = w->front.data() + (static_cast<size_t>(y) * w->frontWidth + x) * 3;
  rgb = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  return true;
}

}  // namespace platform
