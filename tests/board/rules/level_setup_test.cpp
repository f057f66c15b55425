// Where a level's pinwheel stands and how its ring turns.

#include "board/rules/level_setup.h"

#include <gtest/gtest.h>

#include <array>

#include "board/rules/resolution.h"
#include "engine/base/log.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall::rules {
namespace {

// The arrays are compared position by position, so this fixes the starting cell and the direction
// of travel, not just the set of neighbours.
TEST(PinwheelRing, TurnsLeftLowerLeftBelowAndOnRoundTheCentre) {
    const auto ring = PinwheelRing({2, 3});
    const std::array<Cell, 8> expected = {Cell{2, 2}, Cell{3, 2}, Cell{3, 3}, Cell{3, 4},
                                          Cell{2, 4}, Cell{1, 4}, Cell{1, 3}, Cell{1, 2}};
    EXPECT_EQ(ring, expected);
}

TEST(PinwheelSpot, SpotsOnTheEdgeAreRefused) {
    GameData game;
    game.abItemPinwheel = true;
    // These are the four corners of a 6 x 6 grid, so whichever entry is picked has no full ring
    // around it.
    game.listIndexPinwheel = {0, 5, 30, 35};
    PlayerData player;
    player.level = 7;
    engine::Log::SetStderrEnabled(false);
    EXPECT_EQ(PinwheelTileIndex(game, player, 6, 6), -1);
    engine::Log::SetStderrEnabled(true);
    game.listIndexPinwheel = {14, 14, 14, 14};
    EXPECT_EQ(PinwheelTileIndex(game, player, 6, 6), 14);
    // Index 14 is row 2, column 2 on a grid 6 wide, but row 2, column 0 on one 7 wide, which is an
    // edge.
    EXPECT_EQ(PinwheelTileIndex(game, player, 7, 7), -1);
}

}  // namespace
}  // namespace linkfall::rules
