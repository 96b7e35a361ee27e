// The engine window procedure and the base message handling.
#include <algorithm>

#include "engine/window.h"

using namespace platform;

LRESULT EngineWndProc(WindowHandle hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) {
  auto* window = static_cast<OWindow*>(GetUserData(hwnd));
  if (!window) return DefWindowProc(hwnd, message, wParam, lParam);
  EngineLockGuard lock(EngineLock());
  return window->HandleMessage(hwnd, message, wParam, lParam);
}

void OWindow::ToLogical(int px, int py, int& x, int& y) const {
  x = displayWidth > 0 ? static_cast<int>(px * logicalWidth / displayWidth) : px;
  y = displayHeight > 0 ? static_cast<int>(py * logicalHeight / displayHeight) : py;
}

LRESULT OWindow::HandleMessage(WindowHandle h, uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      capture = nullptr;
      focus = nullptr;
      if (IsLiveWindow(owner)) owner->SetDisabled(false);
      if (closing) break;
      owner = nullptr;
      SetUserData(hwnd, nullptr);
      if (quitOnClose || autoDelete) {
        Close();
        return 0;
      }
      break;
    }
    case WM_SIZE: {
      if (wParam != SIZE_RESTORED) break;
      int w = 0, hh = 0;
      if (!GetClientSize(hwnd, w, hh)) break;
      Rect r;
      if (GetWindowRect(hwnd, r)) {
        outerWidth = r.right - r.left;
        outerHeight = r.bottom - r.top;
      }
      ResizeDisplay(w, hh);
      break;
    }
    case WM_PAINT:
      if (logicalSurface.Empty()) break;
      Paint();
      return 0;
    case WM_CLOSE: {
      bool allow = true;
      if (!closing) QueryClose(allow);
      if (!allow) return 0;
      break;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST: {
      int x = LoWord(lParam), y = HiWord(lParam);
      ScreenToClient(hwnd, x, y);
      int lx = 0, ly = 0;
      ToLogical(x, y, lx, ly);
      bool inDrag = lx >= dragRect.left && lx < dragRect.right && ly >= dragRect.top && ly < dragRect.bottom;
      if (inDrag && !ControlAt(lx, ly)) return HTCAPTION;
      break;
    }
    case WM_KEYDOWN: {
      int x = 0, y = 0;
      GetLogicalCursor(x, y);
      OnKeyDown(static_cast<int>(wParam), x, y);
      break;
    }
    case WM_KEYUP: {
      int x = 0, y = 0;
      GetLogicalCursor(x, y);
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
      ToLogical(LoWord(lParam), HiWord(lParam), x, y);
      switch (message) {
        case WM_MOUSEMOVE: OnMouseMove(x, y); break;
        case WM_LBUTTONDOWN: OnKeyDown(VK_LBUTTON, x, y); break;
        case WM_LBUTTONUP: OnKeyUp(VK_LBUTTON, x, y); break;
        case WM_RBUTTONDOWN: OnKeyDown(VK_RBUTTON, x, y); break;
        case WM_RBUTTONUP: OnKeyUp(VK_RBUTTON, x, y); break;
        case WM_MBUTTONDOWN: OnKeyDown(VK_MBUTTON, x, y); break;
        case WM_MBUTTONUP: OnKeyUp(VK_MBUTTON, x, y); break;
      }
      break;
    }
    case WM_CAPTURECHANGED:
      OnCaptureLost();
      break;
    default:
      break;
  }
  return DefWindowProc(h, message, wParam, lParam);
}
