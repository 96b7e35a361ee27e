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

std::vector<const OGraph*> TouchingDrawables(const DisplayList& list, const RECT& area) {
  std::vector<const DisplayEntry*> found;
  list.Touching(area, found);
  std::vector<const OGraph*> out;
  for (const DisplayEntry* e : found) out.push_back(e->notify.drawable);
  return out;
}

}  // namespace

TEST(DisplayList, ReplaceDoesWhatEraseThenInsertDo) {
  // Three drawables at one depth and owner: a and b overlap at the start, a
  // moves from there to overlap c. Two lists, one replaced in place, one by
  // erase and insert, must answer every area alike (order and cells).
  OGraph a, b, c;
  DisplayList replaced, reinserted;
  for (DisplayList* list : {&replaced, &reinserted}) {
    list->SetBounds(800, 600);
    list->Insert(Shown(&a, 10, 10));
    list->Insert(Shown(&b, 20, 20));
    list->Insert(Shown(&c, 300, 300));
  }
  const OGraphNotify moved = Shown(&a, 290, 290);
  EXPECT_TRUE(replaced.Replace(moved));
  reinserted.Erase(&a);
  reinserted.Insert(moved);

  const RECT areas[] = {{0, 0, 800, 600}, {0, 0, 64, 64}, {280, 280, 340, 340}, {300, 300, 301, 301}, {15, 15, 16, 16}};
  for (const RECT& area : areas)
    EXPECT_EQ(TouchingDrawables(replaced, area), TouchingDrawables(reinserted, area))
        << area.left << "," << area.top << " " << area.right << "," << area.bottom;
  // The moved one is drawn last among its peers, and no longer where it was.
  EXPECT_EQ(TouchingDrawables(replaced, RECT{300, 300, 301, 301}), (std::vector<const OGraph*>{&c, &a}));
  EXPECT_EQ(TouchingDrawables(replaced, RECT{15, 15, 16, 16}), std::vector<const OGraph*>{});
  EXPECT_EQ(replaced.Find(&a)->rect.left, 290);

  OGraph stranger;
  EXPECT_FALSE(replaced.Replace(Shown(&stranger, 0, 0)));
  EXPECT_EQ(replaced.size(), 3u);
  // Nothing of it stays behind in the cells it left (a freed entry there would be read).
  replaced.Erase(&a);
  EXPECT_EQ(TouchingDrawables(replaced, RECT{15, 15, 16, 16}), std::vector<const OGraph*>{});
  EXPECT_EQ(TouchingDrawables(replaced, RECT{0, 0, 800, 600}), (std::vector<const OGraph*>{&b, &c}));
}
