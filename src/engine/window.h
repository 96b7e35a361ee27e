#pragma once
// OWindow: one top-level engine window. It composes the OS window it wraps
// (NativeWindow), what it shows (Compositor) and where its input goes
// (InputRouter), and keeps the ordered lists of graphic objects and controls
// shown in it, its tick rate and rest, its owner and its closing state.
//
// Sections: process-wide pieces (lock, registries) - the window class. The
// message handling is in engine/window_proc.cpp, the frame clock in
// engine/frame_clock.h.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/compositor.h"
#include "engine/control_input.h"
#include "engine/input_router.h"
#include "engine/native_window.h"
#include "graphics/graph.h"
#include "platform/os.h"


using platform::LPARAM;
using platform::LRESULT;
using platform::WindowHandle;
using platform::WPARAM;

// The one process-wide recursive lock that serialises everything touching windows and their objects.
// Timed, so that a stopping frame clock need not wait for a handler that holds it.
std::recursive_timed_mutex& EngineLock();
using EngineLockGuard = std::lock_guard<std::recursive_timed_mutex>;

// Posted by a tick that changed the capture object: the main thread makes the
// OS capture follow it.
constexpr uint32_t WM_SYNCCAPTURE = platform::WM_USER + 1;
// Posted from the frame clock thread for work that must run on the main thread
// (opening a window, a web page): the window's OnWakeUp runs it.
constexpr uint32_t WM_WAKEUP = platform::WM_USER + 2;

// The edges of a proposed window rectangle moved so that its client keeps the
// size fitted, keeping the corner opposite the dragged edge (1 left, 2 right,
// 3 top, 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right).
void KeepCornerOpposite(platform::Rect& proposed, int edge, int outerWidth, int outerHeight);

class OWindow;
// True when p is the address of a window that was constructed and not yet
// deleted; for the callers that still keep plain pointers (a WindowLink needs none).
bool IsLiveWindow(const OWindow* p);
// A live window that owner owns (a dialog over it); null when none.
OWindow* OwnedWindow(const OWindow* owner);
std::set<OWindow*>& LiveWindows();
std::set<OWindow*>& TickingWindows();

class OWindow : public Linkable {
 public:
  // Makes the OS window of the spec over the owner's (null: none), which it
  // disables while it stands; creationFailed tells whether it worked.
  OWindow(OWindow* owner, const WindowSpec& spec);
  virtual ~OWindow();
  OWindow(const OWindow&) = delete;
  OWindow& operator=(const OWindow&) = delete;

  // Builds the scene and starts ticking. Subclasses add their objects, set the frame rate, then call the base.
  virtual bool Open();
  // Releases every object of the scene.
  virtual bool DestroyScene();
  virtual LRESULT HandleMessage(WindowHandle hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
  // Asked when a close request arrives; allow comes in true.
  virtual void QueryClose(bool& allow);
  virtual void Tick(uint32_t nowMs);
  virtual void OnCaptureLost();
  virtual void OnMouseMove(int x, int y);
  // key: a virtual-key code, or a mouse button 1 (left), 2 (right), 4 (middle).
  virtual void OnKeyDown(int key, int x, int y);
  virtual void OnKeyUp(int key, int x, int y);
  virtual void OnChar(char ch);
  // The wake-up PostWakeUp asked for, on the main thread.
  virtual void OnWakeUp() {}
  // A graphic object reports that drawable must be shown (mode 0) or taken off (mode 1).
  virtual void OnGraphNotify(OGraph* owner, OGraph* drawable, bool& done, int mode, const RectD& rect);
  // A control (an object with a control contract, AsControl) reports what it did:
  // the engine knows controls only as objects, the window above knows their class.
  virtual void OnControlNotify(OGraph* control, int code);
  // True where a click at logical (x, y) does something of the window's own
  // (not a control's): the drag area leaves such a point to the click.
  virtual bool ClickAreaAt(int x, int y) const;

  // The window's three parts: the OS window, what it shows, where its input goes.
  NativeWindow& Native() { return native; }
  const NativeWindow& Native() const { return native; }
  Compositor& Display() { return compositor; }
  const Compositor& Display() const { return compositor; }
  InputRouter& Input() { return input; }
  const InputRouter& Input() const { return input; }
  WindowHandle Handle() const { return native.Handle(); }

  // Tears the window down and deletes it; a quitOnClose window ends the program.
  void Close();
  // Asks for the window's own close, through its close message.
  void PostClose();
  // Any thread: OnWakeUp runs on the main thread once the message comes round.
  void PostWakeUp();
  void Add(OGraph* object);
  void Remove(OGraph* object);
  // The scene: graphic objects and controls (every entry answers AsControl()), in the order they came.
  // Links: a closing window keeps the entries of objects that go before it.
  const std::vector<GraphLink>& Graphics() const { return graphics; }
  const std::vector<GraphLink>& Controls() const { return controls; }
  // Disabled, the window takes no input and does not move (a dialog stands over it).
  void SetDisabled(bool d);
  // Paints what changed (full: everything) unless the window is closing.
  void Render(bool full);
  // The client area became w x h device pixels: the window is shown at that size.
  void ResizeDisplay(int w, int h);
  // The paint message: repaint and present everything.
  void Paint();

  // Changes the frame rate; an opened window's clock works out its next wait at once.
  void SetFrameRate(int32_t rate);
  int32_t FrameRate() const { return fps; }
  // A tick at now does work: (now - lastTick) x fps reaches 1000 in 32-bit unsigned arithmetic.
  bool IsDue(uint32_t now) const {
    return static_cast<uint32_t>(now - lastTick) * static_cast<uint32_t>(fps) >= 1000u;
  }
  uint32_t LastTick() const { return lastTick; }
  // Opened and not yet taken down: its ticks do work.
  bool Started() const { return !notStarted; }

  // Rest: a window that opts in asks TryRest at the start of each due tick, when
  // its own part of the tick would change nothing before `wait` ms from now. At
  // rest, the tick goes only to the objects it would change; the others are owed
  // their stamps (paid by PayRestStamps before anything reads or changes them),
  // and with none awake the clock may sleep until restUntil. The first tick of a
  // rest asks every object not dozing; the later ones only those it found awake
  // or due at a time. Any message to an engine window ends every rest, and so do
  // an object added or stirred. True when the tick at now was taken so.
  bool TryRest(uint32_t now, uint32_t wait);
  // Gives the window's objects the stamps of the ticks taken at rest.
  void PayRestStamps();
  // Pays the stamps, ends the rest and has the clock work out its next wait.
  void EndRest();
  // A dozing object of this window is ticked again from the next tick on,
  // given first the stamps of the ticks that passed it over.
  void Wake(OGraph* object);
  // Every stamp owed: those of the ticks at rest and those of the ticks that
  // passed dozing objects over (a walk over all of them: for whoever reads
  // every object's stamps).
  void PayOwedStamps();
  // Off: every window ticks everything on every due tick (the reference for tests).
  static void SetRestAllowed(bool allowed);
  bool IsResting() const { return resting; }
  uint32_t RestUntil() const { return restUntil; }

  OWindow* Owner() const { return owner; }
  bool Closing() const { return closing; }
  // The window asked for its close (PostClose); a close request without it came
  // from outside, from the window manager.
  bool ClosePosted() const { return closePosted; }
  // No OS window or no surface could be made: the window is to be closed.
  bool CreationFailed() const { return creationFailed; }
  // Deleted along with its OS window (on by default).
  void SetAutoDelete(bool on) { autoDelete = on; }
  bool AutoDelete() const { return autoDelete; }
  // Its close ends the program.
  void SetQuitOnClose(bool on) { quitOnClose = on; }
  bool QuitOnClose() const { return quitOnClose; }

 protected:
  // Takes the due tick at now (false when it is not due yet): later ticks count from it.
  bool TakeTick(uint32_t now);
  // Pays the stamps and ends the rest, from within the window's own tick.
  void LeaveRest();

 private:
  void Teardown();
  // Forgets the owner and gives it back its input unless another of its windows stands over it.
  void ReleaseOwner();
  void PlaceWindow();
  // Stretches the pictures on screen for the display's scale ahead of the frame, together.
  void StretchShownPictures();
  // A resize in progress: the proposed window rectangle (screen coordinates) is
  // changed to keep the aspect ratio.
  void KeepAspect(platform::Rect& proposed, int edge) const;
  // Ticks each entry of list still live and in this window.
  void TickObjects(const std::vector<GraphLink>& list, uint32_t now);
  // Ticks the graphics not dozing, in their order, then lets those that may
  // doze and rest with nothing due doze.
  void TickAwakeGraphics(uint32_t now);
  void PayPassedOverStamps(OGraph* object);

  NativeWindow native;
  Compositor compositor;
  InputRouter input;
  Link<OWindow> owner;
  std::vector<GraphLink> graphics;
  std::vector<GraphLink> controls;
  int32_t fps = 50;
  uint32_t lastTick = 0;
  bool notStarted = true;
  bool resting = false;
  uint32_t restUntil = 0;
  bool stampsOwed = false;
  uint32_t restStamp = 0;  // the last tick taken at rest
  bool closing = false;
  bool closePosted = false;
  bool creationFailed = true;
  bool autoDelete = true;
  bool quitOnClose = false;
  // The graphics not dozing, in the order of graphics (their ids): what a tick walks.
  std::vector<GraphLink> awakeGraphics;
  uint32_t walkStamp = 0;  // the time of the last walk of awakeGraphics
  bool walked = false;
  std::vector<GraphLink> tickList;   // scratch of TickObjects
  std::vector<GraphLink> awakeList;  // scratch of TryRest
  // Within one rest: the objects not found at rest with nothing due, the only
  // ones the rest's later ticks ask (valid while watching).
  std::vector<GraphLink> restWatch;
  bool watching = false;
};

using WindowLink = Link<OWindow>;

// The procedure every engine window's messages go through: HandleMessage under EngineLock.
LRESULT EngineWndProc(WindowHandle hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
