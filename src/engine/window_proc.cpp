// The engine window procedure and the base message handling.
#include <algorithm>

#include "engine/window.h"

using namespace platform;

LRESULT EngineWndProc(WindowHandle hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
  auto* window = static_cast<OWindow*>(GetUserData(hwnd));
  if (!window) return DefWindowProc(hwnd, message, wParam, lParam);
  EngineLockGuard lock(EngineLock());
  // A handler may change any window's objects: no window stays at rest through it.
  for (OWindow* w : TickingWindows()) w->EndRest();
  return window->HandleMessage(hwnd, message, wParam, lParam);
}

void KeepCornerOpposite(Rect& r, int edge, int outerWidth, int outerHeight) {
  switch (edge) {
    case 1: case 7:
      r.left = r.right - outerWidth;
      r.bottom = r.top + outerHeight;
      break;
    case 2: case 6: case 8:
      r.right = r.left + outerWidth;
      r.bottom = r.top + outerHeight;
      break;
    case 3: case 4:
      r.left = r.right - outerWidth;
      r.top = r.bottom - outerHeight;
      break;
    case 5:
      r.right = r.left + outerWidth;
      r.top = r.bottom - outerHeight;
      break;
    default:
      break;
  }
}

void OWindow::KeepAspect(Rect& proposed, int edge) const {
  // The frame is what the window rectangle has beyond the client (none for our
  // borderless windows, but the rule does not depend on that).
  Rect outer;
  int clientW = 0, clientH = 0;
  int frameW = 0, frameH = 0;
  if (GetWindowRect(Handle(), outer) && GetClientSize(Handle(), clientW, clientH)) {
    frameW = (outer.right - outer.left) - clientW;
    frameH = (outer.bottom - outer.top) - clientH;
  }
  int w = (proposed.right - proposed.left) - frameW;
  int h = (proposed.bottom - proposed.top) - frameH;
  compositor.FitAspect(w, h);
  KeepCornerOpposite(proposed, edge, w + frameW, h + frameH);
}

bool OWindow::ClickAreaAt(int, int) const { return false; }

void OWindow::OnCaptureLost() { input.SetCaptureObject(nullptr); }
void OWindow::OnMouseMove(int x, int y) { input.MouseMove(x, y); }
void OWindow::OnKeyDown(int key, int x, int y) { input.KeyDown(key, x, y); }
void OWindow::OnKeyUp(int key, int x, int y) { input.KeyUp(key, x, y); }
void OWindow::OnChar(char ch) { input.Char(ch); }

LRESULT OWindow::HandleMessage(WindowHandle h, uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      input.Drop();
      ReleaseOwner();
      if (closing) break;
      native.Detach();
      if (quitOnClose || autoDelete) {
        Close();
        return 0;
      }
      break;
    }
    case WM_SIZE: {
      if (wParam != SIZE_RESTORED) break;
      int w = 0, hh = 0;
      if (!GetClientSize(Handle(), w, hh)) break;
      native.UpdateOuterSize();
      ResizeDisplay(w, hh);
      break;
    }
    case WM_PAINT:
      if (!compositor.Created()) break;
      Paint();
      return 0;
    case WM_CLOSE: {
      if (closing) break;
      if (!closePosted) {
        // The window manager closing a window with a dialog over it: as a disabled
        // window would, it stays, and the dialog comes to the front.
        if (OWindow* dialog = OwnedWindow(this)) {
          ActivateOsWindow(dialog->Handle());
          return 0;
        }
      }
      bool allow = true;
      QueryClose(allow);
      if (!allow) return 0;
      break;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST: {
      int x = LoWord(lParam), y = HiWord(lParam);
      ScreenToClient(Handle(), x, y);
      int lx = 0, ly = 0;
      input.ToLogical(x, y, lx, ly);
      if (input.DragAreaAt(lx, ly)) return HTCAPTION;
      break;
    }
    case WM_KEYDOWN: {
      int x = 0, y = 0;
      input.GetLogicalCursor(x, y);
      OnKeyDown(static_cast<int>(wParam), x, y);
      break;
    }
    case WM_KEYUP: {
      int x = 0, y = 0;
      input.GetLogicalCursor(x, y);
      OnKeyUp(static_cast<int>(wParam), x, y);
      break;
    }
    case WM_CHAR:
      OnChar(static_cast<char>(wParam & 0xFF));
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      int x = 0, y = 0;
      input.ToLogical(LoWord(lParam), HiWord(lParam), x, y);
      switch (message) {
        case WM_MOUSEMOVE:
          input.FollowDrag(wParam);
          // The window is carried under a still pointer: nothing in it is hovered.
          if (!input.Dragging()) OnMouseMove(x, y);
          break;
        case WM_LBUTTONDOWN:
          if (input.DragAreaAt(x, y)) input.ArmDrag();
          OnKeyDown(VK_LBUTTON, x, y);
          break;
        case WM_LBUTTONUP:
          // The last stretch: a move that left the pointer where it was in the
          // window brings no motion event of its own.
          input.FollowDrag(MK_LBUTTON);
          input.EndDrag();
          OnKeyUp(VK_LBUTTON, x, y);
          break;
        case WM_RBUTTONDOWN: OnKeyDown(VK_RBUTTON, x, y); break;
        case WM_RBUTTONUP: OnKeyUp(VK_RBUTTON, x, y); break;
        case WM_MBUTTONDOWN: OnKeyDown(VK_MBUTTON, x, y); break;
        case WM_MBUTTONUP: OnKeyUp(VK_MBUTTON, x, y); break;
      }
      break;
    }
    case WM_SIZING:
      if (lParam) KeepAspect(*reinterpret_cast<Rect*>(lParam), static_cast<int>(wParam));
      return 1;
    case WM_CAPTURECHANGED:
      input.EndDrag();
      OnCaptureLost();
      break;
    case WM_MOUSELEAVE:
      input.PointerLeft();
      break;
    case WM_KILLFOCUS:
      // Another window took the user: as the OS takes the capture then.
      input.EndDrag();
      OnCaptureLost();
      break;
    case WM_SYNCCAPTURE:
      input.SyncOsCapture();
      return 0;
    case WM_WAKEUP:
      OnWakeUp();
      return 0;
    default:
      break;
  }
  return DefWindowProc(h, message, wParam, lParam);
}
