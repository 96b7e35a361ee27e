/*
 * Checks the rule functions directly on a GameState and a BoardView, with no window, clock or
 * ticks; times are plain numbers passed in. Tests that need a game under way take one from
 * NewState, overwrite the fields their case depends on, call a rule and compare what it left in
 * the state and its queues. The expected numbers are tied together by the colours in play n and
 * the skill s: a restarted miss allowance is n - 2s but at least 1, a row addition brings 7 - n
 * rows, and dropping a colour pays 10000 times 6 minus the colours left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "base/random.h"
#include "board_builder.h"
#include "game/cell_order.h"
#include "game/colours.h"
#include "game/game_state.h"
#include "game/misses.h"
#include "game/rules.h"

namespace {

// Skill must be set before SetUpNewGame, which derives the miss allowance from it. The fixed seed
// makes every draw repeatable. Set-up leaves busy true, so tests that check busy clear it first.
GameState NewState(int32_t skill) {
  SeedRandom(11);
  GameState state;
  state.skill = skill;
  ResetGame(state);
  SetUpNewGame(state);
  // Emptied because a waiting fill keeps DetachBalls from declaring a cleared board, which would
  // spoil the tests that expect a win.
  state.fillQueue.clear();
  return state;
}

struct AllowanceCase {
  const char* name;
  int32_t skill;
  int32_t colourCount;
  std::vector<int32_t> allowances;  // allowance of each series, from the first
};

class MissAllowanceTest : public ::testing::TestWithParam<AllowanceCase> {};

// Each pass plays one series to its end: allowance - 1 misses that return false, then one that
// returns true, orders the rows and shortens the next series. After a series of one the allowance
// restarts from the colour count, so a master with six colours goes 2, 1, 2 but with three colours
// 2, 1, 1.
TEST_P(MissAllowanceTest, ShrinksEverySeriesThenRestarts) {
  const AllowanceCase& c = GetParam();
  GameState state = NewState(c.skill);
  state.colourCount = c.colourCount;
  // One state runs through all the series, and no rows are shifted in between. The row counts
  // checked below must therefore be set afresh by each series, not added up.
  for (size_t series = 0; series < c.allowances.size(); ++series) {
    EXPECT_EQ(state.missAllowance, c.allowances[series]) << "series " << series;
    EXPECT_EQ(state.missesLeft, state.missAllowance);
    // With an allowance of 1 this loop does not run, and the first miss already ends the series.
    for (int32_t miss = 1; miss < state.missAllowance; ++miss) {
      ASSERT_FALSE(CountMiss(state, 1000));
    }
    // Cleared so that the AfterRows expected below must come from this series and not from the one
    // before. The time differs by series for the same reason.
    state.afterAction = AfterNothing;
    ASSERT_TRUE(CountMiss(state, 1000 + series));
    EXPECT_EQ(state.afterAction, AfterRows);
    EXPECT_EQ(state.rowsTriggeredAt, 1000u + series);
    EXPECT_EQ(state.rowsToShift, 7 - c.colourCount);
    EXPECT_EQ(state.rowsAdded, 7 - c.colourCount);
    EXPECT_TRUE(state.rowsPending);
    EXPECT_TRUE(state.busy);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Skills, MissAllowanceTest,
    ::testing::Values(AllowanceCase{"novice", 0, 6, {6, 5, 4, 3, 2, 1, 6, 5}},
                      AllowanceCase{"expert", 1, 6, {4, 3, 2, 1, 4}},
                      AllowanceCase{"master_restarts_at_two", 2, 6, {2, 1, 2, 1}},
                      AllowanceCase{"master_three_colours_restarts_at_one", 2, 3, {2, 1, 1, 1}},
                      AllowanceCase{"novice_one_colour", 0, 1, {6, 5, 4, 3, 2, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Skill 9 would give 6 - 18, so the floor of 1 holds. The restart takes the colour count first and
// the skill second: three colours at skill 2 give 3 - 4, raised to 1, and five at skill 1 give 5 -
// 2 = 3.
TEST(MissAllowanceTest, StartingAllowanceNeverFallsBelowOne) {
  EXPECT_EQ(StartingMissAllowance(0), 6);
  EXPECT_EQ(StartingMissAllowance(1), 4);
  EXPECT_EQ(StartingMissAllowance(2), 2);
  EXPECT_EQ(StartingMissAllowance(9), 1);
  EXPECT_EQ(RestartMissAllowance(3, 2), 1);
  EXPECT_EQ(RestartMissAllowance(5, 1), 3);
}

struct LandingCase {
  const char* name;
  BoardView board;  // the landed ball included
  int cell;
  LandingOutcome outcome;
  std::vector<int> burstQueue;
  int32_t missesLeft;
};

class ResolveLandingTest : public ::testing::TestWithParam<LandingCase> {};

TEST_P(ResolveLandingTest, BurstsMissesOrLoses) {
  // A copy, so that marks made on the board during the call stay out of the shared test parameter.
  LandingCase c = GetParam();
  GameState state = NewState(0);
  // Stale entries that must be gone afterwards for every outcome: a burst replaces them with its
  // group, while a miss or a loss leaves the queue empty.
  state.burstQueue = {5, 6};
  state.busy = false;
  EXPECT_EQ(ResolveLanding(state, c.board, c.cell, 500), c.outcome);
  EXPECT_EQ(std::vector<int>(state.burstQueue.begin(), state.burstQueue.end()), c.burstQueue);
  EXPECT_EQ(state.missesLeft, c.missesLeft);
  EXPECT_EQ(state.afterAction, c.outcome == LandingOutcome::Burst ? AfterBurst : AfterNothing);
  EXPECT_EQ(state.busy, c.outcome == LandingOutcome::Burst);
  // The marks have to be clear again on return, or a later search of the same board would start
  // with cells already counted as visited.
  for (bool mark : c.board.mark) EXPECT_FALSE(mark);
}

// Column 4 filled from the top down to the bottom row. The alternating colours 0 and 1 keep the
// column itself from forming a group, so the outcome rests on the landed ball and what a case puts
// beside it.
BoardView DeepColumn(int landedColour) {
  BoardView board;
  for (int row = 0; row < BoardRows - 1; ++row) board.colour[CellIndex(4, row)] = row % 2;
  board.colour[CellIndex(4, 15)] = landedColour;
  return board;
}

INSTANTIATE_TEST_SUITE_P(
    Landings, ResolveLandingTest,
    ::testing::Values(
        LandingCase{"group_of_three_bursts", BoardWith({{4, 0, 2}, {4, 1, 2}, {5, 1, 2}}), CellIndex(4, 1),
                    LandingOutcome::Burst, {CellIndex(4, 1), CellIndex(5, 1), CellIndex(4, 0)}, 6},
        LandingCase{"group_of_two_misses", BoardWith({{4, 0, 2}, {4, 1, 2}, {5, 1, 3}}), CellIndex(4, 1),
                    LandingOutcome::Miss, {}, 5},
        // A miss in the bottom row loses before the miss is counted.
        LandingCase{"miss_in_bottom_row_loses", DeepColumn(5), CellIndex(4, 15), LandingOutcome::Loss, {}, 6},
        // A burst never counts as a miss, even with a ball left in the bottom row.
        LandingCase{"burst_in_bottom_row_is_no_loss",
                    [] {
                      // Row 14 of the column has colour 0, so the landed 1 joins just the two
                      // balls placed to its left, which makes exactly three. The ball at column 16
                      // has another colour and stays in the bottom row after the burst.
                      BoardView b = DeepColumn(1);
                      b.colour[CellIndex(3, 15)] = 1;
                      b.colour[CellIndex(2, 15)] = 1;
                      b.colour[CellIndex(16, 15)] = 3;
                      return b;
                    }(),
                    CellIndex(4, 15), LandingOutcome::Burst,
                    {CellIndex(4, 15), CellIndex(3, 15), CellIndex(2, 15)}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// With six colours, 7 - 6 = 1 row is due. The master's allowance drops from 2 to 1 and missesLeft
// is refilled to match, yet the outcome is still reported as a Miss; the row addition shows only
// in the state.
TEST(ResolveLandingTest, MissEndingASeriesStartsTheRowAddition) {
  GameState state = NewState(2);
  state.missesLeft = 1;
  BoardView board = BoardWith({{4, 0, 2}, {4, 1, 3}});
  EXPECT_EQ(ResolveLanding(state, board, CellIndex(4, 1), 777), LandingOutcome::Miss);
  EXPECT_EQ(state.afterAction, AfterRows);
  EXPECT_EQ(state.rowsTriggeredAt, 777u);
  EXPECT_EQ(state.rowsToShift, 1);
  EXPECT_EQ(state.missAllowance, 1);
  EXPECT_EQ(state.missesLeft, 1);
}

struct ColourCase {
  const char* name;
  std::vector<int32_t> slots;  // colours in play, by slot
  std::vector<int32_t> board;  // colours on the board
  int32_t preview;
  int32_t dropped;
  std::vector<int32_t> slotsAfter;
  int32_t bonus;
  int32_t rowsToShift;
};

class CheckColoursTest : public ::testing::TestWithParam<ColourCase> {};

// The pass walks the slots upwards, fills a dropped slot from the last one and moves on without
// testing the colour moved in. With 1, 3 and 5 present, slot 0 takes 5, then slot 2 takes 4, which
// stays in play although it is absent. The bonuses add up per drop: 10000 for leaving five colours
// plus 20000 for leaving four make 30000.
TEST_P(CheckColoursTest, DropsAbsentColoursOncePerPass) {
  const ColourCase& c = GetParam();
  GameState state = NewState(0);
  state.score = 5;
  state.busy = false;
  state.colourCount = int32_t(c.slots.size());
  std::copy(c.slots.begin(), c.slots.end(), state.activeColours.begin());
  BoardView board;
  for (size_t i = 0; i < c.board.size(); ++i) board.colour[i] = c.board[i];
  EXPECT_EQ(CheckColours(state, PresentColours(board, c.preview)), c.dropped);
  // Compared up to colourCount only, since slots beyond it are out of play and may still hold old
  // colours.
  EXPECT_EQ(std::vector<int32_t>(state.activeColours.begin(), state.activeColours.begin() + state.colourCount),
            c.slotsAfter);
  EXPECT_EQ(state.score, 5 + c.bonus);
  EXPECT_EQ(state.bonusTotal, c.bonus);
  EXPECT_EQ(state.rowsToShift, c.rowsToShift);
  EXPECT_EQ(state.busy, c.dropped > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, CheckColoursTest,
    ::testing::Values(
        ColourCase{"all_present", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, 5, 0, {0, 1, 2, 3, 4, 5}, 0, 0},
        // The dropped slot takes the last slot's colour; new balls draw from slots 0..4.
        ColourCase{"first_of_six_dropped", {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, -1, 1, {5, 1, 2, 3, 4}, 10000, 2},
        ColourCase{"preview_colour_is_kept", {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4}, 0, 1, {0, 1, 2, 3, 4}, 10000, 2},
        ColourCase{"two_dropped_in_one_pass", {0, 1, 2, 3, 4, 5}, {1, 3, 5}, -1, 2, {5, 1, 4, 3}, 30000, 3},
        // Slots B, C, A with only A left: both B and C go.
        ColourCase{"b_c_a_drops_both", {1, 2, 0}, {}, 0, 2, {0}, 90000, 6},
        // Slots A, B, C: C moves into B's slot and is not tested again in this pass.
        ColourCase{"a_b_c_drops_only_b", {0, 1, 2}, {}, 0, 1, {0, 2}, 40000, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Colour 0 is missing, so four colours remain and the expert's allowance becomes 4 - 2 = 2. The
// three misses left would exceed it and are cut to 2 as well.
TEST(CheckColoursTest, LowersMissesToTheNewAllowance) {
  GameState state = NewState(1);
  state.colourCount = 5;
  state.missAllowance = 3;
  state.missesLeft = 3;
  ColourPresence present{};
  for (int colour = 1; colour < 5; ++colour) present[colour] = true;
  EXPECT_EQ(CheckColours(state, present), 1);
  EXPECT_EQ(state.missAllowance, 2);
  EXPECT_EQ(state.missesLeft, 2);
}

// A slot of -1 asks for a random draw, and any other value here is returned as given. With no
// colours in play the answer is slot 0, so callers still get a valid index.
TEST(ChooseColourSlotTest, DrawsOnlyColoursInPlay) {
  GameState state = NewState(0);
  state.colourCount = 5;
  std::set<int32_t> seen;
  for (int i = 0; i < 500; ++i) seen.insert(ChooseColourSlot(state, -1));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ChooseColourSlot(state, 3), 3);
  state.colourCount = 0;
  EXPECT_EQ(ChooseColourSlot(state, -1), 0);
}

TEST(SlotOfColourTest, FindsTheSlotOrFallsBackToTheFirst) {
  GameState state = NewState(0);
  // Colour 5 stands both in slot 0 and in the last slot, which a count of 5 puts out of play, as
  // after a drop. Colour 0 is in no slot and also yields 0, so the result alone does not tell an
  // absent colour from the first slot's.
  state.activeColours = {{5, 1, 2, 3, 4, 5}};
  state.colourCount = 5;
  EXPECT_EQ(SlotOfColour(state, 5), 0);
  EXPECT_EQ(SlotOfColour(state, 3), 3);
  EXPECT_EQ(SlotOfColour(state, 0), 0);
  EXPECT_EQ(SlotColour(state, 2), 2);
  EXPECT_EQ(SlotColour(state, 9), 5);
}

struct ClearedCase {
  const char* name;
  BoardView board;
  int32_t afterAction;
  bool gameOverShown;
  bool fillWaiting;
  bool cleared;
  int32_t removalKind;
  size_t falling;
};

class DetachBallsTest : public ::testing::TestWithParam<ClearedCase> {};

// A win needs an empty top row, no end signalled before and no balls waiting to be filled in;
// balls lower down do not prevent it, they fall. Signalling the win sets gameOverShown, which
// keeps the bonus from being paid twice. The removal kind follows afterAction, even when nothing
// falls.
TEST_P(DetachBallsTest, EmptyTopRowWinsOnlyWhenTheGameIsOn) {
  ClearedCase c = GetParam();
  GameState state = NewState(0);
  // A score other than zero shows that the bonus is added and does not replace the score.
  state.score = 100;
  state.afterAction = c.afterAction;
  state.gameOverShown = c.gameOverShown;
  if (c.fillWaiting) state.fillQueue = {3};
  const DetachResult result = DetachBalls(state, c.board);
  EXPECT_EQ(result.boardCleared, c.cleared);
  EXPECT_EQ(result.removalKind, c.removalKind);
  EXPECT_EQ(state.fallQueue.size(), c.falling);
  EXPECT_EQ(state.score, c.cleared ? 100 + ClearedBoardBonus : 100);
  EXPECT_EQ(state.bonusTotal, c.cleared ? ClearedBoardBonus : 0);
  EXPECT_EQ(state.gameOverShown, c.cleared || c.gameOverShown);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DetachBallsTest,
    ::testing::Values(
        ClearedCase{"hanging_island_falls", BoardWith({{0, 0, 1}, {8, 6, 2}}), AfterBurst, false, false, false,
                    Avalanche, 1},
        ClearedCase{"after_rows_falls_for_nothing", BoardWith({{0, 0, 1}, {8, 6, 2}}), AfterRows, false, false,
                    false, RemovalNone, 1},
        ClearedCase{"cleared_with_balls_below", BoardWith({{8, 6, 2}, {9, 6, 2}}), AfterBurst, false, false, true,
                    Avalanche, 2},
        ClearedCase{"cleared_and_empty", BoardWith({}), AfterBurst, false, false, true, Avalanche, 0},
        ClearedCase{"end_already_signalled", BoardWith({}), AfterBurst, true, false, false, Avalanche, 0},
        ClearedCase{"new_balls_still_waiting", BoardWith({}), AfterRows, false, true, false, RemovalNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The two bonus cases of a cleared board: the win's 60000 plus what the idle
// pass's colour check then drops.
TEST(DetachBallsTest, ClearedBoardBonusComesBeforeTheColourDrops) {
  struct Case {
    std::vector<int32_t> slots;
    int32_t total;
  };
  // The board is empty and the preview holds colour 0, so the slot order decides the drops: 1, 2,
  // 0 loses two colours, while 0, 1, 2 loses just one because colour 2 moves into the slot already
  // tested.
  for (const Case& c : {Case{{1, 2, 0}, 60000 + 40000 + 50000}, Case{{0, 1, 2}, 60000 + 40000}}) {
    GameState state = NewState(0);
    state.colourCount = 3;
    std::copy(c.slots.begin(), c.slots.end(), state.activeColours.begin());
    BoardView board;
    ASSERT_TRUE(DetachBalls(state, board).boardCleared);
    CheckColours(state, PresentColours(board, 0));
    EXPECT_EQ(state.score, c.total);
    EXPECT_EQ(state.bonusTotal, c.total);
  }
}

// Two single balls below nine full rows give the queue a known start: row 15, then row 10, then
// the 17 balls of row 8. The burst interval becomes 30, against the 15 of a new game.
TEST(BeginLossTest, QueuesEveryBallBottomRowFirst) {
  GameState state = NewState(0);
  BoardView board = FilledRows(9);
  board.colour[CellIndex(4, 15)] = 2;
  board.colour[CellIndex(3, 10)] = 2;
  BeginLoss(state, board);
  EXPECT_EQ(state.gameOverCount, 1);
  EXPECT_EQ(state.burstInterval, 30);
  EXPECT_EQ(state.burstTimer, 30);
  ASSERT_EQ(state.burstQueue.size(), size_t(9 * BoardColumns + 2));
  EXPECT_EQ(state.burstQueue[0], CellIndex(4, 15));
  EXPECT_EQ(state.burstQueue[1], CellIndex(3, 10));
  std::set<int32_t> cells(state.burstQueue.begin(), state.burstQueue.end());
  // No duplicates, the exact size and an occupied cell for each entry together prove that every
  // ball is queued exactly once.
  EXPECT_EQ(cells.size(), state.burstQueue.size());
  for (size_t i = 1; i < state.burstQueue.size(); ++i) {
    EXPECT_GE(CellRow(state.burstQueue[i - 1]), CellRow(state.burstQueue[i]));
    EXPECT_TRUE(board.Occupied(state.burstQueue[i]));
  }
  // Within a row the order is shuffled, not plain right to left.
  const std::vector<int32_t> row8(state.burstQueue.begin() + 2, state.burstQueue.begin() + 2 + BoardColumns);
  EXPECT_FALSE(std::is_sorted(row8.rbegin(), row8.rend()));
}

// The list runs from the top row down, the reverse of the loss queue, because its user takes cells
// from the back.
TEST(BuildShiftListTest, TakenFromTheEndMovesTheBottomRowFirst) {
  SeedRandom(5);
  BoardView board = FilledRows(3);
  board.colour[CellIndex(2, 7)] = 1;
  const std::vector<int32_t> list = BuildShiftList(board);
  ASSERT_EQ(list.size(), size_t(3 * BoardColumns + 1));
  EXPECT_EQ(list.back(), CellIndex(2, 7));
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(CellRow(list[i - 1]), CellRow(list[i]));
}

struct FillCountCase {
  int32_t count;
  size_t size;
};

class ShuffledFillQueueTest : public ::testing::TestWithParam<FillCountCase> {};

TEST_P(ShuffledFillQueueTest, IsAShuffleOfTheFirstCells) {
  SeedRandom(9);
  const std::deque<int32_t> queue = ShuffledFillQueue(GetParam().count);
  ASSERT_EQ(queue.size(), GetParam().size);
  std::vector<int32_t> sorted(queue.begin(), queue.end());
  std::sort(sorted.begin(), sorted.end());
  // Sorted, entry i must equal i, which rules out gaps and duplicates at once. Counts outside the
  // board are clamped: -4 gives an empty queue and 500 gives 272 cells.
  for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], int32_t(i));
  // Very short queues can come out in order by chance, and those of one or no cell always do.
  if (queue.size() > 8) {
    EXPECT_FALSE(std::is_sorted(queue.begin(), queue.end()));
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, ShuffledFillQueueTest,
                         ::testing::Values(FillCountCase{153, 153}, FillCountCase{17, 17}, FillCountCase{1, 1},
                                           FillCountCase{0, 0}, FillCountCase{-4, 0}, FillCountCase{500, 272}));

// The fields are filled with leftovers of an earlier game to prove that they are overwritten. The
// skill is the exception: it must survive ResetGame, as the allowances 6, 4 and 2 are computed
// from it.
TEST(NewGameStateTest, SetUpGivesTheSkillsAllowanceAndAFullFill) {
  for (int32_t skill = 0; skill < 3; ++skill) {
    SeedRandom(1);
    GameState state;
    state.skill = skill;
    state.score = 900;
    state.gameOverShown = true;
    state.burstInterval = 30;
    state.activeColours = {{4, 4, 4, 4, 4, 4}};
    state.colourCount = 2;
    ResetGame(state);
    SetUpNewGame(state);
    EXPECT_EQ(state.score, 0);
    EXPECT_FALSE(state.gameOverShown);
    EXPECT_EQ(state.burstInterval, 15);
    EXPECT_TRUE(state.fillRunning);
    EXPECT_TRUE(state.busy);
    EXPECT_EQ(state.colourCount, 6);
    EXPECT_EQ(state.activeColours, (std::array<int32_t, 6>{{0, 1, 2, 3, 4, 5}}));
    EXPECT_EQ(state.missAllowance, 6 - 2 * skill);
    EXPECT_EQ(state.missesLeft, 6 - 2 * skill);
    EXPECT_EQ(state.fillQueue.size(), size_t(StartRows * BoardColumns));
  }
}

}  // namespace
