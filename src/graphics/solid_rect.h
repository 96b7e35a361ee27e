#pragma once
// A rectangle of one colour: the simplest drawable, used by test scenes and as
// a plain backdrop.
#include "graphics/graph.h"

class OSolidRect : public OGraph {
 public:
  explicit OSolidRect(uint32_t rgb = 0) : colour(rgb) {}

  bool SetPosition(double x, double y, double z) override;
  bool SetSize(double w, double h, double d) override;
  void SetVisible(bool v) override;
  void Draw(RectD& rect) override;
  OGraph* Clone() override;

  uint32_t colour;  // 0x00RRGGBB
};
