/*
 * Follows a player's three selections through StartTryTheme and EndTryTheme, which put trial items
 * in place and later restore the player's own from backups. The trial flag decides whether an end
 * does anything.
 */
#include "frame/try_theme.h"

#include <gtest/gtest.h>

#include "frame/player_data.h"

namespace linkfall {
namespace {

struct Selection {
    int ball, line, background;
    friend bool operator==(const Selection&, const Selection&) = default;
};

Selection Selected(const PlayerData& player) {
    return {player.indexSkinSelect, player.indexLineSelect, player.indexBackgroundSelect};
}

// All three selections are given distinct values, so a swapped or forgotten backup shows up.
TEST(TryTheme, ATrialSelectsItsItemsAndItsEndBringsTheOwnSelectionBack) {
    PlayerData player;
    player.indexSkinSelect = 3;
    player.indexLineSelect = 24;
    player.indexBackgroundSelect = 45;
    StartTryTheme(player, 2, 26, 49);
    EXPECT_TRUE(player.isTryTheme);
    EXPECT_EQ(Selected(player), (Selection{2, 26, 49}));
    EXPECT_TRUE(EndTryTheme(player));
    EXPECT_FALSE(player.isTryTheme);
    EXPECT_EQ(Selected(player), (Selection{3, 24, 45}));
}

TEST(TryTheme, ASecondTrialKeepsThePlayersOwnSelectionInTheBackups) {
    PlayerData player;
    player.indexSkinSelect = 1;
    StartTryTheme(player, 2, 22, 42);
    // Were the backups taken again here, the end would restore the first trial's 2, 22, 42. The 21
    // and 41 expected below are PlayerData's initial line and background.
    StartTryTheme(player, 5, 23, 43);
    EXPECT_EQ(Selected(player), (Selection{5, 23, 43}));
    EndTryTheme(player);
    EXPECT_EQ(Selected(player), (Selection{1, 21, 41}));
}

TEST(TryTheme, EndingWithoutATrialChangesNothing) {
    PlayerData player;
    player.indexSkinSelect = 4;
    player.indexSkinBackup = 0;  // a stale backup from an earlier trial
    EXPECT_FALSE(EndTryTheme(player));
    EXPECT_EQ(player.indexSkinSelect, 4);
}

}  // namespace
}  // namespace linkfall
