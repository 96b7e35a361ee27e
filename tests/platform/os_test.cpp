#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

#include "platform/clipboard.h"
#include "platform/latin1.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/test_support.h"

using namespace platform;

namespace {

std::vector<Message> received;

LRESULT RecordingProc(WindowHandle w, uint32_t m, WPARAM wp, LPARAM lp) {
  received.push_back(Message{w, m, wp, lp});
  return DefWindowProc(w, m, wp, lp);
}

class OsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitVideo());
    SetWindowProc(RecordingProc);
    received.clear();
    Message m;
    while (PeekMessage(m)) {
    }
  }
  WindowHandle Make(int w = 100, int h = 80) {
    WindowDesc d;
    d.clientWidth = w;
    d.clientHeight = h;
    return CreateOsWindow(d);
  }
  int CountOf(WindowHandle w, uint32_t message) {
    int n = 0;
    for (const Message& m : received) n += m.window == w && m.message == message;
    return n;
  }
};

}  // namespace

TEST_F(OsTest, PostFromAnotherThreadWakesTheBlockingGetAndQuitCarriesItsValue) {
  WindowHandle w = Make();
  ASSERT_NE(w, nullptr);
  std::thread poster([w] {
    PostMessage(w, WM_KEYDOWN, 0, 0);
    PostQuitMessage(7);
  });
  Message m;
  std::vector<uint32_t> got;
  while (GetMessage(m)) got.push_back(m.message);
  poster.join();
  EXPECT_EQ(QuitCode(), 7);
  EXPECT_NE(std::find(got.begin(), got.end(), WM_KEYDOWN), got.end());
  DestroyOsWindow(w);
}

TEST_F(OsTest, CloseByDefaultDestroysTheWindowWhichHearsItsDestroyMessage) {
  WindowHandle w = Make();
  SendMessage(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsOsWindow(w));
  EXPECT_EQ(CountOf(w, WM_DESTROY), 1);
  SendMessage(w, WM_CLOSE, 0, 0);  // a dead handle is ignored
}

TEST_F(OsTest, CaptureMovingToAnotherWindowTellsTheOldOne) {
  WindowHandle a = Make(), b = Make();
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  SetCapture(b);
  EXPECT_EQ(CountOf(a, WM_CAPTURECHANGED), 1);
  ReleaseCapture();
  EXPECT_EQ(CountOf(b, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyOsWindow(a);
  DestroyOsWindow(b);
}

TEST_F(OsTest, InputForADisabledWindowIsDropped) {
  WindowHandle w = Make();
  ShowOsWindow(w, ShowCommand::Show);
  auto click = [&] {
    PushClickForTests(w, 10, 20);
    Message m;
    while (PeekMessage(m)) DispatchMessage(m);
  };
  click();
  ASSERT_EQ(CountOf(w, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(received.back().lParam, MakeLParam(10, 20));
  EnableOsWindow(w, false);
  click();
  ASSERT_EQ(CountOf(w, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(received.back().lParam, MakeLParam(10, 20));
  EnableOsWindow(w, true);
  click();
  EXPECT_EQ(CountOf(w, WM_LBUTTONDOWN), 2);
  DestroyOsWindow(w);
}

TEST_F(OsTest, AWithdrawnFrameIsNeverReadAgain) {
  WindowHandle w = Make(4, 3);
  auto frame = std::make_unique<std::vector<uint8_t>>(size_t(12) * 3, 0x40);
  PresentRect(w, frame->data(), 4, 3, 12, 0, 0, 4, 3);
  uint32_t rgb = 0;
  ASSERT_TRUE(ReadFrontPixel(w, 1, 1, rgb));
  EXPECT_EQ(rgb, 0x404040u);
  // The owner lets go of its image with a present still pending: pumping must
  // not read the freed bytes (the sanitizers would say so).
  WithdrawFrame(w);
  frame.reset();
  EXPECT_FALSE(ReadFrontPixel(w, 1, 1, rgb));
  Message m;
  while (PeekMessage(m)) {
  }
  std::vector<uint8_t> next(size_t(12) * 3, 0x7F);
  PresentRect(w, next.data(), 4, 3, 12, 0, 0, 4, 3);
  while (PeekMessage(m)) {
  }
  ASSERT_TRUE(ReadFrontPixel(w, 1, 1, rgb));
  EXPECT_EQ(rgb, 0x7F7F7Fu);
  DestroyOsWindow(w);
}

TEST_F(OsTest, PresentedRectanglesReachTheFrontBufferTopDown) {
  WindowHandle w = Make(4, 3);
  // A 4 x 3 bottom-up image: stored row 0 is the bottom row.
  const int stride = 12;
  std::vector<uint8_t> pixels(size_t(stride) * 3, 0);
  pixels[0] = 0x11;  // bottom-left pixel, blue byte
  pixels[2 * stride + 3 * 3 + 2] = 0x22;  // top-right pixel, red byte
  PresentRect(w, pixels.data(), 4, 3, stride, 0, 0, 4, 3);
  uint32_t rgb = 0;
  ASSERT_TRUE(ReadFrontPixel(w, 0, 2, rgb));
  EXPECT_EQ(rgb, 0x000011u);
  ASSERT_TRUE(ReadFrontPixel(w, 3, 0, rgb));
  EXPECT_EQ(rgb, 0x220000u);
  PresentRect(w, pixels.data(), 4, 3, stride, -5, -5, 100, 100);  // clipped, not overrun
  EXPECT_FALSE(ReadFrontPixel(w, 4, 0, rgb));
  DestroyOsWindow(w);
}

TEST_F(OsTest, AFrameDrawnIntoTheWindowSurfaceShowsAsItIsAndGoesWithTheSurface) {
  WindowHandle w = Make(4, 3);
  std::vector<uint8_t> first(size_t(12) * 3, 0x40);
  PresentRect(w, first.data(), 4, 3, 12, 0, 0, 4, 3);
  FlushPresents();  // the window has its surface from here on
  const FrameFormat format = BestFrameFormat(w);
  ASSERT_EQ(format.bytesPerPixel, 4);  // the test drivers' surfaces are 32-bit, blue in the low byte
  uint8_t* rows = nullptr;
  int pitch = 0;
  uint64_t generation = 0;
  EXPECT_FALSE(WindowFrameRows(w, format, 5, 3, rows, pitch, generation));  // wider than the surface
  ASSERT_TRUE(WindowFrameRows(w, format, 4, 3, rows, pitch, generation));
  const uint8_t pixel[4] = {0x10, 0x20, 0x30, format.fourth};
  std::memcpy(rows + size_t(pitch) + 4, pixel, 4);  // (1, 1): rows run top-down
  PresentRect(w, rows, 4, 3, pitch, 0, 0, 4, 3, format);
  uint32_t rgb = 0;
  ASSERT_TRUE(ReadFrontPixel(w, 1, 1, rgb));
  EXPECT_EQ(rgb, 0x302010u);
  FlushPresents();
  std::vector<uint32_t> shown;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadWindowSurface(w, shown, width, height));
  EXPECT_EQ(shown[size_t(width) + 1], 0x302010u);
  EXPECT_EQ(shown[0], 0x404040u);  // the first frame's, left where it was
  // Moved in the client, the frame drawn at its new place keeps it: only the bars around it go black.
  SetFrameOffset(w, 0, 1);
  ASSERT_TRUE(WindowFrameRows(w, format, 4, 2, rows, pitch, generation));
  std::memcpy(rows + 4, pixel, 4);  // (1, 1) of the client again
  PresentRect(w, rows, 4, 2, pitch, 0, 0, 4, 2, format);
  FlushPresents();
  ASSERT_TRUE(ReadWindowSurface(w, shown, width, height));
  EXPECT_EQ(shown[size_t(width) + 1], 0x302010u);
  EXPECT_EQ(shown[0], 0u);
  SetFrameOffset(w, 0, 0);
  ASSERT_TRUE(WindowFrameRows(w, format, 4, 3, rows, pitch, generation));
  // A resize replaces the surface with an area still to show, and the frame
  // drawn into the old one goes with it (the sanitizers would see it read):
  // its owner is asked to paint it anew.
  PresentRect(w, rows, 4, 3, pitch, 1, 1, 1, 1, format);
  ASSERT_TRUE(ResizeOsWindow(w, 6, 4));
  received.clear();
  Message m;
  while (PeekMessage(m)) DispatchMessage(m);  // the resize is taken in
  FlushPresents();
  while (PeekMessage(m)) DispatchMessage(m);
  EXPECT_FALSE(ReadFrontPixel(w, 1, 1, rgb));
  EXPECT_GE(CountOf(w, WM_PAINT), 1);
  // The owner draws it into rows of its own until the new surface is shown.
  PresentRect(w, first.data(), 4, 3, 12, 0, 0, 4, 3);
  FlushPresents();
  uint64_t next = generation;
  ASSERT_TRUE(WindowFrameRows(w, format, 4, 3, rows, pitch, next));
  EXPECT_NE(next, generation);
  DestroyOsWindow(w);
}

namespace {

// A 40 x 30 frame of one grey, presented whole or by areas.
struct GreyFrame {
  static constexpr int width = 40, height = 30, stride = 120;
  std::vector<uint8_t> pixels;
  explicit GreyFrame(uint8_t grey) : pixels(size_t(stride) * height, grey) {}
  void Fill(uint8_t grey) { std::fill(pixels.begin(), pixels.end(), grey); }
  void Present(WindowHandle w, int x, int y, int areaWidth, int areaHeight) const {
    PresentRect(w, pixels.data(), width, height, stride, x, y, areaWidth, areaHeight);
  }
};

struct ShownPixel {
  int x, y;
  uint32_t rgb;
};

// The window's surface is width x height and shows each pixel listed.
void ExpectSurfaceShows(WindowHandle w, int width, int height, std::initializer_list<ShownPixel> pixels) {
  std::vector<uint32_t> shown;
  int shownWidth = 0, shownHeight = 0;
  ASSERT_TRUE(ReadWindowSurface(w, shown, shownWidth, shownHeight));
  ASSERT_EQ(shownWidth, width);
  ASSERT_EQ(shownHeight, height);
  for (const ShownPixel& p : pixels)
    EXPECT_EQ(shown[size_t(p.y) * size_t(width) + size_t(p.x)], p.rgb) << p.x << "," << p.y;
}

}  // namespace

TEST_F(OsTest, EachPresentedRectangleIsShownOnItsOwn) {
  WindowHandle w = Make(40, 30);
  GreyFrame frame(0x10);
  frame.Present(w, 0, 0, 40, 30);
  FlushPresents();
  // The whole image changes, but only two corners are presented: what lies
  // between them must still show the old frame.
  frame.Fill(0x60);
  frame.Present(w, 0, 0, 4, 4);
  frame.Present(w, 30, 20, 10, 10);
  FlushPresents();
  ExpectSurfaceShows(w, 40, 30,
                     {{0, 0, 0x606060}, {3, 3, 0x606060}, {4, 4, 0x101010}, {20, 15, 0x101010},
                      {29, 19, 0x101010}, {30, 20, 0x606060}, {39, 29, 0x606060}, {35, 5, 0x101010}});
  DestroyOsWindow(w);
}

TEST_F(OsTest, AnOffsetFrameShowsAtItsPlaceWithBlackAround) {
  WindowHandle w = Make(60, 50);
  GreyFrame frame(0x60);
  // A surface left from before the offset: the bars must paint over it.
  frame.Present(w, 0, 0, 40, 30);
  FlushPresents();
  SetFrameOffset(w, 10, 12);
  FlushPresents();
  // An area painted after the move lands at the frame's place in the client.
  frame.Fill(0x20);
  frame.Present(w, 0, 0, 4, 4);
  FlushPresents();
  ExpectSurfaceShows(w, 60, 50,
                     {{0, 0, 0x000000}, {9, 12, 0x000000}, {10, 11, 0x000000}, {10, 12, 0x202020},
                      {13, 15, 0x202020}, {14, 16, 0x606060}, {49, 41, 0x606060}, {50, 41, 0x000000},
                      {49, 42, 0x000000}, {59, 49, 0x000000}});
  DestroyOsWindow(w);
}

TEST(Paths, GameNamesResolveWithBackslashesAndAnyCase) {
  char templ[] = "/tmp/plinket-paths-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string base = templ;
  ASSERT_EQ(system(("mkdir -p " + base + "/clp/Controls && touch " + base + "/clp/Controls/edit.clp").c_str()), 0);
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"clp\\Controls\\edit.clp", base + "/clp/Controls/edit.clp"},
      {"Clp\\controls\\EDIT.CLP", base + "/clp/Controls/edit.clp"},
      {"CLP/Controls/edit.clp", base + "/clp/Controls/edit.clp"},
      {"clp\\missing.clp", base + "/clp/missing.clp"},
      {"/etc/hostname", "/etc/hostname"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePathIn(base, c.name), c.expected) << c.name;
  SetProgramFolder(base);
  EXPECT_EQ(ResolvePath("CLP\\CONTROLS\\edit.clp"), base + "/clp/Controls/edit.clp");
  SetProgramFolder("");
  ASSERT_EQ(system(("rm -rf " + base).c_str()), 0);
}

// The build tree keeps the files beside the executable; an install puts them in
// a data folder the build names relative to the executable's (the Debian games
// layout's <prefix>/share/games/plinket beside <prefix>/games, GNU's
// <prefix>/share/plinket beside <prefix>/bin).
TEST(Paths, TheGameFolderIsFoundFromTheExecutablesFolder) {
  char templ[] = "/tmp/plinket-layout-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string base = templ;
  ASSERT_EQ(system(("mkdir -p " + base + "/build/clp " + base + "/usr/games " + base + "/usr/bin " + base +
                    "/usr/share/games/plinket/clp " + base + "/usr/share/plinket/clp " + base + "/bare/games " +
                    base + "/opt/plinket/bin " + base + "/opt/plinket/data/clp")
                       .c_str()),
            0);
  const std::string debian = "../share/games/plinket", gnu = "../share/plinket";
  const struct {
    std::string exeFolder, dataFromExe, expected;
  } cases[] = {
      {base + "/build", debian, base + "/build"},
      {base + "/usr/games", debian, base + "/usr/share/games/plinket"},
      {base + "/usr/bin", gnu, base + "/usr/share/plinket"},
      {base + "/opt/plinket/bin", "../data", base + "/opt/plinket/data"},
      {base + "/usr/games", "../share/missing", base + "/usr/games"},
      {base + "/bare/games", debian, base + "/bare/games"},  // no data anywhere: the executable's folder
      {base + "/missing", debian, base + "/missing"},
      {"games", debian, "games"},  // more "../" than folders: the executable's folder
      {base + "/usr/games", "/usr/share/games/plinket", base + "/usr/games"},  // only relative places
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameFolderFor(c.exeFolder, c.dataFromExe), c.expected) << c.exeFolder << " " << c.dataFromExe;
  ASSERT_EQ(system(("rm -rf " + base).c_str()), 0);
}

TEST_F(OsTest, PointerLeaveAndFocusLossReachTheWindowAndLetThePointerAndKeysGo) {
  WindowHandle w = Make();
  auto pump = [] {
    Message m;
    while (PeekMessage(m)) DispatchMessage(m);
  };
  SetCapture(w);
  PushEventForTests(w, TestEvent::PointerLeave);
  pump();
  EXPECT_EQ(CountOf(w, WM_MOUSELEAVE), 1);
  SetKeyHeldForTests(VK_SHIFT, true);
  SetKeyHeldForTests(VK_LBUTTON, true);
  PushEventForTests(w, TestEvent::FocusLost);
  pump();
  EXPECT_EQ(CountOf(w, WM_KILLFOCUS), 1);
  EXPECT_EQ(CountOf(w, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(IsKeyHeld(VK_SHIFT));
  EXPECT_FALSE(IsKeyHeld(VK_LBUTTON));
  DestroyOsWindow(w);
}

TEST_F(OsTest, DisablingTheCapturingWindowLetsThePointerGo) {
  WindowHandle w = Make();
  SetCapture(w);
  EnableOsWindow(w, false);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(CountOf(w, WM_CAPTURECHANGED), 1);
  DestroyOsWindow(w);
}

TEST_F(OsTest, CaptureCallsOffTheMainThreadLeaveSdlAlone) {
  WindowHandle w = Make();
  std::thread other([&] { SetCapture(w); });
  other.join();
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyOsWindow(w);
}

TEST(Latin1, TextCrossesToUtf8AndBack) {
  struct Case {
    const char* what;
    std::string utf8, latin1;
  } cases[] = {
      {"ASCII stands", "Plinket 1.0", "Plinket 1.0"},
      {"e acute is one byte", "caf\xC3\xA9", "caf\xE9"},
      {"the top of Latin-1", "\xC3\xBF\xC2\xA0", "\xFF\xA0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.what;
    EXPECT_EQ(Latin1ToUtf8(c.latin1), c.utf8) << c.what;
  }
  struct Lossy {
    const char* what;
    std::string utf8, latin1;
  } lossy[] = {
      {"euro sign has no byte", "5\xE2\x82\xAC", "5?"},
      {"emoji has no byte", "a\xF0\x9F\x98\x80" "b", "a?b"},
      {"stray continuation", "a\x80" "b", "a?b"},
      {"cut short at the end", "ab\xC3", "ab?"},
      {"cut short by a letter", "\xE2\x82" "c", "?c"},
  };
  for (const Lossy& c : lossy) EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.what;
  EXPECT_EQ(Utf8ToLatin1("x\xE2\x82\xACy", 0), "xy");
}

TEST_F(OsTest, ClipboardTextWithAnAccentGoesRoundUnchanged) {
  WindowHandle w = Make();  // the clipboard belongs to the video subsystem
  ASSERT_TRUE(SetClipboardText("caf\xE9"));
  std::string text;
  ASSERT_TRUE(GetClipboardText(text));
  EXPECT_EQ(text, "caf\xE9");
  EXPECT_EQ(text.size(), 4u);
  DestroyOsWindow(w);
}

TEST(FramebufferChoiceTest, OnlyDriversWithAFramebufferOfTheirOwnAreHeldToIt) {
  const struct {
    const char* driver;
    bool own;
  } cases[] = {
      {"x11", true},       {"offscreen", true}, {"dummy", true}, {"wayland", false},
      {"kmsdrm", false},   {"X11", false},      {"", false},     {nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::WantsOwnFramebuffer(c.driver), c.own) << (c.driver ? c.driver : "(none)");
}
