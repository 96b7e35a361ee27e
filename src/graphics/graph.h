#pragma once
// OGraph: the base of everything that can be shown in an engine window.
//
// Objects form trees: a top-level object is added to a window, containers
// (clips, groups) hold children. Every change that alters the screen is reported
// up the tree as a rectangle with Invalidate; the window repaints it later by
// calling Draw. Objects die only through Release; a link that may outlive its
// object is a GraphLink, which reads null once the object is gone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/link.h"

class ControlInput;
class OBitmap;
struct PixelSpans;
class OWindow;

// A rectangle in window logical pixels; empty when left >= right or top >= bottom.
struct RectD {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return !(left < right) || !(top < bottom); }
};

// Nearest integer, exact halves toward zero: 2.5 -> 2, -2.5 -> -2, 2.6 -> 3.
// Inline and branchy rather than std::round: the compositor calls it for every
// rectangle of every frame. NaN gives 0; values beyond int range are clamped.
inline int ToPixel(double x) {
  if (!(x > -2147483647.0 && x < 2147483647.0)) return x > 0 ? 2147483647 : (x < 0 ? -2147483647 : 0);
  int t = static_cast<int>(x);  // toward zero
  double d = x - t;
  if (d > 0.5) return t + 1;
  if (d < -0.5) return t - 1;
  return t;
}

// True when p is the address of a live graphic object; for the callers that
// still keep plain pointers (an object built later at a freed address reads live).
bool IsLive(const void* p);
// Number of live graphic objects (leak checks in tests and the autoplay harness).
size_t LiveObjectCount();
// How many graphic objects have been destroyed so far: a walk over objects that
// were all live when it began needs no liveness test while this stays the same.
uint64_t ObjectsDestroyed();

// `status` bits.
constexpr uint32_t Releasing = 2;
constexpr uint32_t Aligning = 4;

// `align` bits.
constexpr uint8_t AlignLeft = 1;
constexpr uint8_t AlignRight = 2;
constexpr uint8_t AlignTop = 4;
constexpr uint8_t AlignBottom = 8;

class OGraph : public Linkable {
 public:
  OGraph();
  virtual ~OGraph();
  OGraph(const OGraph&) = delete;
  OGraph& operator=(const OGraph&) = delete;

  // Drops the object's content (pixels, frames, texts) and keeps the object.
  virtual void Clear() {}
  virtual void SetLocked(bool isLocked) { locked = isLocked; }
  virtual void SetParent(OGraph* p);
  virtual void SetWindow(OWindow* w);
  // A new object of the same class sharing this one's data; null when it cannot be cloned.
  virtual OGraph* Clone() { return nullptr; }
  virtual void MoveBy(double dx, double dy, double dz);
  virtual bool SetPosition(double x, double y, double z);
  virtual bool SetSize(double w, double h, double d);
  // Called on each child after its container moved by (dx, dy, dz).
  virtual bool ParentMoved(double dx, double dy, double dz);
  virtual bool LoadFile(const char* /*name*/) { return false; }
  // Loads the object from a record of `length` bytes.
  virtual bool Load(const uint8_t* /*data*/, int32_t /*length*/) { return false; }
  virtual void Tick(uint32_t now);
  // Rest: true when a tick at now would change nothing of the object but what
  // StampRest(now) changes, and ticks until `wait` ms from now (lowered here when
  // sooner) would not either unless something outside touches the object. A
  // class that overrides Tick overrides both, or answers false.
  virtual bool AtRest(uint32_t now, uint32_t& wait) const;
  // What a tick at now does to an object at rest: its tick stamps.
  virtual void StampRest(uint32_t now) { lastTick = now; }
  // An object the window's ticks in play may pass over while it is at rest with
  // nothing due (OWindow::Tick): its class calls Stir before every change that
  // could wake it, and before its stamps are read.
  virtual bool MayDoze() const { return false; }
  // Wakes the object if its window passes over it, its missed stamps paid.
  void Stir() {
    if (dozing) StirDozing();
  }
  // Passed over by its window's ticks until stirred (set by the window).
  bool dozing = false;
  void StirDozing();
  virtual void Draw(RectD& rect);
  // Adds the pictures Draw would draw now (a clip's current frame, a group's
  // shown children), so that they can be stretched ahead for a new display size.
  virtual void AddDrawnPictures(std::vector<OBitmap*>& /*out*/) {}
  virtual void SetVisible(bool v) { visible = v; }
  virtual void SetTranslucency(int32_t t) { translucency = t; }
  virtual void Invalidate(OGraph* origin, bool* done, uint8_t hiding, RectD& rect);
  // Container operations; plain objects hold no children.
  virtual void AddFrame(OGraph* /*child*/) {}
  virtual void RemoveFrame(OGraph* /*child*/) {}
  // Drops child from the child list without calling back into its SetParent.
  virtual void DetachChild(OGraph* /*child*/) {}

  // Run-time type facts the window needs without knowing the subclasses.
  // The control contract of a control (engine/control_input.h); null for other objects.
  virtual ControlInput* AsControl() { return nullptr; }
  // True when Draw paints every pixel of the object's whole-pixel rectangle in an
  // unscaled window, so that nothing below it shows: the window then neither clears
  // nor paints what it hides.
  virtual bool Opaque() const { return false; }
  // Short of that, the picture Draw copies as it is in an unscaled window, with its
  // top-left corner at window pixel (left, top): its `hiding` areas hide the background.
  virtual const PixelSpans* HidingPicture(int& /*left*/, int& /*top*/) const { return nullptr; }
  // Frames per second of a clip; 0 for objects that do not animate.
  virtual int32_t ClipFrameRate() const { return 0; }

  // The parent when it is still live, else null.
  OGraph* GetParent() const;
  // Visible in a window, and not under a hidden parent: what Draw draws.
  bool ShownInWindow() const;
  void SetVelocity(double vx, double vy, double vz) {
    Stir();
    velX = vx;
    velY = vy;
    velZ = vz;
  }
  bool Moving() const;
  // The common part of every Clone: share src's data (or its source's).
  bool CopyFrom(OGraph* src);
  void ClipToVisible(RectD& rect) const;
  // ClipToVisible in whole pixels, for a draw: the cut rectangle (empty when
  // right <= left or bottom <= top) and the object's own whole-pixel box.
  struct PixelCut {
    int left, top, right, bottom;
    int ownLeft, ownTop, ownWidth, ownHeight;
  };
  PixelCut ClipToVisiblePixels(const RectD& rect) const;
  void ApplyAlignment();
  // Reports the object's own rectangle to its window: shown (hiding 0) or left (hiding 1).
  void InvalidateSelf(uint8_t hiding);

  bool locked = false;
  OWindow* window = nullptr;
  Link<OGraph> parent;
  uint32_t lastTick = 0;
  int32_t id = 0;
  int32_t cloneCount = 0;
  std::vector<int32_t> script;
  uint32_t status = 0;
  uint8_t align = 0;
  double winX = 0, winY = 0, winZ = 0;
  double relX = 0, relY = 0, relZ = 0;
  double width = 0, height = 0, depth = 0;
  double velX = 0, velY = 0, velZ = 0;
  bool visible = true;
  int32_t translucency = 0;
  int32_t tag = 0;
  Link<OGraph> source;
};

using GraphLink = Link<OGraph>;

// False when a step at a rate of fps is due `since` ms after the last one, as the
// ticks test it ((ms since) x fps reaches 1000 in 32-bit unsigned arithmetic);
// otherwise lowers wait to the ms until it is (a rate of 0 never steps).
bool StepAtRest(uint32_t since, int32_t fps, uint32_t& wait);

// The only way to destroy a graphic object. Locked objects and objects that
// still have clones stay alive.
void Release(OGraph* obj);
