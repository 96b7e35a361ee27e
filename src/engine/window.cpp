// OWindow: construction, the object lists, ticking, placement and teardown.
#include "engine/window.h"

#include <algorithm>
#include <cstdlib>

#include "engine/frame_clock.h"
#include "engine/window_icon.h"
#include "platform/clock.h"
#include "platform/os.h"

WindowParams WindowCreateParams;

void SetWindowCreateParams(int32_t clientWidth, int32_t clientHeight, uint32_t background) {
  WindowCreateParams = WindowParams{};
  WindowCreateParams.clientWidth = clientWidth;
  WindowCreateParams.clientHeight = clientHeight;
  WindowCreateParams.background = background;
  WindowCreateParams.style = 3;
}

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
    if (w->owner == owner) return w;
  return nullptr;
}

namespace {
bool mainThreadRecorded = false;
}  // namespace

OWindow::OWindow(OWindow* ownerWindow) : owner(ownerWindow) {
  creationFailed = true;
  placement = WindowCreateParams.placement;
  style = WindowCreateParams.style;
  background = WindowCreateParams.background;
  backgroundPixel[0] = static_cast<uint8_t>(background >> 16);  // COLORREF is 0x00BBGGRR
  backgroundPixel[1] = static_cast<uint8_t>(background >> 8);
  backgroundPixel[2] = static_cast<uint8_t>(background);

  if (!platform::InitVideo()) return;
  platform::SetWindowProc(EngineWndProc);
  mainThreadRecorded = true;
  if (!FrameClock::Exists()) FrameClock::Start();

  title = owner ? "Dialog window" : "Main window";

  int w = WindowCreateParams.clientWidth, h = WindowCreateParams.clientHeight;
  int screenW = 0, screenH = 0;
  platform::GetScreenSize(screenW, screenH);
  if (w == 0) w = screenW;
  if (h == 0) h = screenH;
  platform::WindowDesc desc;
  desc.clientWidth = w;
  desc.clientHeight = h;
  desc.title = title;
  desc.owner = owner ? owner->hwnd : nullptr;
  platform::SetFrameGuard(GuardFrames);
  hwnd = platform::CreateOsWindow(desc);

  dragRect = Rect{};
  if (hwnd) {
    int cw = 0, ch = 0;
    platform::GetClientSize(hwnd, cw, ch);
    logicalWidth = cw;
    logicalHeight = ch;
    logicalPixelWidth = cw;
    logicalPixelHeight = ch;
    displayWidth = cw;
    displayHeight = ch;
    platform::Rect r;
    platform::GetWindowRect(hwnd, r);
    outerWidth = r.right - r.left;
    outerHeight = r.bottom - r.top;
    platform::SetUserData(hwnd, this);
    ApplyWindowIcon(hwnd);
    if (owner && owner->hwnd) {
      platform::PlaceAboveOwner(hwnd, owner->hwnd);
      owner->SetDisabled(true);
    }
  }
  creationFailed = false;
  if (!hwnd) {
    creationFailed = true;
    return;
  }
  if (!logicalSurface.Create(static_cast<int>(logicalWidth), static_cast<int>(logicalHeight))) {
    creationFailed = true;
    return;
  }
  FillBackgroundRow(logicalBackgroundRow, logicalSurface.stride, backgroundPixel);
  displayList.SetBounds(logicalSurface.width, logicalSurface.height);
  LiveWindows().insert(this);
  PlaceWindow();
  platform::ShowOsWindow(hwnd, platform::ShowCommand::Show);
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
  pendingDraws.clear();
  // A release may take others of the list with it.
  for (std::vector<GraphLink>* list : {&graphics, &controls}) {
    std::vector<GraphLink> objects;
    objects.swap(*list);
    for (OGraph* o : objects) Release(o);
  }
  return true;
}

void OWindow::QueryClose(bool&) {}

void OWindow::Tick(uint32_t nowMs) {
  if (!IsDue(nowMs)) return;
  lastTick = nowMs;
  if (notStarted) return;
  for (std::vector<GraphLink>* list : {&graphics, &controls}) TickObjects(*list, nowMs);
  Render(false);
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
  if (!restAllowed || notStarted || closing || !IsDue(now) || !pendingDraws.empty() || !dirtyRects.empty()) {
    PayRestStamps();
    resting = false;
    return false;
  }
  // Only the objects a tick would change are ticked; the others are owed the stamp.
  awakeList.clear();
  for (std::vector<GraphLink>* list : {&graphics, &controls})
    for (OGraph* o : *list)
      if (o && o->window == this && !o->AtRest(now, wait)) awakeList.push_back(o);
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

void OWindow::EndRest() {
  PayRestStamps();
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
  if (object->AsControl()) {
    if (std::find(controls.begin(), controls.end(), object) != controls.end()) return;
    controls.push_back(object);
    object->id = 10000 + static_cast<int32_t>(controls.size());
  } else {
    if (std::find(graphics.begin(), graphics.end(), object) != graphics.end()) return;
    graphics.push_back(object);
    object->id = static_cast<int32_t>(graphics.size());
  }
  if (object->ClipFrameRate() > fps) SetFrameRate(object->ClipFrameRate());
  object->SetWindow(this);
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
    if (capture == object) SetCaptureObject(nullptr);
    if (focus == object) SetFocusControl(nullptr);
    auto g = std::find(graphics.begin(), graphics.end(), object);
    if (g != graphics.end()) {
      g = graphics.erase(g);
      for (auto it = g; it != graphics.end(); ++it)
        if (*it) --(*it)->id;
      if (!(object->status & Releasing)) object->SetWindow(nullptr);
    }
    auto c = std::find(controls.begin(), controls.end(), object);
    if (c != controls.end()) {
      c = controls.erase(c);
      for (auto it = c; it != controls.end(); ++it)
        if (*it) --(*it)->id;
    }
  }
  // The area the object covered is repainted without it on the next render.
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

bool OWindow::SetTitle(const char* text) {
  title = text ? text : "";
  // Our layer answers at once, so the time-out the engine allows never comes into play.
  return platform::SendMessage(hwnd, platform::WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str())) != 0;
}

void OWindow::SetDragRect(int left, int top, int right, int bottom) { dragRect = Rect{left, top, right, bottom}; }

bool OWindow::ResizeClient(double w, double h) {
  return platform::ResizeOsWindow(hwnd, static_cast<int>(w), static_cast<int>(h));
}

bool OWindow::MoveTo(double x, double y) {
  return platform::MoveOsWindow(hwnd, static_cast<int>(x), static_cast<int>(y));
}

void OWindow::PlaceWindow() {
  platform::Rect ref;
  if (owner && owner->hwnd) {
    platform::GetWindowRect(owner->hwnd, ref);
  } else {
    int sw = 0, sh = 0;
    platform::GetScreenSize(sw, sh);
    ref = platform::Rect{0, 0, sw, sh};
  }
  if (placement == 0 || logicalWidth == 0 || logicalHeight == 0) return;
  double x = ref.left, y = ref.top;
  if (placement & 3) x = ref.left + ((ref.right - ref.left) - logicalWidth) * 0.5;
  if (placement & 12) y = ref.top + ((ref.bottom - ref.top) - logicalHeight) * 0.5;
  MoveTo(x, y);
}

void OWindow::ShowRestored(bool restore) {
  platform::ShowOsWindow(hwnd, restore ? platform::ShowCommand::Restore : platform::ShowCommand::Minimize);
}

void OWindow::SetDisabled(bool d) {
  platform::EnableOsWindow(hwnd, !d);
  disabled = d;
  if (d) drag.End();  // its release goes to the dialog now
  if (!d) platform::ActivateOsWindow(hwnd);
}

void OWindow::PostClose() {
  closePosted = true;
  platform::PostMessage(hwnd, platform::WM_CLOSE, 0, 0);
}

void OWindow::PostWakeUp() { platform::PostMessage(hwnd, WM_WAKEUP, 0, 0); }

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
  platform::SetUserData(hwnd, nullptr);
  capture = nullptr;
  focus = nullptr;
  closing = true;
  DestroyScene();
  if (hwnd) {
    platform::WithdrawFrame(hwnd);
    platform::SendMessage(hwnd, platform::WM_CLOSE, 0, 0);
  }
  hwnd = nullptr;
  logicalSurface = Surface{};
  displaySurface = Surface{};
  logicalBackgroundRow.clear();
  displayBackgroundRow.clear();
}

void OWindow::Close() {
  bool quit;
  {
    EngineLockGuard lock(EngineLock());
    if (TickingWindows().erase(this)) FrameClock::Wake();
    capture = nullptr;
    focus = nullptr;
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
