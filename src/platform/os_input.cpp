// Mouse capture, cursor position and key state.
#include <SDL.h>

#include <array>
#include <atomic>

#include "platform/os_state.h"
#include "platform/test_support.h"

namespace platform {
namespace {

// Read by the clock thread too (GetCapture); changed on the main thread only.
std::atomic<WindowHandle> captureWindow{nullptr};
// Screen coordinates, (0, 0) until the first TrackCursor call.
std::atomic<int> cursorX{0}, cursorY{0};
// Indexed by virtual key code; slot 0 stays false, as 0 stands for "no such key" in VirtualKeyFor.
std::array<std::atomic<bool>, 256> held{};

}  // namespace

void SetCapture(WindowHandle w) {
  if (!IsMainThread() || !IsOsWindow(w) || captureWindow == w) return;
  WindowHandle old = captureWindow;
  // Stored before the message goes out, so a window procedure that asks GetCapture already sees
  // the new owner.
  captureWindow = w;
  SDL_CaptureMouse(SDL_TRUE);  // not every driver can; the layer's capture still routes events
  // The old owner may have been destroyed since it took the capture, hence the second check.
  if (old && IsOsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(w));
}

void ReleaseCapture() {
  if (!IsMainThread() || !captureWindow) return;
  WindowHandle old = captureWindow;
  // Cleared first: a handler that calls ReleaseCapture again from WM_CAPTURECHANGED returns at the
  // top instead of recursing.
  captureWindow = nullptr;
  SDL_CaptureMouse(SDL_FALSE);
  if (IsOsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
}

WindowHandle GetCapture() { return captureWindow; }

// Unlike ReleaseCapture, drops the capture without sending w a message.
void ForgetWindowInput(WindowHandle w) {
  if (captureWindow == w) {
    captureWindow = nullptr;
    SDL_CaptureMouse(SDL_FALSE);
  }
}

void TrackCursor(int screenX, int screenY) {
  cursorX = screenX;
  cursorY = screenY;
}

bool GetCursorPos(int& x, int& y) {
  x = cursorX;
  y = cursorY;
  return true;
}

// With the window at (100, 50), screen point (130, 70) becomes (30, 20). Points left of or above
// the window come out negative, as happens during a capture; on false x and y are left as they
// were.
bool ScreenToClient(WindowHandle w, int& x, int& y) {
  if (!IsOsWindow(w)) return false;
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(w->sdl.get(), &wx, &wy);
  x -= wx;
  y -= wy;
  return true;
}

void SetKeyHeld(int virtualKey, bool isHeld) {
  if (virtualKey > 0 && virtualKey < 256) held[virtualKey] = isHeld;
}

// QueuePointer aside, a key let go while another program has the focus sends no key-up here, so
// TranslateEvent clears them all on focus loss.
void ReleaseAllKeys() {
  for (auto& key : held) key = false;
}

void SetKeyHeldForTests(int virtualKey, bool isHeld) { SetKeyHeld(virtualKey, isHeld); }

bool IsKeyHeld(int virtualKey) {
  if (virtualKey <= 0 || virtualKey >= 256) return false;
  return held[virtualKey];
}

// Returns 0 for a key without a mapping, and TranslateEvent then drops the event.
int VirtualKeyFor(SDL_Keycode key) {
  // SDL names letter keys by their lower-case character, virtual keys by the upper-case one:
  // SDLK_c gives 'A' + 2, 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD1 + (key - SDLK_KP_1);
  switch (key) {
    // SDL numbers keypad 0 after keypad 9, so the range above cannot cover it.
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    // Left and right share one code, so one key's release would hide the other still held;
    // TranslateEvent sets Shift and Control again from the modifiers.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_SLASH;
    default: return 0;
  }
}

}  // namespace platform
