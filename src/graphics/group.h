#pragma once
// OGroup: a container whose children are all shown at once, each by its own
// visibility, instead of one frame at a time as in a clip. Controls are groups.
#include <cstdint>

#include "graphics/clip.h"

class OGroup : public OClip {
 public:
  OGroup() = default;
  ~OGroup() override = default;

  // Every child follows the group to its window.
  void SetWindow(OWindow* w) override;
  // A new group holding clones of every child.
  OGraph* Clone() override;
  // Ticks the children at the group's rate; needs no window.
  void Tick(uint32_t now) override;
  bool AtRest(uint32_t now, uint32_t& wait) const override;
  void StampRest(uint32_t now) override;
  // Draws every visible child in list order, later children over earlier ones.
  void Draw(RectD& rect) override;
  void AddDrawnPictures(std::vector<OBitmap*>& out) override;
  // Reports the rectangle of every visible child.
  void SetVisible(bool v) override;
  // As a clip's, but the child keeps its own visibility.
  void AddFrame(OGraph* child) override;

 protected:
  // The work of Clone for a new group of a subclass: clones of the children,
  // each keeping its visibility (a clip's version would show one frame only).
  OGraph* CloneInto(OGroup* copy);
};
