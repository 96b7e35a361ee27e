// Input routing of the base window: pointer positions, the drag area, sizing,
// capture and focus, the clipboard keys and Tab.
#include <thread>

#include "engine_fixture.h"
#include "platform/os.h"
#include "platform/test_support.h"

using namespace platform;

namespace {

// Notes each key press with the position OnKeyDown was given, then lets the base window handle it
// as usual. Mouse buttons arrive here too, so the log shows what HandleMessage made of a click's
// client coordinates.
class KeyLoggingWindow : public OWindow {
 public:
  using OWindow::OWindow;
  void OnKeyDown(int key, int x, int y) override {
    downs.push_back({key, x, y});
    OWindow::OnKeyDown(key, x, y);
  }
  struct Press {
    int key, x, y;
  };
  std::vector<Press> downs;
};

// The held state outlasts the call that sets it, so it must be cleared before the next case runs.
// The list covers the keys these tests hold; a test holding another one has to add it here, or the
// key stays down for later tests.
void ReleaseKeys() {
  for (int vk : {VK_SHIFT, VK_CONTROL, VK_INSERT}) SetKeyHeldForTests(vk, false);
}

// Runs the calling thread's messages until none is left, including those that a dispatched message
// queues in turn.
void DrainMessages() {
  Message m;
  while (PeekMessage(m)) DispatchMessage(m);
}

}  // namespace

TEST(Input, ClickOnATwiceScaledWindowArrivesInLogicalPixels) {
  auto* w = MakeWindow<KeyLoggingWindow>(200, 100);
  // The display becomes twice the 200 x 100 scene, so the click at client 100,50 is halved to
  // 50,25.
  w->ResizeDisplay(400, 200);
  w->HandleMessage(w->Handle(), WM_LBUTTONDOWN, 0, MakeLParam(100, 50));
  ASSERT_EQ(w->downs.size(), 1u);
  EXPECT_EQ(w->downs[0].key, VK_LBUTTON);
  EXPECT_EQ(w->downs[0].x, 50);
  EXPECT_EQ(w->downs[0].y, 25);
  w->Close();
}

TEST(Input, OnTheWholeScreenTheSceneKeepsItsShapeCentredAndClicksFindIt) {
  auto* w = MakeWindow<KeyLoggingWindow>(800, 600);
  // Full screen is what makes ResizeDisplay keep the scene's shape; in a window the same call
  // stretches it, as the end of the test checks.
  ASSERT_TRUE(SetFullscreen(w->Handle(), true));
  const struct {
    int clientW, clientH;
    // Size and top-left corner of the shown scene within the client. On 2560 x 1440 the height
    // limits it: 1440 * 800 / 600 = 1920 wide, and the 640 left over are split into 320 on each
    // side.
    int displayW, displayH, x, y;
  } screens[] = {
      {2560, 1440, 1920, 1440, 320, 0},  // wide: bars left and right
      {1280, 1024, 1280, 960, 0, 32},    // tall: bars above and below
      {1600, 1200, 1600, 1200, 0, 0},    // the scene's own shape
  };
  for (const auto& s : screens) {
    w->ResizeDisplay(s.clientW, s.clientH);
    EXPECT_EQ(w->Display().DisplayWidth(), s.displayW) << s.clientW;
    EXPECT_EQ(w->Display().DisplayHeight(), s.displayH) << s.clientW;
    EXPECT_EQ(w->Display().DisplayX(), s.x) << s.clientW;
    EXPECT_EQ(w->Display().DisplayY(), s.y) << s.clientW;
    EXPECT_DOUBLE_EQ(w->Display().ScaleX(), w->Display().ScaleY()) << s.clientW;
    w->downs.clear();
    // The scene's corners, and its centre.
    const int points[][4] = {{s.x, s.y, 0, 0},
                             {s.x + s.displayW - 1, s.y + s.displayH - 1, 799, 599},
                             {s.x + s.displayW / 2, s.y + s.displayH / 2, 400, 300}};
    // The bar is taken off before scaling. On 2560 x 1440 the scene's last column, 320 + 1919,
    // gives 1919 * 800 / 1920 = 799.6, which is cut to 799 and so stays inside the scene.
    for (const auto& p : points) w->HandleMessage(w->Handle(), WM_LBUTTONDOWN, 0, MakeLParam(p[0], p[1]));
    ASSERT_EQ(w->downs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(w->downs[i].x, points[i][2]) << s.clientW << " point " << i;
      EXPECT_EQ(w->downs[i].y, points[i][3]) << s.clientW << " point " << i;
    }
  }
  ASSERT_TRUE(SetFullscreen(w->Handle(), false));
  w->ResizeDisplay(1000, 500);
  EXPECT_EQ(w->Display().DisplayX(), 0) << "in a window the scene is stretched to the client, as before";
  EXPECT_EQ(w->Display().DisplayWidth(), 1000);
  EXPECT_EQ(w->Display().DisplayHeight(), 500);
  w->Close();
}

TEST(Input, SizingKeepsTheAspectAndTheCornerOppositeTheDraggedEdge) {
  struct Case {
    const char* what;
    // The edge code that WM_SIZING carries in its wParam: 1 left, 2 right, 4 top-left, 5
    // top-right, 8 bottom-right.
    int edge;
    Rect proposed, expected;
  } cases[] = {
      {"right edge to 500 wide gives 500 x 375", 2, {100, 50, 600, 350}, {100, 50, 600, 425}},
      {"shrunk to 50 x 50 gives 133 x 100", 8, {100, 50, 150, 100}, {100, 50, 233, 150}},
      {"left edge keeps the right one", 1, {300, 50, 600, 350}, {200, 50, 600, 350}},
      {"top-left keeps the bottom-right corner", 4, {200, 0, 600, 400}, {67, 0, 600, 400}},
      {"top-right keeps the bottom-left corner", 5, {100, 100, 800, 400}, {100, -125, 800, 400}},
  };
  // The 400 x 300 window sets the aspect of 4:3. The side that is too short for it grows: 300 x
  // 300 becomes 400 x 300, and 700 x 300 becomes 700 x 525, which puts the top at 400 - 525 =
  // -125. The 50 x 50 case is held at a height of 100, hence 133 wide.
  OWindow* w = MakeWindow(400, 300);
  for (const Case& c : cases) {
    // A copy, because the handler writes the corrected rectangle back through the pointer in
    // lParam.
    Rect r = c.proposed;
    w->HandleMessage(w->Handle(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.right, c.expected.right) << c.what;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
  }
  w->Close();
}

TEST(Input, TheDragAreaIsACaptionExceptOnControlsAndWhileDisabled) {
  OWindow* w = MakeWindow(200, 100);
  w->Input().SetDragRect(0, 0, 200, 30);
  AddControl(w, "close", 170, 5, 20, 20);
  Rect origin;
  ASSERT_TRUE(GetWindowRect(w->Handle(), origin));
  // WM_NCHITTEST carries screen coordinates, so the window's corner is added to the test's own.
  auto hit = [&](int x, int y) {
    return w->HandleMessage(w->Handle(), WM_NCHITTEST, 0, MakeLParam(origin.left + x, origin.top + y));
  };
  EXPECT_EQ(hit(50, 10), HTCAPTION);
  EXPECT_NE(hit(175, 10), HTCAPTION);  // the control takes the click
  EXPECT_NE(hit(50, 60), HTCAPTION);   // below the drag area
  // HTCAPTION lets the system drag the window, so a disabled window must not answer with it even
  // inside the drag area.
  w->SetDisabled(true);
  EXPECT_NE(hit(50, 10), HTCAPTION);
  w->SetDisabled(false);
  w->Close();
}

TEST(Input, ThePointerGoesToTheControlUnderItThenToTheCapture) {
  OWindow* w = MakeWindow(200, 100);
  FakeControl* a = AddControl(w, "a", 10, 10, 40, 20);
  FakeControl* b = AddControl(w, "b", 100, 10, 40, 20);
  w->OnMouseMove(15, 12);
  // Positions are relative to the control: 15,12 less its corner 10,10 is 5,2. The control hears
  // the move before it is told of the capture.
  EXPECT_EQ(a->heard, (std::vector<std::string>{"move 5,2", "captured"}));
  EXPECT_EQ(w->Input().Capture(), a);
  EXPECT_EQ(GetCapture(), w->Handle());
  a->heard.clear();
  w->OnMouseMove(105, 12);  // straight onto b: a holds the capture and hears it first, then b
  EXPECT_EQ(a->heard, (std::vector<std::string>{"move 95,2", "capture lost"}));
  EXPECT_EQ(b->heard, (std::vector<std::string>{"move 5,2", "captured"}));
  EXPECT_EQ(w->Input().Capture(), b);
  EXPECT_EQ(GetCapture(), w->Handle());
  w->OnMouseMove(180, 50);  // onto nothing
  EXPECT_EQ(w->Input().Capture(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  // Takes the capture again, so that the leave message below has one to end.
  w->OnMouseMove(105, 12);
  EXPECT_EQ(w->Input().Capture(), b);
  b->heard.clear();
  w->HandleMessage(w->Handle(), WM_MOUSELEAVE, 0, 0);
  // The leave is passed on as a move to -1,-1 in the window, which is -101,-11 from b's corner at
  // 100,10 and so outside it.
  EXPECT_EQ(b->heard, (std::vector<std::string>{"move -101,-11", "capture lost"}));
  w->Close();
}

TEST(Input, PointerKeysGoToTheCaptureAndOtherKeysToTheFocus) {
  OWindow* w = MakeWindow(200, 100);
  FakeControl* a = AddControl(w, "a", 10, 10, 40, 20);
  FakeControl* b = AddControl(w, "b", 100, 10, 40, 20);
  w->OnKeyDown(VK_LBUTTON, 20, 20);  // no capture: a click reaches nobody
  w->Input().SetCaptureObject(a);
  w->Input().SetFocusControl(b);
  // Setting capture and focus already told both controls, so their logs are emptied to leave just
  // the keys.
  a->heard.clear();
  b->heard.clear();
  w->OnKeyDown(VK_LBUTTON, 20, 20);
  w->OnKeyDown(VK_RETURN, 110, 20);
  w->OnKeyUp(VK_RETURN, 110, 20);
  w->OnKeyUp(VK_LBUTTON, 20, 20);
  w->OnChar('q');
  // The mouse button (code 1) goes to the capture and Return (code 13) to the focus, each with the
  // position relative to the control that hears it.
  EXPECT_EQ(a->heard, (std::vector<std::string>{"down 1 10,10", "up 1 10,10"}));
  EXPECT_EQ(b->heard, (std::vector<std::string>{"down 13 10,10", "up 13 10,10", "char q"}));
  w->Close();
}

TEST(Input, ClipboardKeysReachTheCaptureElseTheFocus) {
  struct Case {
    const char* what;
    std::vector<int> held;
    int key;
    // What the target control should hear; an entry starting with "down" marks an ordinary key
    // press rather than a clipboard command.
    std::string heard;
  } cases[] = {
      {"Ctrl+V", {VK_CONTROL}, 'V', "paste"},     {"Ctrl+v", {VK_CONTROL}, 'v', "paste"},
      {"Shift+Insert", {VK_SHIFT, VK_INSERT}, VK_INSERT, "paste"},
      {"Ctrl+C", {VK_CONTROL}, 'C', "copy"},      {"Ctrl+Insert", {VK_CONTROL, VK_INSERT}, VK_INSERT, "copy"},
      {"Ctrl+X", {VK_CONTROL}, 'X', "cut"},       {"Ctrl+x", {VK_CONTROL}, 'x', "cut"},
      {"plain V", {}, 'V', "down 86 0,0"},
  };
  OWindow* w = MakeWindow(200, 100);
  FakeControl* captured = AddControl(w, "captured", 0, 0, 10, 10);
  FakeControl* focused = AddControl(w, "focused", 0, 0, 10, 10);
  for (bool withCapture : {true, false}) {
    w->Input().SetCaptureObject(withCapture ? captured : nullptr);
    w->Input().SetFocusControl(focused);
    for (const Case& c : cases) {
      captured->heard.clear();
      focused->heard.clear();
      for (int vk : c.held) SetKeyHeldForTests(vk, true);
      w->OnKeyDown(c.key, 0, 0);
      // Let go before the next case, or a Ctrl still held would turn the plain V into a paste.
      ReleaseKeys();
      // Clipboard commands prefer the capture, but the plain V is an ordinary key and goes to the
      // focus even while another control holds the capture.
      bool clipboardKey = c.heard.rfind("down", 0) != 0;
      FakeControl* target = withCapture && clipboardKey ? captured : focused;
      FakeControl* other = target == captured ? focused : captured;
      EXPECT_EQ(target->heard, std::vector<std::string>{c.heard}) << c.what << (withCapture ? " with capture" : "");
      EXPECT_TRUE(other->heard.empty()) << c.what;
    }
  }
  // Without capture or focus the keys do nothing.
  w->Input().SetCaptureObject(nullptr);
  w->Input().SetFocusControl(nullptr);
  // Emptied after the focus is taken away, since the control is told of that too.
  captured->heard.clear();
  focused->heard.clear();
  SetKeyHeldForTests(VK_CONTROL, true);
  w->OnKeyDown('V', 0, 0);
  ReleaseKeys();
  EXPECT_TRUE(captured->heard.empty());
  EXPECT_TRUE(focused->heard.empty());
  w->Close();
}

TEST(Input, TabFocusesControlsInOrderAndClearsAfterTheLast) {
  OWindow* w = MakeWindow(200, 100);
  FakeControl* first = AddControl(w, "first", 0, 0, 10, 10);
  AddControl(w, "label", 20, 0, 10, 10, false);
  FakeControl* last = AddControl(w, "last", 40, 0, 10, 10);
  w->OnKeyDown(VK_TAB, 0, 0);  // no focus yet: the window moves it
  EXPECT_EQ(w->Input().Focus(), first);
  // Called directly, because with a control focused a key press is handed to that control.
  w->Input().FocusNextControl();
  EXPECT_EQ(w->Input().Focus(), last);  // the label refuses focus and is skipped
  w->Input().FocusNextControl();
  EXPECT_EQ(w->Input().Focus(), nullptr);
  EXPECT_EQ(last->heard.back(), "unfocused");
  // After the last control the focus is dropped rather than wrapped round, so the next Tab starts
  // again from none at the first.
  w->OnKeyDown(VK_TAB, 0, 0);
  EXPECT_EQ(w->Input().Focus(), first);
  w->Close();
}

TEST(Input, FocusAndCaptureChangesTellTheOldAndTheNewControl) {
  OWindow* w = MakeWindow(200, 100);
  FakeControl* a = AddControl(w, "a", 0, 0, 10, 10);
  FakeControl* b = AddControl(w, "b", 20, 0, 10, 10);
  FakeControl* label = AddControl(w, "label", 40, 0, 10, 10, false);
  w->Input().SetFocusControl(a);
  w->Input().SetFocusControl(label);  // refused
  w->Input().SetFocusControl(b);
  w->Input().SetCaptureObject(a);
  w->Input().SetCaptureObject(b);
  EXPECT_EQ(w->Input().Focus(), b);
  // Each change is told once to each side, and the old holder hears of its loss without asking.
  EXPECT_EQ(a->heard, (std::vector<std::string>{"focused", "unfocused", "captured", "capture lost"}));
  EXPECT_EQ(b->heard, (std::vector<std::string>{"focused", "captured"}));
  EXPECT_TRUE(label->heard.empty());
  // Another window taking the OS capture tells the capture object.
  w->HandleMessage(w->Handle(), WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(w->Input().Capture(), nullptr);
  EXPECT_EQ(b->heard.back(), "capture lost");
  w->Close();
}

TEST(Input, ACaptureDroppedOnTheClockThreadReachesTheOsOnTheMainThread) {
  OWindow* w = MakeWindow(200, 100);
  FakeControl* a = AddControl(w, "a", 0, 0, 10, 10);
  w->Input().SetCaptureObject(a);
  ASSERT_EQ(GetCapture(), w->Handle());
  std::thread tick([&] {
    // Changes to the window from another thread are made under the engine lock.
    EngineLockGuard lock(EngineLock());
    w->Remove(a);
  });
  // Joined before the checks, so they read the window and the control after the removal is
  // complete.
  tick.join();
  EXPECT_EQ(w->Input().Capture(), nullptr);
  EXPECT_EQ(a->heard.back(), "capture lost");
  EXPECT_EQ(GetCapture(), w->Handle());  // not touched from the clock thread
  // The OS capture belongs to the thread that set it, so its release waits as a message until this
  // thread dispatches it.
  DrainMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  // Remove took the control out of the window without ending it, so the test still has to release
  // it.
  Release(a);
  w->Close();
}

TEST(Input, AResizeTheProgramDidNotAskForIsFittedToTheAspect) {
  OWindow* w = MakeWindow(400, 300);
  PushEventForTests(w->Handle(), TestEvent::ResizedTo, 500, 300);
  // Several rounds, because fitting the size resizes the window once more and that can bring
  // further messages. The width of 500 is kept and the height becomes 500 * 300 / 400 = 375.
  for (int i = 0; i < 5; ++i) DrainMessages();
  int cw = 0, ch = 0;
  ASSERT_TRUE(GetClientSize(w->Handle(), cw, ch));
  EXPECT_EQ(cw, 500);
  EXPECT_EQ(ch, 375);
  EXPECT_EQ(w->Display().DisplayWidth(), 500);
  EXPECT_EQ(w->Display().DisplayHeight(), 375);
  // A size the program asks for stands as it is.
  w->Native().ResizeClient(640, 400);
  for (int i = 0; i < 5; ++i) DrainMessages();
  ASSERT_TRUE(GetClientSize(w->Handle(), cw, ch));
  // Fitting 640 to the aspect would give 480, so a height of 400 shows that the requested size was
  // left alone.
  EXPECT_EQ(ch, 400);
  w->Close();
}
