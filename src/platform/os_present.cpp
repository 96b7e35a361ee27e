// Presentation: a window's frame is the image its owner draws into; presenting
// converts the area that changed straight from the image into the window's
// surface, and the main thread shows it. No copy of the frame is kept.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/os_state.h"
#include "platform/test_support.h"
#include "platform/widen_rows.h"

namespace platform {
namespace {

PresentObserver presentObserver;
std::atomic<FrameGuard> frameGuard{nullptr};

// What FlushPresents shows after it lets the layer's lock go: each window's
// areas, in one list kept between calls (only the main thread flushes).
struct Update {
  SDL_Window* window;
  size_t first, count;
};
std::vector<Update> updates;
std::vector<SDL_Rect> updateAreas;

// Beyond this many areas waiting, they are shown as their union: a window
// presenting faster than the screen is pumped queues no more work than that.
constexpr size_t MaxWaitingAreas = 32;

bool Contains(const Rect& outer, const Rect& r) {
  return outer.left <= r.left && outer.top <= r.top && outer.right >= r.right && outer.bottom >= r.bottom;
}

Rect UnionOf(const Rect& a, const Rect& b) {
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Notes an area to show: dropped when a waiting one holds it, joined to one it
// continues (a band below the band above it) or holds, else kept beside them.
void AddArea(OsWindow* w, const Rect& r) {
  std::vector<Rect>& areas = w->dirty;
  for (Rect& a : areas) {
    if (Contains(a, r)) return;
    const bool continues = a.left == r.left && a.right == r.right && (a.bottom == r.top || r.bottom == a.top);
    if (continues || Contains(r, a)) {
      a = UnionOf(a, r);
      return;
    }
  }
  if (areas.size() < MaxWaitingAreas) {
    areas.push_back(r);
    return;
  }
  Rect all = r;
  for (const Rect& a : areas) all = UnionOf(all, a);
  areas.assign(1, all);
}

// Areas presented, or bars around a frame that moved (once there is a frame to show).
bool HasSomethingToShow(const OsWindow* w) { return !w->dirty.empty() || (w->barsPending && w->framePixels); }

// The part of r (frame pixels) inside both the frame and, where it shows, the client area.
Rect ClipToFrame(const OsWindow* w, const Rect& r) {
  return Rect{std::max(0, r.left), std::max(0, r.top),
              std::min({r.right, w->frameWidth, w->clientWidth - w->frameX}),
              std::min({r.bottom, w->frameHeight, w->clientHeight - w->frameY})};
}

// A window's frame as it was presented, and where in the client it shows: read
// without the layer's lock, which another thread painting bands of the same
// frame may hold.
struct FrameView {
  const uint8_t* pixels;
  int width, height, stride;
  int x, y;
};

FrameView FrameOf(const OsWindow* w) {
  return FrameView{w->framePixels, w->frameWidth, w->frameHeight, w->frameStride, w->frameX, w->frameY};
}

const uint8_t* FrameRow(const FrameView& f, int y) {
  return f.pixels + static_cast<size_t>(f.height - 1 - y) * static_cast<size_t>(f.stride);
}

PixelLayout32 LayoutOf(const SDL_PixelFormat* f) {
  PixelLayout32 layout;
  layout.redShift = f->Rshift;
  layout.greenShift = f->Gshift;
  layout.blueShift = f->Bshift;
  layout.alwaysSet = f->Amask;
  return layout;
}

// Converts an area of the frame into the window surface: 32-bit surfaces by
// widening the rows in one pass, any other format a row at a time through SDL.
// The area (frame pixels) lands at the frame's place in the client, cut to the
// surface, which may be smaller than the frame there.
void ConvertArea(const FrameView& frame, Rect r, SDL_Surface* target) {
  r.right = std::min(r.right, target->w - frame.x);
  r.bottom = std::min(r.bottom, target->h - frame.y);
  const int width = r.right - r.left;
  if (width <= 0 || r.top >= r.bottom) return;
  const SDL_PixelFormat* f = target->format;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  if (f->BytesPerPixel == 4) {
    // Screen rows go down the stored rows of the bottom-up frame.
    WidenRows(LayoutOf(f), FrameRow(frame, r.top) + 3 * size_t(r.left), -ptrdiff_t(frame.stride),
              static_cast<uint8_t*>(target->pixels) + size_t(r.top + frame.y) * size_t(target->pitch) +
                  4 * size_t(r.left + frame.x),
              target->pitch, width, r.bottom - r.top);
  } else {
    for (int y = r.top; y < r.bottom; ++y) {
      SdlSurfacePtr row(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(FrameRow(frame, y)), frame.width, 1,
                                                           24, frame.stride, SDL_PIXELFORMAT_BGR24));
      if (!row) break;
      SDL_Rect from{r.left, 0, width, 1}, to{r.left + frame.x, y + frame.y, width, 1};
      SDL_BlitSurface(row.get(), &from, target, &to);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace

GuardFrames::GuardFrames() : guard(frameGuard.load()) {
  if (guard) guard(true);
}

void GuardFrames::Release() {
  if (guard) guard(false);
  guard = nullptr;
}

void ForgetShownSurface(OsWindow* w) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  w->shown = nullptr;
}

void SetPresentObserver(PresentObserver observer) { presentObserver = std::move(observer); }

void SetFrameGuard(FrameGuard guard) { frameGuard.store(guard); }

void PresentRect(WindowHandle handle, const uint8_t* pixels, int imageWidth, int imageHeight, int stride,
                 int x, int y, int width, int height) {
  if (!pixels || width <= 0 || height <= 0 || imageWidth <= 0 || imageHeight <= 0 ||
      stride < 3 * int64_t{imageWidth})
    return;
  FrameView frame{};
  SDL_Surface* target = nullptr;
  Rect r;
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    if (!IsLiveHandleLocked(handle)) return;
    OsWindow* w = handle;
    w->framePixels = pixels;
    w->frameWidth = imageWidth;
    w->frameHeight = imageHeight;
    w->frameStride = stride;
    r = ClipToFrame(w, Rect{x, y, x + width, y + height});
    if (r.left >= r.right || r.top >= r.bottom) return;
    AddArea(w, r);
    frame = FrameOf(w);
    target = w->shown;
  }
  // Converted now, while the painter has the area's pixels in its cache; the
  // main thread only replaces the surface holding the frame guard, which the
  // caller holds.
  if (target) ConvertArea(frame, r, target);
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
}

void WithdrawFrame(WindowHandle handle) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(handle)) return;
  handle->framePixels = nullptr;
  handle->frameWidth = handle->frameHeight = handle->frameStride = 0;
  handle->dirty.clear();
}

void FlushPresents() {
  {
    // Most pumps have nothing to show, and need not wait for a frame being drawn.
    std::lock_guard<std::mutex> lock(LayerMutex());
    bool any = false;
    for (const auto& [id, w] : WindowsById()) any = any || HasSomethingToShow(w);
    if (!any) return;
  }
  GuardFrames guard;
  std::unique_lock<std::mutex> lock(LayerMutex());
  // The surfaces are shown holding the guard: painters convert the next frame
  // straight into them, and one written while the display still reads it would
  // show a mix of two frames. The layer's lock is let go first, so that input
  // and windows never wait on the display. Only this thread destroys windows.
  updates.clear();
  for (auto& [id, w] : WindowsById()) {
    if (!HasSomethingToShow(w)) continue;
    std::vector<Rect>& areas = w->dirty;
    SDL_Surface* target = w->framePixels ? SDL_GetWindowSurface(w->sdl.get()) : nullptr;  // a resize replaces it
    if (!target) {
      w->shown = nullptr;
      areas.clear();
      continue;
    }
    const size_t first = updateAreas.size();
    if (target != w->shown || w->barsPending) {
      // A new surface (the first, or one after a resize) holds none of the
      // frame yet, and a frame that moved in the client left its old place:
      // all of it goes in, black around it, and the whole surface is shown.
      w->shown = target;
      w->barsPending = false;
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      ConvertArea(FrameOf(w), ClipToFrame(w, Rect{0, 0, w->frameWidth, w->frameHeight}), target);
      areas.clear();
      updateAreas.push_back(SDL_Rect{0, 0, target->w, target->h});
    }
    for (const Rect& area : areas) {
      Rect r = ClipToFrame(w, area);
      r.right = std::min(r.right, target->w - w->frameX);
      r.bottom = std::min(r.bottom, target->h - w->frameY);
      if (r.left >= r.right || r.top >= r.bottom) continue;
      updateAreas.push_back(SDL_Rect{r.left + w->frameX, r.top + w->frameY, r.right - r.left, r.bottom - r.top});
    }
    areas.clear();
    if (updateAreas.size() > first) updates.push_back(Update{w->sdl.get(), first, updateAreas.size() - first});
  }
  lock.unlock();
  for (const Update& u : updates)
    SDL_UpdateWindowSurfaceRects(u.window, updateAreas.data() + u.first, static_cast<int>(u.count));
  guard.Release();
  updateAreas.clear();
}

bool ReadWindowSurface(WindowHandle w, std::vector<uint32_t>& rgb, int& width, int& height) {
  GuardFrames guard;
  if (!IsOsWindow(w)) return false;
  SDL_Surface* s = w->shown;
  if (!s || s->format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const SDL_PixelFormat* f = s->format;
  width = s->w;
  height = s->h;
  rgb.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) + 4 * size_t(x), 4);
      rgb[size_t(y) * size_t(width) + size_t(x)] =
          (((v & f->Rmask) >> f->Rshift) << 16) | (((v & f->Gmask) >> f->Gshift) << 8) | ((v & f->Bmask) >> f->Bshift);
    }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

bool ReadFrontPixel(WindowHandle w, int x, int y, uint32_t& rgb) {
  GuardFrames guard;
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(w) || !w->framePixels) return false;
  x -= w->frameX, y -= w->frameY;  // client pixels to the frame's
  if (x < 0 || y < 0) return false;
  if (x >= std::min(w->frameWidth, w->clientWidth) || y >= std::min(w->frameHeight, w->clientHeight)) return false;
  const uint8_t* p = FrameRow(FrameOf(w), y) + 3 * size_t(x);
  rgb = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  return true;
}

}  // namespace platform
