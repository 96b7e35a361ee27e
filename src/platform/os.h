#pragma once
// The OS layer's window, message, capture, key-state and presentation services.
// The engine speaks in window messages with the numbers below; this layer turns
// SDL's events into them. Only the main thread creates, shows or destroys OS
// windows; posting messages and presenting pixels work from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace platform {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct OsWindow;
using WindowHandle = OsWindow*;

// Message numbers the engine handles.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
// The window lost the keyboard focus (another window was activated).
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
// A thread message (no window): the desktop or a signal asks the program to end.
constexpr uint32_t WM_QUERYENDSESSION = 0x0011;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_SIZING = 0x0214;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
// The pointer left the window's client area.
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
// First number free for a program's own messages.
constexpr uint32_t WM_USER = 0x0400;

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Buttons held during a WM_MOUSEMOVE, in its wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;

// Virtual-key numbers, the codes of WM_KEYDOWN and WM_KEYUP and of IsKeyHeld.
// Mouse buttons share the space: 1 left, 2 right, 4 middle. Letters and digits
// are their upper-case character codes; the others get names here when the
// program answers or translates them.
enum VirtualKey : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_C = 0x43,
  VK_V = 0x56,
  VK_X = 0x58,
  VK_NUMPAD0 = 0x60,
  VK_NUMPAD1 = 0x61,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F11 = 0x7A,
  VK_OEM_PLUS = 0xBB,
  VK_OEM_COMMA = 0xBC,
  VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE,
  VK_OEM_SLASH = 0xBF,
  // A gamepad's buttons and its left stick pushed to a side (platform/gamepad.h).
  VK_GAMEPAD_A = 0xC3,
  VK_GAMEPAD_B = 0xC4,
  VK_GAMEPAD_DPAD_UP = 0xCB,
  VK_GAMEPAD_DPAD_DOWN = 0xCC,
  VK_GAMEPAD_DPAD_LEFT = 0xCD,
  VK_GAMEPAD_DPAD_RIGHT = 0xCE,
  VK_GAMEPAD_MENU = 0xCF,  // Start
  VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT = 0xD5,
  VK_GAMEPAD_LEFT_THUMBSTICK_LEFT = 0xD6,
};

inline LPARAM MakeLParam(int lo, int hi) {
  return static_cast<LPARAM>((static_cast<uint32_t>(hi & 0xFFFF) << 16) | static_cast<uint32_t>(lo & 0xFFFF));
}
inline int LoWord(LPARAM l) { return static_cast<int>(static_cast<uint32_t>(l) & 0xFFFF); }
inline int HiWord(LPARAM l) { return static_cast<int>((static_cast<uint32_t>(l) >> 16) & 0xFFFF); }

struct Message {
  WindowHandle window = nullptr;
  uint32_t message = WM_NULL;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// The one procedure every window's messages go through.
using WindowProc = LRESULT (*)(WindowHandle, uint32_t, WPARAM, LPARAM);
void SetWindowProc(WindowProc proc);

// Starts SDL video on the calling thread, which becomes the main thread. Idempotent.
// False without a display: SDL's headless drivers ("offscreen", "dummy") are used
// only when SDL_VIDEODRIVER names them, otherwise a missing or unreachable display
// fails (with a line on standard error saying no display was found), and so does
// every window creation after it.
bool InitVideo();
// Whether a window's pixels go straight to the driver's own framebuffer ("0", no
// accelerated stand-in) for the video driver of that name. X11 and the headless
// drivers have one; elsewhere (Wayland) SDL's choice stands, as the hint would
// leave a window without a surface there.
bool WantsOwnFramebuffer(const char* videoDriver);
// Program exit, after the last window: SDL and everything it started go.
void QuitVideo();
bool IsMainThread();

struct WindowDesc {
  int clientWidth = 800;
  int clientHeight = 600;
  std::string title;
  WindowHandle owner = nullptr;
};

// A borderless window, hidden until ShowOsWindow, created with its title; with
// an owner, a dialog of the owner's window, off the taskbar. Null when the OS refuses.
WindowHandle CreateOsWindow(const WindowDesc& desc);
// Sends WM_DESTROY through the procedure, then destroys the window. Safe on null.
void DestroyOsWindow(WindowHandle w);
bool IsOsWindow(WindowHandle w);

void SetUserData(WindowHandle w, void* data);
void* GetUserData(WindowHandle w);

enum class ShowCommand { Show, Hide, Restore, Minimize };
void ShowOsWindow(WindowHandle w, ShowCommand cmd);
bool IsMinimized(WindowHandle w);
// The window manager made the window fill the screen.
bool IsMaximized(WindowHandle w);
// Fills the screen with the window (at the desktop's own resolution, square
// cornered), or gives it back the size and place it had; false when it cannot.
bool SetFullscreen(WindowHandle w, bool on);
bool IsFullscreen(WindowHandle w);
// Screen position of the client's top-left corner.
bool MoveOsWindow(WindowHandle w, int x, int y);
// Client size; the window then receives WM_SIZE. A size the program did not
// ask for (the user or the window manager resized the window) is first offered
// to the window as WM_SIZING, as a drag of the bottom-right corner with lParam
// pointing at the proposed Rect, and the window is set to the rectangle it
// gives back; then WM_SIZE follows as for any resize.
bool ResizeOsWindow(WindowHandle w, int clientWidth, int clientHeight);
bool GetClientSize(WindowHandle w, int& width, int& height);
// Window rectangle in screen coordinates (borderless: the client rectangle).
bool GetWindowRect(WindowHandle w, Rect& r);
void SetWindowTitle(WindowHandle w, const std::string& latin1);
// A disabled window receives no input messages.
void EnableOsWindow(WindowHandle w, bool enable);
bool IsOsWindowEnabled(WindowHandle w);
void ActivateOsWindow(WindowHandle w);
// Puts w above its owner; a silent no-op where the driver cannot.
void PlaceAboveOwner(WindowHandle w, WindowHandle owner);
// Rounded corners: the window shows only the rectangle (0, 0, width, height) with
// corners cut by a cornerWidth x cornerHeight ellipse. A region that covers the
// whole client follows the window through later resizes. False (and a plain
// window) where the driver has no shaped windows.
bool SetRoundedRegion(WindowHandle w, int width, int height, int cornerWidth, int cornerHeight);
// Window icon from 32-bit ARGB pixels, rows top-down. The pixels are copied; the
// desktop gets them at the next wait for input, after the window's first frame:
// handing a desktop every size costs several milliseconds that start-up need not wait for.
void SetWindowIcon(WindowHandle w, const uint32_t* argb, int width, int height);
struct IconImage {
  int width = 0, height = 0;
  const uint32_t* argb = nullptr;  // width x height ARGB words, rows top-down
};
// The same icon at several sizes, for the desktop to choose from where it can
// (X11); elsewhere the largest stands for all.
void SetWindowIcons(WindowHandle w, const std::vector<IconImage>& images);

void GetScreenSize(int& width, int& height);

// The main thread's queue. Post works from any thread.
void PostMessage(WindowHandle w, uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Blocks until a message arrives; false when it is WM_QUIT (its code in QuitCode()).
bool GetMessage(Message& out);
// Non-blocking: false when nothing is waiting.
bool PeekMessage(Message& out);
int QuitCode();
// Runs the window's procedure; a WM_QUERYENDSESSION thread message runs the quit
// request handler instead.
LRESULT DispatchMessage(const Message& m);
// SIGINT, SIGTERM, SIGHUP and the desktop's quit request reach the queue as a
// WM_QUERYENDSESSION thread message; dispatching it calls this handler on the
// main thread, so the program can end as its own quit would. Without a handler
// every window without an owner is sent WM_CLOSE (with no window left, the loop
// quits with code 0). An empty handler removes it.
using QuitRequestHandler = std::function<void()>;
void SetQuitRequestHandler(QuitRequestHandler handler);
// Synchronous call of the procedure on the calling (main) thread.
LRESULT SendMessage(WindowHandle w, uint32_t message, WPARAM wParam, LPARAM lParam);
// Default handling: WM_CLOSE destroys the window; WM_NCHITTEST answers HTCLIENT.
LRESULT DefWindowProc(WindowHandle w, uint32_t message, WPARAM wParam, LPARAM lParam);

// Mouse capture: the capturing window gets every pointer event; losing it sends
// WM_CAPTURECHANGED, and so does being disabled or losing the keyboard focus.
// Main thread only: called from another thread these do nothing.
void SetCapture(WindowHandle w);
void ReleaseCapture();
WindowHandle GetCapture();
// The pointer's screen position as the last pointer event translated left it.
bool GetCursorPos(int& x, int& y);
// The pointer's screen position now, asked of the display of w (main thread;
// elsewhere, or for no window, the tracked position).
bool QueryPointer(WindowHandle w, int& x, int& y);
bool ScreenToClient(WindowHandle w, int& x, int& y);
// Held state of a key or mouse button, as an async key-state query answers it;
// fed by the event pump, readable from any thread. Shift and Control count
// either key; everything reads as up after the window lost the keyboard.
bool IsKeyHeld(int virtualKey);

// How a frame holds its pixels: 3 bytes a pixel (blue, green, red) in rows
// stored bottom-up, or 4 laid out as the window's surface lays them (rows
// top-down; blue, green, red, then `fourth` in every pixel), which is shown by
// copying rows as they are, or by nothing when they are the surface's own.
struct FrameFormat {
  int bytesPerPixel = 3;
  uint8_t fourth = 0;
};
// The format w's frames are best drawn in: 4 bytes when its surface is 32-bit
// with blue, green and red in the first three bytes of a pixel, else 3.
FrameFormat BestFrameFormat(WindowHandle w);

// The window surface's own rows where a frame of width x height in `format`
// shows, for the frame to be drawn straight into (rows `pitch` bytes apart):
// false when the window has no surface yet, or one of another layout, or one
// that does not hold the whole frame at its place. `generation` changes
// whenever the surface is replaced: what was drawn into the old one is gone,
// and the window is then sent WM_PAINT. Called holding the frame guard, under
// which alone the surface is replaced.
bool WindowFrameRows(WindowHandle w, const FrameFormat& format, int width, int height, uint8_t*& rows, int& pitch,
                     uint64_t& generation);

// Presents a rectangle of an image of that format (stride bytes per row)
// to the window at (x, y) in client pixels. The rectangle is put into the window's
// surface at once, and shown when the main thread next pumps. The image becomes
// the window's frame, read in place when the surface is replaced (a resize), so
// its owner keeps it alive and draws into it only while holding the frame guard,
// until it presents another image or withdraws this one (an image of rows the
// window lent, WindowFrameRows, needs no copy and is dropped with the surface).
// Called holding the frame guard (or on a thread painting for the one that holds
// it): from the frame clock thread and the band helper too; rectangles of
// different threads do not overlap.
void PresentRect(WindowHandle w, const uint8_t* pixels, int imageWidth, int imageHeight, int stride,
                 int x, int y, int width, int height, const FrameFormat& format = FrameFormat{});
// Frames of the window show with their top-left corner at (x, y) of the client,
// the client around them black (a field centred on a screen of another shape).
void SetFrameOffset(WindowHandle w, int x, int y);
// Shows every window's presented area now rather than at the next pump (main
// thread only; the pump calls it too).
void FlushPresents();
// The window's frame is about to be freed or moved: nothing more is read from it.
void WithdrawFrame(WindowHandle w);
// The lock that owners of frames hold while they draw into them (taken with true,
// released with false); the main thread holds it while it reads frames and while
// the display takes the window surfaces painters convert into. None: no lock.
using FrameGuard = void (*)(bool take);
void SetFrameGuard(FrameGuard guard);
// What a window shows (its frame), as 0x00RRGGBB; for tests and screenshots.
bool ReadFrontPixel(WindowHandle w, int x, int y, uint32_t& rgb);

}  // namespace platform
