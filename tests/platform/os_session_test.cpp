// The layer's side of the session: quit requests from signals, a missing display,
// messages to the user, and windows that cannot take a shape here.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/os.h"

using namespace platform;

namespace {

// Pumps until the queue yields a quit request or gives up; true when one was dispatched.
bool DispatchQuitRequest() {
  for (int round = 0; round < 200; ++round) {
    Message m;
    while (PeekMessage(m)) {
      DispatchMessage(m);
      if (!m.window && m.message == WM_QUERYENDSESSION) return true;
    }
    struct timespec pause{0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// SDL turns these signals into its quit event only where it installed its handler.
bool SdlCatches(int sig) {
  struct sigaction current;
  return sigaction(sig, nullptr, &current) == 0 && current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitVideo());
    Message m;
    while (PeekMessage(m)) {
    }
  }
  void TearDown() override { SetQuitRequestHandler(nullptr); }
};

TEST_F(SessionTest, TerminateAndInterruptReachTheQuitRequestHandler) {
  for (int sig : {SIGTERM, SIGINT}) {
    if (!SdlCatches(sig)) GTEST_SKIP() << "SDL has no handler for signal " << sig << " in this process";
    int calls = 0;
    SetQuitRequestHandler([&] { ++calls; });
    ASSERT_EQ(raise(sig), 0);
    EXPECT_TRUE(DispatchQuitRequest()) << sig;
    EXPECT_EQ(calls, 1) << sig;
  }
}

std::vector<std::pair<WindowHandle, uint32_t>> seen;

LRESULT NoteCloses(WindowHandle w, uint32_t m, WPARAM wp, LPARAM lp) {
  if (m == WM_CLOSE) seen.push_back({w, m});
  return DefWindowProc(w, m, wp, lp);
}

TEST_F(SessionTest, AQuitRequestNobodyHandlesClosesTheTopLevelWindows) {
  if (!SdlCatches(SIGTERM)) GTEST_SKIP() << "SDL has no handler for SIGTERM in this process";
  SetWindowProc(NoteCloses);
  seen.clear();
  WindowDesc d;
  d.clientWidth = d.clientHeight = 20;
  WindowHandle top = CreateOsWindow(d);
  d.owner = top;
  WindowHandle dialog = CreateOsWindow(d);
  ASSERT_TRUE(top && dialog);
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_TRUE(DispatchQuitRequest());
  Message m;
  while (PeekMessage(m)) DispatchMessage(m);
  // The owned window is its owner's to close.
  EXPECT_EQ(seen, (std::vector<std::pair<WindowHandle, uint32_t>>{{top, WM_CLOSE}}));
  EXPECT_FALSE(IsOsWindow(top));
  DestroyOsWindow(dialog);
  SetWindowProc(nullptr);
}

TEST_F(SessionTest, AQuitRequestWithNoWindowLeftEndsTheLoopWithCodeZero) {
  if (!SdlCatches(SIGTERM)) GTEST_SKIP() << "SDL has no handler for SIGTERM in this process";
  PostQuitMessage(5);  // a stale code must not survive
  Message m;
  EXPECT_FALSE(GetMessage(m));
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_TRUE(DispatchQuitRequest());
  EXPECT_FALSE(GetMessage(m));
  EXPECT_EQ(QuitCode(), 0);
}

TEST_F(SessionTest, WindowsOfADriverWithoutShapesStayPlainAndWork) {
  WindowDesc d;
  d.clientWidth = 40;
  d.clientHeight = 30;
  WindowHandle w = CreateOsWindow(d);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(SetRoundedRegion(w, 40, 30, 30, 30));
  // Still a working window: it resizes and shows what is presented.
  EXPECT_TRUE(ResizeOsWindow(w, 60, 50));
  int cw = 0, ch = 0;
  ASSERT_TRUE(GetClientSize(w, cw, ch));
  EXPECT_EQ(cw, 60);
  EXPECT_EQ(ch, 50);
  EXPECT_FALSE(SetRoundedRegion(nullptr, 40, 30, 30, 30));
  DestroyOsWindow(w);
}

TEST(MessageBox, WithoutADisplayTheMessageGoesToStandardError) {
  const struct {
    std::string caption, text, line;
  } cases[] = {
      {"ERROR", "Could not read clip: clp/MainWnd/3.clp", "ERROR: Could not read clip: clp/MainWnd/3.clp\n"},
      {"", "Could not read clip", "Could not read clip\n"},
      {"Pl\xE9nket", "caf\xE9", "Pl\xC3\xA9nket: caf\xC3\xA9\n"},  // Latin-1 in, UTF-8 out
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ShowMessageBox(c.caption, c.text));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
  }
}

// Each case runs in a fresh process (the threadsafe death-test style re-runs the
// program), as video can start only once per process.
class NoDisplay : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void TryWindow(const char* videoDriver, const char* display) {
  if (videoDriver) setenv("SDL_VIDEODRIVER", videoDriver, 1); else unsetenv("SDL_VIDEODRIVER");
  if (display) setenv("DISPLAY", display, 1); else unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  WindowDesc d;
  d.clientWidth = 20;
  d.clientHeight = 20;
  WindowHandle w = CreateOsWindow(d);
  std::fflush(stderr);
  std::_Exit(w ? 0 : 2);
}

TEST_F(NoDisplay, WithoutDisplayTheWindowFailsAndSaysSo) {
  EXPECT_EXIT(TryWindow(nullptr, nullptr), ::testing::ExitedWithCode(2), "no display was found");
}

TEST_F(NoDisplay, AnUnreachableServerIsNoDisplayEither) {
  if (access("/tmp/.X11-unix/X87", F_OK) == 0) GTEST_SKIP() << "a server listens on :87 here";
  EXPECT_EXIT(TryWindow(nullptr, ":87"), ::testing::ExitedWithCode(2), "no display was found");
}

TEST_F(NoDisplay, HeadlessDriversServeWhenNamed) {
  for (const char* driver : {"offscreen", "dummy", "x11,offscreen"})
    EXPECT_EXIT(TryWindow(driver, nullptr), ::testing::ExitedWithCode(0), "") << driver;
}

}  // namespace
