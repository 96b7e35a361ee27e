#pragma once
// Shared helpers for tests that build real engine windows on the offscreen driver
// with the frame clock in manual mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/solid_rect.h"

// Builds a window of the given logical size and background, opened unless told otherwise.
template <class W = OWindow>
W* MakeWindow(int width = 800, int height = 600, uint32_t background = 0x00FFCCCC, bool open = true) {
  FrameClock::SetManual(true);
  EngineLockGuard lock(EngineLock());
  SetWindowCreateParams(width, height, background);
  W* w = new W(nullptr);
  if (open && !w->creationFailed) w->Open();
  return w;
}

// A solid rectangle that records each Draw call.
class RecordingRect : public OSolidRect {
 public:
  RecordingRect(std::string n, std::vector<std::string>* log, uint32_t rgb = 0x808080)
      : OSolidRect(rgb), name(std::move(n)), drawLog(log) {}
  void Draw(RectD& rect) override {
    if (drawLog) drawLog->push_back(name);
    OSolidRect::Draw(rect);
  }
  std::string name;
  std::vector<std::string>* drawLog;
};

inline RecordingRect* AddRect(OWindow* w, const std::string& name, std::vector<std::string>* log, double x,
                              double y, double z, double width, double height, uint32_t rgb = 0x808080) {
  auto* r = new RecordingRect(name, log, rgb);
  r->SetSize(width, height, 0);
  r->SetPosition(x, y, z);
  w->Add(r);
  return r;
}
