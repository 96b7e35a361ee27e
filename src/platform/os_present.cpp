// Presentation: a window's frame is the image its owner draws into; presenting
// puts the area that changed straight from the image into the window's surface
// (a frame in the surface's own layout by copying rows, any other converted),
// and the main thread shows it. No copy of the frame is kept.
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
std::vector<WindowHandle> repaints;  // windows whose frame went with their surface

void SetShown(OsWindow* w, SDL_Surface* s) {
  if (w->shown != s) ++w->shownGeneration;
  w->shown = s;
}

// Where the frame's top-left pixel lies in the surface.
const uint8_t* FramePlace(const OsWindow* w, const SDL_Surface* s) {
  return static_cast<const uint8_t*>(s->pixels) + size_t(w->frameY) * size_t(s->pitch) + 4 * size_t(w->frameX);
}

// Paints the surface black but for `keep` (frame pixels, shown at x, y; empty: all of it).
void FillOutside(SDL_Surface* s, const Rect& keep, int x, int y) {
  const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
  if (keep.left >= keep.right || keep.top >= keep.bottom) {
    SDL_FillRect(s, nullptr, black);
    return;
  }
  const int left = keep.left + x, top = keep.top + y, right = keep.right + x, bottom = keep.bottom + y;
  const SDL_Rect bars[] = {{0, 0, s->w, top},
                           {0, bottom, s->w, s->h - bottom},
                           {0, top, left, bottom - top},
                           {right, top, s->w - right, bottom - top}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, black);
}

// The pixels lie within the surface's rows.
bool InSurface(const SDL_Surface* s, const uint8_t* pixels) {
  if (!s || !s->pixels || s->pitch <= 0 || s->h <= 0) return false;
  const auto at = reinterpret_cast<uintptr_t>(pixels), start = reinterpret_cast<uintptr_t>(s->pixels);
  return at >= start && at - start < size_t(s->pitch) * size_t(s->h);
}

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
  FrameFormat format;
};

FrameView FrameOf(const OsWindow* w) {
  return FrameView{w->framePixels, w->frameWidth, w->frameHeight, w->frameStride, w->frameX, w->frameY,
                   w->frameFormat};
}

const uint8_t* FrameRow(const FrameView& f, int y) {
  const int stored = f.format.bytesPerPixel == 4 ? y : f.height - 1 - y;
  return f.pixels + static_cast<size_t>(stored) * static_cast<size_t>(f.stride);
}

PixelLayout32 LayoutOf(const SDL_PixelFormat* f) {
  PixelLayout32 layout;
  layout.redShift = f->Rshift;
  layout.greenShift = f->Gshift;
  layout.blueShift = f->Bshift;
  layout.alwaysSet = f->Amask;
  return layout;
}

// The 4-byte frame format that is the surface's own layout.
bool IsOwnLayout(const FrameFormat& frame, const SDL_PixelFormat* f) {
  return frame.bytesPerPixel == 4 && f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 &&
         f->Bmask == 0xFF && (f->Amask & ~(uint32_t(frame.fourth) << 24)) == 0;
}

// Puts an area of the frame into the window surface: a frame in the surface's
// own layout by copying its rows, a 24-bit one into a 32-bit surface by widening
// the rows in one pass, any other a row at a time through SDL. The area (frame
// pixels) lands at the frame's place in the client, cut to the surface, which
// may be smaller than the frame there.
void ConvertArea(const FrameView& frame, Rect r, SDL_Surface* target) {
  r.right = std::min(r.right, target->w - frame.x);
  r.bottom = std::min(r.bottom, target->h - frame.y);
  const int width = r.right - r.left;
  if (width <= 0 || r.top >= r.bottom) return;
  const SDL_PixelFormat* f = target->format;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const size_t bytes = size_t(frame.format.bytesPerPixel);
  if (IsOwnLayout(frame.format, f)) {
    uint8_t* out = static_cast<uint8_t*>(target->pixels) + size_t(r.top + frame.y) * size_t(target->pitch) +
                   4 * size_t(r.left + frame.x);
    for (int y = r.top; y < r.bottom; ++y, out += target->pitch) {
      const uint8_t* in = FrameRow(frame, y) + 4 * size_t(r.left);
      if (in != out) std::memcpy(out, in, 4 * size_t(width));  // drawn in place: nothing to copy
    }
  } else if (f->BytesPerPixel == 4 && bytes == 3) {
    // Screen rows go down the stored rows of the bottom-up frame.
    WidenRows(LayoutOf(f), FrameRow(frame, r.top) + 3 * size_t(r.left), -ptrdiff_t(frame.stride),
              static_cast<uint8_t*>(target->pixels) + size_t(r.top + frame.y) * size_t(target->pitch) +
                  4 * size_t(r.left + frame.x),
              target->pitch, width, r.bottom - r.top);
  } else {
    const uint32_t rowFormat = bytes == 4 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGR24;
    for (int y = r.top; y < r.bottom; ++y) {
      SdlSurfacePtr row(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(FrameRow(frame, y)), frame.width, 1,
                                                           int(8 * bytes), frame.stride, rowFormat));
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
  SetShown(w, nullptr);
}

void SetPresentObserver(PresentObserver observer) { presentObserver = std::move(observer); }

void SetFrameGuard(FrameGuard guard) { frameGuard.store(guard); }

bool WindowFrameRows(WindowHandle handle, const FrameFormat& format, int width, int height, uint8_t*& rows,
                     int& pitch, uint64_t& generation) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(handle)) return false;
  SDL_Surface* s = handle->shown;
  if (!s || SDL_MUSTLOCK(s) || !s->pixels || !IsOwnLayout(format, s->format) || width <= 0 || height <= 0) return false;
  if (int64_t{handle->frameX} + width > s->w || int64_t{handle->frameY} + height > s->h) return false;
  rows = static_cast<uint8_t*>(s->pixels) + size_t(handle->frameY) * size_t(s->pitch) + 4 * size_t(handle->frameX);
  pitch = s->pitch;
  generation = handle->shownGeneration;
  return true;
}

FrameFormat BestFrameFormat(WindowHandle handle) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (!IsLiveHandleLocked(handle)) return FrameFormat{};
  const uint32_t format = handle->shown ? handle->shown->format->format : SDL_GetWindowPixelFormat(handle->sdl.get());
  int bits = 0;
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha) || bits != 32 || red != 0xFF0000 ||
      green != 0xFF00 || blue != 0xFF || (alpha != 0 && alpha != 0xFF000000u))
    return FrameFormat{};
  return FrameFormat{4, uint8_t(alpha ? 0xFF : 0)};
}

void PresentRect(WindowHandle handle, const uint8_t* pixels, int imageWidth, int imageHeight, int stride,
                 int x, int y, int width, int height, const FrameFormat& format) {
  if (!pixels || width <= 0 || height <= 0 || imageWidth <= 0 || imageHeight <= 0 ||
      (format.bytesPerPixel != 3 && format.bytesPerPixel != 4) ||
      stride < format.bytesPerPixel * int64_t{imageWidth})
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
    w->frameFormat = format;
    w->frameInSurface = InSurface(w->shown, pixels);
    r = ClipToFrame(w, Rect{x, y, x + width, y + height});
    if (r.left >= r.right || r.top >= r.bottom) return;
    AddArea(w, r);
    frame = FrameOf(w);
    target = w->shown;
  }
  // Put in now, while the painter has the area's pixels in its cache; the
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
  handle->frameFormat = FrameFormat{};
  handle->frameInSurface = false;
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
      SetShown(w, nullptr);
      areas.clear();
      continue;
    }
    const size_t first = updateAreas.size();
    if (target != w->shown || w->barsPending) {
      // A new surface (the first, or one after a resize) holds none of the
      // frame yet, and a frame that moved in the client left its old place:
      // all of it goes in, black around it, and the whole surface is shown.
      // A frame drawn into the surface itself is gone with it, or lies where
      // it no longer shows: its owner draws it anew. One drawn at its new
      // place already only needs the bars around it.
      const bool inPlace = target == w->shown && w->frameInSurface && w->framePixels == FramePlace(w, target);
      const bool gone = w->frameInSurface && !inPlace;
      SetShown(w, target);
      w->barsPending = false;
      FillOutside(target, inPlace ? ClipToFrame(w, Rect{0, 0, w->frameWidth, w->frameHeight}) : Rect{}, w->frameX,
                  w->frameY);
      if (gone) {
        w->framePixels = nullptr;
        w->frameWidth = w->frameHeight = w->frameStride = 0;
        w->frameInSurface = false;
        repaints.push_back(w);
      } else if (!inPlace) {
        ConvertArea(FrameOf(w), ClipToFrame(w, Rect{0, 0, w->frameWidth, w->frameHeight}), target);
      }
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
  for (WindowHandle w : repaints) QueueMessage(Message{w, WM_PAINT, 0, 0});
  repaints.clear();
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
  const uint8_t* p = FrameRow(FrameOf(w), y) + size_t(w->frameFormat.bytesPerPixel) * size_t(x);
  rgb = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  return true;
}

}  // namespace platform
