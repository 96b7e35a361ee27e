/*
 * Checks how changes to a window's objects become dirty rectangles, and how the next render
 * clears, paints and presents those areas and no others. The rounding to whole pixels that this
 * rests on is tested first, then the set of dirty rectangles on a bare Compositor, then whole
 * frames in real windows. In the frame tests each recording object writes its name to a log as it
 * is painted, and PresentLog gathers the areas sent to the screen. Changes wait until Render, so
 * the logs are cleared between frames to judge one frame alone.
 */
#include <algorithm>
#include <random>

#include "engine_fixture.h"
#include "graphics/to_pixel4.h"
#include "platform/os.h"
#include "platform/test_support.h"

namespace {

// Right and bottom lie outside a rectangle, so two that only touch, such as 0-10 and 10-20, share
// no pixel.
bool SharePixel(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Overlaps are counted twice, so the sum is the covered area only for rectangles that never share
// a pixel.
long Area(const std::vector<Rect>& rects) {
  long sum = 0;
  for (const Rect& r : rects) sum += long(r.right - r.left) * (r.bottom - r.top);
  return sum;
}

// Gathers presented areas as edges for as long as it lives. The observer holds a pointer to this
// object, so the destructor must take it away, and the object must not be copied or moved. The
// tests create it after the window, which keeps out whatever opening the window presents.
struct PresentLog {
  std::vector<Rect> rects;
  PresentLog() {
    platform::SetPresentObserver([this](platform::WindowHandle, int x, int y, int w, int h) {
      rects.push_back(Rect{x, y, x + w, y + h});
    });
  }
  ~PresentLog() { platform::SetPresentObserver(nullptr); }
};

}  // namespace

// An exact half goes toward zero on both sides, so 2.5 gives 2 and -2.5 gives -2, while 2.6 gives
// 3. NaN becomes 0, and a value too large for an int stops at the largest one.
TEST(ToPixel, RoundsToNearestWithExactHalvesTowardZero) {
  struct Case {
    double in;
    int out;
  } cases[] = {{2.5, 2}, {2.6, 3}, {-2.5, -2}, {-2.6, -3}, {2.4, 2}, {0.5, 0}, {-0.5, 0}, {1.5, 1}, {3.0, 3}, {-1.49, -1}, {0.0 / 0.0, 0}, {1e300, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(ToPixel(c.in), c.out) << c.in;
}

TEST(ToPixel, FourAtOnceGiveTheSameAsOneByOne) {
  // Halves, near-halves, negatives, the int range's edges, NaN and infinities,
  // each in every lane beside ordinary values (one odd value sends all four the slow way).
  const double values[] = {0.0, -0.0, 0.5, -0.5, 0.5000001, -0.4999999, 2.5, -2.5, 7.49, -7.51, 1e-300,
                           2147483646.4, -2147483646.6, 2147483646.5, 2147483647.0, -2147483647.0, 1e300,
                           -1e300, 0.0 / 0.0, 1.0 / 0.0, -1.0 / 0.0, 123.456, -98765.5};
  for (double v : values)
    for (int lane = 0; lane < 4; ++lane) {
      // The neighbours are compared too, so an odd value may not disturb the other three lanes.
      double in[4] = {10.25, -3.75, 640.5, 31.0};
      in[lane] = v;
      int out[4];
      ToPixel4(in[0], in[1], in[2], in[3], out);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], ToPixel(in[i])) << v << " in lane " << lane;
    }
}

TEST(DirtyRects, SubtractionCases) {
  struct Case {
    const char* name;
    RectD added;
    size_t newPieces;
  } cases[] = {
      {"wholly inside adds nothing", {20, 20, 40, 40}, 0},
      {"overlapping a corner adds two pieces", {40, 40, 80, 80}, 2},
      {"enclosing adds four pieces", {0, 0, 100, 100}, 4},
      {"disjoint adds itself", {120, 120, 130, 130}, 1},
      {"empty adds nothing", {5, 5, 5, 9}, 0},
  };
  for (const Case& c : cases) {
    Compositor compositor(0);
    compositor.AddDirtyRect(RectD{10, 10, 50, 50});
    compositor.AddDirtyRect(c.added);
    // The first rectangle counts as one, and the rest is what the added one contributes beyond it.
    // A corner overlap leaves an L, cut into two pieces; enclosing the first leaves a frame of
    // four strips.
    EXPECT_EQ(compositor.DirtyRects().size() - 1, c.newPieces) << c.name;
  }
}

TEST(DirtyRects, NeverShareAPixelAndCoverTheUnion) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> pos(0, 250), size(1, 60);
  for (int round = 0; round < 50; ++round) {
    Compositor compositor(0);
    // The grid marks each pixel once as a reference. Positions reach 250 and sizes 60, so 320 is
    // wide enough.
    std::vector<std::vector<bool>> covered(320, std::vector<bool>(320, false));
    long coveredCount = 0;
    for (int i = 0; i < 12; ++i) {
      int x = pos(gen), y = pos(gen), sw = size(gen), sh = size(gen);
      compositor.AddDirtyRect(RectD{double(x), double(y), double(x + sw), double(y + sh)});
      for (int yy = y; yy < y + sh; ++yy)
        for (int xx = x; xx < x + sw; ++xx)
          if (!covered[yy][xx]) covered[yy][xx] = true, ++coveredCount;
    }
    for (size_t a = 0; a < compositor.DirtyRects().size(); ++a)
      for (size_t b = a + 1; b < compositor.DirtyRects().size(); ++b)
        ASSERT_FALSE(SharePixel(compositor.DirtyRects()[a], compositor.DirtyRects()[b]));
    // Together with the check above this rules out double cover: the rectangles have just as many
    // pixels as the union of all that was added.
    EXPECT_EQ(Area(compositor.DirtyRects()), coveredCount);
  }
}

TEST(Compositor, RequestIsRoundedToWholePixels) {
  OWindow* w = MakeWindow(100, 100);
  bool done = false;
  OSolidRect probe;
  // The left edge 0.5 rounds to 0. The right edge comes out as 10 and not 11 because the width is
  // what gets rounded: 11 - 0.5 = 10.5 gives 10.
  w->OnGraphNotify(&probe, &probe, done, 0, RectD{0.5, 0.5, 11.0, 11.0});
  ASSERT_EQ(w->Display().PendingDraws().size(), 1u);
  EXPECT_TRUE(done);
  const RectD& r = w->Display().PendingDraws()[0].rect;
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 10);
  w->OnGraphNotify(&probe, &probe, done, 2, RectD{0, 0, 5, 5});  // other modes queue nothing
  EXPECT_EQ(w->Display().PendingDraws().size(), 1u);
  // The probe was never added to the window, so its queued draw is dropped by hand before the
  // window closes.
  w->Display().DropPendingDraws();
  w->Close();
}

TEST(Compositor, ShownAndRemovedInOneFramePaintsNothing) {
  std::vector<std::string> log;
  OWindow* w = MakeWindow(200, 200);
  PresentLog presents;
  auto* r = AddRect(w, "a", &log, 10, 10, 0, 20, 20);
  // The show is still waiting when the object is hidden, so the two must cancel out and leave no
  // entry, no painting and nothing to present.
  r->SetVisible(false);
  w->Render(false);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(presents.rects.empty());
  EXPECT_TRUE(w->Display().Entries().empty());
  w->Close();
}

TEST(Compositor, ThreeShowsInOneFrameKeepTheLast) {
  std::vector<std::string> log;
  OWindow* w = MakeWindow(200, 200);
  auto* r = new RecordingRect("a", &log);
  r->SetSize(10, 10, 0);
  w->Add(r);  // shows at (0, 0)
  bool done;
  // Two more requests for an object whose first show is still waiting. A frame may hold one entry
  // for it, at the place asked for last.
  w->OnGraphNotify(r, r, done, 0, RectD{50, 50, 60, 60});
  w->OnGraphNotify(r, r, done, 0, RectD{100, 100, 110, 110});
  w->Render(false);
  ASSERT_EQ(w->Display().Entries().size(), 1u);
  EXPECT_EQ(w->Display().Entries().begin()->rect.left, 100);
  ASSERT_EQ(w->Display().DirtyRects().size(), 0u);
  w->Close();
}

TEST(Compositor, PaintsBackToFrontWithOwnerIdTieBreakAndControlsAbove) {
  std::vector<std::string> log;
  OWindow* w = MakeWindow(200, 200);
  auto* control = new FakeControl("control", &log);
  control->SetSize(50, 50, 0);
  control->SetPosition(0, 0, 1);
  // Added first and at the same z as two of the objects, yet it must be painted last: its id, not
  // the order of adding, puts it on top.
  w->Add(control);
  AddRect(w, "earlier", &log, 0, 0, 1, 50, 50);
  AddRect(w, "far", &log, 0, 0, 5, 50, 50);
  AddRect(w, "later", &log, 0, 0, 1, 50, 50);
  w->Render(false);
  EXPECT_EQ(control->id, 10001);
  // Larger z first; at equal z the earlier owner id; a control (ids from 10001) above every object.
  ASSERT_GE(log.size(), 4u);
  // Only the first four entries are compared; the log may go on after them.
  std::vector<std::string> firstFrame(log.begin(), log.begin() + 4);
  EXPECT_EQ(firstFrame, (std::vector<std::string>{"far", "earlier", "later", "control"}));
  w->Close();
}

TEST(Compositor, OnlyDirtyAreasAreClearedPaintedAndPresented) {
  std::vector<std::string> log;
  OWindow* w = MakeWindow(200, 200, 0x00000000);
  PresentLog presents;
  auto* mover = AddRect(w, "mover", &log, 10, 10, 0, 10, 10, 0xFF0000);
  AddRect(w, "still", &log, 150, 150, 0, 10, 10, 0x00FF00);
  w->Render(false);
  // Scribble outside the scene; a frame that moves one object must not repaint it.
  Surface& surface = w->Display().CurrentSurface();
  // One byte at (100, 100) is changed behind the compositor's back. The black background would
  // wipe it out if the next frame cleared more than the dirty area.
  surface.Row(100)[surface.bytesPerPixel * 100] = 0x55;
  log.clear();
  presents.rects.clear();
  mover->MoveBy(5, 0, 0);
  w->Render(false);
  // A step overlapping the old place is one dirty rectangle with it, painted and presented once.
  EXPECT_EQ(log, (std::vector<std::string>{"mover"}));
  ASSERT_EQ(presents.rects.size(), 1u);
  // The old place spans x 10 to 20 and the new one 15 to 25, so together they are 15 wide and 10
  // high.
  EXPECT_EQ(Area(presents.rects), 15 * 10);
  EXPECT_EQ(surface.Row(100)[surface.bytesPerPixel * 100], 0x55);
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(12, 12), 0u);         // uncovered by the move: background
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(16, 12), 0xFF0000u);  // the new place
  uint32_t shown = 0;
  // Reads what the window shows, not the surface, which proves that the presented pixels arrived.
  ASSERT_TRUE(platform::ReadFrontPixel(w->Handle(), 16, 12, shown));
  EXPECT_EQ(shown, 0xFF0000u);
  log.clear();
  presents.rects.clear();
  w->Render(false);  // nothing pending: nothing painted or presented
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(presents.rects.empty());
  // A jump clear of the old place leaves two rectangles, not the span between them.
  mover->MoveBy(100, 0, 0);
  w->Render(false);
  EXPECT_EQ(log, (std::vector<std::string>{"mover"}));
  EXPECT_EQ(presents.rects.size(), 2u);
  // The places are x 15 to 25 and 115 to 125, 200 pixels in all; one rectangle around both would
  // be 1100.
  EXPECT_EQ(Area(presents.rects), 2 * 10 * 10);
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(16, 12), 0u);
  EXPECT_EQ(w->Display().LogicalSurface().PixelAt(116, 12), 0xFF0000u);
  w->Close();
}

TEST(Compositor, ScaledWindowClearsAndPresentsAtDisplayScale) {
  OWindow* w = MakeWindow(100, 100, 0x00102030);
  PresentLog presents;
  w->ResizeDisplay(150, 150);
  ASSERT_TRUE(w->Display().IsScaled());
  EXPECT_DOUBLE_EQ(w->Display().ScaleX(), 1.5);
  presents.rects.clear();
  Surface& surface = w->Display().CurrentSurface();
  // One mark inside the area to be cleared and one outside. The first must give way to the
  // background and the second must survive, which shows that the clearing uses display pixels.
  surface.Row(20)[surface.bytesPerPixel * 20] = 0x77;  // inside {15, 15, 30, 30}
  surface.Row(40)[surface.bytesPerPixel * 40] = 0x77;  // outside it
  // Dirty rectangles are given in logical units: 10 to 20 at a scale of 1.5 is 15 to 30 on the
  // display.
  w->Display().AddDirtyRect(RectD{10, 10, 20, 20});
  w->Render(false);
  ASSERT_EQ(presents.rects.size(), 1u);
  EXPECT_EQ(presents.rects[0].left, 15);
  EXPECT_EQ(presents.rects[0].top, 15);
  EXPECT_EQ(presents.rects[0].right, 30);
  EXPECT_EQ(presents.rects[0].bottom, 30);
  EXPECT_EQ(w->Display().DisplaySurface().PixelAt(20, 20), 0x302010u);  // background COLORREF 0x00BBGGRR
  EXPECT_EQ(w->Display().DisplaySurface().Row(40)[surface.bytesPerPixel * 40], 0x77);
  w->Close();
}

TEST(Compositor, BackAtItsLogicalSizeAWindowShowsItsLogicalSurfaceAndKeepsOnlyASmallDisplaySurface) {
  const struct {
    int percent;
    bool kept;
  } cases[] = {{125, true}, {200, true}, {300, false}};
  for (const auto& c : cases) {
    OWindow* w = MakeWindow(100, 100, 0x00102030);
    std::vector<std::string> log;
    AddRect(w, "a", &log, 10, 10, 0, 10, 10, 0xFF0000);
    w->Render(true);
    const int size = c.percent;  // of 100 x 100
    // The real window is resized along with the display, because its surface is read back below
    // and compared pixel by pixel.
    ASSERT_TRUE(platform::ResizeOsWindow(w->Handle(), size, size));
    w->ResizeDisplay(size, size);
    ASSERT_TRUE(platform::ResizeOsWindow(w->Handle(), 100, 100));
    w->ResizeDisplay(100, 100);
    EXPECT_FALSE(w->Display().IsScaled()) << c.percent;
    // The display surface is no longer needed at the logical size. It is kept after 125 and 200
    // percent, but must be given up after 300.
    EXPECT_EQ(w->Display().DisplaySurface().Empty(), !c.kept) << c.percent;
    // Presents still under way must reach the window before its surface is read.
    platform::FlushPresents();
    std::vector<uint32_t> shown;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::ReadWindowSurface(w->Handle(), shown, width, height));
    ASSERT_EQ(width, 100);
    size_t differing = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        differing += shown[size_t(y) * size_t(width) + size_t(x)] != w->Display().LogicalSurface().PixelAt(x, y);
    EXPECT_EQ(differing, 0u) << c.percent;
    // Two blank surfaces would also agree, so this makes sure that the red square is really there.
    EXPECT_EQ(w->Display().LogicalSurface().PixelAt(15, 15), 0xFF0000u) << c.percent;
    w->Close();
  }
}

// A window whose scene still asks for a render while the window is being closed.
class RenderingOnItsWayOut : public OWindow {
 public:
  using OWindow::OWindow;
  // Asks for a render while the scene still has its objects, before the base class takes them
  // down.
  bool DestroyScene() override {
    Render(true);
    return OWindow::DestroyScene();
  }
};

TEST(Compositor, ClosingWindowIgnoresRender) {
  std::vector<std::string> log;
  auto* w = MakeWindow<RenderingOnItsWayOut>(100, 100);
  // Never rendered before the close, so any entry in the log could only come from the render asked
  // for on the way out.
  AddRect(w, "a", &log, 0, 0, 0, 10, 10);
  w->Close();
  EXPECT_TRUE(log.empty());
}
