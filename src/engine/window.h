#pragma once
// OWindow: one top-level OS window with its logical drawing surface, the
// ordered lists of graphic objects and controls shown in it, and its tick rate.
//
// Sections: process-wide pieces (lock, registries, create parameters) - the
// window class - the frame clock (engine/frame_clock.h). The compositor's
// operations are implemented in engine/compositor.cpp, the message handling in
// engine/window_proc.cpp.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/control_input.h"
#include "engine/display_list.h"
#include "engine/draw_recording.h"
#include "engine/surface.h"
#include "engine/window_drag.h"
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

// Parameters read once by the next window construction.
struct WindowParams {
  uint32_t background = 0;  // COLORREF 0x00BBGGRR
  int32_t style = 4;
  int32_t clientWidth = 800;
  int32_t clientHeight = 600;
  int32_t placement = 15;
};
extern WindowParams WindowCreateParams;
// Sets the parameters for the next window as every screen of the game opens one:
// borderless and fixed (style 3), centred, of the given client size and background.
void SetWindowCreateParams(int32_t clientWidth, int32_t clientHeight, uint32_t background);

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
  explicit OWindow(OWindow* owner);
  virtual ~OWindow();
  OWindow(const OWindow&) = delete;
  OWindow& operator=(const OWindow&) = delete;

  // Builds the scene and starts ticking. Subclasses add their objects, set fps, then call the base.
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

  // Tears the window down and deletes it; a quitOnClose window ends the program.
  void Close();
  // Asks for the window's own close, through its close message.
  void PostClose();
  // Any thread: OnWakeUp runs on the main thread once the message comes round.
  void PostWakeUp();
  void Add(OGraph* object);
  void Remove(OGraph* object);
  bool SetTitle(const char* text);
  void SetDragRect(int left, int top, int right, int bottom);
  bool ResizeClient(double w, double h);
  bool MoveTo(double x, double y);
  void PlaceWindow();
  void ShowRestored(bool restore);
  void SetDisabled(bool d);
  // Changes fps; an opened window's clock works out its next wait at once.
  void SetFrameRate(int32_t rate);

  // Compositor (engine/compositor.cpp).
  void Render(bool full);
  void AddDirtyRect(const RectD& rect);
  void ClipToClient(RectD& rect) const;
  // The same for a rectangle of whole pixels.
  void ClipToClientPixels(int& left, int& top, int& right, int& bottom) const;
  // The client area became w x h device pixels.
  void ResizeDisplay(int w, int h);
  // The paint message: repaint and present everything.
  void Paint();
  bool IsScaled() const { return displayWidth != logicalWidth || displayHeight != logicalHeight; }
  // The surface drawables paint into: the display surface when scaled.
  Surface& CurrentSurface() { return IsScaled() ? displaySurface : logicalSurface; }
  // Set while the compositor records a rectangle's draws: whatever draws into
  // the surface adds its draw here instead (engine/draw_recording.h).
  DrawRecording* recording = nullptr;

  // Input routing (engine/window_input.cpp).
  // Makes object the one receiving every pointer event (null: none); the OS
  // capture follows it.
  void SetCaptureObject(OGraph* object);
  // Makes control the one receiving keys; a control that refuses focus is refused.
  void SetFocusControl(OGraph* control);
  // Focus to the next control after the focus that accepts it; cleared after the last.
  void FocusNextControl();
  void GetLogicalCursor(int& x, int& y) const;
  // Client device pixels to logical pixels.
  void ToLogical(int px, int py, int& x, int& y) const;
  // A proposed client size made to keep the window's aspect, at least 100 x 100.
  void FitAspect(int& width, int& height) const;
  // True when a control answers HitTest at logical (x, y).
  bool ControlAt(int x, int y) const;
  // True when a press at logical (x, y) may move the window: inside dragRect, on
  // no control and no click area, with the window enabled.
  bool DragAreaAt(int x, int y) const;
  // The pointer left the client: the capture object (a hovered control holds
  // it) hears a move to a point outside the window.
  void PointerLeft();
  // Makes the OS capture follow the capture object; on the main thread only.
  void SyncOsCapture();
  // A resize in progress: the proposed window rectangle (screen coordinates) is
  // changed to keep the aspect ratio.
  void KeepAspect(platform::Rect& proposed, int edge) const;

  WindowHandle Handle() const { return hwnd; }
  // A tick at now does work: (now - lastTick) x fps reaches 1000 in 32-bit unsigned arithmetic.
  bool IsDue(uint32_t now) const {
    return static_cast<uint32_t>(now - lastTick) * static_cast<uint32_t>(fps) >= 1000u;
  }

  // Rest: a window that opts in asks TryRest at the start of each due tick, when
  // its own part of the tick would change nothing before `wait` ms from now. At
  // rest, the tick goes only to the objects it would change; the others are owed
  // their stamps (paid by PayRestStamps before anything reads or changes them),
  // and with none awake the clock may sleep until restUntil. Any message to an
  // engine window ends every rest. True when the tick at now was taken so.
  bool TryRest(uint32_t now, uint32_t wait);
  // Gives the window's objects the stamps of the ticks taken at rest.
  void PayRestStamps();
  // Pays the stamps, ends the rest and has the clock work out its next wait.
  void EndRest();
  // Off: every window ticks everything on every due tick (the reference for tests).
  static void SetRestAllowed(bool allowed);
  bool resting = false;
  uint32_t restUntil = 0;

  uint32_t lastTick = 0;
  std::string title;
  Rect dragRect;
  std::vector<Rect> dirtyRects;
  std::vector<OGraphNotify> pendingDraws;
  DisplayList displayList;
  bool autoDelete = true;
  double scaleX = 1.0, scaleY = 1.0;
  int32_t outerWidth = 0, outerHeight = 0;
  int32_t displayWidth = 0, displayHeight = 0;
  double logicalWidth = 0, logicalHeight = 0;
  int logicalPixelWidth = 0, logicalPixelHeight = 0;  // the same in whole pixels, set with them
  int32_t placement = 15;
  int32_t style = 4;
  Link<OWindow> owner;
  bool closing = false;
  // The window asked for its close (PostClose); a close request without it came
  // from outside, from the window manager.
  bool closePosted = false;
  // Links: a closing window keeps the entries of objects that go before it.
  std::vector<GraphLink> graphics;
  std::vector<GraphLink> controls;  // every entry answers AsControl()
  GraphLink focus;  // a control
  GraphLink capture;
  bool disabled = false;
  bool creationFailed = true;
  bool quitOnClose = false;
  int32_t fps = 50;
  bool notStarted = true;

  // Drawing state: the background colour and the two surfaces with their background rows.
  uint32_t background = 0;
  uint8_t backgroundPixel[3] = {0, 0, 0};  // blue, green, red
  Surface logicalSurface;
  Surface displaySurface;
  std::vector<uint8_t> logicalBackgroundRow;
  std::vector<uint8_t> displayBackgroundRow;

 protected:
  WindowHandle hwnd = nullptr;

 private:
  void Teardown();
  // Forgets the owner and gives it back its input unless another of its windows stands over it.
  void ReleaseOwner();
  // Paints one dirty rectangle and presents it: the background where no opaque
  // picture covers it, then the drawables, band by band.
  void PaintDirtyRect(const Rect& area, std::vector<const DisplayEntry*>& touching);
  // Draws the entries from `from` on, each clipped to the area.
  void DrawEntries(const Rect& area, const std::vector<const DisplayEntry*>& touching, size_t from);
  // The entry painting starts from: the topmost opaque picture covering the
  // whole area, else the first.
  size_t TopmostCover(const Rect& area, const std::vector<const DisplayEntry*>& touching) const;
  // The draws of the entries from `from` on recorded, then played a band of rows at a time.
  void PaintInBands(const Rect& area, const Rect& shown, int bandRows,
                    const std::vector<const DisplayEntry*>& touching, size_t from);
  // A logical area in the current surface's pixels, cut to the surface.
  Rect SurfaceArea(const Rect& area) const;
  // Clears an area of the current surface (its pixels) to the background.
  void ClearSurfaceArea(const Rect& shown);
  // Clears area but for the parts of it in `hidden` (rectangles that may reach
  // beyond it; put in order of their left edges). `edges` is scratch.
  void FillBackgroundAround(const Rect& area, std::vector<Rect>& hidden, std::vector<int>& edges);
  // Shows an area of the current surface (its pixels) in the OS window.
  void PresentSurfaceArea(const Rect& shown);
  std::vector<Rect> covers;       // scratch of PaintDirtyRect
  DrawRecording bandRecording;    // scratch of PaintDirtyRect
  std::vector<Rect> bareAreas;
  // Scratch of a band's painting, one for each thread that may paint bands.
  struct BandScratch {
    DrawRecording::BandScratch found;
    std::vector<Rect> covers;
    std::vector<int> edges;
  };
  BandScratch bandScratch[2];
  // Ticks each entry of list still live and in this window.
  void TickObjects(const std::vector<GraphLink>& list, uint32_t now);
  std::vector<GraphLink> tickList;   // scratch of TickObjects
  std::vector<GraphLink> awakeList;  // scratch of TryRest
  // A press in the drag area, and the move it may become.
  WindowDrag drag;
  // The left button went down at a point of the drag area.
  void ArmDrag();
  // The pointer moved with these buttons held: the window follows a drag.
  void FollowDrag(WPARAM buttons);
  bool stampsOwed = false;
  uint32_t restStamp = 0;  // the last tick taken at rest
  // Scratch of Render: the frame's changes, each drawable's first and last request, what a rectangle touches.
  std::vector<OGraphNotify> changeList;
  std::vector<std::pair<size_t, size_t>> firstLast;
  std::vector<const DisplayEntry*> touchingList;
  std::vector<Rect> dirtyPieces, dirtyNext;  // scratch of AddDirtyRect
};

using WindowLink = Link<OWindow>;

// The procedure every engine window's messages go through: HandleMessage under EngineLock.
LRESULT EngineWndProc(WindowHandle hwnd, uint32_t message, WPARAM wParam, LPARAM lParam);
