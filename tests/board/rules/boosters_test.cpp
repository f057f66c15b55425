// The boosters' rules: the bomb's cells, the rocket's, the refresh, and how a booster is paid.

#include "board/rules/boosters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/resolution.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "util/seeded_random.h"

namespace linkfall::rules {
namespace {

// A rows x columns board of alternating colours, with a pinwheel on each cell of `pinwheels`.
BoardState MakeBoard(int rows, int columns, const std::vector<Cell>& pinwheels = {}) {
    BoardSetup setup;
    setup.rows = rows;
    setup.columns = columns;
    const PlayerType colours[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                  PlayerType::PlayerBlue};
    // Tiles lie row by row and take red, green, blue by index modulo 3. On five columns cell (1,
    // 0) has index 5, remainder 2, and is blue.
    for (int k = 0; k < rows * columns; ++k) setup.tiles.push_back(colours[k % 3]);
    // A pinwheel has to be entered twice, as the kind of its tile and as its index in
    // pinwheelTiles. Cell (1, 2) on four columns is index 6 in both.
    for (Cell cell : pinwheels) {
        setup.tiles[static_cast<std::size_t>(cell.row * columns + cell.column)] =
            PlayerType::Pinwheel;
        setup.pinwheelTiles.push_back(cell.row * columns + cell.column);
    }
    setup.colours = {PlayerType::PlayerYellow};
    // Far above what any test here removes, so the count still wanted tells exactly how many balls
    // were counted.
    setup.goals.Set(PlayerType::AllBall, 99);
    setup.moves = 10;
    SeededRandom rng(1);
    return BoardState::Build(setup, rng);
}

// Keeps the order of the cells, so comparing two texts checks the order as well as the set, and a
// failure prints coordinates that can be read.
std::string Text(const std::vector<Cell>& cells) {
    std::string text;
    for (Cell cell : cells)
        text += "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
    return text;
}

TEST(BombCells, TakeTheBlockAroundTheCellInTheOrderOfTheBlast) {
    struct Row {
        Cell target;
        std::vector<Cell> pinwheels;
        std::vector<Cell> expected;
        const char* label;
    };
    // The order is the target, its four diagonal neighbours, the two in its column, then the two
    // in its row, with row 0 at the bottom. Cells off the board and pinwheels drop out without
    // moving the others: from (0, 0) there remain (1, 1), then (1, 0), then (0, 1).
    const Row rows[] = {
        {{2, 2},
         {},
         {{2, 2}, {1, 1}, {1, 3}, {3, 1}, {3, 3}, {1, 2}, {3, 2}, {2, 1}, {2, 3}},
         "centre: all nine"},
        {{0, 0}, {}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "bottom-left corner: four"},
        {{4, 4}, {}, {{4, 4}, {3, 3}, {3, 4}, {4, 3}}, "top-right corner: four"},
        {{0, 2}, {}, {{0, 2}, {1, 1}, {1, 3}, {1, 2}, {0, 1}, {0, 3}}, "bottom edge: six"},
        {{2, 2},
         {{1, 1}, {2, 3}},
         {{2, 2}, {1, 3}, {3, 1}, {3, 3}, {1, 2}, {3, 2}, {2, 1}},
         "next to pinwheels: they stay"},
        {{2, 2},
         {{2, 2}},
         {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {1, 2}, {3, 2}, {2, 1}, {2, 3}},
         "on a pinwheel: the ring only"},
        {{5, 0}, {}, {}, "off the board: nothing"},
    };
    for (const Row& row : rows) {
        const BoardState board = MakeBoard(5, 5, row.pinwheels);
        EXPECT_EQ(Text(BombCells(board, row.target)), Text(row.expected)) << row.label;
    }
}

TEST(BombCells, ARocketBoosterTakesTheColumnThenTheRowAndLeavesAPinwheel) {
    // The pinwheel at (1, 2) is left out but does not stop the rocket: from (1, 1) the row still
    // goes on to (1, 3). The target itself comes with the column and is not repeated in the row.
    const BoardState board = MakeBoard(3, 4, {{1, 2}});
    EXPECT_EQ(Text(RocketCells(board, {1, 1})), "(0,1)(1,1)(2,1)(1,0)(1,3)");
    EXPECT_EQ(Text(RocketCells(board, {1, 2})), "(0,2)(2,2)(1,0)(1,1)(1,3)")
        << "a rocket on the pinwheel takes the rest of its row and column";
}

TEST(BombCells, TheBombsRemovalCountsGoalsCostsNoMoveAndEarnsNothingSpecial) {
    BoardState board = MakeBoard(5, 5);
    board.MarkBoosterUsed();
    const RuleFlags flags{.numberBallStar = 1, .numberBall4Direction = 3, .refill = {}};
    SeededRandom rng(3);
    const Resolution resolution =
        Resolve(board, BombCells(board, {0, 0}), RemovalCause::Booster, flags, rng);
    // The corner blast takes four cells, and each counts once towards the goal: 99 - 4 = 95.
    EXPECT_EQ(board.Goals().Count(PlayerType::AllBall), 95);
    EXPECT_EQ(board.MovesLeft(), 10);
    EXPECT_EQ(board.Stars(), 0);
    // The steps are searched as well as the totals, because a rocket fired or a move charged would
    // show up here as a step of its own.
    for (const Step& step : resolution.steps) {
        EXPECT_FALSE(std::holds_alternative<RocketFired>(step));
        EXPECT_FALSE(std::holds_alternative<MoveCharged>(step));
    }
}

TEST(Refresh, DrawsOneColourPerCellFromTheStreamAndKeepsPinwheelsAndCounters) {
    BoardState board = MakeBoard(4, 4, {{1, 1}});
    const std::vector<PlayerType> colours = {PlayerType::PlayerPurple, PlayerType::PlayerYellow,
                                             PlayerType::PlayerRed};
    SeededRandom rng(11);
    // A second stream with the same seed foretells every draw, so the test holds Refresh to its
    // order of drawing and not only to plausible colours.
    SeededRandom model(11);
    const std::vector<Recoloured> result = Refresh(board, colours, rng);
    ASSERT_EQ(result.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        const Cell cell = board.CellAt(k);
        // The model draws for the pinwheel's cell too, though the result is not used there.
        // Refresh must do the same, or every colour after (1, 1) would shift by one. Range leaves
        // out its upper bound, so the index stays within 0 to 2.
        const PlayerType drawn = colours[static_cast<std::size_t>(model.Range(0, 3))];
        const PlayerType expected = cell == Cell{1, 1} ? PlayerType::Pinwheel : drawn;
        EXPECT_EQ(result[static_cast<std::size_t>(k)].cell, cell);
        EXPECT_EQ(result[static_cast<std::size_t>(k)].kind, expected) << "cell " << k;
        EXPECT_EQ(board.Kind(cell), expected) << "cell " << k;
    }
    // Both streams have served 16 cells by now; an equal next number shows that they stand at the
    // same place.
    EXPECT_EQ(rng.Range(0, 1000), model.Range(0, 1000)) << "one draw per cell, no more";
    EXPECT_EQ(board.PinwheelCount({1, 1}), BoardState::kPinwheelStart);
    EXPECT_EQ(board.Goals().Count(PlayerType::AllBall), 99);
    EXPECT_EQ(board.MovesLeft(), 10);
    EXPECT_FALSE(board.NextResolutionIsFree());
}

TEST(Refresh, WithoutColoursChangesNothing) {
    BoardState board = MakeBoard(2, 2);
    SeededRandom rng(1);
    // An empty list of colours leaves nothing to draw from, so no cell is reported and (0, 0)
    // keeps the red it was built with.
    EXPECT_TRUE(Refresh(board, {}, rng).empty());
    EXPECT_EQ(board.Kind({0, 0}), PlayerType::PlayerRed);
}

TEST(BoosterPayment, StockCoinsOrAnAdAndWhatARefillGrants) {
    struct Row {
        TypeSkill kind;
        int stock, coins;
        bool coinFeature, adEarned;
        BoosterPay how;
        int stockAfter, coinsAfter;
        const char* label;
    };
    // The price is 300 coins and a refill grants 3. So 1000 coins become 700 with a stock of 3,
    // exactly 300 are enough, and 299 fall through to an ad with the coins untouched. The rocket
    // goes to an ad even with 5000 coins.
    const Row rows[] = {
        {TypeSkill::Boom, 2, 0, true, false, BoosterPay::Stock, 2, 0, "stock: nothing bought"},
        {TypeSkill::Boom, 0, 1000, true, false, BoosterPay::Coins, 3, 700, "enough coins"},
        {TypeSkill::Refresh, 0, 300, true, false, BoosterPay::Coins, 3, 0, "exactly the price"},
        {TypeSkill::Boom, 0, 299, true, true, BoosterPay::Ad, 3, 299, "too few coins: an ad"},
        {TypeSkill::Boom, 0, 5000, false, true, BoosterPay::Ad, 3, 5000, "coin feature off"},
        {TypeSkill::Direction4, 0, 5000, true, true, BoosterPay::Ad, 3, 5000,
         "the rocket is never sold"},
        {TypeSkill::Boom, 0, 10, true, false, BoosterPay::Ad, 0, 10, "no ad ready: nothing"},
    };
    for (const Row& row : rows) {
        const BoosterPrices prices{
            .goldBuySkill = 300, .reward = 3, .abClaimX3V2 = row.coinFeature};
        const BoosterWallet wallet{row.stock, row.coins};
        // The choice does not know whether an ad was earned; that is only told to AfterRefill.
        // This is why the last row still answers Ad and then grants nothing.
        const BoosterPay how = HowToPay(row.kind, wallet, prices);
        EXPECT_EQ(how, row.how) << row.label;
        const BoosterWallet after = AfterRefill(row.kind, wallet, how, prices, row.adEarned);
        EXPECT_EQ(after.stock, row.stockAfter) << row.label;
        EXPECT_EQ(after.coins, row.coinsAfter) << row.label;
    }
}

TEST(BoosterPayment, ARefillThatCannotBePaidChangesNothing) {
    const BoosterPrices prices{.goldBuySkill = 300, .reward = 2, .abClaimX3V2 = true};
    const BoosterWallet poor{0, 120};
    // Coins is passed in directly, without asking HowToPay, so AfterRefill has to check the price,
    // the kind and the reward itself. 120 coins against a price of 300 stay 120.
    EXPECT_EQ(AfterRefill(TypeSkill::Boom, poor, BoosterPay::Coins, prices, false).coins, 120);
    EXPECT_EQ(AfterRefill(TypeSkill::Direction4, {0, 900}, BoosterPay::Coins, prices, false).coins,
              900);
    const BoosterPrices noRow{.goldBuySkill = 300, .reward = 0, .abClaimX3V2 = true};
    EXPECT_EQ(AfterRefill(TypeSkill::Boom, {0, 900}, BoosterPay::Coins, noRow, false).coins, 900)
        << "a table without the kind's row sells nothing";
}

TEST(BoosterPayment, PricesComeFromTheTableTheFlagsSelect) {
    GameConfig config;
    config.goldBuySkill = 250;
    // Each table gives the bomb a different reward, 1, 4 or 6, so the number that comes back tells
    // which table was read.
    config.dataSkill.listDataSkill = {{TypeSkill::Boom, 1, 3}};
    config.dataSkillV2.listDataSkill = {{TypeSkill::Boom, 4, 3}};
    config.dataSkillV3.listDataSkill = {{TypeSkill::Boom, 6, 3}};
    GameData game;
    EXPECT_EQ(PricesFor(TypeSkill::Boom, config, game).reward, 1);
    game.abSkillV3 = true;
    EXPECT_EQ(PricesFor(TypeSkill::Boom, config, game).reward, 6);
    // The V3 flag is still on, so a reward of 4 below shows that V2 goes before V3 when both are
    // set.
    game.abSkillV2 = true;
    game.abClaimX3V2 = true;
    const BoosterPrices v2 = PricesFor(TypeSkill::Boom, config, game);
    EXPECT_EQ(v2.reward, 4);
    EXPECT_EQ(v2.goldBuySkill, 250);
    EXPECT_TRUE(v2.abClaimX3V2);
    // None of the tables has a row for Refresh. The reward is then 0, which AfterRefill takes as
    // nothing to sell.
    EXPECT_EQ(PricesFor(TypeSkill::Refresh, config, game).reward, 0);
}

}  // namespace
}  // namespace linkfall::rules
