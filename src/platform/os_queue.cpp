// The main thread's message queue and the translation of SDL events into
// window messages.
#include <SDL.h>

#include <atomic>

#include "platform/latin1.h"
#include "platform/os_state.h"
#include "platform/test_support.h"

namespace platform {

void QueueInput(OsWindow* w, uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (!w || !w->enabled) return;
  QueueMessage(Message{w, message, wParam, lParam});
}

namespace {

std::deque<Message> queue;
WindowProc windowProc = nullptr;
int quitCode = 0;
std::atomic<bool> wakePending{false};
uint32_t wakeType = 0;
QuitRequestHandler quitRequestHandler;

bool PopQueued(Message& out) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

// Input for a disabled window is dropped: a modal child owns the user's attention.

// Pointer events go to the capturing window when there is one, else to the window
// under the pointer; (x, y) comes in relative to the SDL window of windowId.
void QueuePointer(uint32_t windowId, int x, int y, uint32_t message, WPARAM buttons = 0) {
  OsWindow* over = WindowBySdlId(windowId);
  int sx = x, sy = y;
  if (over) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(over->sdl.get(), &wx, &wy);
    sx += wx;
    sy += wy;
    TrackCursor(sx, sy);
  }
  WindowHandle target = GetCapture() ? GetCapture() : over;
  if (!target) return;
  ScreenToClient(target, sx, sy);
  QueueInput(target, message, buttons, MakeLParam(sx, sy));
}

// A size the program did not ask for (the user or the window manager resized
// the window): the window may move its edges to keep its aspect, as it would
// while a frame is dragged. A size it was fitted from once is accepted, so a
// window manager that insists does not start a tug of war.
bool ProposeSize(OsWindow* w, int width, int height) {
  if (width == w->requestedWidth && height == w->requestedHeight) return false;
  if (width == w->refusedWidth && height == w->refusedHeight) return false;
  if (SDL_GetWindowFlags(w->sdl.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(w->sdl.get(), &x, &y);
  Rect r{x, y, x + width, y + height};
  SendMessage(w, WM_SIZING, 8, reinterpret_cast<LPARAM>(&r));  // as a bottom-right corner drag
  int fittedW = r.right - r.left, fittedH = r.bottom - r.top;
  if (fittedW <= 0 || fittedH <= 0 || (fittedW == width && fittedH == height)) return false;
  w->refusedWidth = width;
  w->refusedHeight = height;
  ResizeOsWindow(w, fittedW, fittedH);
  if (r.left != x || r.top != y) SDL_SetWindowPosition(w->sdl.get(), r.left, r.top);
  return true;
}

void PumpEvents() {
  // The signal only leaves a mark; the main thread turns it into the request.
  if (TakeHangup()) QueueQuitRequest();
  FlushPresents();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) TranslateEvent(ev);
}

}  // namespace

std::mutex& LayerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<uint32_t, OsWindow*>& WindowsById() {
  static std::map<uint32_t, OsWindow*> windows;
  return windows;
}

bool IsLiveHandleLocked(WindowHandle w) {
  if (!w) return false;
  // A handle may be stale: it is compared, never read (the program has a few windows).
  for (const auto& entry : WindowsById())
    if (entry.second == w) return true;
  return false;
}

OsWindow* WindowBySdlId(uint32_t id) {
  std::lock_guard<std::mutex> lock(LayerMutex());
  auto it = WindowsById().find(id);
  return it == WindowsById().end() ? nullptr : it->second;
}

void SetWindowProc(WindowProc proc) { windowProc = proc; }
WindowProc CurrentWindowProc() { return windowProc; }

uint32_t WakeEventType() {
  if (wakeType == 0) wakeType = SDL_RegisterEvents(1);
  return wakeType;
}

void WakeMainThread() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  if (wakePending.exchange(true)) return;
  SDL_Event ev;
  SDL_zero(ev);
  ev.type = WakeEventType();
  SDL_PushEvent(&ev);
}

void QueueMessage(const Message& m) {
  {
    std::lock_guard<std::mutex> lock(LayerMutex());
    queue.push_back(m);
  }
  WakeMainThread();
}

void PostMessage(WindowHandle w, uint32_t message, WPARAM wParam, LPARAM lParam) {
  QueueMessage(Message{w, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) { QueueMessage(Message{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0}); }

int QuitCode() { return quitCode; }

bool GetMessage(Message& out) {
  for (;;) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) PumpEvents();
    if (PopQueued(out)) break;
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
      SDL_Delay(1);
      continue;
    }
    // Pads start at the first wait, after the first frame is up: finding them
    // costs start-up about 2 ms, and a pad already plugged in arrives as an event.
    // Icons wait likewise.
    StartGamepads();
    SetDueIcons();
    SDL_Event ev;
    // Posts push an event and a quit signal interrupts the wait: the timeout only
    // bounds a wake-up lost to a full event queue. Each wake costs a pump of the
    // display connection, so it is long.
    if (SDL_WaitEventTimeout(&ev, 1000)) TranslateEvent(ev);
  }
  if (out.message == WM_QUIT) {
    quitCode = static_cast<int>(out.wParam);
    return false;
  }
  return true;
}

bool PeekMessage(Message& out) {
  if (SDL_WasInit(SDL_INIT_EVENTS)) PumpEvents();
  if (!PopQueued(out)) return false;
  if (out.message == WM_QUIT) quitCode = static_cast<int>(out.wParam);
  return true;
}

void SetQuitRequestHandler(QuitRequestHandler handler) { quitRequestHandler = std::move(handler); }

void QueueQuitRequest() { QueueMessage(Message{nullptr, WM_QUERYENDSESSION, 0, 0}); }

LRESULT DispatchMessage(const Message& m) {
  if (!m.window && m.message == WM_QUERYENDSESSION) {
    if (quitRequestHandler) {
      quitRequestHandler();
      return 1;
    }
    // Nobody to ask: every top-level window is asked to close, as the desktop
    // would close them, and the program ends the way closing them ends it.
    std::vector<WindowHandle> topLevel;
    {
      std::lock_guard<std::mutex> lock(LayerMutex());
      for (const auto& entry : WindowsById())
        if (!entry.second->owner && !entry.second->destroying) topLevel.push_back(entry.second);
    }
    if (topLevel.empty()) PostQuitMessage(0);
    for (WindowHandle w : topLevel) PostMessage(w, WM_CLOSE, 0, 0);
    return 1;
  }
  if (!m.window || !IsOsWindow(m.window) || !windowProc) return 0;
  return windowProc(m.window, m.message, m.wParam, m.lParam);
}

LRESULT SendMessage(WindowHandle w, uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (!IsOsWindow(w)) return 0;
  if (windowProc) return windowProc(w, message, wParam, lParam);
  return DefWindowProc(w, message, wParam, lParam);
}

LRESULT DefWindowProc(WindowHandle w, uint32_t message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyOsWindow(w);
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_SETTEXT:
      if (lParam) SetWindowTitle(w, reinterpret_cast<const char*>(lParam));
      return 1;
    case WM_ERASEBKGND:
      return 1;
    default:
      return 0;
  }
}

void PushClickForTests(WindowHandle w, int x, int y) {
  if (!IsOsWindow(w)) return;
  SDL_Event ev;
  SDL_zero(ev);
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.windowID = w->sdlId;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = SDL_PRESSED;
  ev.button.x = x;
  ev.button.y = y;
  SDL_PushEvent(&ev);
}

void PushEventForTests(WindowHandle w, TestEvent event, int width, int height) {
  if (!IsOsWindow(w)) return;
  SDL_Event ev;
  SDL_zero(ev);
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = w->sdlId;
  switch (event) {
    case TestEvent::PointerLeave: ev.window.event = SDL_WINDOWEVENT_LEAVE; break;
    case TestEvent::FocusLost: ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case TestEvent::CloseAsked: ev.window.event = SDL_WINDOWEVENT_CLOSE; break;
    case TestEvent::ResizedTo:
      // What the window manager does: the window has the size, then says so.
      SDL_SetWindowSize(w->sdl.get(), width, height);
      ev.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      ev.window.data1 = width;
      ev.window.data2 = height;
      break;
  }
  SDL_PushEvent(&ev);
}

void TranslateEvent(const SDL_Event& ev) {
  if (ev.type == WakeEventType()) {
    wakePending.store(false);
    return;
  }
  switch (ev.type) {
    case SDL_QUIT:
      // SIGINT, SIGTERM and the desktop's quit request all arrive as this (SIGHUP
      // comes through the pump).
      QueueQuitRequest();
      break;
    case SDL_WINDOWEVENT: {
      OsWindow* w = WindowBySdlId(ev.window.windowID);
      if (!w) return;
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          QueueMessage(Message{w, WM_CLOSE, 0, 0});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          ForgetShownSurface(w);
          // A refitted window is reshaped by its own resize, whose event follows.
          const bool refitted = ProposeSize(w, ev.window.data1, ev.window.data2);
          {
            std::lock_guard<std::mutex> lock(LayerMutex());
            w->clientWidth = ev.window.data1;
            w->clientHeight = ev.window.data2;
                  }
          // A size the window did not ask for (a window manager's) needs its outline again.
          if (!refitted && w->shaped && w->regionWidth > 0 &&
              (ev.window.data1 != w->maskWidth || ev.window.data2 != w->maskHeight))
            ResizeOsWindow(w, ev.window.data1, ev.window.data2);
          QueueMessage(Message{w, WM_SIZE, SIZE_RESTORED, MakeLParam(ev.window.data1, ev.window.data2)});
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
          QueueMessage(Message{w, WM_SIZE, SIZE_MINIMIZED, 0});
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          QueueMessage(Message{w, WM_SIZE, SIZE_MAXIMIZED, MakeLParam(w->clientWidth, w->clientHeight)});
          break;
        case SDL_WINDOWEVENT_RESTORED:
          QueueMessage(Message{w, WM_SIZE, SIZE_RESTORED, MakeLParam(w->clientWidth, w->clientHeight)});
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          QueueMessage(Message{w, WM_PAINT, 0, 0});
          break;
        case SDL_WINDOWEVENT_LEAVE:
          QueueInput(w, WM_MOUSELEAVE, 0, 0);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // As the OS does when another window is activated: the pointer and the keys are let go.
          ReleaseAllKeys();
          if (GetCapture() == w) ReleaseCapture();
          QueueMessage(Message{w, WM_KILLFOCUS, 0, 0});
          break;
        default:
          break;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // A button released outside every window of ours shows here, not as a release.
      SetKeyHeld(VK_LBUTTON, (ev.motion.state & SDL_BUTTON_LMASK) != 0);
      SetKeyHeld(VK_RBUTTON, (ev.motion.state & SDL_BUTTON_RMASK) != 0);
      SetKeyHeld(VK_MBUTTON, (ev.motion.state & SDL_BUTTON_MMASK) != 0);
      // Two-window clicks bring a stray motion at (0, 0) for the other window; routing
      // by window id keeps it where it belongs.
      QueuePointer(ev.motion.windowID, ev.motion.x, ev.motion.y, WM_MOUSEMOVE,
                   ((ev.motion.state & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0) |
                       ((ev.motion.state & SDL_BUTTON_RMASK) ? MK_RBUTTON : 0) |
                       ((ev.motion.state & SDL_BUTTON_MMASK) ? MK_MBUTTON : 0));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      int vk = 0;
      uint32_t msg = 0;
      switch (ev.button.button) {
        case SDL_BUTTON_LEFT: vk = VK_LBUTTON; msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case SDL_BUTTON_RIGHT: vk = VK_RBUTTON; msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case SDL_BUTTON_MIDDLE: vk = VK_MBUTTON; msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        default: return;
      }
      SetKeyHeld(vk, down);
      QueuePointer(ev.button.windowID, ev.button.x, ev.button.y, msg);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = ev.type == SDL_KEYDOWN;
      int vk = VirtualKeyFor(ev.key.keysym.sym);
      if (vk == 0) return;
      SetKeyHeld(vk, down);
      // Either Shift or Control key counts: the modifiers say whether one is still down.
      SetKeyHeld(VK_SHIFT, (ev.key.keysym.mod & KMOD_SHIFT) != 0);
      SetKeyHeld(VK_CONTROL, (ev.key.keysym.mod & KMOD_CTRL) != 0);
      OsWindow* w = WindowBySdlId(ev.key.windowID);
      QueueInput(w, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), 0);
      // Keys that type a control character also arrive as one, as text input does not carry them.
      if (down && (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE))
        QueueInput(w, WM_CHAR, static_cast<WPARAM>(vk), 0);
      break;
    }
    case SDL_TEXTINPUT: {
      OsWindow* w = WindowBySdlId(ev.text.windowID);
      // Characters beyond U+00FF have no place in the game's strings.
      for (char c : Utf8ToLatin1(ev.text.text, 0))
        if (static_cast<unsigned char>(c) >= 0x20) QueueInput(w, WM_CHAR, static_cast<unsigned char>(c), 0);
      break;
    }
    default:
      TranslateGamepadEvent(ev);
      break;
  }
}

}  // namespace platform
