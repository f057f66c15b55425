/*
 * Pins down which levels are boss, draw-line, 7x7 or pinwheel levels, and which board number and
 * move ratio a level gets. The answers come from switches and schedule numbers in GameData, plus
 * two anchor levels in PlayerData. Boss and draw-line levels take precedence over the anchored
 * kinds, so those rows depend on the first two schedules. Most tests pass the level explicitly;
 * the last one uses the overloads that take it from the player.
 */
#include "content/level_kind.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

TEST(LevelKind, BossLevelsAndBoardsFollowTheSpacingFlag) {
    struct Row {
        bool spaceV2;
        int level;
        bool boss;
        int board;
    };
    // With the V2 flag, boss levels start at 5 and come every 3 levels, and the board steps up at
    // each: level 10 gives (10 - 5) / 3 + 1 = 2. Without it they are the multiples of 5, and the
    // board is level / 5 but at least 1, so level 8 gives 1 and level 4 also gives 1.
    const Row rows[] = {
        {true, 5, true, 1},
        {true, 8, true, 2},
        {true, 11, true, 3},
        {true, 10, false, 2},
        {true, 6, false, 1},
        {true, 14, true, 4},
        {false, 15, true, 3},
        {false, 5, true, 1},
        {false, 8, false, 1},
        {false, 10, true, 2},
        {false, 4, false, 1},
        // Below 1 counts as level 1: 0 would otherwise pass "L mod 5 = 0".
        {false, 0, false, 1},
        {false, -5, false, 1},
    };
    for (const Row& row : rows) {
        GameData game;
        game.abLevelBoss = true;
        game.abSpaceLevelBossV2 = row.spaceV2;
        EXPECT_EQ(isLevelBoss(game, row.level), row.boss)
            << "V2 " << row.spaceV2 << " level " << row.level;
        EXPECT_EQ(boardLevel(game, row.level), row.board)
            << "V2 " << row.spaceV2 << " level " << row.level;
    }
    // A default GameData has the boss switch off, so even 15, a multiple of 5, is no boss level.
    GameData off;
    EXPECT_FALSE(isLevelBoss(off, 15)) << "no boss levels without abLevelBoss";
}

TEST(LevelKind, DrawLineSchedulesAndTheirNumbers) {
    struct Row {
        const char* what;
        bool second;
        int start;  // 0: the default of the schedule
        int range;  // 0 here means "keep the default"; -1 sets a spacing of 0
        int level;
        bool inSchedule;
        int number;
    };
    // By default the first schedule runs 10, 13, 16 (every 3 levels) and the second 7, 16, 25
    // (every 9). Level 16 is in both but is number 3 in the first and number 2 in the second, so
    // the number depends on the flag as well as the level.
    const Row rows[] = {
        {"first schedule start", false, 0, 0, 10, true, 1},
        {"first schedule second", false, 0, 0, 13, true, 2},
        {"first schedule third", false, 0, 0, 16, true, 3},
        {"first schedule gap", false, 0, 0, 11, false, 0},
        {"first schedule before start", false, 0, 0, 7, false, 0},
        {"second schedule start", true, 0, 0, 7, true, 1},
        {"second schedule second", true, 0, 0, 16, true, 2},
        {"second schedule third", true, 0, 0, 25, true, 3},
        {"second schedule gap", true, 0, 0, 15, false, 0},
        // The first schedule counts from base 7: with start 20, level 10 is in it and its
        // number would be (10 - 20) / 3 + 1 = -2; it plays as the first draw-line level.
        {"first schedule level before a late start", false, 20, 0, 10, true, 1},
        {"spacing 0 keeps only the start", false, 0, -1, 10, true, 1},
        {"spacing 0 has no later levels", false, 0, -1, 13, false, 0},
    };
    for (const Row& row : rows) {
        GameData game;
        game.abDataTwoDotV2 = row.second;
        if (row.start != 0) {
            (row.second ? game.levelStartTwoDotV2 : game.levelStartTwoDotV1) = row.start;
        }
        // A range of 0 leaves the default in place, so a real spacing of 0 has to be written as -1
        // in the table and is turned back into 0 here.
        if (row.range != 0) {
            (row.second ? game.rangeLevelTwoDotV2 : game.rangeLevelTwoDotV1) =
                row.range < 0 ? 0 : row.range;
        }
        EXPECT_EQ(isLevelTwoDot(game, row.level), row.inSchedule) << row.what;
        // Being in the schedule is not enough to play as a draw-line level. This has to be checked
        // before the switch is turned on below.
        EXPECT_FALSE(isGamePlayTwoDot(game, row.level)) << row.what << ": needs abGamePlayTwoDot";
        game.abGamePlayTwoDot = true;
        EXPECT_EQ(isGamePlayTwoDot(game, row.level), row.inSchedule) << row.what;
        // The number means something only for a level in the schedule; the 0 in the other rows is
        // a filler and is not compared.
        if (row.inSchedule) {
            EXPECT_EQ(TwoDotNumber(game, row.level), row.number) << row.what;
        }
    }
}

TEST(LevelKind, AnchoredKindsHoldAtTheAnchorAndFivePastIt) {
    struct Row {
        const char* what;
        bool boss;      // abLevelBoss (levels 5, 10, 15, …)
        bool drawLine;  // abGamePlayTwoDot (levels 10, 13, 16, …)
        int anchor;
        int level;
        bool expected;
    };
    // An anchored kind holds at its anchor and again five levels on: with anchor 7, levels 7 and
    // 12 qualify while 8 and 11 do not. Level 10 is both a boss level and a draw-line level when
    // the matching switch is on, and either one rules the kind out. The last row shows that the
    // draw-line schedule alone, without its switch, does not.
    const Row rows[] = {
        {"the anchor", false, false, 7, 7, true},
        {"one past the anchor", false, false, 7, 8, false},
        {"four past the anchor", false, false, 7, 11, false},
        {"five past the anchor", false, false, 7, 12, true},
        {"before the anchor", false, false, 7, 6, false},
        {"a boss level at the anchor", true, false, 10, 10, false},
        {"a draw-line level at the anchor", false, true, 10, 10, false},
        {"a draw-line level far past the anchor", false, true, 7, 13, false},
        {"schedule without draw-line play", false, false, 10, 10, true},
    };
    for (const Row& row : rows) {
        GameData game;
        game.abLevelBoss = row.boss;
        game.abGamePlayTwoDot = row.drawLine;
        PlayerData player;
        player.levelHave7x7 = row.anchor;
        // An anchor of 1000 lies far above every level in the table, so the pinwheel check has to
        // come out false in each row, even where 7x7 holds.
        player.levelhaveItemPinwheel = 1000;
        EXPECT_EQ(isLevel7x7(game, player, row.level), row.expected) << "7x7: " << row.what;
        EXPECT_EQ(isLevelPinwheel(game, player, row.level), row.level - 1000 > 4)
            << "pinwheel keeps its own anchor: " << row.what;
        // Swapping the anchors runs the same row through the pinwheel rule, which has to give the
        // answers 7x7 gave.
        std::swap(player.levelHave7x7, player.levelhaveItemPinwheel);
        EXPECT_EQ(isLevelPinwheel(game, player, row.level), row.expected)
            << "pinwheel: " << row.what;
    }
}

TEST(LevelKind, RatioMoveDependsOnTheFlagAndTheLevel) {
    GameData game;
    EXPECT_EQ(ratioMove(game, 80), 25);
    // The step lies between 80 and 81: up to 80 the ratio is 25, negative levels included, and
    // from 81 it is 18. With abChangeMoveV2 on, levels on both sides of the step get 15.
    EXPECT_EQ(ratioMove(game, 81), 18);
    EXPECT_EQ(ratioMove(game, -4), 25);
    game.abChangeMoveV2 = true;
    EXPECT_EQ(ratioMove(game, 10), 15);
    EXPECT_EQ(ratioMove(game, 200), 15);
}

TEST(LevelKind, PlayerFormsReadThePlayersCurrentLevel) {
    GameData game;
    game.abLevelBoss = true;
    game.abGamePlayTwoDot = true;
    PlayerData player;
    player.level = 15;
    EXPECT_TRUE(isLevelBoss(game, player));
    EXPECT_EQ(boardLevel(game, player), 3);
    // Level 15 is a boss level here, and that alone keeps it from being a 7x7 level.
    EXPECT_FALSE(isLevel7x7(game, player));
    player.level = 13;
    EXPECT_TRUE(isGamePlayTwoDot(game, player));
    EXPECT_TRUE(isLevelTwoDot(game, player));
    // Level 12 is neither a multiple of 5 nor on the 10, 13, 16 schedule, so nothing blocks the
    // anchored kinds. No anchor is set in this test, so the result rests on the PlayerData
    // defaults.
    player.level = 12;
    EXPECT_TRUE(isLevel7x7(game, player));
    EXPECT_TRUE(isLevelPinwheel(game, player));
    player.level = 81;
    EXPECT_EQ(ratioMove(game, player), 18);
}

}  // namespace
}  // namespace linkfall
