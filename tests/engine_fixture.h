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
  W* w = new W(nullptr, ScreenWindowSpec(width, height, background));
  if (open && !w->CreationFailed()) w->Open();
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

// A control as the window sees one: it records what the window asks of it and,
// like a real control, takes the capture while the pointer is over it.
class FakeControl : public RecordingRect, public ControlInput {
 public:
  explicit FakeControl(std::string n, std::vector<std::string>* log = nullptr, bool focusable = true)
      : RecordingRect(std::move(n), log), acceptsFocus(focusable) {}
  ControlInput* AsControl() override { return this; }
  bool HitTest(int x, int y) override { return visible && x >= 0 && x < width && y >= 0 && y < height; }
  void OnMouseMove(int x, int y) override {
    Hear("move " + std::to_string(x) + "," + std::to_string(y));
    if (!window) return;
    if (HitTest(x, y))
      window->Input().SetCaptureObject(this);
    else if (window->Input().Capture() == this)
      window->Input().SetCaptureObject(nullptr);
  }
  void OnKeyDown(int key, int x, int y) override {
    Hear("down " + std::to_string(key) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnKeyUp(int key, int x, int y) override {
    Hear("up " + std::to_string(key) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnChar(char ch) override { Hear(std::string("char ") + ch); }
  void OnCaptureChanged(OGraph* object) override { Hear(object == this ? "captured" : "capture lost"); }
  void OnFocusChanged(OGraph* control) override { Hear(control == this ? "focused" : "unfocused"); }
  void Copy() override { Hear("copy"); }
  void Cut() override { Hear("cut"); }
  void Paste() override { Hear("paste"); }
  bool AcceptsFocus() const override { return acceptsFocus; }

  void Hear(const std::string& what) { heard.push_back(what); }
  bool acceptsFocus;
  std::vector<std::string> heard;
};

inline FakeControl* AddControl(OWindow* w, const std::string& name, double x, double y, double width,
                               double height, bool focusable = true) {
  auto* c = new FakeControl(name, nullptr, focusable);
  c->SetSize(width, height, 0);
  c->SetPosition(x, y, 0);
  w->Add(c);
  return c;
}

inline RecordingRect* AddRect(OWindow* w, const std::string& name, std::vector<std::string>* log, double x,
                              double y, double z, double width, double height, uint32_t rgb = 0x808080) {
  auto* r = new RecordingRect(name, log, rgb);
  r->SetSize(width, height, 0);
  r->SetPosition(x, y, z);
  w->Add(r);
  return r;
}
