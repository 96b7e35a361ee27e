// plinket-screenshot GAME_FOLDER OUT.png: plays the opening seconds of a game
// in its real window on SDL's offscreen driver and saves what the window shows.
// The build runs it for the desktop metadata, so the picture is always the
// game as it now draws.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/load_resources.h"
#include "base/random.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "game/game_window.h"
#include "graphics/clip.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "sound/sound_images.h"

namespace {

constexpr uint32_t FrameMs = 10;
constexpr uint32_t SettleMs = 4000;  // the board has filled and the launcher is ready

void Pump(uint32_t untilMs, uint32_t& now) {
  for (; now < untilMs; now += FrameMs) {
    FrameClock::RunFrame(now);
    platform::Message m;
    while (platform::PeekMessage(m)) platform::DispatchMessage(m);
  }
}

bool SavePng(platform::WindowHandle window, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, GameWindowWidth, GameWindowHeight);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  bool ok = true;
  for (int y = 0; y < GameWindowHeight && ok; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < GameWindowWidth && ok; ++x) ok = platform::ReadFrontPixel(window, x, y, row[x]);
  }
  cairo_surface_mark_dirty(surface);
  ok = ok && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plinket-screenshot GAME_FOLDER OUT.png\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SetProgramFolder(argv[1]);
  FrameClock::SetManual(true);
  SeedRandom(2);
  OGameWindow* window = nullptr;
  try {
    EngineLockGuard lock(EngineLock());
    LoadResourceSets();
    LoadSoundImages();
  } catch (const LoadFileError& e) {
    std::fprintf(stderr, "plinket-screenshot: %s\n", e.what());
    return 1;
  }
  window = OpenGameWindow();
  {
    EngineLockGuard lock(EngineLock());
    if (!window || !window->Open()) {
      std::fprintf(stderr, "plinket-screenshot: the game window did not open\n");
      return 1;
    }
  }
  uint32_t now = 1;
  Pump(SettleMs, now);
  // The offscreen driver never exposes the window, so nothing asks for the
  // full paint a desktop would: ask for it here.
  window->Paint();
  Pump(now + FrameMs, now);
  const bool saved = SavePng(window->Handle(), argv[2]);
  {
    EngineLockGuard lock(EngineLock());
    window->Close();
  }
  Pump(now + 100, now);
  {
    EngineLockGuard lock(EngineLock());
    ReleaseResourceSets();
    FreeSoundImages();
  }
  if (!saved) std::fprintf(stderr, "plinket-screenshot: could not save %s\n", argv[2]);
  return saved ? 0 : 1;
}
