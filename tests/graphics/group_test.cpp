// OGroup: children shown together by their own visibility, ticking, repaint reports and cloning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/group.h"

namespace {

// Checks how OGroup draws, ticks, reports and clones its children, using children that leave a
// trace: RecordingRect logs its name when drawn and TickCounter logs the times it is ticked.
// Groups are put in a 100 x 100 window or used without one, and the tests read the logs, the
// pixels, the pending draws and the positions. The drawing log is shared by all children of a
// test, so it is cleared before each repaint whose drawing is judged.
constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF, Background = 0x000000;

// A child that counts its ticks and animates at a given rate, as a clip would.
class TickCounter : public OGraph {
 public:
  explicit TickCounter(int32_t rate, std::vector<uint32_t>* log) : fps(rate), ticks(log) {}
  void Tick(uint32_t now) override {
    // The log belongs to the test and has to outlive the child, which keeps only a pointer to it.
    ticks->push_back(now);
    OGraph::Tick(now);
  }
  // The group takes its own tick rate from the highest of these; 0 counts as a child that is no
  // clip.
  int32_t ClipFrameRate() const override { return fps; }
  int32_t fps;
  std::vector<uint32_t>* ticks;
};

RecordingRect* Child(const std::string& name, std::vector<std::string>* log, double x, double y, double w, double h,
                     uint32_t rgb, bool visible = true) {
  auto* r = new RecordingRect(name, log, rgb);
  r->SetSize(w, h, 0);
  r->SetPosition(x, y, 0);
  r->SetVisible(visible);
  return r;
}

class GroupTest : public ::testing::Test {
 protected:
  void SetUp() override { window = MakeWindow(100, 100, Background); }
  void TearDown() override { window->Close(); }

  // A group at (10, 10) holding a red child and a hidden blue one beside it.
  OGroup* TwoChildren() {
    auto* g = new OGroup();
    g->SetPosition(10, 10, 0);
    g->AddFrame(Child("first", &drawn, 0, 0, 10, 10, Red));
    g->AddFrame(Child("second", &drawn, 20, 5, 10, 10, Blue, false));
    return g;
  }

  OWindow* window = nullptr;
  std::vector<std::string> drawn;
};

TEST_F(GroupTest, AddingAChildKeepsItsVisibilityAndGrowsTheGroup) {
  OGroup* g = TwoChildren();
  g->AddFrame(Child("third", &drawn, 0, 0, 5, 5, Red));
  EXPECT_TRUE(g->frames[0]->visible);
  EXPECT_FALSE(g->frames[1]->visible);
  EXPECT_TRUE(g->frames[2]->visible) << "a later child is not hidden as a clip's frame would be";
  EXPECT_EQ(g->count, 3);
  // The hidden child counts too: it spans x 20 to 30 and y 5 to 15, giving 30 x 15. The third
  // child lies inside that and adds nothing.
  EXPECT_EQ(g->width, 30);
  EXPECT_EQ(g->height, 15);
  // Window positions add the group's (10, 10) to the child's (20, 5).
  EXPECT_EQ(g->frames[1]->winX, 30);
  EXPECT_EQ(g->frames[1]->winY, 15);
  Release(g);
}

TEST_F(GroupTest, DrawsOnlyItsVisibleChildren) {
  OGroup* g = TwoChildren();
  window->Add(g);
  drawn.clear();
  window->Render(true);
  EXPECT_EQ(drawn, std::vector<std::string>{"first"});
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(15, 15), Red);
  // The hidden blue child would cover x 30 to 40 and y 15 to 25, so this point shows whether it
  // was drawn.
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(35, 20), Background);
  drawn.clear();
  RectD all{0, 0, 100, 100};
  g->Draw(all);
  EXPECT_EQ(drawn, std::vector<std::string>{"first"}) << "the group's own repaint";

  g->frames[1]->SetVisible(true);
  drawn.clear();
  window->Render(true);
  std::sort(drawn.begin(), drawn.end());  // the compositor orders drawables of one owner as it likes
  EXPECT_EQ(drawn, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(35, 20), Blue);
}

TEST_F(GroupTest, LaterChildrenPaintOverEarlierOnes) {
  auto* g = new OGroup();
  g->AddFrame(Child("under", &drawn, 0, 0, 20, 20, Red));
  g->AddFrame(Child("over", &drawn, 10, 10, 20, 20, Blue));
  window->Add(g);
  // The group's own repaint, not the compositor's order of drawables.
  RectD all{0, 0, 100, 100};
  g->Draw(all);
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(5, 5), Red);
  // The two children overlap from (10, 10) to (20, 20). This point lies in the overlap and must
  // have the colour of the one added last.
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(15, 15), Blue);
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(25, 25), Blue);
}

TEST_F(GroupTest, AHiddenGroupOrOneUnderAHiddenParentDrawsNothing) {
  OGroup* hidden = TwoChildren();
  window->Add(hidden);
  hidden->SetVisible(false);

  auto* outer = new OGroup();
  OGroup* inner = TwoChildren();
  outer->AddFrame(inner);
  outer->SetPosition(0, 40, 0);
  window->Add(outer);

  auto* empty = new OGroup();
  window->Add(empty);

  drawn.clear();
  window->Render(true);
  ASSERT_EQ(drawn, std::vector<std::string>{"first"}) << "only the inner group's first child";
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(15, 15), Background);
  // The offsets add up through both groups: outer (0, 40) and inner (10, 10) put the red child at
  // y 50 to 60.
  EXPECT_EQ(window->Display().LogicalSurface().PixelAt(15, 55), Red);

  // Set directly and not through SetVisible, so inner still counts itself visible and Draw can
  // stop only by looking at its parent.
  outer->visible = false;  // the parent alone, its children untouched
  drawn.clear();
  RectD all{0, 0, 100, 100};
  inner->Draw(all);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(GroupTest, ThePicturesSaidToBeDrawnAreTheOnesAScaledFrameDraws) {
  std::vector<OBitmap*> pictures;
  auto picture = [&](double x, double y, bool visible = true) {
    auto* b = new OBitmap();
    b->Create(10, 10, 24, Red);
    b->SetPosition(x, y, 0);
    b->SetVisible(visible);
    pictures.push_back(b);
    return b;
  };
  auto* loose = picture(0, 0);
  auto* hiddenLoose = picture(10, 0, false);
  auto* group = new OGroup();
  group->AddFrame(picture(20, 0));
  group->AddFrame(picture(30, 0, false));
  auto* clip = new OClip();
  clip->AddFrame(picture(0, 20));
  clip->AddFrame(picture(0, 20));  // the current frame
  clip->GoTo(1, true);
  auto* hiddenGroup = new OGroup();
  hiddenGroup->AddFrame(picture(0, 40));
  auto* outer = new OGroup();  // a clip in a group
  auto* inner = new OClip();
  inner->AddFrame(picture(0, 60));
  outer->AddFrame(inner);
  std::vector<OGraph*> shown{loose, hiddenLoose, group, clip, hiddenGroup, outer};
  for (OGraph* g : shown) window->Add(g);
  hiddenGroup->SetVisible(false);
  // Stretches the 100 x 100 window by one and a half, so that each bitmap really drawn gets a
  // scaled copy to be found by.
  window->ResizeDisplay(150, 150);
  // A bitmap drawn in a scaled window holds its stretched copy.
  std::vector<OBitmap*> drawnThere, said;
  for (OBitmap* b : pictures)
    if (b->scaled) drawnThere.push_back(b);
  for (OGraph* g : shown) g->AddDrawnPictures(said);
  std::sort(drawnThere.begin(), drawnThere.end());
  std::sort(said.begin(), said.end());
  EXPECT_EQ(said, drawnThere);
  // The four are the loose picture, the visible one in the group, the clip's current frame and the
  // frame of the clip inside the outer group. Without this count two empty lists would also pass.
  EXPECT_EQ(drawnThere.size(), 4u);
}

TEST_F(GroupTest, ShowingAndHidingReportsOnlyTheVisibleChildren) {
  OGroup* g = TwoChildren();
  window->Add(g);
  window->Render(true);
  ASSERT_TRUE(window->Display().PendingDraws().empty());

  // Hide, hide again, then show: the middle step changes nothing and must leave no pending draw.
  const struct {
    bool visible;
    bool remove;
  } steps[] = {{false, true}, {false, false}, {true, false}};
  for (const auto& s : steps) {
    // Has to be read before SetVisible, after which the two values would be equal in every step.
    const bool changes = g->visible != s.visible;
    g->SetVisible(s.visible);
    EXPECT_EQ(g->visible, s.visible);
    if (!changes) {
      EXPECT_TRUE(window->Display().PendingDraws().empty()) << "unchanged visibility reports nothing";
      continue;
    }
    ASSERT_EQ(window->Display().PendingDraws().size(), 1u) << s.visible;
    const OGraphNotify& n = window->Display().PendingDraws()[0];
    // Only the visible red child is reported, with the group as owner. Its rectangle runs from the
    // group's (10, 10) to (20, 20), and the hidden blue child adds no second draw.
    EXPECT_EQ(n.drawable, g->frames[0]);
    EXPECT_EQ(n.owner, g);
    EXPECT_EQ(n.remove, s.remove);
    EXPECT_EQ(n.rect.left, 10);
    EXPECT_EQ(n.rect.top, 10);
    EXPECT_EQ(n.rect.right, 20);
    EXPECT_EQ(n.rect.bottom, 20);
    // Clears the pending draws so that the next step starts from none.
    window->Render(false);
  }
}

TEST_F(GroupTest, TicksItsChildrenAtTheRateOfItsFastestClipWithoutAWindow) {
  // 25 fps means 40 ms, so the child is ticked at 1040 and 1080. With rates 10 and 50 the group
  // uses 20 ms for both children, which is why 1020 is logged twice, and 1030 is not yet due.
  const struct {
    const char* name;
    std::vector<int32_t> rates;
    std::vector<uint32_t> times;
    std::vector<uint32_t> ticked;
  } cases[] = {
      {"25 fps every 10 ms", {25}, {1010, 1020, 1030, 1040, 1050, 1080}, {1040, 1080}},
      {"the fastest child sets the rate", {10, 50}, {1010, 1020, 1030}, {1020, 1020}},
      {"no clip among the children never ticks them", {0}, {1000, 5000}, {}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> ticks;
    auto* g = new OGroup();
    // The group joins no window here, so the time from which its first interval counts is set by
    // hand.
    g->frameTime = 1000;
    for (int32_t rate : c.rates) g->AddFrame(new TickCounter(rate, &ticks));
    for (uint32_t t : c.times) g->Tick(t);
    EXPECT_EQ(ticks, c.ticked) << c.name;
    // The last tick time is kept even when no child was due or none is ever ticked.
    EXPECT_EQ(g->clipTick, c.times.back()) << c.name;
    Release(g);
  }
}

TEST_F(GroupTest, MovesByItsVelocityOnlyWhenItHasChildren) {
  auto* empty = new OGroup();
  empty->SetVelocity(2, 0, 0);
  empty->Tick(100);
  EXPECT_EQ(empty->relX, 0);
  // The empty group stays where it is but still records the time of the tick.
  EXPECT_EQ(empty->clipTick, 100u);

  OGroup* g = TwoChildren();
  g->SetVelocity(2, 0, 0);
  g->Tick(100);
  // One tick adds the velocity once, 10 + 2, and the child's window position follows in the same
  // tick.
  EXPECT_EQ(g->relX, 12);
  EXPECT_EQ(g->frames[0]->winX, 12);
  Release(empty);
  Release(g);
}

TEST_F(GroupTest, TakesItsChildrenToItsWindowAndCloneCopiesThem) {
  OGroup* g = TwoChildren();
  g->fps = 30;
  window->Add(g);
  for (OGraph* f : g->frames) EXPECT_EQ(f->window, window);

  auto* copy = static_cast<OGroup*>(g->Clone());
  ASSERT_EQ(copy->count, 2);
  EXPECT_EQ(copy->fps, 30);
  // The clone has children of its own, each keeping its visibility and its place, so both groups
  // are released separately.
  EXPECT_NE(copy->frames[0], g->frames[0]);
  EXPECT_TRUE(copy->frames[0]->visible);
  EXPECT_FALSE(copy->frames[1]->visible);
  EXPECT_EQ(copy->width, 30);
  EXPECT_EQ(copy->frames[1]->winX, 30);

  window->Remove(g);
  // Leaving the window also clears it from the children. Remove does not free the group, so it is
  // still released below.
  for (OGraph* f : g->frames) EXPECT_EQ(f->window, nullptr);
  Release(g);
  Release(copy);
}

}  // namespace
