#include "platform/shell.h"
#include "platform/test_support.h"

#include <dirent.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

using namespace platform;

namespace {

// A folder on PATH alone, so the tests decide what "xdg-open" is.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.Path().empty());
    folder = scratch.Path();
    const char* path = getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", folder.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    SetProcessStarterForTests(nullptr);
  }
  // An xdg-open that writes its argument count and each argument on a line of its own.
  void InstallRecordingOpener() {
    std::ofstream script(folder + "/xdg-open");
    script << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << folder
           << "/args.tmp'\n/bin/mv '" << folder << "/args.tmp' '" << folder << "/args'\n";
    script.close();
    ASSERT_EQ(chmod((folder + "/xdg-open").c_str(), 0755), 0);
  }
  std::string WaitForFile(const std::string& name) {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(folder + "/" + name);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  TempFolder scratch{"plinket-shell-"};
  std::string folder, oldPath;
};

// Children of this process that have exited but were never waited for.
int Zombies() {
  int count = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (dirent* e = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: comm may hold spaces, so read after the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long ppid = 0;
    rest >> state >> ppid;
    count += state == 'Z' && ppid == getpid();
  }
  closedir(proc);
  return count;
}

const std::string AwkwardAddress = "file:///home/o'neil/My \"Games\" $(touch x); `id` & more/games.html?r=plk";

TEST_F(ShellTest, TheAddressReachesTheOpenerAsItsOneArgument) {
  std::vector<std::string> seen;
  SetProcessStarterForTests([&](const std::vector<std::string>& argv) {
    seen = argv;
    return true;
  });
  EXPECT_TRUE(OpenAddress(AwkwardAddress));
  EXPECT_EQ(seen, (std::vector<std::string>{"xdg-open", AwkwardAddress}));
  // Nothing reaches the opener that it could read as no address or as an option.
  for (const std::string refused : {"", "-", "--version", "-https://example.org/games.html"}) {
    seen.clear();
    EXPECT_FALSE(OpenAddress(refused)) << refused;
    EXPECT_TRUE(seen.empty()) << refused;
  }
}

TEST_F(ShellTest, TheRealOpenerGetsTheAddressWholeWithNoShellAndLeavesNoZombie) {
  InstallRecordingOpener();
  ASSERT_TRUE(OpenAddress(AwkwardAddress));
  EXPECT_EQ(WaitForFile("args"), "1\n" + AwkwardAddress + "\n");
  // Nothing in the address ran: no shell ever saw it.
  EXPECT_FALSE(std::ifstream(folder + "/x").good());
  bool reaped = false;
  for (int i = 0; i < 500 && !reaped; ++i) {
    reaped = Zombies() == 0;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(reaped);
}

// The signal state the opener starts with, as its /proc status shows it: "SigIgn" or "SigBlk".
uint64_t SignalMask(const std::string& status, const std::string& field) {
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1), nullptr, 16);
  return ~uint64_t{0};
}

// The game catches or ignores the terminal's signals; the browser it starts must
// still end with its own session, Ctrl+C or hangup like any program.
TEST_F(ShellTest, TheOpenerStartsWithTheSignalsTheGameHandlesAtTheirDefaults) {
  {
    std::ofstream script(folder + "/xdg-open");
    script << "#!/bin/sh\n/bin/cat /proc/self/status > '" << folder << "/status.tmp'\n/bin/mv '" << folder
           << "/status.tmp' '" << folder << "/status'\n";
  }
  ASSERT_EQ(chmod((folder + "/xdg-open").c_str(), 0755), 0);
  const int handled[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
  struct sigaction ignore, old[4];
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ignore.sa_flags = 0;
  sigset_t blocked, oldMask;
  sigemptyset(&blocked);
  for (size_t i = 0; i < 4; ++i) {
    sigaction(handled[i], &ignore, &old[i]);
    sigaddset(&blocked, handled[i]);
  }
  pthread_sigmask(SIG_BLOCK, &blocked, &oldMask);
  const bool started = OpenAddress("https://example.org/games.html?r=plk");
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  for (size_t i = 0; i < 4; ++i) sigaction(handled[i], &old[i], nullptr);
  ASSERT_TRUE(started);
  const std::string status = WaitForFile("status");
  ASSERT_FALSE(status.empty());
  for (int sig : handled) {
    const uint64_t bit = uint64_t{1} << (sig - 1);
    EXPECT_EQ(SignalMask(status, "SigIgn") & bit, 0u) << "ignored: " << sig;
    EXPECT_EQ(SignalMask(status, "SigBlk") & bit, 0u) << "blocked: " << sig;
  }
}

TEST_F(ShellTest, AMissingOpenerIsAQuietFailure) {
  EXPECT_FALSE(OpenAddress("https://example.org/games.html?r=plk"));
  EXPECT_FALSE(StartDetached({}));
}

}  // namespace
