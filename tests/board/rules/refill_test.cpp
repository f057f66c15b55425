// The colours new balls may take: which ones, with which weights, and how draws follow them.

#include "board/rules/refill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_info.h"
#include "frame/game_data.h"
#include "util/seeded_random.h"

namespace linkfall::rules {
namespace {

// Builds a one-row level that offers all five colours. Only the length of the string is used, as
// the width; its letters are not stored.
LevelInfo MakeLevel(const std::string& row) {
    LevelInfo level;
    level.Grid_Height = 1;
    level.Grid_Width = static_cast<int>(row.size());
    level.AvailableColors = {PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
                             PlayerType::PlayerYellow, PlayerType::PlayerPurple};
    return level;
}

TEST(RefillColours, WeightsFavourColoursWithoutGoalsAndStayWithinTheAvailableOnes) {
    GameData game;
    game.abRatioBallTarget = true;
    game.ratioBallTarget = 30.0f;
    LevelInfo level = MakeLevel("RGB");
    // Red is the one colour given a goal, so it takes the ratio itself, 30, while each other
    // colour takes 100 - 30 = 70.
    level.r_Balls = 12;
    struct Row {
        const char* name;
        std::vector<PlayerType> available;
        std::vector<PlayerType> colours;
        std::vector<float> weights;
    };
    // The expected colours follow the fixed order red, green, blue, yellow, purple, whatever order
    // the level lists them in. Weights pair with colours by index, so both vectors must keep the
    // same order and length.
    const Row rows[] = {
        {"all five",
         level.AvailableColors,
         {PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
          PlayerType::PlayerYellow, PlayerType::PlayerPurple},
         {30, 70, 70, 70, 70}},
        {"two of them, listed in another order",
         {PlayerType::PlayerBlue, PlayerType::PlayerRed},
         {PlayerType::PlayerRed, PlayerType::PlayerBlue},
         {30, 70}},
        {"non-ball kinds and repeats are dropped",
         {PlayerType::Box, PlayerType::PlayerGreen, PlayerType::PlayerGreen},
         {PlayerType::PlayerGreen},
         {70}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        level.AvailableColors = row.available;
        const RefillTable table = RefillColors(level, game);
        EXPECT_EQ(table.colours, row.colours);
        EXPECT_EQ(table.weights, row.weights);
    }
    // With the ratio off, the level's own list comes back in its own order, yellow before red, and
    // the empty weights stand for an even draw.
    game.abRatioBallTarget = false;
    level.AvailableColors = {PlayerType::PlayerYellow, PlayerType::PlayerRed};
    const RefillTable uniform = RefillColors(level, game);
    EXPECT_EQ(uniform.colours, level.AvailableColors);
    EXPECT_TRUE(uniform.weights.empty());
}

// The ratio is left at its default here, and the expected share relies on that being 30: red
// weighs 30 against 4 x 70 for the others, so 31000 x 30 / 310 = 3000. One standard deviation is
// about 52 draws, which puts the tolerance of 200 just under four of them. The fixed seed makes
// the count repeatable.
TEST(RefillColours, WeightedDrawsLandNearTheirShares) {
    GameData game;
    game.abRatioBallTarget = true;
    LevelInfo level = MakeLevel("RGB");
    level.r_Balls = 5;
    const RefillTable table = RefillColors(level, game);
    SeededRandom rng(11);
    int red = 0;
    constexpr int kDraws = 31000;
    for (int i = 0; i < kDraws; ++i) red += DrawRefillColor(table, rng) == PlayerType::PlayerRed;
    // 30 / 310 of the draws, give or take a few standard deviations.
    EXPECT_NEAR(red, 3000, 200);
}

TEST(RefillColours, EmptyColourListFallsBackToAllFive) {
    // The level is left as constructed, with no colours listed, and only the size of the result is
    // checked.
    LevelInfo level;
    EXPECT_EQ(AvailableBallColors(level, false).size(), 5u);
}

}  // namespace
}  // namespace linkfall::rules
