/*
 * Runs a container whose children tick, draw and change windows together: ticks, repaints and
 * window changes go down the child list, while the group's box and rate grow from the children as
 * AddFrame takes them in. Where a call on a child could change the list, the walk goes over a copy
 * made of links.
 */
#include "graphics/group.h"

#include <algorithm>
#include <vector>

void OGroup::AddFrame(OGraph* child) {
  if (!child) return;
  // The box only grows here: a child at relX 30 with width 20 widens a group of 40 to 50.
  width = std::max(width, child->relX + child->width);
  height = std::max(height, child->relY + child->height);
  depth = std::max(depth, child->relZ + child->depth);
  frames.push_back(child);
  fps = std::max(fps, child->ClipFrameRate());
  child->SetParent(this);
  if (window) child->SetWindow(window);
  count = static_cast<int32_t>(frames.size());
}

void OGroup::Tick(uint32_t now) {
  clipTick = now;
  if (frames.empty()) return;
  // At 20 fps, 49 ms gives 980 and waits, while 50 ms gives 1000 and ticks the children. The
  // unsigned difference stays right when the clock wraps.
  if (static_cast<uint32_t>(now - frameTime) * static_cast<uint32_t>(fps) >= 1000u) {
    // A child's tick may release another child (or the group): walk a copy of links.
    const GraphLink self(this);
    for (OGraph* f : std::vector<GraphLink>(frames.begin(), frames.end())) {
      if (!self) return;
      // The copy still lists a child that an earlier tick moved to another parent, hence the
      // second test.
      if (f && f->GetParent() == this) f->Tick(now);
    }
    if (!self) return;
    frameTime = now;
  }
  OGraph::Tick(now);
}

bool OGroup::AtRest(uint32_t now, uint32_t& wait) const {
  // Tick leaves an empty group before its movement step, so its velocity cannot wake it.
  if (frames.empty()) return true;
  return !Moving() && StepAtRest(now - frameTime, fps, wait);
}

void OGroup::StampRest(uint32_t now) {
  clipTick = now;
  if (!frames.empty()) lastTick = now;
}

void OGroup::Draw(RectD& rect) {
  if (frames.empty() || !ShownInWindow()) return;
  ClipToVisible(rect);
  for (OGraph* f : frames) {
    if (!f->visible) continue;
    // Draw takes the rectangle by reference and may cut it; a shared one would narrow what later
    // children paint.
    RectD piece = rect;
    f->Draw(piece);
  }
}

void OGroup::AddDrawnPictures(std::vector<OBitmap*>& out) {
  if (frames.empty() || !ShownInWindow()) return;
  for (OGraph* f : frames)
    if (f->visible) f->AddDrawnPictures(out);
}

void OGroup::SetVisible(bool v) {
  if (v == visible) return;
  // Invalidate passes requests on only while the group is visible, so a group
  // being shown must say so first, and one being hidden only afterwards.
  if (v) visible = v;
  for (OGraph* f : std::vector<GraphLink>(frames.begin(), frames.end())) {
    if (!f || !f->visible) continue;
    bool done = false;
    RectD r{f->winX, f->winY, f->winX + f->width, f->winY + f->height};
    Invalidate(f, &done, v ? 0 : 1, r);
  }
  visible = v;
}

void OGroup::SetWindow(OWindow* w) {
  if (w == window) return;
  OGraph::SetWindow(w);
  for (OGraph* f : std::vector<GraphLink>(frames.begin(), frames.end()))
    if (f) f->SetWindow(w);
}

OGraph* OGroup::Clone() { return CloneInto(new OGroup()); }

OGraph* OGroup::CloneInto(OGroup* copy) {
  CloneFramesInto(copy);
  return copy;
}
