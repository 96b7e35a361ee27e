// NativeWindow: creation, title, placement and show state of the OS window.
#include "engine/native_window.h"

#include "engine/window_icon.h"

// A null title becomes an empty one here, which the NativeWindow constructor then replaces with
// its default.
WindowSpec ScreenWindowSpec(int32_t clientWidth, int32_t clientHeight, uint32_t background, const char* title) {
  WindowSpec spec;
  spec.clientWidth = clientWidth;
  spec.clientHeight = clientHeight;
  spec.background = background;
  spec.style = 3;
  spec.title = title ? title : "";
  return spec;
}

NativeWindow::NativeWindow(const WindowSpec& spec, bool owned)
    : style(spec.style), placement(spec.placement), title(spec.title) {
  if (title.empty()) title = owned ? "Dialog window" : "Main window";
}

bool NativeWindow::Create(int32_t clientWidth, int32_t clientHeight, platform::WindowHandle ownerHandle,
                          void* userData) {
  int screenW = 0, screenH = 0;
  platform::GetScreenSize(screenW, screenH);
  platform::WindowDesc desc;
  // Each zero is replaced on its own, so a width of 0 with a height of 600 gives a window as wide
  // as the screen and 600 high.
  desc.clientWidth = clientWidth == 0 ? screenW : clientWidth;
  desc.clientHeight = clientHeight == 0 ? screenH : clientHeight;
  desc.title = title;
  desc.owner = ownerHandle;
  handle = platform::CreateOsWindow(desc);
  if (!handle) return false;
  UpdateOuterSize();
  platform::SetUserData(handle, userData);
  ApplyWindowIcon(handle);
  if (ownerHandle) platform::PlaceAboveOwner(handle, ownerHandle);
  return true;
}

void NativeWindow::Detach() { platform::SetUserData(handle, nullptr); }

void NativeWindow::Destroy() {
  if (handle) {
    // The frame is withdrawn while the handle is still valid. Without a window both calls are
    // skipped, so a second Destroy does nothing.
    platform::WithdrawFrame(handle);
    platform::SendMessage(handle, platform::WM_CLOSE, 0, 0);
  }
  handle = nullptr;
}

bool NativeWindow::SetTitle(const char* text) {
  // Stored before the message goes out, because the message carries a pointer into this string.
  // The new title stays even when the call returns false.
  title = text ? text : "";
  // Our layer answers at once, so the time-out the engine allows never comes into play.
  return platform::SendMessage(handle, platform::WM_SETTEXT, 0, reinterpret_cast<platform::LPARAM>(title.c_str())) != 0;
}

bool NativeWindow::ResizeClient(double w, double h) {
  // The casts drop the fraction: 800.9 becomes 800.
  return platform::ResizeOsWindow(handle, static_cast<int>(w), static_cast<int>(h));
}

bool NativeWindow::MoveTo(double x, double y) {
  return platform::MoveOsWindow(handle, static_cast<int>(x), static_cast<int>(y));
}

void NativeWindow::Place(platform::WindowHandle ownerHandle, double width, double height) {
  platform::Rect ref;
  if (ownerHandle) {
    platform::GetWindowRect(ownerHandle, ref);
  } else {
    int sw = 0, sh = 0;
    platform::GetScreenSize(sw, sh);
    ref = platform::Rect{0, 0, sw, sh};
  }
  // An unplaced window, or a size of zero, leaves the position alone.
  if (placement == 0 || width == 0 || height == 0) return;
  double x = ref.left, y = ref.top;
  // Half the spare width goes on the left: a reference from 100 to 900 and a width of 600 give 100
  // + (800 - 600) * 0.5 = 200. A window wider than the reference starts left of it. With neither
  // bit set, x stays at the reference's left edge.
  if (placement & 3) x = ref.left + (ref.Width() - width) * 0.5;
  if (placement & 12) y = ref.top + (ref.Height() - height) * 0.5;
  MoveTo(x, y);
}

void NativeWindow::Show() { platform::ShowOsWindow(handle, platform::ShowCommand::Show); }

void NativeWindow::ShowRestored(bool restore) {
  platform::ShowOsWindow(handle, restore ? platform::ShowCommand::Restore : platform::ShowCommand::Minimize);
}

void NativeWindow::SetDisabled(bool d) {
  platform::EnableOsWindow(handle, !d);
  disabled = d;
  // Activation comes last, once the window takes input again.
  if (!d) platform::ActivateOsWindow(handle);
}

void NativeWindow::UpdateOuterSize() {
  platform::Rect r;
  // When the rectangle can't be read, the last known size stays.
  if (!platform::GetWindowRect(handle, r)) return;
  outerWidth = r.Width();
  outerHeight = r.Height();
}
