#pragma once
// Compositor: what a window shows. It keeps the logical drawing surface (and,
// when the window is shown at another size, the display surface it is scaled
// to), the display list of drawables on screen, the repaint requests of the
// frame and the dirty rectangles, and paints and presents those rectangles.
// The surfaces hold pixels as the OS window's surface does where it is 32-bit,
// and the surface drawn into is then the window surface's own rows where the
// window lends them (presenting copies nothing), else in 24 bits, as the
// reference path always does.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/draw_recording.h"
#include "engine/surface.h"
#include "graphics/graph.h"
#include "platform/os.h"

class Compositor {
 public:
  explicit Compositor(uint32_t background);
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // Makes the logical surface of width x height for the OS window handle. False when it cannot be made.
  bool Create(platform::WindowHandle handle, int width, int height);
  // Lets the surfaces and the OS window go: nothing is presented after.
  void Destroy();

  // A drawable must be shown (mode 0) or taken off (mode 1) at rect on the next render.
  void Notify(OGraph* owner, OGraph* drawable, int mode, const RectD& rect);
  // The object left the window: what it showed is repainted without it.
  void Forget(const OGraph* object);
  // Drops the repaint requests not yet rendered.
  void DropPendingDraws() { pendingDraws.clear(); }
  void AddDirtyRect(const RectD& rect);
  // Turns the frame's requests into dirty rectangles and paints them (full: the whole client).
  void Render(bool full);
  // The client area became w x h device pixels. False (nothing changed) for an empty size.
  // Full screen, the scene is drawn as large as its shape fits and centred; otherwise
  // stretched to the client.
  bool ResizeDisplay(int w, int h);
  // Nothing waits to be painted.
  bool Idle() const { return pendingDraws.empty() && dirtyRects.empty(); }
  // A surface was made for the window (it may be without its rows while another is drawn into).
  bool Created() const { return logicalSurface.width > 0; }

  void ClipToClient(RectD& rect) const;
  // The same for a rectangle of whole pixels.
  void ClipToClientPixels(int& left, int& top, int& right, int& bottom) const;
  // A proposed client size made to keep the window's aspect, at least 100 x 100.
  void FitAspect(int& width, int& height) const;
  // Client device pixels to logical pixels.
  void ToLogical(int px, int py, int& x, int& y) const;

  uint32_t Background() const { return background; }
  double LogicalWidth() const { return logicalWidth; }
  double LogicalHeight() const { return logicalHeight; }
  int32_t DisplayWidth() const { return displayWidth; }
  int32_t DisplayHeight() const { return displayHeight; }
  // Where the display surface shows in the client: off the corner only on the whole screen.
  int32_t DisplayX() const { return displayX; }
  int32_t DisplayY() const { return displayY; }
  double ScaleX() const { return scaleX; }
  double ScaleY() const { return scaleY; }
  bool IsScaled() const { return displayWidth != logicalWidth || displayHeight != logicalHeight; }
  // The surface drawables paint into: the display surface when scaled.
  Surface& CurrentSurface() { return IsScaled() ? displaySurface : logicalSurface; }
  const Surface& LogicalSurface() const { return logicalSurface; }
  const Surface& DisplaySurface() const { return displaySurface; }
  // Set while a rectangle's draws are recorded: whatever draws into the
  // surface adds its draw here instead (engine/draw_recording.h).
  DrawRecording* Recording() const { return recording; }
  const DisplayList& Entries() const { return displayList; }
  const std::vector<OGraphNotify>& PendingDraws() const { return pendingDraws; }
  const std::vector<Rect>& DirtyRects() const { return dirtyRects; }

 private:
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
  // The pixel format the surfaces are to have now.
  platform::FrameFormat WantedFormat() const;
  // Makes a surface of w x h in that format with its background row; false (both empty) when it cannot be made.
  bool MakeSurface(Surface& surface, std::vector<uint8_t>& backgroundRow, int w, int h,
                   const platform::FrameFormat& format);
  // Makes the surfaces anew, empty, when they are not in the wanted format; true when it did.
  bool FollowWantedFormat();
  // A 32-bit surface drawn into is the OS window surface's own rows where the
  // window lends them, else rows of its own; true when it changed to others
  // that do not hold the frame (as rows taken up do not when repaintAll).
  bool FollowWindowRows(bool repaintAll);
  // The surface not drawn into lets the window's rows go: they go when the window is resized.
  void LetWindowRowsGoUnlessCurrent();

  platform::WindowHandle hwnd = nullptr;
  platform::FrameFormat bestFormat;  // the OS window's, asked when the surface is made
  uint64_t windowRowsGeneration = 0;  // of the window's rows lent last
  uint32_t background;  // COLORREF 0x00BBGGRR
  double scaleX = 1.0, scaleY = 1.0;
  int32_t displayWidth = 0, displayHeight = 0;
  int32_t displayX = 0, displayY = 0;  // where the display surface shows in the client
  double logicalWidth = 0, logicalHeight = 0;
  int logicalPixelWidth = 0, logicalPixelHeight = 0;  // the same in whole pixels, set with them

  // The background colour and the two surfaces with their background rows.
  uint8_t backgroundPixel[3] = {0, 0, 0};  // blue, green, red
  Surface logicalSurface;
  Surface displaySurface;
  std::vector<uint8_t> logicalBackgroundRow;
  std::vector<uint8_t> displayBackgroundRow;

  DisplayList displayList;
  std::vector<OGraphNotify> pendingDraws;
  std::vector<Rect> dirtyRects;
  DrawRecording* recording = nullptr;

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
  // Scratch of Render: the frame's changes, each drawable's first and last request, what a rectangle touches.
  std::vector<OGraphNotify> changeList;
  std::vector<std::pair<size_t, size_t>> firstLast;
  std::vector<const DisplayEntry*> touchingList;
  std::vector<Rect> dirtyPieces, dirtyNext;  // scratch of AddDirtyRect
};
