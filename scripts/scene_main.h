#pragma once
// What the real-window scenes share: the game's prototypes and sounds loaded as
// the start-up loads them, one skinned 800 x 600 window standing in for the
// game window, the message loop, and the clean-up.
#include <cstdio>
#include <string>

#include "app/load_resources.h"
#include "dialogs/open_dialog.h"
#include "engine/frame_clock.h"
#include "graphics/clip.h"
#include "platform/os.h"
#include "sound/sound_images.h"

// One line of what the scene saw, at once: the scripts read it as it comes.
inline void Report(const std::string& what) {
  std::printf("%s\n", what.c_str());
  std::fflush(stdout);
}

// The prototypes and sounds, loaded as the start-up loads them; false (with the
// file named) when a clip is missing.
inline bool LoadScenePrototypes() {
  try {
    EngineLockGuard lock(EngineLock());
    LoadResourceSets();
    LoadSoundImages();
  } catch (const LoadFileError& e) {
    std::fprintf(stderr, "Could not read clip: %s\n", e.what());
    return false;
  }
  return true;
}

// After the loop: the clock stopped, the prototypes and sounds released.
inline void ReleaseScenePrototypes() {
  FrameClock::Join();
  EngineLockGuard lock(EngineLock());
  ReleaseResourceSets();
  FreeSoundImages();
}

// Runs a scene whose first window is a Field(nullptr) titled title; the
// program's folder must be set. The exit code of the game: 1 when a clip is
// missing, 2 when the window cannot be made.
template <class Field>
int RunScene(const char* title, void (*beforeWindow)() = nullptr) {
  if (!LoadScenePrototypes()) return 1;
  if (beforeWindow) beforeWindow();
  {
    EngineLockGuard lock(EngineLock());
    auto* field = new Field(nullptr, ScreenWindowSpec(800, 600, DialogBackground));
    if (field->CreationFailed()) return 2;
    field->SetQuitOnClose(true);
    field->Native().SetTitle(title);
    platform::SetRoundedRegion(field->Handle(), 800, 600, DialogCorner, DialogCorner);
    if (!field->Open()) return 2;
  }
  platform::Message m;
  while (platform::GetMessage(m)) platform::DispatchMessage(m);
  ReleaseScenePrototypes();
  return platform::QuitCode();
}
