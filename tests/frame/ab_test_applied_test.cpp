/*
 * Checks that writes made before Applied reach the pooled GameData at once and, in the order they
 * were made, the record handed to Applied: 7, then plus 1, gives 8.
 */
#include "frame/ab_test_applied.h"

#include <gtest/gtest.h>

#include "frame/game_data.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

TEST(ABTestApplied, WritesBeforeTheTestsRecordLandOnItInOrderAndLaterOnesOnlyOnce) {
    PoolData::Clear();
    ABTestApplied applied;
    applied.Write([](GameData& g) { g.abShop = true; });
    applied.Write([](GameData& g) { g.numberBallStar = 7; });
    applied.Write([](GameData& g) { g.numberBallStar += 1; });
    EXPECT_TRUE(PoolData::Get<GameData>().abShop) << "the current record is written at once";

    GameData fresh;
    applied.Applied(fresh);
    EXPECT_TRUE(applied.IsApplied());
    EXPECT_TRUE(fresh.abShop);
    EXPECT_EQ(fresh.numberBallStar, 8);

    // The count is read after a second Applied, so a write replayed there would show as 2.
    int runs = 0;
    applied.Write([&runs](GameData&) { ++runs; });
    GameData again;
    applied.Applied(again);
    EXPECT_EQ(runs, 1);
    PoolData::Clear();
}

}  // namespace
}  // namespace linkfall
