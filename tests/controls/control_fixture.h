#pragma once
// Windows that record what their controls report.
#include <string>
#include <utility>
#include <vector>

#include "controls/control.h"
#include "engine_fixture.h"

class NotifyLog : public OWindow {
 public:
  using OWindow::OWindow;
  void OnControlNotify(OGraph* control, int code) override { heard.emplace_back(static_cast<OControl*>(control), code); }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& h : heard) codes.push_back(h.second);
    return codes;
  }
  std::vector<std::pair<OControl*, int>> heard;
};

// A plain control of the given place and size, added to the window.
inline OControl* AddPlainControl(OWindow* w, double x, double y, double width, double height, bool focusable) {
  auto* c = new OControl;
  c->acceptsFocus = focusable;
  c->SetSize(width, height, 0);
  c->SetPosition(x, y, -1);
  w->Add(c);
  return c;
}
