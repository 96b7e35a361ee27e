#pragma once
// The real program, run two ways: the built executable as a child process (its
// exit code, its standard error, signals from outside), and the entry function
// in this process with its real frame clock and message loop, while a script on
// a second thread waits for the screens and posts the player's clicks.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/entry.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

// A copy of the built game folder (executable, clp, wav, icons) that a test may
// spoil, and an empty data folder for XDG_DATA_HOME.
class GameCopy {
 public:
  GameCopy() {
    std::error_code error;
    fs::copy(PLINKET_GAME_DIR, Folder(), fs::copy_options::recursive, error);
    fs::create_directories(DataHome(), error);
  }
  std::string Folder() const { return root.Path() + "/game"; }
  std::string DataHome() const { return root.Path() + "/data"; }
  std::string DataFile(const std::string& name) const { return DataHome() + "/plinket/" + name; }
  bool Has(const std::string& dataFile) const { return fs::exists(DataFile(dataFile)); }
  void Remove(const std::string& gameFile) { fs::remove(Folder() + "/" + gameFile); }

 private:
  TempFolder root{"plinket-app-"};
};

// The executable of a game copy, started with an environment of our choosing.
class ChildProgram {
 public:
  // env: "NAME=value" to set, "NAME" alone to unset.
  ChildProgram(const GameCopy& game, const std::vector<std::string>& env) : errorFile(game.DataHome() + "/stderr") {
    pid = fork();
    if (pid == 0) {
      for (const std::string& e : env) {
        const size_t eq = e.find('=');
        if (eq == std::string::npos)
          unsetenv(e.c_str());
        else
          setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
      setenv("XDG_DATA_HOME", game.DataHome().c_str(), 1);
      if (!freopen(errorFile.c_str(), "w", stderr)) _exit(99);
      const std::string exe = game.Folder() + "/plinket";
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(98);
    }
  }
  ~ChildProgram() {
    if (pid > 0 && !reaped) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  // The threads the program runs: beyond the first, SDL is up (and with it its
  // signal handlers), since the frame clock starts with the first window.
  int Threads() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return 0;
  }
  bool WaitForThreads(int count, int timeoutMs = 20000) const {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      if (Threads() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Signal(int sig) const { kill(pid, sig); }

  // The exit code, or -1 when it did not exit by itself within the time (or died by a signal).
  int Wait(int timeoutMs = 30000) {
    int status = 0;
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  std::string ErrorText() const {
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string errorFile;
  pid_t pid = -1;
  bool reaped = false;
};

// The first line of a sanitizer's report in a program's standard error, empty
// when there is none: a leak report ends the program with 1 as well, which would
// pass for the exit code of a clip that could not be read.
inline std::string SanitizerReport(const std::string& errors) {
  static const char* const marks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                      "UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer"};
  for (const char* mark : marks) {
    const size_t at = errors.find(mark);
    if (at == std::string::npos) continue;
    const size_t start = errors.rfind('\n', at);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return errors.substr(from, errors.find('\n', at) - from);
  }
  return "";
}

// The entry function in this process, over a game folder and a data folder.
class InProcessRun {
 public:
  InProcessRun(const std::string& gameFolder, const std::string& dataHome) : dataHome(dataHome) {
    platform::SetProgramFolder(gameFolder);
  }
  ~InProcessRun() { platform::SetProgramFolder(""); }

  // What the command line asks of the run.
  LaunchOptions options;

  // Runs the program on this thread and the script beside it; the program's
  // exit code. A script that gives up (a failed ASSERT) still ends the program,
  // through a quit request; one that hangs fails the whole test program.
  int Run(const std::function<void(InProcessRun&)>& script) {
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    FrameClock::SetManual(false);
    bool done = false;
    std::thread driver([&] {
      script(*this);
      // A script ends the program itself; one that gave up has it asked to end.
      if (!WaitForEnd(done, 20000)) platform::PostMessage(nullptr, platform::WM_QUERYENDSESSION, 0, 0);
      if (!WaitForEnd(done, 60000)) {
        std::fprintf(stderr, "the program did not end after its script\n");
        std::_Exit(3);
      }
    });
    const int code = PlinketMain(options);
    {
      std::lock_guard<std::mutex> lock(doneMutex);
      done = true;
    }
    driver.join();
    FrameClock::SetManual(true);
    if (oldHome)
      setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    return code;
  }

  // Waits until the condition holds, evaluated under the engine lock.
  bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000) {
    for (int waited = 0; waited < timeoutMs; waited += 5) {
      {
        EngineLockGuard lock(EngineLock());
        if (condition()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The open window of type W (opened and ticking), waited for; null after the time.
  template <class W>
  W* WaitForWindow(int timeoutMs = 20000) {
    W* found = nullptr;
    WaitUntil(
        [&] {
          for (OWindow* w : LiveWindows())
            if (auto* match = dynamic_cast<W*>(w); match && !w->Closing() && TickingWindows().count(w)) found = match;
          return found != nullptr;
        },
        timeoutMs);
    return found;
  }

  // A click as the player's pointer makes it: over the point, down, up. None when the window is gone.
  template <class W>
  void Click(const Link<W>& w, int x, int y) {
    WindowHandle handle;
    int px = x, py = y;
    {
      EngineLockGuard lock(EngineLock());
      if (!w) return;
      handle = w->Handle();
      // (x, y) is the window's own pixel: a scaled window is clicked in the middle of it.
      const Compositor& d = w->Display();
      if (d.IsScaled()) {
        px = d.DisplayX() + static_cast<int>((x + 0.5) * d.DisplayWidth() / d.LogicalWidth());
        py = d.DisplayY() + static_cast<int>((y + 0.5) * d.DisplayHeight() / d.LogicalHeight());
      }
    }
    const LPARAM at = platform::MakeLParam(px, py);
    platform::PostMessage(handle, platform::WM_MOUSEMOVE, 0, at);
    platform::PostMessage(handle, platform::WM_LBUTTONDOWN, platform::VK_LBUTTON, at);
    platform::PostMessage(handle, platform::WM_LBUTTONUP, 0, at);
  }
  // A click in the middle of a graphic object of w.
  template <class W, class G>
  void ClickOn(const Link<W>& w, const Link<G>& object) {
    int x = 0, y = 0;
    {
      EngineLockGuard lock(EngineLock());
      if (!object) return;
      x = static_cast<int>(object->winX + object->width / 2);
      y = static_cast<int>(object->winY + object->height / 2);
    }
    Click(w, x, y);
  }

 private:
  bool WaitForEnd(bool& done, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      {
        std::lock_guard<std::mutex> lock(doneMutex);
        if (done) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string dataHome;
  std::mutex doneMutex;
};
