// OWindow: construction, the object lists, ticking, placement and teardown.
#include "engine/window.h"

#include <algorithm>
#include <cstdlib>

#include "engine/blitter.h"
#include "engine/frame_clock.h"
#include "graphics/bitmap.h"
#include "platform/clock.h"
#include "platform/os.h"

std::recursive_timed_mutex& EngineLock() {
  static std::recursive_timed_mutex lock;
  return lock;
}

namespace {

// Windows draw into their surfaces under the engine lock, and the OS layer shows
// those surfaces in place: it reads them under the same lock.
void GuardFrames(bool take) {
  if (take)
    EngineLock().lock();
  else
    EngineLock().unlock();
}

}  // namespace

std::set<OWindow*>& LiveWindows() {
  static std::set<OWindow*> windows;
  return windows;
}

std::set<OWindow*>& TickingWindows() {
  static std::set<OWindow*> windows;
  return windows;
}

bool IsLiveWindow(const OWindow* p) { return p && LiveWindows().count(const_cast<OWindow*>(p)) != 0; }

OWindow* OwnedWindow(const OWindow* owner) {
  if (!owner) return nullptr;
  for (OWindow* w : LiveWindows())
    if (w->Owner() == owner) return w;
  return nullptr;
}

namespace {
bool mainThreadRecorded = false;

// Controls are numbered from here, after the graphics.
constexpr int32_t ControlIds = 10000;

// Where object stands in list, or its end: Add and Remove keep each entry's id
// at base plus its place counted from 1, so that neither walks the list (a
// released clip asks for each of its frames).
std::vector<GraphLink>::iterator PlaceIn(std::vector<GraphLink>& list, const OGraph* object, int32_t base) {
  const int64_t place = int64_t(object->id) - base - 1;
  if (place < 0 || place >= int64_t(list.size()) || list[size_t(place)] != object) return list.end();
  return list.begin() + place;
}
}  // namespace

OWindow::OWindow(OWindow* ownerWindow, const WindowSpec& spec)
    : native(spec, ownerWindow != nullptr), compositor(spec.background), input(*this), owner(ownerWindow) {
  if (!platform::InitVideo()) return;
  platform::SetWindowProc(EngineWndProc);
  mainThreadRecorded = true;
  if (!FrameClock::Exists()) FrameClock::Start();

  const WindowHandle ownerHandle = owner ? owner->Handle() : nullptr;
  platform::SetFrameGuard(GuardFrames);
  if (!native.Create(spec.clientWidth, spec.clientHeight, ownerHandle, this)) return;
  if (ownerHandle) owner->SetDisabled(true);
  int cw = 0, ch = 0;
  platform::GetClientSize(Handle(), cw, ch);
  if (!compositor.Create(Handle(), cw, ch)) return;
  creationFailed = false;
  LiveWindows().insert(this);
  PlaceWindow();
  native.Show();
}

OWindow::~OWindow() { LiveWindows().erase(this); }

bool OWindow::Open() {
  EngineLockGuard lock(EngineLock());
  notStarted = false;
  if (fps <= 0) fps = 1;
  if (FrameClock::Exists()) TickingWindows().insert(this);
  FrameClock::Wake();  // a clock asleep for the slowest rate would leave this window waiting
  Render(false);
  return true;
}

bool OWindow::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  closing = true;
  notStarted = true;
  compositor.DropPendingDraws();
  // A release may take others of the list with it.
  for (std::vector<GraphLink>* list : {&graphics, &controls}) {
    std::vector<GraphLink> objects;
    objects.swap(*list);
    for (OGraph* o : objects) Release(o);
  }
  return true;
}

void OWindow::QueryClose(bool&) {}

bool OWindow::TakeTick(uint32_t now) {
  if (!IsDue(now)) return false;
  lastTick = now;
  return true;
}

void OWindow::Tick(uint32_t nowMs) {
  if (!TakeTick(nowMs) || notStarted) return;
  TickAwakeGraphics(nowMs);
  TickObjects(controls, nowMs);
  Render(false);
}

void OWindow::TickAwakeGraphics(uint32_t now) {
  watching = false;  // a tick in play may change anything: a rest after it asks everything
  // A board of resting balls would otherwise cost a tick each of them, every tick.
  TickObjects(awakeGraphics, now);
  walkStamp = now;
  walked = true;
  auto passedOver = [&](const GraphLink& link) {
    OGraph* o = link;
    if (!o || o->window != this) return true;
    uint32_t wait = UINT32_MAX;
    if (o->MayDoze() && o->AtRest(now, wait) && wait == UINT32_MAX) o->dozing = true;
    return o->dozing;
  };
  awakeGraphics.erase(std::remove_if(awakeGraphics.begin(), awakeGraphics.end(), passedOver), awakeGraphics.end());
}

void OWindow::PayPassedOverStamps(OGraph* object) {
  // The ticks it was passed over would have stamped it, unless a rest paid it later.
  if (walked && static_cast<int32_t>(walkStamp - object->lastTick) > 0) object->StampRest(walkStamp);
}

void OWindow::PayOwedStamps() {
  PayRestStamps();
  for (OGraph* o : graphics)
    if (o && o->window == this && o->dozing) PayPassedOverStamps(o);
}

void OWindow::Wake(OGraph* object) {
  if (!object->dozing) return;
  object->dozing = false;
  if (object->window != this) return;
  // Ticked from the next due tick on, which a clock asleep for the rest would miss.
  EndRest();
  PayPassedOverStamps(object);
  auto at = std::lower_bound(awakeGraphics.begin(), awakeGraphics.end(), object->id,
                             [](const GraphLink& link, int32_t id) {
                               const OGraph* o = link;
                               return o && o->id < id;
                             });
  awakeGraphics.insert(at, GraphLink(object));
}

void OWindow::TickObjects(const std::vector<GraphLink>& list, uint32_t now) {
  // Ticks may release objects (a clip's destroy script): walk a copy of links,
  // which skips the departed.
  tickList.assign(list.begin(), list.end());
  for (OGraph* o : tickList)
    if (o && o->window == this) o->Tick(now);
}

namespace {
bool restAllowed = true;
// A window at rest with nothing due at all still looks again now and then.
constexpr uint32_t LongestRestMs = 60000;
}  // namespace

void OWindow::SetRestAllowed(bool allowed) { restAllowed = allowed; }

bool OWindow::TryRest(uint32_t now, uint32_t wait) {
  if (!restAllowed || notStarted || closing || !IsDue(now) || !compositor.Idle()) {
    LeaveRest();
    return false;
  }
  // Only the objects a tick would change are ticked; the others are owed the stamp.
  // Dozing objects are at rest until stirred, and within one rest an object found
  // at rest with nothing due stays so: only the watched ones are asked again.
  awakeList.clear();
  auto ask = [&](OGraph* o) {
    if (!o || o->window != this) return false;
    uint32_t due = UINT32_MAX;
    if (!o->AtRest(now, due))
      awakeList.push_back(o);
    else if (due == UINT32_MAX)
      return false;
    wait = std::min(wait, due);
    return true;
  };
  if (!watching) {
    restWatch.clear();
    for (const std::vector<GraphLink>* list : {&awakeGraphics, &controls})
      for (OGraph* o : *list)
        if (ask(o)) restWatch.push_back(o);
    watching = true;
  } else {
    restWatch.erase(std::remove_if(restWatch.begin(), restWatch.end(), [&](const GraphLink& o) { return !ask(o); }),
                    restWatch.end());
  }
  lastTick = now;
  restStamp = now;
  stampsOwed = true;
  if (!awakeList.empty()) {
    TickObjects(awakeList, now);
    // Ask again after their tick: one still awake keeps the window at the frame rate.
    for (OGraph* o : awakeList)
      if (o && o->window == this && !o->AtRest(now, wait)) wait = 0;
    Render(false);
  }
  // Their ticks added or stirred an object: the next tick asks everything again.
  if (!watching) wait = 0;
  resting = wait > 0;
  restUntil = now + std::min(wait, LongestRestMs);
  return true;
}

void OWindow::PayRestStamps() {
  if (!stampsOwed) return;
  stampsOwed = false;
  uint32_t stamp = restStamp;
  if (FrameClock::Exists() && !FrameClock::IsManual() && fps > 0) {
    // The clock slept through the ticks since: the last of them, at the window's pace.
    const uint32_t period = (1000u + static_cast<uint32_t>(fps) - 1) / static_cast<uint32_t>(fps);
    const uint32_t since = platform::TimeGetTime() - restStamp;
    if (since > 0 && since < 0x80000000u) stamp += (since - 1) / period * period;
  }
  for (std::vector<GraphLink>* list : {&graphics, &controls})
    for (OGraph* o : *list)
      if (o && o->window == this) o->StampRest(stamp);
}

void OWindow::LeaveRest() {
  PayRestStamps();
  resting = false;
  watching = false;
}

void OWindow::EndRest() {
  PayRestStamps();
  watching = false;
  if (!resting) return;
  resting = false;
  if (TickingWindows().count(this)) FrameClock::Wake();
}

void OWindow::OnControlNotify(OGraph* control, int code) {
  if (owner) owner->OnControlNotify(control, code & 0xFFFF);
}

void OWindow::Add(OGraph* object) {
  EngineLockGuard lock(EngineLock());
  if (!IsLive(object)) return;  // a plain pointer from outside: it may be anything
  PayRestStamps();
  // An object moving over from another window leaves it first, while its id
  // still tells that window where it stands.
  OWindow* before = object->window;
  if (before && before != this && !before->Closing()) before->Remove(object);
  if (object->AsControl()) {
    if (PlaceIn(controls, object, ControlIds) != controls.end()) return;
    controls.push_back(object);
    object->id = ControlIds + static_cast<int32_t>(controls.size());
  } else {
    if (PlaceIn(graphics, object, 0) != graphics.end()) return;
    graphics.push_back(object);
    object->id = static_cast<int32_t>(graphics.size());
    object->dozing = false;
    awakeGraphics.push_back(object);
  }
  if (object->ClipFrameRate() > fps) SetFrameRate(object->ClipFrameRate());
  object->SetWindow(this);
  watching = false;  // a rest goes on only over the objects it has asked
}

void OWindow::SetFrameRate(int32_t rate) {
  EngineLockGuard lock(EngineLock());
  if (rate == fps) return;
  fps = rate;
  if (TickingWindows().count(this)) FrameClock::Wake();
}

void OWindow::Remove(OGraph* object) {
  EngineLockGuard lock(EngineLock());
  if (!closing) {
    PayRestStamps();
    if (input.Capture() == object) input.SetCaptureObject(nullptr);
    if (input.Focus() == object) input.SetFocusControl(nullptr);
    auto g = PlaceIn(graphics, object, 0);
    if (g != graphics.end()) {
      g = graphics.erase(g);
      for (auto it = g; it != graphics.end(); ++it)
        if (*it) --(*it)->id;
      awakeGraphics.erase(std::remove(awakeGraphics.begin(), awakeGraphics.end(), object), awakeGraphics.end());
      object->dozing = false;
      if (!(object->status & Releasing)) object->SetWindow(nullptr);
    }
    auto c = PlaceIn(controls, object, ControlIds);
    if (c != controls.end()) {
      c = controls.erase(c);
      for (auto it = c; it != controls.end(); ++it)
        if (*it) --(*it)->id;
    }
  }
  // The area the object covered is repainted without it on the next render.
  compositor.Forget(object);
}

void OWindow::PlaceWindow() {
  native.Place(owner ? owner->Handle() : nullptr, compositor.LogicalWidth(), compositor.LogicalHeight());
}

void OWindow::SetDisabled(bool d) {
  native.SetDisabled(d);
  if (d) input.EndDrag();  // its release goes to the dialog now
}

void OWindow::PostClose() {
  closePosted = true;
  platform::PostMessage(Handle(), platform::WM_CLOSE, 0, 0);
}

void OWindow::PostWakeUp() { platform::PostMessage(Handle(), WM_WAKEUP, 0, 0); }

void OWindow::ReleaseOwner() {
  OWindow* o = owner;
  owner = nullptr;
  // The owner takes input again only when no other window of its stands over it.
  if (o && !OwnedWindow(o)) o->SetDisabled(false);
}

void OWindow::Teardown() {
  // Closing a child directly (not through its destroy message) must still give
  // the owner back its input and its ticks.
  ReleaseOwner();
  native.Detach();
  input.Drop();
  closing = true;
  DestroyScene();
  native.Destroy();
  compositor.Destroy();
}

void OWindow::Close() {
  bool quit;
  {
    EngineLockGuard lock(EngineLock());
    if (TickingWindows().erase(this)) FrameClock::Wake();
    input.Drop();
    closing = true;
    Teardown();
    quit = quitOnClose;
    delete this;
  }
  if (!quit) return;
  FrameClock::Stop(1000);
  if (mainThreadRecorded) {
    platform::PostQuitMessage(0);
  } else {
    std::exit(0);
  }
}

void OWindow::Render(bool full) {
  EngineLockGuard lock(EngineLock());
  if (closing) return;
  compositor.Render(full);
}

void OWindow::ResizeDisplay(int w, int h) {
  EngineLockGuard lock(EngineLock());
  if (!compositor.ResizeDisplay(w, h)) return;
  // A new size would stretch every picture of the first frame, one after the
  // other, as it is drawn; the reference path keeps doing so.
  if (compositor.IsScaled() && !PerPixelReference()) StretchShownPictures();
  Render(true);
}

void OWindow::StretchShownPictures() {
  std::vector<const DisplayEntry*> shown;
  compositor.Entries().Touching(Rect{0, 0, ToPixel(compositor.LogicalWidth()), ToPixel(compositor.LogicalHeight())},
                                shown);
  std::vector<OBitmap*> pictures;
  for (const DisplayEntry* e : shown)
    if (OGraph* drawable = e->drawn) drawable->AddDrawnPictures(pictures);
  // Drawn into a 32-bit surface, each picture made is widened ahead as well.
  const Surface& surface = compositor.CurrentSurface();
  OBitmap::StretchAhead(pictures, compositor.ScaleX(), compositor.ScaleY(),
                        surface.bytesPerPixel == 4 ? surface.fourth : -1);
}

void OWindow::Paint() { Render(true); }

void OWindow::OnGraphNotify(OGraph* ownerObject, OGraph* drawable, bool& done, int mode, const RectD& rect) {
  compositor.Notify(ownerObject, drawable, mode, rect);
  done = true;
}
