// Blitter cost: one keyed ball-sized sprite (pixel by pixel and by its runs), and a full repaint of a scene of clips.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/blitter.h"
#include "engine/frame_clock.h"
#include "engine/pixel_spans.h"
#include "engine/surface.h"
#include "engine/window.h"
#include "graphics/bitmap.h"
#include "graphics/clip.h"
#include "graphics/clip_file.h"
#include "frame_copy.h"
#include "platform/paths.h"

namespace {

constexpr uint32_t Key = 0xFF00FF;

// A 32 x 32 ball: a disc of colour on the key, as the ball clips are drawn.
std::vector<uint8_t> BallSprite(int& stride) {
  stride = Surface::StrideFor(32);
  std::vector<uint8_t> pixels(size_t(stride) * 32 + 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = 2 * x - 31, dy = 2 * y - 31;
      const uint32_t c = dx * dx + dy * dy <= 32 * 32 ? 0x3070C0 + uint32_t(x * 4) : Key;
      uint8_t* p = pixels.data() + size_t(y) * size_t(stride) + size_t(x) * 3;
      p[0] = uint8_t(c);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c >> 16);
    }
  return pixels;
}


void BM_KeyedSprite32(benchmark::State& state) {
  Surface surface;
  surface.Create(800, 600);
  int stride = 0;
  const std::vector<uint8_t> sprite = BallSprite(stride);
  const int translucency = static_cast<int>(state.range(0));
  int x = 0;
  for (auto _ : state) {
    Rect dst, src;
    x = (x + 37) % 760;
    if (ClipBlit(surface.width, surface.height, 32, 32, {x, 300, 32, 32, 0, 0, 32, 32}, dst, src))
      CombinePixels(surface.pixels.data(), surface.pixels.size(), sprite.data(), sprite.size(), dst, src,
                    surface.stride, stride, translucency, Key, 24, 0);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
}
BENCHMARK(BM_KeyedSprite32)->Arg(0)->Arg(128);

// The same ball drawn from its runs, as the compositor draws it; with the
// argument 1 over the bare background, copied as laid over its colour.
void BM_KeyedSprite32BySpans(benchmark::State& state) {
  Surface surface;
  surface.Create(800, 600);
  int stride = 0;
  const std::vector<uint8_t> sprite = BallSprite(stride);
  const PixelSpans spans = FindPixelSpans(sprite.data(), sprite.size(), 32, 32, stride, Key, 0);
  const uint8_t pixel[3] = {0x40, 0x20, 0x10};
  std::vector<uint8_t> background;
  FillBackgroundRow(background, surface.stride, pixel);
  const uint8_t* over = state.range(0) != 0 ? background.data() : nullptr;
  int x = 0;
  for (auto _ : state) {
    Rect dst, src;
    x = (x + 37) % 760;
    if (ClipBlit(surface.width, surface.height, 32, 32, {x, 300, 32, 32, 0, 0, 32, 32}, dst, src))
      CombineSpans(surface.pixels.data(), surface.pixels.size(), sprite.data(), sprite.size(), spans, dst, src,
                   surface.stride, stride, 0, false, over);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
}
BENCHMARK(BM_KeyedSprite32BySpans)->Arg(0)->Arg(1);

// Every clip file under clp/ of the game folder when the game's pictures have been
// generated; otherwise a field of crafted ball clips.
std::vector<std::string> GameClips() {
  std::vector<std::string> names;
  const std::filesystem::path clp = std::filesystem::path(PLINKET_GAME_DIR) / "clp";
  std::error_code ec;
  if (!std::filesystem::is_directory(clp, ec)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(clp, ec))
    if (entry.path().extension() == ".clp") names.push_back(entry.path().string());
  return names;
}

OClip* CraftedBall() {
  int stride = 0;
  std::vector<uint8_t> rows = BallSprite(stride);
  ImageData image;
  image.width = 32;
  image.height = 32;
  image.bitsPerPixel = 24;
  image.stride = stride;
  image.key = Key;
  image.pixels = std::move(rows);
  auto* frame = new OBitmap();
  frame->Adopt(std::move(image));
  auto* clip = new OClip();
  clip->AddFrame(frame);
  return clip;
}

void BM_FullRepaintOfClips(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  FrameClock::SetManual(true);
  EngineLockGuard lock(EngineLock());
  auto* window = new OWindow(nullptr, ScreenWindowSpec(800, 600, 0));
  window->Open();
  // The game's own clips where it has them (one of each, spread over the window),
  // and a board of 170 balls on top, as a full game shows.
  const std::vector<std::string> files = GameClips();
  size_t placed = 0;
  for (const std::string& file : files) {
    auto* clip = new OClip();
    if (!clip->LoadFile(file.c_str())) {
      Release(clip);
      continue;
    }
    clip->SetPosition(double((placed * 97) % 700), double((placed * 53) % 500), 10);
    window->Add(clip);
    ++placed;
  }
  OClip* ballProto = nullptr;
  const std::string ballFile = std::string(PLINKET_GAME_DIR) + "/clp/Balls/ball0.clp";
  ballProto = new OClip();
  if (!ballProto->LoadFile(ballFile.c_str())) {
    Release(ballProto);
    ballProto = CraftedBall();
  }
  ballProto->SetLocked(true);
  for (int i = 0; i < 170; ++i) {
    auto* ball = static_cast<OClip*>(ballProto->Clone());
    ball->GoTo(ball->count - 1, true);
    const int row = i / 17, col = i % 17;
    ball->SetPosition(13 + col * 33 + (row % 2) * 16, 13 + row * 32, 0);
    window->Add(ball);
  }
  for (auto _ : state) window->Render(true);
  state.counters["game_clips"] = double(placed);
  window->Close();
  ballProto->SetLocked(false);
  Release(ballProto);
}
BENCHMARK(BM_FullRepaintOfClips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
