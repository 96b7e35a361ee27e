#pragma once
// NativeWindow: the OS window an engine window wraps: its handle, title,
// placement, size and show state, and whether it takes input.
#include <cstdint>
#include <string>

#include "platform/os.h"

// What a window is made with.
struct WindowSpec {
  int32_t clientWidth = 800;  // 0: the screen's width (height likewise)
  int32_t clientHeight = 600;
  uint32_t background = 0;  // COLORREF 0x00BBGGRR
  int32_t style = 4;
  // Centred across (bits 1 and 2) and down (bits 4 and 8) on the owner's window
  // or the screen; 0 leaves the window where the OS put it.
  int32_t placement = 15;
  // Empty: "Main window", or "Dialog window" for a window with an owner.
  std::string title;
};

// The window every screen of the game opens: borderless and fixed (style 3),
// centred, of the given client size, background and title.
WindowSpec ScreenWindowSpec(int32_t clientWidth, int32_t clientHeight, uint32_t background,
                            const char* title = "");

class NativeWindow {
 public:
  // owned: the window will have an owner (a dialog), which names it when the spec does not.
  NativeWindow(const WindowSpec& spec, bool owned);
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // Makes the OS window with the client size of the spec (over ownerHandle
  // when not null), its messages carrying userData. False when none was made.
  bool Create(int32_t clientWidth, int32_t clientHeight, platform::WindowHandle ownerHandle, void* userData);
  // Takes the OS window down; the handle reads null after.
  void Destroy();
  // The window's messages stop reaching its engine window.
  void Detach();

  platform::WindowHandle Handle() const { return handle; }
  const std::string& Title() const { return title; }
  bool SetTitle(const char* text);
  bool ResizeClient(double w, double h);
  bool MoveTo(double x, double y);
  // Moves a client of width x height as the placement says, over the window
  // ownerHandle (or the screen when null).
  void Place(platform::WindowHandle ownerHandle, double width, double height);
  void Show();
  void ShowRestored(bool restore);
  // Disabled, the window takes no input (a dialog stands over it); enabled, it is activated.
  void SetDisabled(bool d);
  bool Disabled() const { return disabled; }
  // Reads the size of the whole window, frame included, again.
  void UpdateOuterSize();
  int32_t OuterWidth() const { return outerWidth; }
  int32_t OuterHeight() const { return outerHeight; }
  int32_t Style() const { return style; }

 private:
  platform::WindowHandle handle = nullptr;
  int32_t style;
  int32_t placement;
  std::string title;
  bool disabled = false;
  int32_t outerWidth = 0, outerHeight = 0;
};
