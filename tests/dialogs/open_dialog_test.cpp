// Opening a dialog over the game window, and the dialog keeping its owner running.
#include "frame_fixture.h"

#include "graphics/solid_rect.h"
#include "platform/test_support.h"

TEST_F(FrameTest, ADialogOpensOverItsOwnerWhichItDisablesAndKeepsTicking) {
  Link<TestFrame> field = Field();
  auto* mover = new OSolidRect(0x336699);
  mover->SetSize(10, 10, 0);
  mover->SetPosition(100, 100, 0);
  mover->SetVelocity(1, 0, 0);
  field->Add(mover);

  Link<TestFrame> dialog = OpenDialog<TestFrame>(field, "Test dialog", 336, 300);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog);
  EXPECT_EQ(dialog->ownerWindow, field);
  EXPECT_EQ(dialog->Owner(), field);
  EXPECT_TRUE(dialog->AutoDelete());
  EXPECT_EQ(dialog->Display().LogicalWidth(), 336);
  EXPECT_EQ(dialog->Display().LogicalHeight(), 300);
  EXPECT_EQ(dialog->Display().Background(), DialogBackground);
  EXPECT_EQ(dialog->Native().Style(), 3);
  EXPECT_TRUE(dialog->Started()) << "opened";
  EXPECT_TRUE(field->Native().Disabled());

  uint32_t now = 100000;
  for (int i = 0; i < 10; ++i) dialog->Tick(now += 20);
  EXPECT_EQ(field->ticks, 10) << "the disabled owner runs on through its dialog";
  EXPECT_GT(mover->winX, 100);

  // A dialog that closes itself hands its owner back.
  dialog->PostClose();
  Drain();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(field->Native().Disabled());
}

TEST_F(FrameTest, ADialogThatCannotOpenIsClosedAtOnce) {
  Link<TestFrame> field = Field();
  const size_t windows = LiveWindows().size();
  Link<TestFrame> dialog = OpenDialog<TestFrame>(field, "Test dialog", 336, 300, true);
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(LiveWindows().size(), windows);
  EXPECT_FALSE(field->Native().Disabled());
}

TEST_F(FrameTest, AClosedDialogLeavesNoObjectBehind) {
  Link<TestFrame> field = Field();
  const size_t before = LiveObjectCount();
  Link<TestFrame> dialog = OpenDialog<TestFrame>(field, "Test dialog", 336, 300);
  ASSERT_NE(dialog, nullptr);
  OControl* ball = AddControl(dialog, 13, 100, 200);
  uint32_t now = 100000;
  Click(dialog, ball);  // fragments fly
  dialog->paused = true;
  dialog->Tick(now += 20);  // and the pause caption drops
  EXPECT_GT(LiveObjectCount(), before);
  dialog->Close();
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST_F(FrameTest, OneDialogOverAWindowAtATimeAndItsOwnerWaitsForTheLastToGo) {
  Link<TestFrame> field = Field();
  TestFrame* first = OpenDialog<TestFrame>(field, "Test dialog", 336, 300);
  ASSERT_NE(first, nullptr);
  const size_t windows = LiveWindows().size();
  EXPECT_EQ(OpenDialog<TestFrame>(field, "Test dialog", 336, 300), nullptr) << "refused while one is up";
  EXPECT_EQ(LiveWindows().size(), windows);
  EXPECT_TRUE(field->Native().Disabled());
  // A dialog over the dialog is another owner's one (the list's own question).
  TestFrame* question = OpenDialog<TestFrame>(first, "Test dialog", 340, 300);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(first->Native().Disabled());
  question->PostClose();
  Drain();
  EXPECT_FALSE(first->Native().Disabled());
  EXPECT_TRUE(field->Native().Disabled());

  // Two windows over one owner, as only building them by hand can make: the
  // first to go leaves the owner disabled, however it goes.
  for (const bool throughItsMessages : {true, false}) {
    auto* second = new TestFrame(field, ScreenWindowSpec(336, 300, DialogBackground));
    ASSERT_TRUE(second->Open());
    if (throughItsMessages) {
      first->PostClose();
      Drain();
    } else {
      first->Close();
    }
    EXPECT_TRUE(field->Native().Disabled()) << throughItsMessages;
    first = second;
  }
  first->Close();
  EXPECT_FALSE(field->Native().Disabled());
}

TEST_F(FrameTest, TheWindowManagerClosingAWindowUnderADialogLeavesBothAndTheDialogTheirs) {
  Link<TestFrame> field = Field();
  Link<TestFrame> dialog = OpenDialog<TestFrame>(field, "Test dialog", 336, 300);
  ASSERT_NE(dialog, nullptr);
  for (int i = 0; i < 2; ++i) {
    platform::PushEventForTests(field->Handle(), platform::TestEvent::CloseAsked);
    Drain();
    EXPECT_TRUE(field);
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(field->Native().Disabled());
  }
  // The dialog itself goes, and hands its owner back unpaused.
  field->paused = true;
  platform::PushEventForTests(dialog->Handle(), platform::TestEvent::CloseAsked);
  Drain();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(field->paused);
  EXPECT_FALSE(field->Native().Disabled());
  // With no dialog over it, the window manager's close reaches the window.
  platform::PushEventForTests(field->Handle(), platform::TestEvent::CloseAsked);
  Drain();
  EXPECT_FALSE(field);
}
