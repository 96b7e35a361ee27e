/*
 * Checks how long graphic objects live, how they follow a parent and when their timed steps are
 * due. GraphLink variables act as witnesses: a link turns false once its object is gone, so a test
 * can ask about it without touching freed memory. Tests that need a window put the object in it
 * and end with Close, while the others drive Tick, ParentMoved or ClipToVisible by hand.
 */
#include "engine_fixture.h"

TEST(Release, LockedObjectSurvivesUntilUnlocked) {
  OWindow* w = MakeWindow(100, 100);
  auto* r = AddRect(w, "a", nullptr, 0, 0, 0, 5, 5);
  const GraphLink rect = r;
  r->SetLocked(true);
  // The lock makes this Release leave the object alive and in its window, so the test releases it
  // again after unlocking.
  Release(r);
  EXPECT_TRUE(rect);
  EXPECT_EQ(r->window, w);
  r->SetLocked(false);
  Release(r);
  EXPECT_FALSE(rect);
  EXPECT_TRUE(w->Graphics().empty());
  w->Close();
}

TEST(Release, SourceLivesWhileClonesExistAndClonesOfClonesShareIt) {
  auto* source = new OSolidRect(0x123456);
  source->SetSize(4, 4, 0);
  const GraphLink sourceLink = source;
  OGraph* clone = source->Clone();
  // A clone of a clone links to the first source, which counts both, so the clone in between can
  // be released while its own clone lives on.
  OGraph* cloneOfClone = clone->Clone();
  EXPECT_EQ(clone->source, source);
  EXPECT_EQ(cloneOfClone->source, source);
  EXPECT_EQ(source->cloneCount, 2);
  EXPECT_EQ(cloneOfClone->width, 4);
  Release(source);
  EXPECT_TRUE(sourceLink);
  Release(clone);
  EXPECT_TRUE(sourceLink);
  Release(cloneOfClone);
  EXPECT_FALSE(sourceLink);  // a released source goes with its last clone
}

TEST(Release, ToleratesNullAndDeadPointers) {
  // Counts are compared with this start value, since other objects may already be alive.
  const size_t before = LiveObjectCount();
  auto* r = new OSolidRect;
  auto* bystander = new OSolidRect;  // live while the stale releases run: they must leave it be
  ASSERT_EQ(LiveObjectCount(), before + 2);
  Release(r);
  EXPECT_EQ(LiveObjectCount(), before + 1);
  Release(r);
  Release(nullptr);
  EXPECT_EQ(LiveObjectCount(), before + 1);
  Release(bystander);
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Graph, ChildrenFollowTheirParentAndOrphansActTopLevel) {
  OSolidRect parent, child;
  parent.SetSize(50, 50, 0);
  parent.SetPosition(10, 20, 0);
  child.SetSize(10, 10, 0);
  child.SetPosition(5, 5, 0);
  child.SetParent(&parent);
  EXPECT_EQ(child.winX, 15);
  EXPECT_EQ(child.winY, 25);
  parent.SetPosition(30, 20, 0);
  // The parent went from x 10 to 30, and the child is handed that difference by hand: 15 + 20 =
  // 35.
  child.ParentMoved(20, 0, 0);
  EXPECT_EQ(child.winX, 35);
  RectD r{0, 0, 100, 100};
  child.ClipToVisible(r);
  EXPECT_EQ(r.left, 35);
  EXPECT_EQ(r.right, 45);
  auto* shortLived = new OSolidRect;
  shortLived->SetSize(10, 10, 0);
  OSolidRect orphan;
  orphan.SetSize(100, 100, 0);
  orphan.SetParent(shortLived);
  Release(shortLived);
  EXPECT_EQ(orphan.GetParent(), nullptr);
  RectD whole{0, 0, 100, 100};
  orphan.ClipToVisible(whole);  // the dead parent no longer clips
  EXPECT_EQ(whole.right, 100);
  child.SetParent(nullptr);
}

TEST(Graph, VelocityMovesEveryTickIncludingTheFirst) {
  struct Case {
    double vx, vy, vz;
  } cases[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  for (const Case& c : cases) {
    OSolidRect r;
    r.SetVelocity(c.vx, c.vy, c.vz);
    // Velocity counts per tick, not per millisecond: ticks at 10 and 20 move a vx of 1 by 2 in
    // all.
    r.Tick(10);
    r.Tick(20);
    EXPECT_EQ(r.relX, 2 * c.vx);
    EXPECT_EQ(r.relY, 2 * c.vy);
    EXPECT_EQ(r.relZ, 2 * c.vz);
    EXPECT_EQ(r.lastTick, 20u);
  }
}

TEST(Graph, InvalidateOutsideTheObjectReportsNothing) {
  OWindow* w = MakeWindow(100, 100);
  auto* r = AddRect(w, "a", nullptr, 10, 10, 0, 10, 10);
  w->Render(false);
  bool done = false;
  RectD outside{50, 50, 60, 60};
  r->Invalidate(r, &done, 0, outside);
  EXPECT_TRUE(outside.Empty());
  EXPECT_TRUE(w->Display().PendingDraws().empty());
  EXPECT_FALSE(done);
  w->Close();
}

// A step's rest ends exactly where the tick's own test says the step is due.
TEST(StepAtRest, AgreesWithTheTickTestAndWaitsUntilTheStep) {
  struct Case {
    uint32_t since;
    int32_t fps;
    bool atRest;
    uint32_t wait;  // what wait becomes from 1000
  } cases[] = {
      {0, 0, true, 1000},        {4000000000u, 0, true, 1000},  // a rate of 0 never steps
      {0, 83, true, 13},         {12, 83, true, 1},     {13, 83, false, 1000},
      {83, 12, true, 1},         {84, 12, false, 1000}, {0, 6, true, 167},
      {0x80000000u, 8, false, 1000},  // wraps below 1000 in the product: taken as due
      {5, -1, false, 1000},
  };
  for (const Case& c : cases) {
    uint32_t wait = 1000;
    // A step is due once since * fps reaches 1000. At a rate of 83, 12 * 83 = 996 leaves one
    // millisecond to wait, while 13 * 83 = 1079 is due and leaves wait as it was.
    const bool atRest = StepAtRest(c.since, c.fps, wait);
    EXPECT_EQ(atRest, c.atRest) << c.since << " " << c.fps;
    EXPECT_EQ(wait, c.wait) << c.since << " " << c.fps;
  }
}

TEST(Graph, AParentLinkIsGoneWhenAnotherObjectTakesTheParentsAddress) {
  alignas(OSolidRect) unsigned char storage[sizeof(OSolidRect)];
  auto* parent = new (storage) OSolidRect;
  parent->SetSize(50, 50, 0);
  OSolidRect child;
  child.SetSize(10, 10, 0);
  child.SetParent(parent);
  ASSERT_EQ(child.GetParent(), parent);
  // The parent goes without telling its child, and a new object is built where it was.
  parent->~OSolidRect();
  // Built at the same address on purpose: a link that compared addresses alone would take the
  // stranger for the parent.
  auto* stranger = new (storage) OSolidRect;
  ASSERT_EQ(static_cast<void*>(stranger), static_cast<void*>(parent));
  EXPECT_EQ(child.GetParent(), nullptr);
  RectD r{0, 0, 100, 100};
  child.ClipToVisible(r);  // cut by no parent: the stranger is 0 x 0
  EXPECT_FALSE(r.Empty());
  stranger->~OSolidRect();
}
