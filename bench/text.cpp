// Text cost: a cached run against one drawn afresh, against the yardstick of
// copying one 800 x 600 24-bit frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/text.h"
#include "platform/text.h"
#include "frame_copy.h"
#include "platform/test_support.h"

namespace {

constexpr int FrameWidth = 800, FrameHeight = 600;

struct Frame {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(Surface::StrideFor(FrameWidth)) * FrameHeight, 0xFF);
  platform::TextTarget Target() { return {pixels.data(), FrameWidth, FrameHeight, Surface::StrideFor(FrameWidth)}; }
};

platform::FontRequest Font(int height) {
  platform::FontRequest f;
  f.face = "Arial";
  f.height = height;
  f.weight = 1000;
  return f;
}

platform::TextRun Run() {
  platform::TextRun r;
  r.x = 300;
  r.y = 280;
  r.clip = {0, 0, FrameWidth, FrameHeight};
  return r;
}

const std::string Caption = "New game";

// What every repaint of an unchanged text costs: the run is found and blended.
void BM_DrawCachedRun(benchmark::State& state) {
  Frame frame;
  const platform::FontRequest font = Font(static_cast<int>(state.range(0)));
  platform::DrawTextRun(font, Caption.data(), Caption.size(), Run(), frame.Target());
  for (auto _ : state) platform::DrawTextRun(font, Caption.data(), Caption.size(), Run(), frame.Target());
}
BENCHMARK(BM_DrawCachedRun)->Arg(16)->Arg(24)->Arg(48);

// A run never seen, of glyphs already rasterised: composed, then blended.
void BM_DrawNewRunOfKnownGlyphs(benchmark::State& state) {
  Frame frame;
  const platform::FontRequest font = Font(static_cast<int>(state.range(0)));
  // More variants than the run cache keeps, so that every draw misses it.
  std::vector<std::string> variants;
  for (int i = 0; i < 4096; ++i) variants.push_back(Caption + " " + std::to_string(i));
  for (const std::string& v : variants) platform::DrawTextRun(font, v.data(), v.size(), Run(), frame.Target());
  size_t i = 0;
  for (auto _ : state) {
    const std::string& v = variants[i++ % variants.size()];
    platform::DrawTextRun(font, v.data(), v.size(), Run(), frame.Target());
  }
}
BENCHMARK(BM_DrawNewRunOfKnownGlyphs)->Arg(16)->Arg(24)->Arg(48);

// Drawing afresh: every glyph rasterised by SDL_ttf again, as with no caches.
void BM_DrawRunAfresh(benchmark::State& state) {
  Frame frame;
  const platform::FontRequest font = Font(static_cast<int>(state.range(0)));
  platform::DrawTextRun(font, Caption.data(), Caption.size(), Run(), frame.Target());
  for (auto _ : state) {
    platform::DropTextCaches();
    platform::DrawTextRun(font, Caption.data(), Caption.size(), Run(), frame.Target());
  }
}
BENCHMARK(BM_DrawRunAfresh)->Arg(16)->Arg(24)->Arg(48);

void BM_MeasureText(benchmark::State& state) {
  const platform::FontRequest font = Font(24);
  int w = 0, h = 0;
  for (auto _ : state) {
    platform::MeasureText(font, Caption.data(), Caption.size(), w, h);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_MeasureText);

// A window's full repaint with ten lines of text on it.
void BM_FullRepaintTenTexts(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  FrameClock::SetManual(true);
  auto* window = new OWindow(nullptr, ScreenWindowSpec(FrameWidth, FrameHeight, 0x00FFCCCC));
  window->Open();
  for (int i = 0; i < 10; ++i) {
    auto* t = new OText("Best scores of the season");
    t->style.height = 25;
    window->Add(t);
    t->SetPosition(40, 40 + 50 * i, 0);
  }
  window->Render(true);
  for (auto _ : state) window->Render(true);
  window->Close();
}
BENCHMARK(BM_FullRepaintTenTexts);

}  // namespace

BENCHMARK_MAIN();
