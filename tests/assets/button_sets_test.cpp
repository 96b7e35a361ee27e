// The button prototypes start-up loads from the generated files.
#include <gtest/gtest.h>

#include "app/load_resources.h"
#include "controls/button.h"
#include "controls/control_sets.h"
#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/resource_sets.h"
#include "platform/paths.h"

namespace {

int Frames(const OClip* look) { return look ? static_cast<int>(look->frames.size()) : 0; }

}  // namespace

TEST(ButtonSets, EveryButtonFindsItsFileAndSplitsItIntoLooks) {
  platform::SetProgramFolder(PLINKET_GAME_DIR);
  FrameClock::SetManual(true);
  EngineLockGuard lock(EngineLock());
  const size_t before = LiveObjectCount();
  LoadResourceSets();
  for (size_t i = 0; i < ControlSet.size(); ++i) {
    SCOPED_TRACE("clp\\Controls\\" + std::to_string(i) + ".clp");
    OButton* b = ControlSet[i];
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->locked);
    // Two frames (0, 1, 1): normal is frame 0, pointer over and pressed share frame 1.
    EXPECT_EQ(Frames(b->normal), 1);
    EXPECT_EQ(Frames(b->hover), 1);
    EXPECT_EQ(Frames(b->pressed), 1);
    EXPECT_GT(b->width, 0);
  }
  for (size_t i = 0; i < ButtonSet.size(); ++i) {
    SCOPED_TRACE("clp\\Buttons\\" + std::to_string(i) + ".clp");
    OButton* b = ButtonSet[i];
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->locked);
    EXPECT_EQ(b->fps, 6);
    // A missing file would give one empty look of 60 x 30: these come from the pictures.
    EXPECT_EQ(Frames(b->normal), 1);
    EXPECT_EQ(Frames(b->hover), 3);
    EXPECT_GE(Frames(b->pressed), 1);
    EXPECT_STREQ(b->GetText(), "");
  }
  ReleaseResourceSets();
  EXPECT_EQ(LiveObjectCount(), before);
}
