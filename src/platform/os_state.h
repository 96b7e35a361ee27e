#pragma once
// Internal to the OS layer: the state its window, queue, input and presentation
// files share. Only src/platform includes this (and with it SDL).
#include <SDL.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/sdl_owners.h"

namespace platform {

struct OsWindow {
  SdlWindowPtr sdl;
  uint32_t sdlId = 0;
  void* userData = nullptr;
  WindowHandle owner = nullptr;
  bool enabled = true;
  bool destroying = false;
  int clientWidth = 0;
  int clientHeight = 0;
  // The size the program last asked for; any other size came from the user or
  // the window manager, and is fitted to the window's aspect once.
  int requestedWidth = 0, requestedHeight = 0;
  int refusedWidth = 0, refusedHeight = 0;
  // The frame the window shows: a bottom-up image owned by whoever presents
  // it, read in place by the main thread under the frame guard.
  const uint8_t* framePixels = nullptr;
  int frameWidth = 0, frameHeight = 0, frameStride = 0;
  FrameFormat frameFormat;
  // The areas presented since the frame was last shown, each shown on its own
  // (their union would move the pixels between them too); a few at most.
  std::vector<Rect> dirty;
  // The window surface as the main thread last fetched it: presented areas are
  // converted straight into it. Null until the first flush and after a resize,
  // when the next flush fetches the new one and fills it from the whole frame.
  // Set only holding the frame guard and the layer's lock.
  SDL_Surface* shown = nullptr;
  uint64_t shownGeneration = 0;  // counts the changes of `shown`
  // The frame is rows of `shown` itself: it goes when the surface is replaced.
  bool frameInSurface = false;
  // Created as an SDL shaped window, so its outline can be set.
  bool shaped = false;
  // The rounded region last set (regionWidth 0: none). A region that covered the
  // whole client follows the client size when the window is resized.
  int regionWidth = 0, regionHeight = 0, cornerWidth = 0, cornerHeight = 0;
  bool regionFollowsSize = false;
  // The size SDL last sized its shape buffer for (a shaped window's masks must match it).
  int maskWidth = 0, maskHeight = 0;
  // Where the frame shows in the client; the client outside it is painted black
  // at the next flush when barsPending.
  int frameX = 0, frameY = 0;
  bool barsPending = false;
  // Icons given and not yet handed to the desktop (SetDueIcons).
  struct DueIcon {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
  };
  std::vector<DueIcon> iconsDue;
  // Full screen by SetFullscreen, with the place and size it goes back to.
  bool fullscreen = false;
  int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;
};

// Holds the frame guard for a scope, when there is one.
class GuardFrames {
 public:
  GuardFrames();
  ~GuardFrames() { Release(); }
  void Release();
  GuardFrames(const GuardFrames&) = delete;
  GuardFrames& operator=(const GuardFrames&) = delete;

 private:
  FrameGuard guard;
};

// The window's size changed: its surface is to be fetched again (main thread).
void ForgetShownSurface(OsWindow* w);

// Guards the queue, the window registry and every window's frame fields.
std::mutex& LayerMutex();
// Live windows by SDL id; read under LayerMutex from other threads.
std::map<uint32_t, OsWindow*>& WindowsById();
bool IsLiveHandleLocked(WindowHandle w);
OsWindow* WindowBySdlId(uint32_t id);

void QueueMessage(const Message& m);  // takes LayerMutex itself
void WakeMainThread();
uint32_t WakeEventType();

WindowProc CurrentWindowProc();
// Turns one SDL event into messages on the queue (main thread).
void TranslateEvent(const SDL_Event& ev);
// Forgets capture and tracked state of a window that is going away.
void ForgetWindowInput(WindowHandle w);
// Records a pointer position in screen coordinates.
void TrackCursor(int screenX, int screenY);
// SDL keycode to virtual-key number; 0 when the key has none.
int VirtualKeyFor(SDL_Keycode key);
void SetKeyHeld(int virtualKey, bool held);
// Input for a window, dropped for a disabled one or none.
void QueueInput(OsWindow* w, uint32_t message, WPARAM wParam, LPARAM lParam);
// Gamepads (platform/gamepad.cpp): opened as they come once video is up, closed with it.
void StartGamepads();
// Hands every window's due icons to the desktop (main thread).
void SetDueIcons();
void StopGamepads();
// A game controller event turned into key messages; false for any other event.
bool TranslateGamepadEvent(const SDL_Event& ev);
// Every key and button counts as up: the window lost the keyboard, and releases
// made elsewhere never reach it.
void ReleaseAllKeys();
// SDL's headless video drivers, "offscreen" and "dummy": a display only when
// SDL_VIDEODRIVER names one of them.
bool HeadlessDriver(const char* name);
bool HeadlessDriverRequested();

// Sets the window's outline again for its current client size; false when
// the window has no region or cannot take one (main thread).
bool ApplyRegion(OsWindow* w);

// The application's id, set by the build (PLINKET_APP_ID): the desktop file's
// name and StartupWMClass, the X class and Wayland app id of every window (os_window_role.cpp).
extern const char* const ApplicationId;
// Gives SDL the id before its video starts.
void NameTheApplication();
// Marks a window not yet shown as a dialog of owner's window.
void MarkDialogOf(SDL_Window* dialog, SDL_Window* owner);
// Hands a quit request from the desktop or a signal to the program (main thread).
void QueueQuitRequest();

// SIGHUP becomes a quit request, as SDL makes one of SIGINT and SIGTERM: caught
// from video start to video end (unless it was ignored), and taken by the pump.
void CatchHangups();
void ReleaseHangups();
// True once for each hangup since the last call; safe against the signal.
bool TakeHangup();

// Xlib's handlers of a broken display connection and of protocol errors become
// ours (a no-op on other drivers).
void WatchDisplayConnection();

}  // namespace platform
