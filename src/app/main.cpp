// The program's entry: load the prototypes, open the game window, run the
// message loop with its screen switching, shut down in order. The intro joins
// this sequence as it comes.
#include <cstdio>

#include "app/load_resources.h"
#include "app/settings_file.h"
#include "base/random.h"
#include "base/screen_switch.h"
#include "base/settings.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "game/game_window.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "platform/clock.h"
#include "platform/audio.h"
#include "platform/os.h"
#include "sound/direct_sound.h"
#include "sound/sound_images.h"

#if defined(__SANITIZE_ADDRESS__)
// Read by LeakSanitizer in sanitizer builds. SDL 2.26 connects to D-Bus when its
// audio starts and never calls dbus_shutdown() (later SDL versions do so only on
// request), so libdbus's process-wide connection cache, about 1 KB, outlives the
// exit however carefully the game closes SDL. It is libdbus's memory, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

// Exit codes.
constexpr int ClipFailed = 1;
constexpr int WindowFailed = 2;

// A new game window, opened; the exit code when that failed, 0 otherwise.
int OpenGameScreen() {
  EngineLockGuard lock(EngineLock());
  pendingScreen = ScreenNone;
  OGameWindow* window = OpenGameWindow();
  if (!window) return WindowFailed;
  Settings.saveSlot = 0;  // every game window plays in slot 0
  if (!window->Open()) {
    std::fprintf(stderr, "Could not read clip\n");
    window->Close();
    return ClipFailed;
  }
  return 0;
}

}  // namespace

int main() {
  SeedRandom(platform::ProcessorTimeMs());
  LoadSettings();
  if (Settings.directSound && !InitDirectSound()) Settings.directSound = false;
  try {
    {
      EngineLockGuard lock(EngineLock());
      LoadResourceSets();
      LoadSoundImages();
    }
    ResetScreenSwitch();
    // Until the intro exists, the game window comes first.
    pendingScreen = ScreenGame;
    if (const int failed = OpenGameScreen()) return failed;
    // The window and its first frame are up: the sound device opens beside the game.
    platform::StartAudioDevice();
    platform::Message m;
    while (platform::GetMessage(m)) {
      platform::DispatchMessage(m);
      // A window asked to be replaced: close it after its message, open what follows.
      EngineLockGuard lock(EngineLock());
      if (closingWindow) {
        if (nextScreen == ScreenQuit) closingWindow->quitOnClose = true;
        closingWindow->PostClose();
        closingWindow = nullptr;
        pendingScreen = nextScreen;
      }
      if (pendingScreen == ScreenGame)
        if (const int failed = OpenGameScreen()) return failed;
    }
  } catch (const LoadFileError& e) {
    std::fprintf(stderr, "Could not read clip: %s\n", e.what());
    return ClipFailed;
  }
  FrameClock::Join();
  SaveSettings();
  {
    EngineLockGuard lock(EngineLock());
    ReleaseResourceSets();
    FreeSoundImages();
  }
  if (Settings.directSound) ShutDownDirectSound();
  // Closed, not left to the exit: the audio start's helpers (D-Bus among them) go with it.
  platform::CloseAudioDevice();
  const int code = platform::QuitCode();
  platform::QuitVideo();
  return code;
}
