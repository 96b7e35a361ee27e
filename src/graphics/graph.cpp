/*
 * Gives graphic objects their positions, parent and window ties, redraw requests, cloning and
 * release, and keeps a set of the addresses of live objects. An object has a position relative to
 * its parent and a window position derived from it, which the setters update together. Redraw
 * requests climb from an object through its parents, cut down on the way, until the topmost one
 * hands them to its window. Release checks the address set, then hides, detaches and empties the
 * object, gives back its source's clone count and deletes it.
 */
#include "graphics/graph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/window.h"
#include "graphics/to_pixel4.h"

namespace {

// Every live object's address, in an open-addressing hash set, for the callers
// that still hold plain pointers (a GraphLink needs none of it). Graphic
// objects are touched only under the engine lock, so it needs no lock of its own.
class LiveSet {
 public:
  // The size must stay a power of two, because probing wraps with the mask size - 1.
  LiveSet() : slots(1024, nullptr) {}

  bool Contains(const void* p) const {
    for (size_t i = Home(p);; i = (i + 1) & (slots.size() - 1)) {
      if (slots[i] == p) return true;
      if (slots[i] == nullptr) return false;
    }
  }

  void Insert(const void* p) {
    // At least half the slots stay empty, which is what ends the probe loops. With 1024 slots, an
    // insert that finds 512 in use grows the set first.
    if ((used + 1) * 2 > slots.size()) Grow();
    size_t i = Home(p);
    while (slots[i] != nullptr && slots[i] != Tombstone()) i = (i + 1) & (slots.size() - 1);
    // A reused tombstone was already counted in used.
    if (slots[i] == nullptr) ++used;
    slots[i] = p;
    ++count;
  }

  void Erase(const void* p) {
    for (size_t i = Home(p);; i = (i + 1) & (slots.size() - 1)) {
      if (slots[i] == nullptr) return;
      if (slots[i] == p) {
        // An empty slot here would end the search early for entries that were placed further along
        // the same probe run.
        slots[i] = Tombstone();
        --count;
        return;
      }
    }
  }

  size_t Size() const { return count; }

 private:
  static const void* Tombstone() { return reinterpret_cast<const void*>(uintptr_t(1)); }
  size_t Home(const void* p) const {
    uint64_t h = reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull;
    // The product's low bits keep the zeros of an aligned address, so the index is taken from the
    // upper half.
    return static_cast<size_t>(h >> 32) & (slots.size() - 1);
  }
  // Rehashes live entries (dropping tombstones), doubling when more than a quarter is live.
  void Grow() {
    std::vector<const void*> old;
    old.swap(slots);
    // With 1024 slots, 300 live entries give 1200 and double the set; 200 give 800, so the size
    // stays and only the tombstones go.
    slots.assign(count * 4 > old.size() ? old.size() * 2 : old.size(), nullptr);
    used = 0;
    count = 0;
    for (const void* p : old)
      if (p != nullptr && p != Tombstone()) Insert(p);
  }

  std::vector<const void*> slots;
  size_t used = 0;   // slots not empty (live or tombstone)
  size_t count = 0;  // live entries
};

LiveSet& Registry() {
  // Built on first use, so an object constructed during static initialisation already finds it.
  static LiveSet registry;
  return registry;
}

}  // namespace

// Address 1 is the tombstone mark, which Contains could find in a slot, so it is ruled out
// beforehand.
bool IsLive(const void* p) { return p && p != reinterpret_cast<const void*>(uintptr_t(1)) && Registry().Contains(p); }

size_t LiveObjectCount() { return Registry().Size(); }

OGraph::OGraph() { Registry().Insert(this); }

namespace {
uint64_t destroyedCount = 0;
}  // namespace

uint64_t ObjectsDestroyed() { return destroyedCount; }

OGraph::~OGraph() {
  Registry().Erase(this);
  ++destroyedCount;
}

OGraph* OGraph::GetParent() const { return parent; }

bool OGraph::ShownInWindow() const {
  const OGraph* p = GetParent();
  return visible && window && !(p && !p->visible);
}

void OGraph::SetParent(OGraph* p) {
  if (p == parent) return;
  if (parent && !(parent->status & Releasing)) parent->DetachChild(this);
  parent = p;
  winX = relX;
  winY = relY;
  winZ = relZ;
  if (parent) {
    winX += parent->winX;
    winY += parent->winY;
    winZ += parent->winZ;
  }
  ApplyAlignment();
}

void OGraph::SetWindow(OWindow* w) {
  if (window && window != w && !window->Closing()) window->Remove(this);
  window = w;
  winX = relX;
  winY = relY;
  winZ = relZ;
  // Summing relative positions up the whole chain avoids relying on the parent's window position
  // being up to date.
  for (OGraph* p = GetParent(); p; p = p->GetParent()) {
    winX += p->relX;
    winY += p->relY;
    winZ += p->relZ;
  }
  if (!window) return;
  ApplyAlignment();
  if (visible) InvalidateSelf(0);
}

void OGraph::MoveBy(double dx, double dy, double dz) { SetPosition(relX + dx, relY + dy, relZ + dz); }

bool OGraph::SetPosition(double x, double y, double z) {
  // The window position shifts by the same difference: going from 10 to 15 adds 5, whatever the
  // parents contribute.
  winX += x - relX;
  winY += y - relY;
  winZ += z - relZ;
  relX = x;
  relY = y;
  relZ = z;
  ApplyAlignment();
  return true;
}

bool OGraph::SetSize(double w, double h, double d) {
  width = w;
  height = h;
  depth = d;
  ApplyAlignment();
  return true;
}

bool OGraph::ParentMoved(double, double, double) {
  // The distances are ignored and the position is worked out afresh, so the parent's window
  // position must be updated before its children are told.
  if (OGraph* p = GetParent()) {
    winX = p->winX + relX;
    winY = p->winY + relY;
    winZ = p->winZ + relZ;
  }
  return true;
}

bool OGraph::Moving() const { return std::fabs(velX) > 1e-6 || std::fabs(velY) > 1e-6 || std::fabs(velZ) > 1e-6; }

void OGraph::Tick(uint32_t now) {
  if (Moving()) MoveBy(velX, velY, velZ);
  lastTick = now;
}

bool OGraph::AtRest(uint32_t, uint32_t&) const { return !Moving(); }

void OGraph::StirDozing() {
  if (window)
    window->Wake(this);
  else
    dozing = false;
}

bool StepAtRest(uint32_t since, int32_t fps, uint32_t& wait) {
  // A rate of 0 never steps, so wait stays as the caller gave it.
  if (fps == 0) return true;
  if (fps < 0 || since * static_cast<uint32_t>(fps) >= 1000u) return false;
  // Rounded up to whole milliseconds: at 30 frames per second it is 1029 / 30 = 34, so 10 ms after
  // the last step wait becomes at most 24.
  const uint32_t period = (1000u + static_cast<uint32_t>(fps) - 1) / static_cast<uint32_t>(fps);
  // A product that wrapped below 1000 is not told apart from due.
  if (since >= period) return false;
  wait = std::min(wait, period - since);
  return true;
}

void OGraph::Draw(RectD& rect) { ClipToVisible(rect); }

void OGraph::ApplyAlignment() {
  // SetPosition calls back into this method, and the Aligning flag stops that from recursing.
  if (align == 0 || (status & (Aligning | Releasing))) return;
  status |= Aligning;
  double x = relX, y = relY, z = relZ;
  if (align & AlignLeft) x = 0;
  if (align & AlignTop) y = 0;
  const OGraph* p = GetParent();
  bool haveSpace = p || window;
  double W = p ? p->width : window ? window->Display().LogicalWidth() : 0;
  double H = p ? p->height : window ? window->Display().LogicalHeight() : 0;
  if (haveSpace) {
    if (align & AlignRight) x = W - width;
    if (align & AlignBottom) y = H - height;
    // Two opposite edges together mean centred, replacing the single-edge results: 40 wide in a
    // space of 100 gives 30.
    if ((align & AlignLeft) && (align & AlignRight)) x = (W - width) * 0.5;
    if ((align & AlignTop) && (align & AlignBottom)) y = (H - height) * 0.5;
  }
  if (x != relX || y != relY || z != relZ) SetPosition(x, y, z);
  status &= ~Aligning;
}

namespace {

// The rectangle in whole pixels, cut to o and every parent of it.
OGraph::PixelCut CutToParents(const OGraph* self, const RectD& rect) {
  OGraph::PixelCut c;
  // Whole pixels from the start: every level cuts the same integer rectangle.
  int r[4], o[4];
  ToPixel4(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, r);
  ToPixel4(self->winX, self->winY, self->width, self->height, o);
  c.left = std::max(r[0], o[0]);
  c.top = std::max(r[1], o[1]);
  // Without overlap the right edge ends up left of the left one: a span from 0 to 10 against an
  // object starting at 20 gives left 20 and right 10.
  c.right = std::min(r[0] + r[2], o[0] + o[2]);
  c.bottom = std::min(r[1] + r[3], o[1] + o[3]);
  // The object's uncut rectangle is saved now, because o is reused for the parents below.
  c.ownLeft = o[0];
  c.ownTop = o[1];
  c.ownWidth = o[2];
  c.ownHeight = o[3];
  for (const OGraph* p = self->GetParent(); p; p = p->GetParent()) {
    ToPixel4(p->winX, p->winY, p->width, p->height, o);
    c.left = std::max(c.left, o[0]);
    c.top = std::max(c.top, o[1]);
    c.right = std::min(c.right, o[0] + o[2]);
    c.bottom = std::min(c.bottom, o[1] + o[3]);
  }
  return c;
}

}  // namespace

void OGraph::ClipToVisible(RectD& rect) const {
  const PixelCut c = CutToParents(this, rect);
  rect = RectD{double(c.left), double(c.top), double(c.right), double(c.bottom)};
  if (window) window->Display().ClipToClient(rect);
}

OGraph::PixelCut OGraph::ClipToVisiblePixels(const RectD& rect) const {
  PixelCut c = CutToParents(this, rect);
  if (window) window->Display().ClipToClientPixels(c.left, c.top, c.right, c.bottom);
  return c;
}

void OGraph::Invalidate(OGraph* origin, bool* done, uint8_t hiding, RectD& rect) {
  if (!origin) return;
  ClipToVisible(rect);
  if (rect.Empty()) return;
  if (OGraph* p = GetParent()) {
    p->Invalidate(origin, done, hiding, rect);
  } else if (window) {
    window->OnGraphNotify(this, origin, *done, hiding, rect);
  } else if (done) {
    *done = true;
  }
}

void OGraph::InvalidateSelf(uint8_t hiding) {
  bool done = true;
  RectD r{winX, winY, winX + width, winY + height};
  Invalidate(this, &done, hiding, r);
}

bool OGraph::CopyFrom(OGraph* src) {
  Clear();
  if (!src || cloneCount > 0) return false;
  // A clone of a clone counts against the first source, so sources stay one level deep.
  source = src->source ? src->source.Get() : src;
  ++source->cloneCount;
  SetPosition(source->relX, source->relY, source->relZ);
  SetSize(source->width, source->height, source->depth);
  SetVisible(source->visible);
  translucency = source->translucency;
  // Script and alignment come from src itself, which may be a clone with its own, while the values
  // above come from the first source.
  script = src->script;
  align = src->align;
  return true;
}

void Release(OGraph* obj) {
  if (!IsLive(obj)) return;
  if (obj->locked || obj->cloneCount >= 1) {
    // A resident prototype outlives the container being released around it.
    if (obj->parent && (obj->parent->status & Releasing)) {
      obj->SetVisible(false);
      obj->parent = nullptr;
    }
    return;
  }
  // The flag goes up before the calls below, because RemoveFrame, SetParent and ApplyAlignment
  // test it.
  obj->status |= Releasing;
  obj->SetVisible(false);
  if (obj->parent && !(obj->parent->status & Releasing)) obj->parent->RemoveFrame(obj);
  // Clearing before leaving the window means that OClip::SetWindow finds no frames and so runs no
  // script on the way out.
  obj->Clear();
  if (obj->window) obj->SetWindow(nullptr);
  if (OGraph* src = obj->source) {
    --src->cloneCount;
    obj->source = nullptr;
    // This returns at once while the source is locked or has other clones; otherwise the last
    // clone takes its source with it.
    Release(src);
  }
  delete obj;
}
