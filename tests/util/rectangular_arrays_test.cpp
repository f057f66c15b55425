/*
 * Checks that a grid of ints is built as separate zero-filled rows, with zero rows allowed and
 * negative sizes refused.
 */
#include "util/rectangular_arrays.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace linkfall {
namespace {

TEST(RectangularArrays, RowsAreSeparateZeroFilledArrays) {
    auto grid = RectangularArrays::ReturnRectangularIntArray(3, 2);
    ASSERT_EQ(grid.size(), 3u);
    for (const auto& row : grid) EXPECT_EQ(row, (std::vector<int>{0, 0}));
    grid[0][1] = 5;
    // Writing to row 0 must leave row 1 alone, which would fail if the rows shared storage.
    EXPECT_EQ(grid[1][1], 0);
    EXPECT_TRUE(RectangularArrays::ReturnRectangularIntArray(0, 4).empty());
}

TEST(RectangularArrays, NegativeSizeThrows) {
    EXPECT_THROW(RectangularArrays::ReturnRectangularIntArray(-1, 2), std::invalid_argument);
    EXPECT_THROW(RectangularArrays::ReturnRectangularIntArray(2, -1), std::invalid_argument);
}

}  // namespace
}  // namespace linkfall
