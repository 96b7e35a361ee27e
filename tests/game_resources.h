#pragma once
// The game's generated prototypes and sounds, loaded once for a test suite as
// the start-up loads them, with the frame clock in manual mode.
#include "app/load_resources.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "platform/paths.h"
#include "sound/sound_images.h"

inline void LoadGameResources() {
  FrameClock::SetManual(true);
  platform::SetProgramFolder(PLINKET_GAME_DIR);
  EngineLockGuard lock(EngineLock());
  LoadResourceSets();
  LoadSoundImages();
}

inline void ReleaseGameResources() {
  EngineLockGuard lock(EngineLock());
  ReleaseResourceSets();
  FreeSoundImages();
  platform::SetProgramFolder("");
}
