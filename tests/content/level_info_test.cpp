/*
 * Checks how a LevelInfo fills its goal counts from its tiles and its draw-level ball list, and
 * how it answers lookups by tile index and by PlayerType. Each test builds its own level, sets the
 * fields by hand, runs at most one calculation and reads the result back.
 */
#include "content/level_info.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

TileData Tile(PlayerType kind) {
    return TileData{TileType::Color, kind};
}

TEST(LevelInfo, CaculatorNumberIceCountsEveryTileThatIsNotUnknown) {
    LevelInfo level;
    level.Tiles = {Tile(PlayerType::Unknown), Tile(PlayerType::Box), Tile(PlayerType::PlayerRed),
                   Tile(PlayerType::Unknown), Tile(PlayerType::Ice)};
    // The count replaces the old 99 and is not added to it: Box, PlayerRed and Ice make 3, and the
    // two Unknown tiles are skipped.
    level.Boxes = 99;
    level.CaculatorNumberIce();
    EXPECT_EQ(level.Boxes, 3);
}

TEST(LevelInfo, CaculatorLevelDrawGivesTwoPerPairOfEachColour) {
    LevelInfo level;
    level.r_Balls = 7;
    level.Any_Balls = 5;
    for (PlayerType kind : {PlayerType::PlayerRed, PlayerType::PlayerRed, PlayerType::PlayerBlue,
                            PlayerType::PlayerPurple, PlayerType::Box}) {
        level.levelDraw.listBallInfo.push_back(DrawInfo{kind, {}, {}});
    }
    // Each listed ball is worth 2, so two reds give 4 in place of the old 7, one blue gives 2 and
    // one purple gives 2. The Box entry feeds none of the colour goals.
    level.CaculatorLevelDraw();
    EXPECT_EQ(level.r_Balls, 4);
    EXPECT_EQ(level.b_Balls, 2);
    EXPECT_EQ(level.p_Balls, 2);
    EXPECT_EQ(level.g_Balls, 0);
    EXPECT_EQ(level.y_Balls, 0);
    EXPECT_EQ(level.Any_Balls, 5) << "only the colour goals are filled";
}

TEST(LevelInfo, TileKindsOutsideTheListReadAsUnknown) {
    LevelInfo level;
    level.Tiles = {Tile(PlayerType::Wall), Tile(PlayerType::PlayerYellow)};
    EXPECT_EQ(level.GetTileKind(0), PlayerType::Wall);
    EXPECT_EQ(level.GetTileKind(1), PlayerType::PlayerYellow);
    // Two tiles make 0 and 1 the valid indexes, so 2 is the first one past the end.
    EXPECT_EQ(level.GetTileKind(2), PlayerType::Unknown);
    EXPECT_EQ(level.GetTileKind(-1), PlayerType::Unknown);
}

TEST(LevelInfo, GetGoalAnswersEachGoalField) {
    LevelInfo level;
    level.r_Balls = 1;
    level.g_Balls = 2;
    level.b_Balls = 3;
    level.y_Balls = 4;
    level.p_Balls = 5;
    level.Any_Balls = 6;
    level.Boxes = 7;
    // Each goal field holds a different number, so an answer taken from the wrong field shows.
    // Wall and Unknown have no goal and answer 0.
    const std::pair<PlayerType, int> rows[] = {
        {PlayerType::PlayerRed, 1},    {PlayerType::PlayerGreen, 2},  {PlayerType::PlayerBlue, 3},
        {PlayerType::PlayerYellow, 4}, {PlayerType::PlayerPurple, 5}, {PlayerType::AllBall, 6},
        {PlayerType::Box, 7},          {PlayerType::Wall, 0},         {PlayerType::Unknown, 0},
    };
    for (const auto& [kind, goal] : rows) {
        EXPECT_EQ(level.GetGoal(kind), goal) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace linkfall
