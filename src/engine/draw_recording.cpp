#include "engine/draw_recording.h"

#include <climits>

#include "engine/surface.h"

void DrawRecording::Clear() {
  blits.clear();
  calls.clear();
  callAt.clear();
}

void DrawRecording::Add(const PreparedBlit& blit) { blits.push_back(blit); }

void DrawRecording::Add(std::function<void()> draw) {
  calls.push_back(std::move(draw));
  callAt.push_back(blits.size());
}

void DrawRecording::PlayAll(Surface& surface) const {
  size_t call = 0;
  for (size_t i = 0; i <= blits.size(); ++i) {
    for (; call < calls.size() && callAt[call] == i; ++call) calls[call]();
    if (i < blits.size()) PlayBlit(surface, blits[i], 0, INT_MAX);
  }
}

void DrawRecording::PlayRows(Surface& surface, int first, int last) const {
  for (const PreparedBlit& b : blits)
    if (b.dst.top < last && b.dst.bottom > first) PlayBlit(surface, b, first, last);
}
