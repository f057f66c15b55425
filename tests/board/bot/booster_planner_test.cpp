// The bot's booster choice on hand-made boards: the bomb or the rocket where it collects more
// than the best link, none where a link does as well, the refresh on a board with no useful
// link; which boosters a player may fire, how they are paid, and a level the boosters win.

#include "board/bot/booster_planner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/bot/model_level_player.h"
#include "board/bot/planner_board.h"
#include "board/rules/resolution.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "util/seeded_random.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

using namespace testboard;

// Four lone blues on the corners of the block around (1,1), and a blue three-link at the top
// right: the bomb on (1,1) takes four goal balls, the best link three.
const std::vector<std::vector<PlayerType>> kCornerBlues = {
    {B, R, B, G, B, B, B},
    {G, Y, G, Y, G, R, G},
    {B, R, B, G, R, Y, R},
};

// Builds the set of boosters a test row allows, in the order bomb, rocket, refresh: `Only(true,
// false, true)` leaves out just the rocket. All three flags are written, so no row depends on the
// defaults of `UsableBoosters`.
UsableBoosters Only(bool boom, bool rocket, bool refresh) {
    UsableBoosters usable;
    usable.boom = boom;
    usable.rocket = rocket;
    usable.refresh = refresh;
    return usable;
}

// Renders a choice for failure messages, as the booster's name followed by, say, "at 1,1 for 4".
// An empty choice must be handled first, because the rest dereferences `move`.
std::string Text(const std::optional<BoosterMove>& move) {
    if (!move) return "none";
    return std::string(BoosterName(move->kind)) + " at " + std::to_string(move->target.row) + "," +
           std::to_string(move->target.column) + " for " + std::to_string(move->progress);
}

// Each row pairs a board and a set of usable boosters with the exact choice expected, where
// `nullopt` means that the link should be played instead. The planner sees no state besides these
// two arguments, so the rows do not depend on their order.
TEST(BoosterPlannerTest, FiresOnlyWhereABoosterCollectsMoreThanTheBestLink) {
    struct Row {
        const char* what;
        PlannerBoard board;
        UsableBoosters usable;
        std::optional<BoosterMove> expected;
    };
    // With (1,1) covered, the best remaining bomb block holds three blues, for example the one
    // around (0,5). That only equals the blue three-link, so the expected answer is no booster
    // rather than a bomb on a neighbouring cell.
    PlannerBoard coveredCentre = Board(kCornerBlues, {{B, 10}});
    // The flags are sized to one per cell before a single one is set, since writing through an
    // index into a shorter vector would be out of bounds.
    coveredCentre.blocked.assign(static_cast<std::size_t>(coveredCentre.state.CellCount()), false);
    coveredCentre.blocked[static_cast<std::size_t>(coveredCentre.state.Index({1, 1}))] = true;
    // A tie goes to the link: in the six-link row a bomb at (0,1) also takes six blues, and
    // nothing is fired. The last two rows share one board and differ only in the goal. Its two
    // blues are too few against a goal of 5 but enough against a goal of 2. Bombs at (1,0) and
    // (1,1) both reach them, and the expected target is the lower column.
    const Row rows[] = {
        {"a bomb on four goal balls beats a three-link", Board(kCornerBlues, {{B, 10}}),
         Only(true, false, true), BoosterMove{TypeSkill::Boom, {1, 1}, 4}},
        {"the rocket along row 0 and up column 0 takes six blues and beats the bomb",
         Board(kCornerBlues, {{B, 10}}), Only(true, true, true),
         BoosterMove{TypeSkill::Direction4, {0, 0}, 6}},
        {"a target no finger reaches is never chosen", coveredCentre, Only(true, false, false),
         std::nullopt},
        {"a six-link of the goal colour does as well as any bomb",
         Board({{B, B, B, R, G}, {B, B, B, G, R}, {R, G, Y, R, G}}, {{B, 10}}),
         Only(true, false, true), std::nullopt},
        {"a bomb or rocket of two balls removes nothing, so it is never fired",
         Board({{B, B}}, {{B, 2}}), Only(true, true, false), std::nullopt},
        {"no booster when nothing is usable", Board(kCornerBlues, {{B, 10}}),
         Only(false, false, false), std::nullopt},
        {"the refresh when no link and no bomb collects a goal ball",
         Board({{R, R, R, G}, {G, Y, G, Y}, {Y, G, Y, G}}, {{B, 5}}), Only(true, true, true),
         BoosterMove{TypeSkill::Refresh, {0, 0}, 0}},
        {"the refresh when there is no link at all",
         Board({{R, G, R}, {Y, B, Y}, {R, G, R}}, {{PlayerType::PlayerPurple, 5}}),
         Only(false, false, true), BoosterMove{TypeSkill::Refresh, {0, 0}, 0}},
        {"two goal balls are not worth a bomb mid-level",
         Board({{B, R, G, R}, {Y, G, Y, G}, {B, R, G, R}}, {{B, 5}}), Only(true, false, false),
         std::nullopt},
        {"but they are when they finish the level",
         Board({{B, R, G, R}, {Y, G, Y, G}, {B, R, G, R}}, {{B, 2}}), Only(true, false, false),
         BoosterMove{TypeSkill::Boom, {1, 0}, 2}},
    };
    for (const Row& row : rows) {
        const std::optional<BoosterMove> move =
            BoosterPlanner::ChooseBooster(row.board, row.usable);
        // Both sides must be present or both empty. This has to be an ASSERT, because the checks
        // below dereference `row.expected` after testing only `move`.
        ASSERT_EQ(move.has_value(), row.expected.has_value())
            << row.what << ": chose " << Text(move);
        if (!move) continue;
        EXPECT_EQ(move->kind, row.expected->kind) << row.what << ": chose " << Text(move);
        EXPECT_EQ(move->progress, row.expected->progress) << row.what << ": chose " << Text(move);
        // A refresh is not aimed at a cell, so the {0, 0} in the refresh rows is a filler and is
        // not compared.
        if (move->kind != TypeSkill::Refresh) {
            EXPECT_EQ(move->target, row.expected->target) << row.what << ": chose " << Text(move);
        }
    }
}

TEST(BoosterPlannerTest, ALongLinksRocketCountsTowardsWhatTheLinkCollects) {
    // Nine reds in a row fire a rocket up column 8: the two blues there are the link's too.
    PlannerBoard board = Board(
        {{R, R, R, R, R, R, R, R, R}, {G, Y, G, Y, G, Y, G, Y, B}, {Y, G, Y, G, Y, G, Y, G, B}},
        {{B, 2}, {R, 9}});
    // The link runs along the whole of row 0 and ends in column 8, under the two blues.
    const std::vector<Cell> link = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
                                    {0, 5}, {0, 6}, {0, 7}, {0, 8}};
    // Nine reds fill the red goal of 9 and the rocket's two blues fill the blue goal of 2, which
    // makes 11.
    EXPECT_EQ(BoosterPlanner::LinkGain(board, link), 11);
    // Raising the length that earns a rocket to 10 leaves this link of nine one ball short, so
    // only its own reds count.
    board.rocketLength = 10;
    EXPECT_EQ(BoosterPlanner::LinkGain(board, link), 9);
}

// The blue goal is just 3, so resolving the three-link at the right of row 0 wins the level. The
// four corner blues lie outside that link, and all three boosters are allowed, so the empty answer
// has to come from the finished level.
TEST(BoosterPlannerTest, NothingIsChosenOnceTheLevelIsOver) {
    PlannerBoard board = Board(kCornerBlues, {{B, 3}});
    SeededRandom rng(2);
    rules::Resolve(board.state, std::vector<Cell>{{0, 4}, {0, 5}, {0, 6}},
                   rules::RemovalCause::Link, rules::RuleFlags{}, rng);
    // Checks the premise first: without a won level the expectation below would be testing
    // something else.
    ASSERT_EQ(board.state.GetOutcome(), rules::Outcome::Won);
    EXPECT_FALSE(BoosterPlanner::ChooseBooster(board, Only(true, true, true)));
}

// A booster table with every booster at level 5, one per refill, and refills at 300 coins.
GameConfig PricedConfig() {
    // Tests take this as their common price list and change copies of it. The rows are added in
    // the order of `kBoosterKinds`, so the refresh comes last, which the test that drops the last
    // row relies on.
    GameConfig config;
    config.goldBuySkill = 300;
    for (TypeSkill kind : kBoosterKinds) config.dataSkill.listDataSkill.push_back({kind, 1, 5});
    return config;
}

// The rows sit on the edges of each condition: level 4 against 5 for the unlock, and 299 against
// 300 coins for the price. The row with 5000 coins and the flag off shows that wealth alone does
// not help.
TEST(BoosterPlannerTest, OnlyUnlockedBoostersInStockOrAffordableWithCoinsAreUsable) {
    struct Row {
        const char* what;
        int level;
        int stock;  // of each kind
        int gold;
        bool coinsBuy;  // abClaimX3V2
        UsableBoosters expected;
    };
    const Row rows[] = {
        {"below the unlock level, stock or not", 4, 3, 1000, true, Only(false, false, false)},
        {"at the unlock level with stock", 5, 1, 0, false, Only(true, true, true)},
        {"empty, coins cannot buy", 9, 0, 5000, false, Only(false, false, false)},
        {"empty, too few coins", 9, 0, 299, true, Only(false, false, false)},
        {"empty, coins buy all but the rocket", 9, 0, 300, true, Only(true, false, true)},
    };
    const GameConfig config = PricedConfig();
    for (const Row& row : rows) {
        GameData game;
        game.abClaimX3V2 = row.coinsBuy;
        PlayerData player;
        player.level = row.level;
        player.gold = row.gold;
        // The three kinds get the same stock, so a difference between them in the result can only
        // come from the rules for each kind.
        player.skillBoom = player.skill4Direction = player.skillRefresh = row.stock;
        const UsableBoosters usable = UsableBoostersFor(config, game, player);
        for (TypeSkill kind : kBoosterKinds) {
            EXPECT_EQ(usable.Has(kind), row.expected.Has(kind))
                << row.what << ": " << BoosterName(kind);
        }
    }
    // A table without a row of a kind never unlocks it.
    GameConfig noRefresh = config;
    // Removes the refresh row, the last one added by `PricedConfig`. Level 50 below is far past
    // the unlock level of 5, so the level is not what holds the refresh back.
    noRefresh.dataSkill.listDataSkill.pop_back();
    PlayerData player;
    player.level = 50;
    EXPECT_FALSE(UsableBoostersFor(noRefresh, GameData{}, player).refresh);
}

// The calls build on each other and share one player, so their order matters. The first spends the
// bomb in stock and leaves 650 coins; the second finds none, buys one for 300 and uses it, leaving
// 350. The two refusals after that must leave the coins untouched.
TEST(BoosterPlannerTest, PaymentTakesStockFirstThenCoinsAndNeverAnAd) {
    const GameConfig config = PricedConfig();
    GameData coins;
    coins.abClaimX3V2 = true;
    PlayerData player;
    player.skillBoom = 1;
    player.skill4Direction = 0;
    player.gold = 650;
    ASSERT_TRUE(PayForBooster(TypeSkill::Boom, config, coins, player));
    EXPECT_EQ(player.skillBoom, 0);
    EXPECT_EQ(player.gold, 650) << "the stock pays first";
    ASSERT_TRUE(PayForBooster(TypeSkill::Boom, config, coins, player));
    EXPECT_EQ(player.skillBoom, 0) << "one bought and spent";
    EXPECT_EQ(player.gold, 350);
    // The 350 coins left would cover the price of 300, so the refusal is about the kind of booster
    // and not about money.
    EXPECT_FALSE(PayForBooster(TypeSkill::Direction4, config, coins, player))
        << "coins never buy the rocket, and the bot watches no ad";
    EXPECT_EQ(player.gold, 350);
    // The same bomb could be bought a moment ago; here the default `GameData` does not allow
    // buying with coins.
    EXPECT_FALSE(PayForBooster(TypeSkill::Boom, config, GameData{}, player));
    EXPECT_EQ(player.gold, 350);
}

TEST(BoosterPlannerTest, OnTheRulesTheBoostersWinALevelThatPlainPlayLoses) {
    // One move, 23 balls wanted, columns of red and blue: a link takes one column of six, so
    // plain play loses; the rocket takes eleven for free first, and the rest follows.
    LevelInfo level;
    level.Grid_Width = 6;
    level.Grid_Height = 6;
    level.moves = 1;
    level.Any_Balls = 23;
    level.AvailableColors = {R, B};
    // Tiles are listed row by row and the width of 6 is even, so every row starts with red again.
    // Columns 0, 2 and 4 become red and columns 1, 3 and 5 blue.
    for (int k = 0; k < 36; ++k) {
        TileData tile;
        tile.ColorTileType = k % 2 == 0 ? R : B;
        level.Tiles.push_back(tile);
    }
    GameConfig config = PricedConfig();
    // Eight identical levels, so the player gets the same board at level 6 and later at level 4.
    config.listLevel.assign(8, level);
    PlayerData player;
    player.level = 6;
    player.skillBoom = player.skill4Direction = player.skillRefresh = 1;

    // Boosters are off unless the last argument asks for them: the player holds one of each, yet
    // none is used. One link of six balls falls far short of 23.
    const ModelLevelResult plain = PlayModelLevel(config, GameData{}, player, 5);
    EXPECT_FALSE(plain.won);
    EXPECT_EQ(plain.boosters, (BoosterCounts{0, 0, 0}));
    // Only the last argument differs from the plain run. A rocket takes a row and a column of six
    // that share one cell, 6 + 6 - 1 = 11, against nine for a 3 x 3 bomb.
    const ModelLevelResult boosted = PlayModelLevel(config, GameData{}, player, 5, true);
    EXPECT_TRUE(boosted.won);
    EXPECT_EQ(boosted.moves, 1);
    EXPECT_EQ(boosted.movesLeft, 1) << "the boosters cost no move, the winning link none";
    EXPECT_EQ(boosted.boosters[1], 1) << "the rocket's eleven balls beat the bomb's nine";
    EXPECT_EQ(boosted.boosters[2], 0) << "every link collects, so no refresh";

    player.level = 4;  // below the unlock level: plain play again
    // The same call as the boosted run; only the player's level has changed, so the unlock level
    // alone turns the win into a loss.
    const ModelLevelResult locked = PlayModelLevel(config, GameData{}, player, 5, true);
    EXPECT_FALSE(locked.won);
    EXPECT_EQ(locked.boosters, (BoosterCounts{0, 0, 0}));
}

}  // namespace
}  // namespace linkfall::bot
