#pragma once
// InputRouter: where a window's input goes. Pointer events go to the capture
// object or the control under the pointer, keys to the focus control; a press
// in the drag area may become a move of the window.
#include "engine/window_drag.h"
#include "graphics/graph.h"
#include "platform/os.h"

class OWindow;

class InputRouter {
 public:
  explicit InputRouter(OWindow& window) : window(window) {}
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // Makes object the one receiving every pointer event (null: none); the OS
  // capture follows it.
  void SetCaptureObject(OGraph* object);
  // Makes control the one receiving keys; a control that refuses focus is refused.
  void SetFocusControl(OGraph* control);
  // Focus to the next control after the focus that accepts it; cleared after the last.
  void FocusNextControl();
  OGraph* Capture() const { return capture; }
  OGraph* Focus() const { return focus; }
  // Capture and focus let go without telling anyone: the window is going.
  void Drop();

  // Pointer and keys in logical coordinates, as the window's base handlers pass them on.
  void MouseMove(int x, int y);
  void KeyDown(int key, int x, int y);
  void KeyUp(int key, int x, int y);
  void Char(char ch);
  // The pointer left the client: the capture object (a hovered control holds
  // it) hears a move to a point outside the window.
  void PointerLeft();
  // Makes the OS capture follow the capture object; on the main thread only.
  void SyncOsCapture();

  void GetLogicalCursor(int& x, int& y) const;
  // Client device pixels to logical pixels.
  void ToLogical(int px, int py, int& x, int& y) const;
  // True when a control answers HitTest at logical (x, y).
  bool ControlAt(int x, int y) const;

  // The area (logical, right and bottom exclusive) a press may move the window by.
  void SetDragRect(int left, int top, int right, int bottom) { dragRect = platform::Rect{left, top, right, bottom}; }
  const platform::Rect& DragRect() const { return dragRect; }
  // True when a press at logical (x, y) may move the window: inside the drag
  // rectangle, on no control and no click area, with the window enabled.
  bool DragAreaAt(int x, int y) const;
  // The left button went down at a point of the drag area.
  void ArmDrag();
  // The pointer moved with these buttons held: the window follows a drag.
  void FollowDrag(platform::WPARAM buttons);
  // Whatever the drag was, it is over.
  void EndDrag() { drag.End(); }
  // The window follows the pointer.
  bool Dragging() const { return drag.Moving(); }

 private:
  OWindow& window;
  platform::Rect dragRect;
  // A press in the drag area, and the move it may become.
  WindowDrag drag;
  GraphLink focus;  // a control
  GraphLink capture;
};
