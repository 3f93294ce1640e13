/*
 * Pins down how the flat and the stacked grid number their cells and place their points. Flat
 * cells run along one row before the next begins, and -1 stands for no cell. Both grids are built
 * once and then only queried, so the tests share no state.
 */
#include "game/core/grids.h"

#include "game/core/engine_names.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;

TEST(Grid2D, CentresItsRowsAndKnowsNeighbours) {
    const Grid2D grid(2, 4, 2.0f, {10, 5, 0});

    // Four columns 2 apart span 6, so x starts at 10 - 3 = 7; two rows span 2, so z starts at -1.
    // Cell 5 is row 1, column 1: one step further on both axes.
    EXPECT_EQ(grid.Points.front(), (Vector3{7, 5, -1}));
    EXPECT_EQ(grid.Points[5], (Vector3{9, 5, 1}));
    // The order is next row, right, previous row, left.
    EXPECT_THAT(grid.GetCellNeighbors(0), ElementsAre(4, 1, -1, -1));
    EXPECT_THAT(grid.GetCellNeighbors(3), ElementsAre(7, -1, -1, 2));
    EXPECT_THAT(grid.GetCellNeighbors(5), ElementsAre(-1, 6, 1, 4));

    int row = 0;
    int column = 0;
    grid.GetCellAddress(6, row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(1, 2));
    grid.GetCellAddress(8, row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(-1, -1));
}

TEST(Grid2D, RowsEndWhereTheyShouldAtEveryDepth) {
    for (int depth = 2; depth <= 128; ++depth) {
        const Grid2D grid(3, depth, 1.0f);
        EXPECT_EQ(grid.GetLeftNeighbor(depth), -1) << depth;
        EXPECT_EQ(grid.GetRightNeighbor(depth - 1), -1) << depth;
        EXPECT_EQ(grid.GetRightNeighbor(depth), depth + 1) << depth;
    }
}

TEST(Grid2D, OnlyCellsOnTheRimAreOuter) {
    const Grid2D grid(3, 3, 1.0f);
    for (int index = -1; index <= 9; ++index) {
        // Of the nine cells only 4 is inside; -1 and 9 lie off the grid and are not outer either.
        EXPECT_EQ(grid.IsOuterCell(index), index >= 0 && index < 9 && index != 4) << index;
    }
}

TEST(Grid2D, SenselessSizesGiveOneCell) {
    const Grid2D grid(0, -5, std::nanf(""));
    EXPECT_EQ(grid.Size, 1.0f);
    EXPECT_THAT(grid.Points, ElementsAre(Vector3{}));
}

TEST(Grid3D, StacksLevelsOnItsPosition) {
    const Grid3D pile(2, 3, 1, Vector3::One(), {});

    // Three levels of two points; level centres stand at 0.5, 1.5 and 2.5 above the position.
    ASSERT_EQ(pile.PointsCount, 6);
    const auto middle = pile.GetPointsByLevel(1);
    EXPECT_THAT(std::vector(middle.begin(), middle.end()),
                ElementsAre(Vector3{-0.5f, 1.5f, 0}, Vector3{0.5f, 1.5f, 0}));
    EXPECT_EQ(Grid3D(2, 1, 3, Vector3::One()).Points, pile.Points) << "the short form takes the height last";
    EXPECT_EQ(Grid3D(2, 1, 2, Vector3::One(), {}).Points[1], (Vector3{-0.5f, 0.5f, 0.5f})) << "z changes fastest";
    EXPECT_THROW(pile.GetPointsByLevel(3), std::out_of_range);
}

}  // namespace
