#pragma once
// Hooks into the OS layer for tests, the demo scenes and the benchmarks: they
// feed input the user would cause, freeze the clock, stand in for started
// processes and watch what is presented, drawn and played. The game itself
// never includes this header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gamepad.h"
#include "platform/os.h"
#include "platform/text.h"

namespace platform {

// Input ----------------------------------------------------------------------

// Tests set key state directly.
void SetKeyHeldForTests(int virtualKey, bool held);
// A virtual gamepad (SDL's virtual joystick as a game controller): its id, -1
// when none can be made. It arrives as a plugged-in pad at the next pump.
int AttachVirtualGamepadForTests();
void SetVirtualGamepadButtonForTests(int pad, PadButton button, bool down);
// The left stick's horizontal axis, -32768 .. 32767.
void SetVirtualGamepadStickForTests(int pad, int value);
void DetachVirtualGamepadForTests(int pad);
// Tests feed a left click at client (x, y) through the same event path the user's would take.
void PushClickForTests(WindowHandle w, int x, int y);
// Tests feed the window events a user or a window manager causes.
enum class TestEvent { PointerLeave, FocusLost, ResizedTo, CloseAsked };
void PushEventForTests(WindowHandle w, TestEvent event, int width = 0, int height = 0);

// Windows --------------------------------------------------------------------

// What the desktop is told of a window: its title (UTF-8), the window it is a
// dialog of (null for a main window) and whether it stays off the taskbar.
struct WindowRole {
  std::string title;
  WindowHandle dialogOf = nullptr;
  bool skipsTaskbar = false;
};
WindowRole WindowRoleForTests(WindowHandle w);

// Presentation ---------------------------------------------------------------

// Observer of presented rectangles; null to remove.
using PresentObserver = std::function<void(WindowHandle, int x, int y, int width, int height)>;
void SetPresentObserver(PresentObserver observer);
// What the OS window's surface shows, as 0x00RRGGBB a pixel with rows top-down
// (main thread); false where the window has no surface.
bool ReadWindowSurface(WindowHandle w, std::vector<uint32_t>& rgb, int& width, int& height);

// Clock ----------------------------------------------------------------------

// Freezes the clock at a value of the caller's choice; ClearTimeOverride lets it run again.
void SetTimeOverride(uint32_t nowMs);
void ClearTimeOverride();

// Shell ----------------------------------------------------------------------

// Sees the command instead of starting it; an empty starter restores StartDetached.
using ProcessStarter = std::function<bool(const std::vector<std::string>& argv)>;
void SetProcessStarterForTests(ProcessStarter starter);

// Sound ----------------------------------------------------------------------

enum class SoundPath { PlaySound, DirectSound };

// What one play asked of the layer.
struct SoundRequest {
  int soundNumber = 0;
  SoundPath path = SoundPath::PlaySound;
  bool cut = false;        // the single voice was playing another sound and was stopped
  bool skipped = false;    // a no-cut request found the single voice busy and was dropped
  bool restarted = false;  // a sound's own voice was still playing and started again
};
using SoundObserver = std::function<void(const SoundRequest&)>;
// Watches every play; an empty function removes the observer.
void SetSoundObserver(SoundObserver observer);

// Text -----------------------------------------------------------------------

// What a font request resolved to.
struct ResolvedFont {
  std::string file;
  int height = 0;  // ascent + descent of the opened size
  int ascent = 0;
  bool syntheticBold = false;
  bool syntheticItalic = false;
};
bool ResolveFont(const FontRequest& font, ResolvedFont& out);

// Counts of the caches' work since the last reset.
struct TextStats {
  size_t fontsOpened = 0;
  size_t glyphsRasterised = 0;
  size_t runsComposed = 0;
  size_t runsReused = 0;
};
TextStats GetTextStats();
void ResetTextStats();
// Forgets every rendered run and glyph raster (fonts stay open), to measure
// drawing afresh.
void DropTextCaches();

// Observer of every run drawn, with the request it was drawn for; null to remove.
using TextRunObserver = std::function<void(const FontRequest&, const std::string& latin1, const TextRun&)>;
void SetTextRunObserver(TextRunObserver observer);

}  // namespace platform
