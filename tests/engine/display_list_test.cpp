#include "engine/display_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/graph.h"

namespace {

OGraphNotify Shown(OGraph* drawable, double x, double y) {
  OGraphNotify n;
  n.drawable = drawable;
  n.owner = drawable;
  n.rect = RectD{x, y, x + 32, y + 32};
  return n;
}

std::vector<const OGraph*> TouchingDrawables(const DisplayList& list, const Rect& area) {
  std::vector<const DisplayEntry*> found;
  list.Touching(area, found);
  std::vector<const OGraph*> out;
  for (const DisplayEntry* e : found) out.push_back(e->notify.drawable);
  return out;
}

}  // namespace

TEST(DisplayList, ReplaceDoesWhatEraseThenInsertDo) {
  // Three drawables at one depth and owner, inserted a, b, c: a and b overlap
  // at the start. Each case replaces one of them (twice: the second time it is
  // the last of its peers already); a list replaced in place and one changed by
  // erase and insert must answer every area alike (order and cells).
  struct Case {
    const char* name;
    int which;  // 0: a, 1: b, 2: c
    double x, y, z;
    int probeX, probeY;
    std::vector<int> drawnAtProbe;  // bottom to top
  } cases[] = {
      {"the first moves over the last", 0, 290, 290, 0, 305, 305, {2, 0}},
      {"the last moves within its cells", 2, 301, 302, 0, 305, 305, {2}},
      {"the last moves to other cells", 2, 500, 100, 0, 510, 110, {2}},
      {"the last moves over the first two", 2, 12, 12, 0, 25, 25, {0, 1, 2}},
      {"the last goes to the back", 2, 12, 12, 5, 25, 25, {2, 0, 1}},
      {"the middle one comes forward", 1, 290, 290, -5, 305, 305, {2, 1}},
  };
  for (const Case& c : cases) {
    OGraph a, b, d;
    OGraph* drawables[] = {&a, &b, &d};
    const double start[][2] = {{10, 10}, {20, 20}, {300, 300}};
    DisplayList replaced, reinserted;
    for (DisplayList* list : {&replaced, &reinserted}) {
      list->SetBounds(800, 600);
      for (int i = 0; i < 3; ++i) list->Insert(Shown(drawables[i], start[i][0], start[i][1]));
    }
    for (int step = 0; step < 2; ++step) {
      OGraphNotify moved = Shown(drawables[c.which], c.x + step, c.y + step);
      moved.z = c.z;
      EXPECT_TRUE(replaced.Replace(moved)) << c.name;
      reinserted.Erase(drawables[c.which]);
      reinserted.Insert(moved);
      const Rect areas[] = {{0, 0, 800, 600},  {0, 0, 64, 64},     {280, 280, 340, 340}, {300, 300, 301, 301},
                            {15, 15, 16, 16},  {490, 90, 540, 140}, {305, 305, 306, 306}, {25, 25, 26, 26}};
      for (const Rect& area : areas)
        EXPECT_EQ(TouchingDrawables(replaced, area), TouchingDrawables(reinserted, area))
            << c.name << " step " << step << " at " << area.left << "," << area.top << " " << area.right << ","
            << area.bottom;
    }
    std::vector<const OGraph*> expected;
    for (int i : c.drawnAtProbe) expected.push_back(drawables[i]);
    EXPECT_EQ(TouchingDrawables(replaced, Rect{c.probeX, c.probeY, c.probeX + 1, c.probeY + 1}), expected) << c.name;
    EXPECT_EQ(replaced.Find(drawables[c.which])->rect.left, c.x + 1) << c.name;
    // Nothing of it stays behind in the cells it left (a freed entry there would be read).
    replaced.Erase(drawables[c.which]);
    for (const Rect& area : {Rect{0, 0, 800, 600}, Rect{25, 25, 26, 26}, Rect{305, 305, 306, 306}})
      for (const OGraph* o : TouchingDrawables(replaced, area)) EXPECT_NE(o, drawables[c.which]) << c.name;
    EXPECT_EQ(replaced.size(), 2u);
  }

  OGraph stranger;
  DisplayList list;
  list.SetBounds(800, 600);
  EXPECT_FALSE(list.Replace(Shown(&stranger, 0, 0)));
  EXPECT_EQ(list.size(), 0u);
}
