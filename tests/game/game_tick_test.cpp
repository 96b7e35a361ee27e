#include <algorithm>

#include "game/scoring.h"
#include "game_fixture.h"
#include "graphics/kill_ball.h"


TEST_F(GameTest, OpenStartsAFillOfNineRowsTwoBallsEverySecondTick) {
  EXPECT_TRUE(state().fillRunning);
  EXPECT_EQ(state().fillQueue.size(), 153u);
  Tick(10);  // ticks 1, 3, 5, 7, 9 place two balls each
  int placed = 0;
  for (OBall* b : game().cells) placed += b != nullptr;
  EXPECT_EQ(placed, 10);
  const int done = TickUntil([&] { return !state().busy && game().currentBall; });
  ASSERT_GT(done, 0);
  for (int i = 0; i < CellCount; ++i) EXPECT_EQ(game().cells[size_t(i)] != nullptr, i < 153) << i;
  EXPECT_GT(Count(0), 0);  // balls grow in with a sound every eighth
}

TEST_F(GameTest, BurstPopsTheLandedBallAtOnceThenOneEverySixteenTicks) {
  ClearBoard();
  FillRowFrom(3);
  Place(0, 0);
  Place(1, 0);
  ShootInto(2, 0);
  std::vector<int> poppedAt(3, -1);
  const int cells[3] = {2, 1, 0};  // landed ball first, then right, left, ...
  for (int t = 1; t <= 60; ++t) {
    Tick();
    for (int k = 0; k < 3; ++k)
      if (poppedAt[size_t(k)] < 0 && !game().cells[size_t(cells[k])]) poppedAt[size_t(k)] = t;
  }
  EXPECT_EQ(poppedAt, (std::vector<int>{1, 17, 33}));
  EXPECT_EQ(state().score, 30);
  EXPECT_EQ(Count(6), 3);
  EXPECT_EQ(Count(8), 1);  // landed, and no miss
}

TEST_F(GameTest, DetachedBallsFallAsAnAvalancheOneEveryFourthTick) {
  Settings.effects = false;  // they vanish at once, still scoring
  ClearBoard();
  FillRowFrom(4);
  Place(0, 0);
  Place(1, 0);
  Place(17, 2);  // hangs only from cells 0 and 1 (row 1 is odd: above are columns 0 and 1)
  Place(34, 3);  // hangs from 17
  ShootInto(2, 0);
  int firstFall = -1, secondFall = -1;
  for (int t = 1; t <= 200; ++t) {
    Tick();
    if (firstFall < 0 && !game().cells[34]) firstFall = t;
    if (secondFall < 0 && !game().cells[17]) secondFall = t;
  }
  ASSERT_GT(firstFall, 33);  // after the last burst
  EXPECT_EQ(secondFall - firstFall, 4);  // lowest first, then every fourth tick
  EXPECT_EQ(state().score, 30 + 100 + 100);
  EXPECT_EQ(window->Graphics().end(), std::find_if(window->Graphics().begin(), window->Graphics().end(),
                                                 [](OGraph* g) { return dynamic_cast<OKillBall*>(g); }));
}

TEST_F(GameTest, EndedMissSeriesPausesHalfASecondThenShiftsBottomRowFirst) {
  ClearBoard();
  FillRowFrom(0);
  Place(17, 3);  // a column hanging from cell 0
  Place(34, 4);
  state().missesLeft = 1;
  ShootInto(51, 5);  // touches nothing of its colour: a miss that ends the series
  Tick();
  ASSERT_TRUE(state().rowsPending);
  ASSERT_NE(state().rowsTriggeredAt, 0u);
  EXPECT_EQ(state().missesLeft, state().missAllowance);
  OBall* lowest = game().cells[51];
  OBall* middle = game().cells[34];
  Tick(498);
  EXPECT_EQ(lowest->ballState, Resting);  // still waiting
  ASSERT_GT(TickUntil([&] { return lowest->ballState == Shifting; }, 10), 0);
  EXPECT_EQ(game().cells[68], lowest);  // the bottom ball moves first, one ball a tick
  EXPECT_EQ(middle->ballState, Resting);
  Tick();
  EXPECT_EQ(game().cells[51], middle);
  ASSERT_GT(TickUntil([&] { return !state().busy; }), 0);
  for (int c = 0; c < BoardColumns; ++c) EXPECT_NE(game().cells[size_t(c)], nullptr) << c;  // a new top row
  EXPECT_EQ(game().cells[68], lowest);
  EXPECT_EQ(lowest->winX, CellPosition(68).x);
  EXPECT_EQ(lowest->winY, CellPosition(68).y);
  EXPECT_GT(Count(0), 0);
}

TEST_F(GameTest, LosingSequencePopsFourSilentlyThenSignalsTheEnd) {
  ClearBoard();
  FillRowFrom(5);
  Place(255, 1);  // a ball in the bottom row
  game().StartLoss();
  EXPECT_EQ(state().gameOverCount, 1);
  EXPECT_EQ(state().burstQueue.size(), 13u);  // 12 in the top row, 1 at the bottom
  EXPECT_EQ(state().burstQueue.front(), 255);  // bottom row first
  state().busy = true;
  sounds.clear();
  const int scoreBefore = state().score;
  auto popped = [&] {
    int n = 0;
    for (OBall* b : game().cells) n += b != nullptr;
    return 13 - n;
  };
  ASSERT_EQ(TickUntil([&] { return popped() == 4; }, 200), 31 + 3 * 31);
  EXPECT_EQ(Count(6), 0);
  EXPECT_EQ(state().score, scoreBefore);
  EXPECT_EQ(PendingWakeUps(), 0);
  const int32_t fifth = state().burstQueue.front();
  Tick(31);
  EXPECT_TRUE(state().gameOverShown);
  EXPECT_EQ(PendingWakeUps(), 1);
  EXPECT_EQ(popped(), 4);
  EXPECT_EQ(state().burstQueue.front(), fifth);  // back at the front
  Tick(31);
  EXPECT_EQ(popped(), 5);
  EXPECT_EQ(Count(6), 0);
}

TEST_F(GameTest, ClearingTheTopRowWinsWithTheBonus) {
  ClearBoard();
  Place(0, 0);
  Place(1, 0);
  // Every other colour hangs below the group, so it all falls once the group bursts.
  Place(17, 1);
  Place(18, 2);
  Place(34, 3);
  Place(35, 4);
  Place(51, 5);
  ShootInto(2, 0);
  ASSERT_GT(TickUntil([&] { return state().gameOverShown; }, 200), 0);
  EXPECT_EQ(Count(3), 1);
  EXPECT_EQ(PendingWakeUps(), 1);
  EXPECT_EQ(state().bonusTotal, ClearedBoardBonus);
  ASSERT_GT(TickUntil([&] { return state().fallQueue.empty() && fallingCount == 0; }, 400), 0);
  Tick(100);
  EXPECT_EQ(state().score, 30 + ClearedBoardBonus + RunPoints(Avalanche, 5));  // the avalanche still scores
  for (OBall* b : game().cells) EXPECT_EQ(b, nullptr);
}

TEST_F(GameTest, AShotFlyingFromTheLauncherSettlesInItsCell) {
  ClearBoard();
  FillRowFrom(0);
  game().MakeLauncherBall(2);
  ASSERT_TRUE(game().currentBall);
  EXPECT_FALSE(game().Fire(300, 200));  // still growing in
  ASSERT_GT(TickUntil([&] { return game().currentBall->ballState == Resting; }), 0);
  EXPECT_FALSE(game().Fire(BoardRight, 200));  // on the field's edge
  ASSERT_TRUE(game().Fire(120, 300));
  EXPECT_EQ(Count(4), 1);
  const int32_t target = state().targetCell;
  OBall* shot = game().currentBall;
  ASSERT_GT(TickUntil([&] { return game().cells[size_t(target)] == shot; }, 400), 0);
  EXPECT_EQ(shot->ballState, Resting);
  EXPECT_EQ(shot->winX, CellPosition(target).x);
  EXPECT_EQ(shot->winY, CellPosition(target).y);
  EXPECT_GE(Count(8), 1);
}

TEST_F(GameTest, ClosingTheWindowReleasesEveryObjectOfTheGame) {
  window->Close();
  DrainMessages();
  const size_t prototypesOnly = LiveObjectCount();
  window = OpenGameWindow();
  ASSERT_TRUE(window->Open());
  Tick(400);
  window->Close();
  EXPECT_EQ(LiveObjectCount(), prototypesOnly);
}
