// The whole program on a machine that lets it down: no sound device, one that
// will not open or one that goes away, and a data folder it cannot write. The
// game plays, scores and quits as on a good machine, silently.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio.h"
#include "play_script.h"

namespace {

struct MachineCase {
  const char* name;
  const char* audioDriver;
  const char* audioFile;  // where the file-writing driver writes
  bool dataBlocked;       // the data folder lies below a regular file
};

// Sets an environment value for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name(name) {
    const char* old = std::getenv(name);
    had = old != nullptr;
    if (had) saved = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had) setenv(name.c_str(), saved.c_str(), 1);
    else unsetenv(name.c_str());
  }

 private:
  std::string name, saved;
  bool had = false;
};

TEST(MachineFaultsTest, TheGamePlaysAndQuitsWithZeroWithoutSoundOrAWritableDataFolder) {
  const MachineCase cases[] = {
      {"no such sound driver", "no-such-driver", "", false},
      {"a sound device that fails to open", "disk", "/nonexistent/plinket/sound.raw", false},
      {"a sound device lost at its first write", "disk", "/dev/full", false},
      {"a data folder that cannot be made", "dummy", "", true},
  };
  for (const MachineCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameCopy copy;
    std::string dataHome = copy.DataHome();
    if (c.dataBlocked) {
      std::ofstream(dataHome + "/a file") << "x";
      dataHome += "/a file/below";
    }
    ScopedEnv driver("SDL_AUDIODRIVER", c.audioDriver);
    ScopedEnv file("SDL_DISKAUDIOFILE", c.audioFile);
    bool deviceOpen = true;
    int32_t score = 0;
    if (c.dataBlocked) ::testing::internal::CaptureStderr();
    InProcessRun run(copy.Folder(), dataHome);
    const int code = run.Run([&](InProcessRun& r) {
      PlayScript play(r);
      OGameWindow* game = play.CloseIntroForGame();
      ASSERT_NE(game, nullptr);
      score = play.ShootUntilScore(game);
      deviceOpen = platform::AudioDeviceOpen();
      play.QuitByButton(game);
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(score, 0) << "no shot burst anything";
    if (c.dataBlocked) {
      // Each save that failed says which file and why, in one line.
      const std::string data = dataHome + "/plinket/";
      EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                "plinket: cannot save " + data + "save0.dat: Not a directory\n"
                "plinket: cannot save " + data + "state0.dat: Not a directory\n");
      EXPECT_TRUE(deviceOpen);
      EXPECT_FALSE(fs::exists(copy.DataHome() + "/plinket"));
    } else {
      EXPECT_FALSE(deviceOpen);
      EXPECT_TRUE(copy.Has("save0.dat"));
    }
  }
}

}  // namespace
