// The program's entry: load the prototypes, open the game window, run the
// message loop, shut down in order. The intro and the dialogs join
// this sequence as they come.
#include <cstdio>

#include "app/load_resources.h"
#include "app/settings_file.h"
#include "base/random.h"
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
    Settings.saveSlot = 0;  // every game window plays in slot 0
    {
      // Held from construction to opening: the clock never sees a built window that is not yet open.
      EngineLockGuard lock(EngineLock());
      OGameWindow* window = OpenGameWindow();
      if (!window) return 2;
      // Until the intro and the quit dialog exist, closing the game ends the program.
      window->quitOnClose = true;
      if (!window->Open()) {
        std::fprintf(stderr, "Could not read clip\n");
        window->Close();
        return 1;
      }
    }
    // The window and its first frame are up: the sound device opens beside the game.
    platform::StartAudioDevice();
    platform::Message m;
    while (platform::GetMessage(m)) platform::DispatchMessage(m);
  } catch (const LoadFileError& e) {
    std::fprintf(stderr, "Could not read clip: %s\n", e.what());
    return 1;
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
