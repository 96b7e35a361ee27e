#include "app/entry.h"

#include <vector>

#include "app/display_lost.h"
#include "app/load_resources.h"
#include "app/main_loop.h"
#include "app/settings_file.h"
#include "app/start_up_error.h"
#include "app/window_fit.h"
#include "base/random.h"
#include "base/settings.h"
#include "dialogs/intro_window.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/clip.h"
#include "persist/data_path.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/os.h"
#include "sound/direct_sound.h"
#include "sound/sound_images.h"

namespace {

// The intro up, or the exit code that ends start-up.
int OpenIntro(OWndIntro*& intro) {
  EngineLockGuard lock(EngineLock());
  intro = CreateIntroWindow();
  if (!intro) return ExitClipFailed;
  if (intro->CreationFailed()) {
    intro->Close();
    intro = nullptr;
    return ExitWindowFailed;
  }
  FitIntroToScreen(intro, IntroWidth, IntroHeight, IntroCorner);
  if (!intro->Open()) {
    ReportOpenFailure("intro");
    return ExitClipFailed;
  }
  return 0;
}

void ReleasePrototypes() {
  EngineLockGuard lock(EngineLock());
  ReleaseResourceSets();
  FreeSoundImages();
}

// A start-up that failed leaves nothing behind: the clock stops, the windows
// still open go and the prototypes loaded so far are released. The settings
// are not written.
void AbandonStartUp() {
  FrameClock::Stop(1000);
  FrameClock::Join();
  {
    EngineLockGuard lock(EngineLock());
    // Links: a close takes the window, and may take others with it.
    const std::vector<WindowLink> open(LiveWindows().begin(), LiveWindows().end());
    // Dialogs before the windows they belong to.
    for (OWindow* w : open)
      if (w && w->Owner()) w->Close();
    for (OWindow* w : open)
      if (w) {
        w->SetQuitOnClose(false);
        w->Close();
      }
  }
  ReleasePrototypes();
  if (Settings.directSound) ShutDownDirectSound();
  platform::CloseAudioDevice();
  // What the windows posted to each other is for nobody now.
  platform::Message stale;
  while (platform::PeekMessage(stale)) {
  }
}

// True when the loop ran to its quit message; exitCode says how it ended either way.
bool Run(int& exitCode) {
  const platform::StartUpTraits traits = platform::CurrentStartUpTraits();
  SeedRandom(MixSeed(traits.wallClockUs, traits.processId, traits.processorTimeMs));
  LoadSettings();
  if (Settings.directSound && !InitDirectSound()) Settings.directSound = false;
  OWndIntro* intro = nullptr;
  exitCode = OpenIntro(intro);
  if (exitCode != 0) return false;
  // The intro's first frame goes to the screen before anything else loads; the
  // sound device opens beside what follows.
  platform::FlushPresents();
  platform::StartAudioDevice();
  {
    EngineLockGuard lock(EngineLock());
    LoadResourceSets();
    LoadSoundImages();
  }
  return RunMainLoop(intro, exitCode);
}

}  // namespace

int PlinketMain(const LaunchOptions& options) {
  SetDataFolder(options.dataFolder);
  SetLaunchOptions(options);
  int code = 0;
  bool ended = false;
  DisplayLossScope displayLoss;
  try {
    ended = Run(code);
  } catch (const LoadFileError& e) {
    ReportClipError(e.name);
    code = ExitClipFailed;
  }
  if (!ended) {
    AbandonStartUp();
    return code;
  }
  FrameClock::Join();
  SaveSettings();
  ReleasePrototypes();
  if (Settings.directSound) ShutDownDirectSound();
  // Closed, not left to the exit: the audio start's helpers (D-Bus among them) go with it.
  platform::CloseAudioDevice();
  return code;
}
