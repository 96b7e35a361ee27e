/*
 * Checks the rules of the ball grid: where cells lie, which cells touch, how groups of one colour
 * and loose balls are found, and which free cell is nearest to a point. Most tests run over a
 * table of small boards built by BoardWith, and name cells by their index in reading order, 17 to
 * a row over 16 rows. The queues are compared element by element, so the order of visiting counts
 * as much as the set of cells. Fills leave marks on the board they are given, so those tests work
 * on a copy of their case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_builder.h"
#include "game/board.h"

namespace {

// The functions fill deques while the tables hold vectors; equality needs both to be of one type.
std::vector<int> AsVector(const std::deque<int32_t>& queue) { return std::vector<int>(queue.begin(), queue.end()); }

struct PositionCase {
  int index;
  Point position;
};

class CellPositionTest : public ::testing::TestWithParam<PositionCase> {};

// A cell is 32 pixels wide and high with the first centre at 13, 13, and odd rows are shifted by
// 16. Index 33 is column 16 of row 1, so x = 13 + 16 * 32 + 16 = 541 and y = 13 + 32 = 45.
TEST_P(CellPositionTest, OddRowsSitHalfACellRight) {
  EXPECT_EQ(CellPosition(GetParam().index), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Grid, CellPositionTest,
                         ::testing::Values(PositionCase{0, {13, 13}}, PositionCase{16, {525, 13}},
                                           PositionCase{17, {29, 45}}, PositionCase{33, {541, 45}},
                                           PositionCase{34, {13, 77}}, PositionCase{255, {29, 493}},
                                           PositionCase{271, {541, 493}}));

TEST(CellIndexTest, ReadingOrderRoundTrips) {
  for (int index = 0; index < CellCount; ++index) {
    EXPECT_EQ(CellIndex(CellColumn(index), CellRow(index)), index);
  }
  EXPECT_EQ(CellIndex(16, 15), 271);
  // Valid indices run from 0 to 271, so the first value on either side must be refused.
  EXPECT_FALSE(ValidCell(-1));
  EXPECT_FALSE(ValidCell(272));
  EXPECT_TRUE(ValidCell(271));
}

struct NeighbourCase {
  const char* name;
  int column;
  int row;
  std::vector<int> expected;  // as cell indices, in visiting order
};

class NeighboursTest : public ::testing::TestWithParam<NeighbourCase> {};

// The order is right, left, below, above, then the diagonal above and the diagonal below. Both
// diagonals lie to the right in odd rows and to the left in even ones. Cells outside the grid are
// skipped without a gap, so a corner can have as few as two neighbours.
TEST_P(NeighboursTest, FollowTheRowParity) {
  const NeighbourCase& c = GetParam();
  const CellNeighbours n = Neighbours(c.column, c.row);
  // Only the first count entries belong to the result; the rest of the array is not compared.
  EXPECT_EQ(std::vector<int>(n.index.begin(), n.index.begin() + n.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NeighboursTest,
    ::testing::Values(
        // Odd row: the cells above and below are in the same column and the one to the right.
        NeighbourCase{"odd_row", 5, 3,
                      {CellIndex(6, 3), CellIndex(4, 3), CellIndex(5, 4), CellIndex(5, 2), CellIndex(6, 2),
                       CellIndex(6, 4)}},
        // Even row: same column and the one to the left.
        NeighbourCase{"even_row", 5, 4,
                      {CellIndex(6, 4), CellIndex(4, 4), CellIndex(5, 5), CellIndex(5, 3), CellIndex(4, 3),
                       CellIndex(4, 5)}},
        NeighbourCase{"left_edge_even_row", 0, 2, {CellIndex(1, 2), CellIndex(0, 3), CellIndex(0, 1)}},
        NeighbourCase{"right_edge_odd_row", 16, 1, {CellIndex(15, 1), CellIndex(16, 2), CellIndex(16, 0)}},
        NeighbourCase{"top_left_corner", 0, 0, {CellIndex(1, 0), CellIndex(0, 1)}},
        NeighbourCase{"bottom_right_corner", 16, 15, {CellIndex(15, 15), CellIndex(16, 14)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A start cell and colour for one fill, with the group size and the queue expected from it. A
// colour of -1 matches balls of any colour, and such a fill counts them but queues nothing.
struct FillCase {
  const char* name;
  BoardView board;
  int column;
  int row;
  int colour;
  int clusterSize;
  std::vector<int> burstQueue;
};

class FloodFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, VisitsTheGroupInRecursionOrder) {
  // A copy, because the fill sets marks on the board and the parameter is const.
  FillCase c = GetParam();
  int32_t clusterSize = 0;
  std::deque<int32_t> burstQueue;
  FloodFill(c.board, c.column, c.row, c.colour, clusterSize, burstQueue);
  EXPECT_EQ(clusterSize, c.clusterSize);
  EXPECT_EQ(AsVector(burstQueue), c.burstQueue);
  for (int index : c.burstQueue) EXPECT_TRUE(c.board.mark[index]) << index;
}

// The ring case shows the depth-first order. From 56 the fill goes right to 57, from there below
// to 74, left to 73, up the left diagonal to 55, up the right diagonal to 39 and right to 40; by
// then each ball is marked, so 56 has nothing left to visit. The last two cases start on an empty
// cell and outside the grid, each right beside a ball of the wanted colour, and must still find
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Groups, FloodFillTest,
    ::testing::Values(
        // A ball in row 0 with two of its colour below it: the landing joins them.
        FillCase{"three_join", BoardWith({{4, 0, 2}, {4, 1, 2}, {5, 1, 2}}), 4, 1, 2, 3,
                 {CellIndex(4, 1), CellIndex(5, 1), CellIndex(4, 0)}},
        FillCase{"two_stay_two", BoardWith({{4, 0, 2}, {4, 1, 2}, {5, 1, 3}}), 4, 1, 2, 2,
                 {CellIndex(4, 1), CellIndex(4, 0)}},
        // Landed ball in the middle: it pops first, then right, left, below, above, diagonals.
        FillCase{"middle_right_left", BoardWith({{5, 4, 1}, {4, 4, 1}, {6, 4, 1}}), 5, 4, 1, 3,
                 {CellIndex(5, 4), CellIndex(6, 4), CellIndex(4, 4)}},
        FillCase{"middle_left_below", BoardWith({{5, 4, 1}, {5, 5, 1}, {4, 4, 1}}), 5, 4, 1, 3,
                 {CellIndex(5, 4), CellIndex(4, 4), CellIndex(5, 5)}},
        FillCase{"middle_below_above", BoardWith({{5, 4, 1}, {5, 3, 1}, {5, 5, 1}}), 5, 4, 1, 3,
                 {CellIndex(5, 4), CellIndex(5, 5), CellIndex(5, 3)}},
        FillCase{"middle_above_diagonal", BoardWith({{5, 4, 1}, {4, 5, 1}, {5, 3, 1}}), 5, 4, 1, 3,
                 {CellIndex(5, 4), CellIndex(5, 3), CellIndex(4, 5)}},
        FillCase{"middle_diagonals_odd_row", BoardWith({{5, 3, 1}, {6, 4, 1}, {6, 2, 1}}), 5, 3, 1, 3,
                 {CellIndex(5, 3), CellIndex(6, 2), CellIndex(6, 4)}},
        // Depth first: each ball's own neighbours come before its siblings.
        FillCase{"full_ring_depth_first",
                 BoardWith({{5, 3, 0}, {6, 3, 0}, {4, 3, 0}, {5, 4, 0}, {5, 2, 0}, {6, 2, 0}, {6, 4, 0}}), 5, 3,
                 0, 7, {56, 57, 74, 73, 55, 39, 40}},
        FillCase{"any_colour_queues_nothing", BoardWith({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}), 0, 0, -1, 3, {}},
        FillCase{"empty_start", BoardWith({{1, 0, 2}}), 0, 0, 2, 0, {}},
        FillCase{"outside_grid", BoardWith({{16, 0, 2}}), 17, 0, 2, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloodFillTest, MarkedBallsAreNotVisitedAgain) {
  BoardView board = BoardWith({{3, 0, 4}, {4, 0, 4}});
  int32_t clusterSize = 0;
  std::deque<int32_t> burstQueue;
  FloodFill(board, 3, 0, 4, clusterSize, burstQueue);
  // Starts on a ball that the first fill has marked, so it adds nothing. The size stays 2 because
  // a fill adds to the count it is given and does not reset it; a caller must start from zero and
  // clear the marks before filling the same board afresh.
  FloodFill(board, 4, 0, 4, clusterSize, burstQueue);
  EXPECT_EQ(clusterSize, 2);
  ClearMarks(board);
  for (bool mark : board.mark) EXPECT_FALSE(mark);
}

struct DetachCase {
  const char* name;
  BoardView board;
  std::vector<int> fallQueue;
};

class FindDetachedTest : public ::testing::TestWithParam<DetachCase> {};

// A ball hangs when a chain of touching balls, whatever their colours, links it to row 0. The
// others are queued from the highest index down: the island gives 94, 78, 77. The marks must be
// clear again afterwards, or the next fill would skip those balls.
TEST_P(FindDetachedTest, QueuesLooseBallsFromTheBottomRight) {
  DetachCase c = GetParam();
  std::deque<int32_t> fallQueue{99};  // stale content is replaced
  FindDetached(c.board, fallQueue);
  EXPECT_EQ(AsVector(fallQueue), c.fallQueue);
  for (bool mark : c.board.mark) EXPECT_FALSE(mark);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FindDetachedTest,
    ::testing::Values(
        DetachCase{"chain_of_any_colours_hangs", BoardWith({{3, 0, 0}, {3, 1, 1}, {3, 2, 2}, {2, 3, 3}}), {}},
        DetachCase{"island_falls", BoardWith({{3, 0, 0}, {9, 4, 1}, {10, 4, 1}, {9, 5, 2}}),
                   {CellIndex(9, 5), CellIndex(10, 4), CellIndex(9, 4)}},
        DetachCase{"empty_top_row_drops_everything", BoardWith({{3, 1, 0}, {4, 1, 0}, {16, 15, 5}}),
                   {CellIndex(16, 15), CellIndex(4, 1), CellIndex(3, 1)}},
        DetachCase{"empty_board", BoardWith({}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NearestCase {
  const char* name;
  BoardView board;
  int x;
  int y;
  int expected;
};

class NearestEmptyCellTest : public ::testing::TestWithParam<NearestCase> {};

// Distance is measured to the cell centres, and a tie goes to the lower index: 21, 29 is 8 across
// and 16 down from both cell 0 at 13, 13 and cell 17 at 29, 45, so 0 wins until a ball takes it.
TEST_P(NearestEmptyCellTest, PicksTheClosestFreeCell) {
  const NearestCase& c = GetParam();
  EXPECT_EQ(NearestEmptyCell(c.board, c.x, c.y), c.expected);
}

// Colour 0 is a real ball colour, not the empty value, so this board has no free cell and the
// search returns -1.
BoardView FullBoard() {
  BoardView board;
  board.colour.fill(0);
  return board;
}

// In the far case cell 0 is taken. Cell 34 at 13, 77 is 3075 across and 64 down, which is nearer
// than cell 1 at 3107 across or cell 17 at 3091 across and 32 down.
INSTANTIATE_TEST_SUITE_P(
    Points, NearestEmptyCellTest,
    ::testing::Values(NearestCase{"exact_position", BoardWith({}), 269, 13, 8},
                      NearestCase{"tie_in_a_row_takes_lower_index", BoardWith({}), 29, 13, 0},
                      NearestCase{"tie_across_rows_takes_lower_index", BoardWith({}), 21, 29, 0},
                      NearestCase{"occupied_cells_are_skipped", BoardWith({{0, 0, 1}}), 21, 29, 17},
                      NearestCase{"bottom_row_is_allowed", BoardWith({}), 100, 600, CellIndex(2, 15)},
                      // Far outside the field the nearest free cell is still found, never a
                      // ball's cell.
                      NearestCase{"far_point_avoids_occupied_cell", BoardWith({{0, 0, 1}}), -3062, 13, 34},
                      NearestCase{"full_board", FullBoard(), 100, 100, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct QueryCase {
  const char* name;
  BoardView board;
  bool deathRow;
  bool topRowEmpty;
};

class BoardQueryTest : public ::testing::TestWithParam<QueryCase> {};

// The death row is the last one, row 15, and the top row is row 0. The boards put a single ball at
// an end of a row or just past it, such as index 254 before the death row starts at 255, or 17
// after the top row ends at 16, so a scan that is off by one cell fails.
TEST_P(BoardQueryTest, ScansTheirRow) {
  EXPECT_EQ(DeathRowOccupied(GetParam().board), GetParam().deathRow);
  EXPECT_EQ(TopRowEmpty(GetParam().board), GetParam().topRowEmpty);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardQueryTest,
                         ::testing::Values(QueryCase{"empty", BoardWith({}), false, true},
                                           QueryCase{"first_of_death_row", BoardWith({{0, 15, 1}}), true, true},
                                           QueryCase{"last_of_death_row", BoardWith({{16, 15, 1}}), true, true},
                                           QueryCase{"row_above_death_row", BoardWith({{16, 14, 1}}), false, true},
                                           QueryCase{"last_of_top_row", BoardWith({{16, 0, 1}}), false, false},
                                           QueryCase{"first_of_row_one", BoardWith({{0, 1, 1}}), false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
