// The scene compositor: repaint requests become a display list and disjoint
// dirty rectangles; each dirty rectangle is cleared, painted back to front and
// presented. Nothing outside the dirty rectangles is touched.
#include "engine/compositor.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/band_sharing.h"
#include "engine/blitter.h"
#include "engine/copy_run.h"
#include "engine/pixel_spans.h"

namespace {

// A display surface up to this many times the logical one's bytes (twice the
// size) is kept while the window is at its logical size.
constexpr size_t KeptDisplayBytesPerLogicalByte = 4;

// Whole pixels (Rect) or the whole-pixel doubles of a change (RectD).
template <typename R>
bool Overlaps(const R& p, const R& e) {
  return !(p.top >= e.bottom || e.left >= p.right || e.top >= p.bottom || p.left >= e.right);
}

// Appends what is left of p after cutting e out of it: at most four pieces.
void Subtract(const Rect& p, const Rect& e, std::vector<Rect>& out) {
  if (!Overlaps(p, e)) {
    out.push_back(p);
    return;
  }
  Rect c = p;
  if (c.top < e.top) {
    out.push_back(Rect{c.left, c.top, c.right, e.top});
    c.top = e.top;
  }
  if (e.right < c.right) {
    out.push_back(Rect{e.right, c.top, c.right, c.bottom});
    c.right = e.right;
  }
  if (e.bottom < c.bottom) {
    out.push_back(Rect{c.left, e.bottom, c.right, c.bottom});
    c.bottom = e.bottom;
  }
  if (c.left < e.left) out.push_back(Rect{c.left, c.top, e.left, c.bottom});
}

// Entries and drawables lie scattered over the heap, and a full frame's pixels
// have pushed them out of the cache: the walk over them asks for the next ones
// a few steps ahead.
void PrefetchObject(const OGraph* o) {
  const char* p = reinterpret_cast<const char*>(o);
  for (int line = 0; line < 3; ++line) __builtin_prefetch(p + 64 * line);
}

// A surface's bytes, whether it holds its rows now or not.
size_t SizeOf(const Surface& s) { return size_t(s.stride) * size_t(s.height); }

RectD UnionD(const RectD& a, const RectD& b) {
  return RectD{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

bool SameChange(const OGraphNotify& a, const OGraphNotify& b) {
  return a.rect.left == b.rect.left && a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
         a.rect.bottom == b.rect.bottom && a.remove == b.remove;
}

}  // namespace

Compositor::Compositor(uint32_t colour) : background(colour) {
  backgroundPixel[0] = static_cast<uint8_t>(background >> 16);  // COLORREF is 0x00BBGGRR
  backgroundPixel[1] = static_cast<uint8_t>(background >> 8);
  backgroundPixel[2] = static_cast<uint8_t>(background);
}

bool Compositor::Create(platform::WindowHandle handle, int width, int height) {
  hwnd = handle;
  logicalWidth = width;
  logicalHeight = height;
  logicalPixelWidth = width;
  logicalPixelHeight = height;
  displayWidth = width;
  displayHeight = height;
  bestFormat = handle ? platform::BestFrameFormat(handle) : platform::FrameFormat{};
  if (!MakeSurface(logicalSurface, logicalBackgroundRow, width, height, WantedFormat())) return false;
  displayList.SetBounds(logicalSurface.width, logicalSurface.height);
  return true;
}

platform::FrameFormat Compositor::WantedFormat() const {
  // The reference path draws 24-bit frames, as the compositor always did.
  return PerPixelReference() ? platform::FrameFormat{} : bestFormat;
}

bool Compositor::MakeSurface(Surface& surface, std::vector<uint8_t>& backgroundRow, int w, int h,
                             const platform::FrameFormat& format) {
  if (!surface.Create(w, h, format.bytesPerPixel, format.fourth)) {
    backgroundRow.clear();
    return false;
  }
  FillBackgroundRow(backgroundRow, surface.stride, backgroundPixel, surface.bytesPerPixel, surface.fourth);
  return true;
}

bool Compositor::FollowWindowRows(bool repaintAll) {
  Surface& current = CurrentSurface();
  const int w = current.width, h = current.height;
  const uint8_t fourth = current.fourth;
  if (!hwnd || current.bytesPerPixel != 4 || current.width <= 0) return false;
  uint8_t* rows = nullptr;
  int pitch = 0;
  uint64_t generation = 0;
  const bool direct = platform::WindowFrameRows(hwnd, platform::FrameFormat{4, fourth}, w, h, rows, pitch, generation);
  if (direct && current.lent == rows && current.stride == pitch && generation == windowRowsGeneration) return false;
  if (!direct && !current.lent && !current.Empty()) return false;
  // The OS window may read the rows presented last: they are let go before they are replaced.
  platform::WithdrawFrame(hwnd);
  if (!direct) {
    // The window took its rows back (it is being resized), or the surface has
    // none: the frame is drawn anew in rows of its own.
    current.Create(w, h, 4, fourth);
    return true;
  }
  windowRowsGeneration = generation;
  if (current.lent || current.Empty()) {
    // Rows of another surface of the window, or none: the frame drawn before is gone.
    current.Lend(rows, w, h, pitch, fourth);
    return true;
  }
  // From rows of its own into the window's: the frame goes along as it is, and
  // shows whole (unless all of it is painted now anyway).
  if (!repaintAll)
    for (int y = 0; y < h; ++y) std::memcpy(rows + size_t(y) * size_t(pitch), current.Row(y), 4 * size_t(w));
  current.Lend(rows, w, h, pitch, fourth);
  if (repaintAll) return true;
  PresentSurfaceArea(Rect{0, 0, w, h});
  return false;
}

void Compositor::LetWindowRowsGoUnlessCurrent() {
  for (Surface* s : {&logicalSurface, &displaySurface})
    if (s->lent && s != &CurrentSurface()) s->LetRowsGo();
}

bool Compositor::FollowWantedFormat() {
  const platform::FrameFormat format = WantedFormat();
  if (logicalSurface.width <= 0 ||
      (logicalSurface.bytesPerPixel == format.bytesPerPixel && logicalSurface.fourth == format.fourth))
    return false;
  // The OS window shows the surfaces in place: they are let go before they are replaced.
  if (hwnd) platform::WithdrawFrame(hwnd);
  MakeSurface(logicalSurface, logicalBackgroundRow, logicalSurface.width, logicalSurface.height, format);
  if (IsScaled()) {
    MakeSurface(displaySurface, displayBackgroundRow, displaySurface.width, displaySurface.height, format);
  } else {
    displaySurface = Surface{};
    displayBackgroundRow.clear();
  }
  return true;
}

void Compositor::Destroy() {
  hwnd = nullptr;
  logicalSurface = Surface{};
  displaySurface = Surface{};
  logicalBackgroundRow.clear();
  displayBackgroundRow.clear();
}

void Compositor::Notify(OGraph* ownerObject, OGraph* drawable, int mode, const RectD& rect) {
  if (mode == 0 || mode == 1) {
    Rect r = WholePixels(rect);
    if (r.left < r.right && r.top < r.bottom) {
      OGraphNotify n;
      n.owner = ownerObject;
      n.ownerId = ownerObject ? ownerObject->id : 0;
      n.drawable = drawable;
      n.rect = RectD{double(r.left), double(r.top), double(r.right), double(r.bottom)};
      n.z = drawable ? drawable->winZ : 0;
      n.remove = mode == 1;
      pendingDraws.push_back(n);
    }
  }
}

void Compositor::Forget(const OGraph* object) {
  for (auto it = pendingDraws.begin(); it != pendingDraws.end(); ++it) {
    if (it->drawable == object) {
      AddDirtyRect(it->rect);
      pendingDraws.erase(it);
      break;
    }
  }
  RectD shown;
  if (displayList.Erase(object, &shown)) AddDirtyRect(shown);
}

void Compositor::AddDirtyRect(const RectD& rect) {
  Rect r = WholePixels(rect);
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (dirtyRects.empty()) {
    dirtyRects.push_back(r);
    return;
  }
  std::vector<Rect>& pieces = dirtyPieces;
  std::vector<Rect>& next = dirtyNext;
  pieces.assign(1, r);
  for (const Rect& e : dirtyRects) {
    // Most of the frame's rectangles lie apart from the new one: they leave its
    // pieces as they are, and the pieces need not be copied for them.
    if (std::none_of(pieces.begin(), pieces.end(), [&](const Rect& p) { return Overlaps(p, e); })) continue;
    next.clear();
    for (const Rect& p : pieces) Subtract(p, e, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  dirtyRects.insert(dirtyRects.end(), pieces.begin(), pieces.end());
}

Rect Compositor::SurfaceArea(const Rect& area) const {
  Rect d = area;
  const Surface& target = IsScaled() ? displaySurface : logicalSurface;
  if (IsScaled())
    d = Rect{ToPixel(area.left * scaleX), ToPixel(area.top * scaleY), ToPixel(area.right * scaleX),
             ToPixel(area.bottom * scaleY)};
  d.left = std::max(d.left, 0);
  d.top = std::max(d.top, 0);
  d.right = std::min(d.right, target.width);
  d.bottom = std::min(d.bottom, target.height);
  return d;
}

void Compositor::ClearSurfaceArea(const Rect& d) {
  Surface& target = CurrentSurface();
  const std::vector<uint8_t>& row = IsScaled() ? displayBackgroundRow : logicalBackgroundRow;
  if (target.Empty()) return;
  const size_t pixel = size_t(target.bytesPerPixel);
  const int bytes = (d.right - d.left) * int(pixel);
  if (bytes <= 0 || d.left < 0 || static_cast<size_t>(d.left) * pixel + bytes > row.size()) return;
  const int top = std::max(d.top, 0), bottom = std::min(d.bottom, target.height);
  if (top >= bottom) return;
  // Screen rows go down the stored rows of a bottom-up surface, up those of a top-down one.
  uint8_t* out = target.Row(top) + size_t(d.left) * pixel;
  const uint8_t* in = row.data() + size_t(d.left) * pixel;
  const ptrdiff_t step = target.topDown ? ptrdiff_t(target.stride) : -ptrdiff_t(target.stride);
  FillRows(out, step, in, static_cast<size_t>(bytes), bottom - top);
}

void Compositor::ClipToClient(RectD& rect) const {
  if (!(rect.left >= 0)) rect.left = 0;
  if (!(rect.top >= 0)) rect.top = 0;
  if (rect.right > logicalWidth) rect.right = logicalWidth;
  if (rect.bottom > logicalHeight) rect.bottom = logicalHeight;
}

void Compositor::ClipToClientPixels(int& left, int& top, int& right, int& bottom) const {
  // What ClipToClient gives, rounded: whole-pixel rounding keeps the order of values
  // (the client size is whole pixels already).
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, logicalPixelWidth);
  bottom = std::min(bottom, logicalPixelHeight);
}

void Compositor::Render(bool full) {
  // Surfaces made anew, or the window's rows drawn into now, hold nothing yet.
  if (FollowWantedFormat()) full = true;
  if (FollowWindowRows(full)) full = true;
  if (full) AddDirtyRect(RectD{0, 0, logicalWidth, logicalHeight});

  // Compaction: any number of requests for one drawable in a frame become at most two changes.
  std::vector<OGraphNotify>& changes = changeList;
  changes.clear();
  // Each drawable's first request, in order of appearance, with its last one.
  // A frame has few requests as a rule: those are matched by a plain search, a
  // burst of many through a map.
  firstLast.clear();
  if (pendingDraws.size() <= 32) {
    for (size_t i = 0; i < pendingDraws.size(); ++i) {
      auto same = std::find_if(firstLast.begin(), firstLast.end(), [&](const std::pair<size_t, size_t>& f) {
        return pendingDraws[f.first].drawable == pendingDraws[i].drawable;
      });
      if (same == firstLast.end())
        firstLast.emplace_back(i, i);
      else
        same->second = i;
    }
  } else {
    std::unordered_map<const OGraph*, size_t> slotOf;
    slotOf.reserve(pendingDraws.size());
    for (size_t i = 0; i < pendingDraws.size(); ++i) {
      auto [it, isNew] = slotOf.emplace(pendingDraws[i].drawable, firstLast.size());
      if (isNew)
        firstLast.emplace_back(i, i);
      else
        firstLast[it->second].second = i;
    }
  }
  for (const auto& [firstIndex, lastIndex] : firstLast) {
    const OGraphNotify& first = pendingDraws[firstIndex];
    const OGraphNotify& last = pendingDraws[lastIndex];
    if (!SameChange(first, last)) {
      if (first.remove) {
        changes.push_back(first);
        if (!last.remove) changes.push_back(last);
      } else if (!last.remove) {
        changes.push_back(last);
      }  // shown and taken off within one frame: nothing to do
    } else {
      changes.push_back(first);
    }
  }
  pendingDraws.clear();
  if (changes.empty() && dirtyRects.empty()) return;

  for (size_t i = 0; i < changes.size(); ++i) {
    const OGraphNotify& c = changes[i];
    if (c.remove && i + 1 < changes.size() && !changes[i + 1].remove && changes[i + 1].drawable == c.drawable) {
      // Taken off and shown again, as a moving object is: its entry is reused.
      const OGraphNotify& shownAgain = changes[++i];
      if (!displayList.Replace(shownAgain)) displayList.Insert(shownAgain);
      // A step that overlaps the last place is one area with it: cut apart,
      // the two were three or four, each with its own clearing, draws and present.
      if (Overlaps(c.rect, shownAgain.rect)) {
        AddDirtyRect(UnionD(c.rect, shownAgain.rect));
      } else {
        AddDirtyRect(c.rect);
        AddDirtyRect(shownAgain.rect);
      }
      continue;
    }
    if (c.remove)
      displayList.Erase(c.drawable);
    else
      displayList.Insert(c);  // an existing entry for the drawable stays as it is
    AddDirtyRect(c.rect);
  }

  for (const Rect& d : dirtyRects) PaintDirtyRect(d, touchingList);
  dirtyRects.clear();
}

void Compositor::PaintDirtyRect(const Rect& d, std::vector<const DisplayEntry*>& touching) {
  displayList.Touching(d, touching);
  const Rect shown = SurfaceArea(d);
  if (PerPixelReference()) {
    // The reference path clears and draws straight through, as the compositor always did.
    ClearSurfaceArea(shown);
    DrawEntries(d, touching, 0);
    PresentSurfaceArea(shown);
    return;
  }
  // The draws are recorded and then played in bands of about BandBytes, each
  // cleared and drawn while it is in the cache (half of a common second-level
  // cache: fewer bands cut fewer draws in two), then presented.
  constexpr int BandBytes = 256 * 1024;
  const int bandRows = std::max(8, BandBytes / std::max(1, CurrentSurface().stride));
  PaintInBands(d, shown, bandRows, touching, IsScaled() ? 0 : TopmostCover(d, touching));
}

size_t Compositor::TopmostCover(const Rect& d, const std::vector<const DisplayEntry*>& touching) const {
  // An opaque picture covering the whole area hides everything below it, the
  // background included: painting starts there.
  for (size_t k = touching.size(); k-- > 0;) {
    const DisplayEntry* e = touching[k];
    if (k >= 8) __builtin_prefetch(touching[k - 8]);
    if (k >= 4) PrefetchObject(touching[k - 4]->notify.drawable);
    const Rect& r = e->pixels;
    if (r.left > d.left || r.top > d.top || r.right < d.right || r.bottom < d.bottom) continue;
    const OGraph* drawable = e->drawn;
    if (!drawable) continue;
    int left = 0, top = 0;
    const PixelSpans* picture = drawable->HidingPicture(left, top);
    if (picture && picture->opaque) return k;
  }
  return 0;
}

void Compositor::DrawEntries(const Rect& d, const std::vector<const DisplayEntry*>& touching, size_t from) {
  const RectD area{double(d.left), double(d.top), double(d.right), double(d.bottom)};
  for (size_t k = from; k < touching.size(); ++k) {
    if (k + 8 < touching.size()) __builtin_prefetch(touching[k + 8]);
    if (k + 4 < touching.size()) PrefetchObject(touching[k + 4]->notify.drawable);
    OGraph* drawable = touching[k]->drawn;
    if (!drawable) continue;
    RectD piece = area;  // the whole dirty rectangle; the drawable clips itself
    drawable->Draw(piece);
  }
}

void Compositor::PaintInBands(const Rect& d, const Rect& shown, int bandRows,
                           const std::vector<const DisplayEntry*>& touching, size_t from) {
  Surface& surface = CurrentSurface();
  bandRecording.Clear();
  recording = &bandRecording;
  DrawEntries(d, touching, from);
  recording = nullptr;
  // An area of stored rows on the screen.
  auto onScreen = [&](Rect a) {
    surface.StoredRows(a.top, a.bottom);
    return a;
  };
  // Where a picture draws every pixel, the background is not cleared.
  bareAreas.clear();
  bandRecording.AreasHidingBelow(bareAreas, surface.topDown);
  covers.clear();
  for (const Rect& a : bareAreas) covers.push_back(onScreen(a));
  if (!bandRecording.OnlyBlits()) {
    FillBackgroundAround(shown, covers, bandScratch[0].edges);
    bandRecording.PlayAll(surface);
    PresentSurfaceArea(shown);
    return;
  }
  // Pictures on the bare background lay it themselves where they have no
  // pixel: their areas are left out of the clearing too.
  const std::vector<uint8_t>& backgroundRow = IsScaled() ? displayBackgroundRow : logicalBackgroundRow;
  const bool overBackground = backgroundRow.size() >= size_t(surface.stride);
  const uint8_t* background = overBackground ? backgroundRow.data() : nullptr;
  if (overBackground) bandRecording.PrepareOverBackground(background);
  auto bandAt = [&](int i) {
    const int top = shown.top + i * bandRows;
    return Rect{shown.left, top, shown.right, std::min(top + bandRows, shown.bottom)};
  };
  // From here on the recording, the pictures and the covers are only read and
  // every band writes rows of its own: bands may be painted (and presented) on two threads.
  const int bands = (shown.bottom - shown.top + bandRows - 1) / bandRows;
  const size_t bytes =
      size_t(shown.right - shown.left) * size_t(shown.bottom - shown.top) * size_t(surface.bytesPerPixel);
  ShareBands(bands, bytes, [&](int i, int worker) {
    BandScratch& scratch = bandScratch[worker];
    const Rect band = bandAt(i);
    int first = band.top, last = band.bottom;
    surface.StoredRows(first, last);
    bandRecording.FindBand(surface.width, first, last, overBackground, scratch.found);
    scratch.covers.clear();
    for (const Rect& c : covers)
      if (c.top < band.bottom && c.bottom > band.top) scratch.covers.push_back(c);
    for (const Rect& a : scratch.found.bare) scratch.covers.push_back(onScreen(a));
    FillBackgroundAround(band, scratch.covers, scratch.edges);
    bandRecording.PlayBand(surface, first, last, background, scratch.found);
    // Presented while its pixels are in this thread's cache: the OS layer puts it in its window now.
    PresentSurfaceArea(band);
  });
}

void Compositor::FillBackgroundAround(const Rect& d, std::vector<Rect>& hidden, std::vector<int>& edges) {
  if (hidden.empty()) {
    ClearSurfaceArea(d);
    return;
  }
  // Horizontal bands between the covers' top and bottom edges; in each band the
  // stretches of row that no cover reaches, found left to right.
  edges.assign({d.top, d.bottom});
  for (const Rect& c : hidden) {
    if (c.top > d.top && c.top < d.bottom) edges.push_back(c.top);
    if (c.bottom > d.top && c.bottom < d.bottom) edges.push_back(c.bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::sort(hidden.begin(), hidden.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
  for (size_t b = 0; b + 1 < edges.size(); ++b) {
    const int top = edges[b], bottom = edges[b + 1];
    int x = d.left;
    for (const Rect& c : hidden) {
      if (c.top > top || c.bottom < bottom || c.left >= c.right) continue;
      if (c.left > x) ClearSurfaceArea(Rect{x, top, std::min(c.left, d.right), bottom});
      x = std::max(x, c.right);
    }
    if (x < d.right) ClearSurfaceArea(Rect{x, top, d.right, bottom});
  }
}

void Compositor::PresentSurfaceArea(const Rect& d) {
  if (!hwnd || d.left >= d.right || d.top >= d.bottom) return;
  const Surface& s = CurrentSurface();
  if (s.Empty()) return;
  platform::PresentRect(hwnd, s.Data(), s.width, s.height, s.stride, d.left, d.top, d.right - d.left,
                        d.bottom - d.top, platform::FrameFormat{s.bytesPerPixel, s.fourth});
}

bool Compositor::ResizeDisplay(int clientW, int clientH) {
  if (logicalWidth <= 0 || logicalHeight <= 0 || clientW <= 0 || clientH <= 0) return false;
  // On the whole screen the scene keeps its shape: as large as fits, centred.
  int w = clientW, h = clientH, offsetX = 0, offsetY = 0;
  if (hwnd && platform::IsFullscreen(hwnd)) {
    const double fit = std::min(clientW / logicalWidth, clientH / logicalHeight);
    w = std::max(1, static_cast<int>(logicalWidth * fit + 0.5));
    h = std::max(1, static_cast<int>(logicalHeight * fit + 0.5));
    offsetX = (clientW - w) / 2;
    offsetY = (clientH - h) / 2;
  }
  if (hwnd) platform::SetFrameOffset(hwnd, offsetX, offsetY);
  displayX = offsetX;
  displayY = offsetY;
  scaleX = w / logicalWidth;
  scaleY = h / logicalHeight;
  if (w == logicalWidth && h == logicalHeight) {
    // At its logical size the scene is drawn into the logical surface. A display
    // surface made for another size is kept for the next one, unless it is large.
    displayWidth = w;
    displayHeight = h;
    if (SizeOf(displaySurface) > KeptDisplayBytesPerLogicalByte * SizeOf(logicalSurface)) {
      if (hwnd) platform::WithdrawFrame(hwnd);
      displaySurface = Surface{};
      displayBackgroundRow.clear();
    }
  } else if (w != displaySurface.width || h != displaySurface.height) {
    displayWidth = w;
    displayHeight = h;
    // The OS window shows the surfaces in place: the old one is let go before it is replaced.
    if (hwnd) platform::WithdrawFrame(hwnd);
    // A failed surface leaves the window drawing nothing scaled; nothing is reported.
    MakeSurface(displaySurface, displayBackgroundRow, w, h,
                platform::FrameFormat{logicalSurface.bytesPerPixel, logicalSurface.fourth});
  }
  // Only the surface drawn into draws into the OS window's rows: the other lets
  // them go (they go when the window is resized), and gets rows again when drawn into.
  LetWindowRowsGoUnlessCurrent();
  return true;
}

void Compositor::ToLogical(int px, int py, int& x, int& y) const {
  px -= displayX, py -= displayY;
  x = displayWidth > 0 ? static_cast<int>(px * logicalWidth / displayWidth) : px;
  y = displayHeight > 0 ? static_cast<int>(py * logicalHeight / displayHeight) : py;
}

void Compositor::FitAspect(int& w, int& h) const {
  w = std::max(w, 100);
  h = std::max(h, 100);
  if (logicalWidth <= 0 || logicalHeight <= 0 || displayWidth <= 0 || displayHeight <= 0) return;
  if (static_cast<double>(w) / h > static_cast<double>(displayWidth) / displayHeight)
    h = static_cast<int>(w * logicalHeight / logicalWidth);
  else
    w = static_cast<int>(h * logicalWidth / logicalHeight);
}
