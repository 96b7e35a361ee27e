// The display going away under the running game: a real X server of the test's
// own, killed while the game window is up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "program_fixture.h"

namespace {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// An Xvfb on a display number it finds free itself; killed when the object goes.
class OwnXServer {
 public:
  OwnXServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      if (!freopen("/dev/null", "w", stderr)) _exit(99);
      const std::string fd = std::to_string(pipeFds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(98);
    }
    close(pipeFds[1]);
    // The server writes its display number once it accepts clients.
    char text[16] = {};
    size_t got = 0;
    while (got < sizeof text - 1) {
      const ssize_t n = read(pipeFds[0], text + got, sizeof text - 1 - got);
      if (n <= 0) break;
      got += size_t(n);
      if (text[got - 1] == '\n') break;
    }
    close(pipeFds[0]);
    if (got > 1 && text[got - 1] == '\n') display = ":" + std::string(text, got - 1);
  }
  ~OwnXServer() { Kill(); }
  const std::string& Display() const { return display; }
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  // The output of a command run against this display.
  std::string Run(const std::string& command) const {
    std::string output;
    FILE* p = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r");
    if (!p) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, n);
    pclose(p);
    return output;
  }

 private:
  pid_t pid = -1;
  std::string display;
};

}  // namespace

TEST(DisplayLostTest, AKilledXServerEndsTheGameWithThreeAfterSavingItAndTheSettings) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
  OwnXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  GameCopy copy;
  ChildProgram program(copy, {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                              "WAYLAND_DISPLAY"});
  // A click in the screen's middle closes the intro (it also goes by itself).
  bool gameShown = false;
  for (int waited = 0; waited < 30000 && !gameShown; waited += 250) {
    const std::string windows = server.Run("xwininfo -root -tree");
    gameShown = windows.find("\"Plinket\"") != std::string::npos && windows.find("800x600") != std::string::npos;
    if (!gameShown && windows.find("350x380") != std::string::npos) server.Run("xdotool mousemove 512 384 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  ASSERT_TRUE(gameShown) << "no game window came up\n" << program.ErrorText();
  // Its game is built under the engine lock as it comes up; let it settle a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  server.Kill();
  EXPECT_EQ(program.Wait(), 3);
  const std::string errors = program.ErrorText();
  EXPECT_EQ(SanitizerReport(errors), "") << errors;
  EXPECT_NE(errors.find("plinket: the display went away (DISPLAY=" + server.Display() + ")"), std::string::npos)
      << errors;
  EXPECT_TRUE(copy.Has("save0.dat"));
  EXPECT_TRUE(copy.Has("state0.dat"));
}
