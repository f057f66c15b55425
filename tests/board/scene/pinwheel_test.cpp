#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/scene/board_label.h"
#include "board/scene/board_pinwheel.h"
#include "board/board_test_fixture.h"
#include "util/random_pro.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::MakeLevel;

// A 6 x 6 pinwheel level (level 7 is the first pinwheel level); the pinwheel stands where
// the level's seeded draw puts it.
class Pinwheel : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Game().abItemPinwheel = true;
        Player().level = 7;
        const int tile = Game().listIndexPinwheel[static_cast<std::size_t>(
            RandomPro(7).Range(0, static_cast<std::int32_t>(Game().listIndexPinwheel.size())))];
        spot = {tile / 6, tile % 6};
        // Far columns: the three columns that do not touch the pinwheel's ring.
        farColumn = spot.column <= 2 ? 3 : 0;
    }

    // A checker board with a red run in the bottom row of the far columns and one next to
    // the pinwheel (the row under its ring).
    void PlayBoard() {
        std::vector<std::string> rows = boardtest::Checker6();
        for (int c = farColumn; c < farColumn + 3; ++c) rows[0][c] = 'R';
        for (int c = 0; c < 6; ++c) {
            if (rows[0][c] == 'R' && (c < farColumn || c >= farColumn + 3)) rows[0][c] = 'G';
        }
        Play(MakeLevel(rows));
        ASSERT_EQ(board->listPinWheel.size(), 1u);
        pinwheel = board->listPinWheel.front();
        ASSERT_EQ((GridIndex{pinwheel->indexRow, pinwheel->indexColumn}), spot);
    }

    // Removes three balls of the far columns (recoloured first: refills are random).
    void RemoveFar() {
        for (int c = farColumn; c < farColumn + 3; ++c) {
            board->BallAt(0, c)->colorBall = PlayerType::PlayerRed;
        }
        Drag({{0, farColumn}, {0, farColumn + 1}, {0, farColumn + 2}});
        Settle();
    }

    GridIndex spot;
    int farColumn = 0;
    BallColor* pinwheel = nullptr;
};

TEST_F(Pinwheel, RingTurnsAfterTheSecondUntouchedRemovalAndTheCounterRestarts) {
    PlayBoard();
    const auto ring = PinwheelRing(spot);
    std::vector<BallColor*> before;
    for (GridIndex cell : ring) before.push_back(board->BallAt(cell.row, cell.column));

    RemoveFar();
    EXPECT_EQ(pinwheel->numberPinwheel, 1);
    EXPECT_EQ(pinwheel->txtPinwheel->text, "1");
    for (std::size_t k = 0; k < ring.size(); ++k) {
        EXPECT_EQ(board->BallAt(ring[k].row, ring[k].column), before[k]) << "not yet";
    }

    RemoveFar();
    EXPECT_EQ(pinwheel->numberPinwheel, 2);
    EXPECT_EQ(pinwheel->txtPinwheel->text, "2");
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const GridIndex to = ring[(k + 1) % ring.size()];
        const BallColor* ball = board->BallAt(to.row, to.column);
        EXPECT_EQ(ball, before[k]) << "ring cell " << k << " moved one step on";
        EXPECT_EQ((GridIndex{ball->indexRow, ball->indexColumn}), to);
        const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(to.row, to.column);
        EXPECT_NEAR(ball->GetNode().Position().x, cell.x, 1e-4f);
        EXPECT_NEAR(ball->GetNode().Position().y, cell.y, 1e-4f);
    }
    EXPECT_EQ(board->BallAt(spot.row, spot.column), pinwheel);
    EXPECT_EQ(board->totalMove, 18);
    EXPECT_EQ(board->statePlayGame, StatePlayGame::IsPlay);
}

TEST_F(Pinwheel, RemovalNextToThePinwheelLeavesItsCounter) {
    PlayBoard();
    const int row = spot.row - 1;
    for (int c = spot.column - 1; c <= spot.column + 1; ++c) {
        board->BallAt(row, c)->colorBall = PlayerType::PlayerBlue;
    }
    Drag({{row, spot.column - 1}, {row, spot.column}, {row, spot.column + 1}});
    Settle();
    EXPECT_EQ(pinwheel->numberPinwheel, 2);
}

TEST_F(Pinwheel, BallsFallPastThePinwheelWhichKeepsItsCell) {
    PlayBoard();
    const int row = spot.row - 1;
    for (int c = spot.column - 1; c <= spot.column + 1; ++c) {
        board->BallAt(row, c)->colorBall = PlayerType::PlayerBlue;
    }
    BallColor* aboveBall = board->BallAt(spot.row + 1, spot.column);
    Drag({{row, spot.column - 1}, {row, spot.column}, {row, spot.column + 1}});
    Settle();
    EXPECT_EQ(board->BallAt(spot.row, spot.column), pinwheel);
    EXPECT_EQ(board->BallAt(row, spot.column), aboveBall) << "fell past the pinwheel";
    const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(spot.row, spot.column);
    EXPECT_NEAR(pinwheel->GetNode().Position().y, cell.y, 1e-4f);
}

TEST_F(Pinwheel, CounterNeverGoesBelowZeroAndACountAtZeroTurnsTheRing) {
    PlayBoard();
    pinwheel->SetPinwheel(0);
    pinwheel->isAffect = true;
    pinwheel->SubtractionPinwheel();
    EXPECT_EQ(pinwheel->numberPinwheel, 0);
    EXPECT_EQ(pinwheel->txtPinwheel->text, "0");

    const auto ring = PinwheelRing(spot);
    BallColor* first = board->BallAt(ring[0].row, ring[0].column);
    RemoveFar();
    EXPECT_EQ(pinwheel->numberPinwheel, 2) << "turned and restarted, never -1";
    EXPECT_EQ(board->BallAt(ring[1].row, ring[1].column), first);
}

TEST_F(Pinwheel, PressingThePinwheelStartsNoLink) {
    PlayBoard();
    Drag({spot, {spot.row, spot.column + 1}}, false);
    EXPECT_TRUE(board->listBallSelect.empty());
    Release({spot.row, spot.column + 1});
}

TEST(PinwheelRing, TurnsLeftLowerLeftBelowAndOnRoundTheCentre) {
    const auto ring = PinwheelRing({2, 3});
    const std::array<GridIndex, 8> expected = {GridIndex{2, 2}, GridIndex{3, 2}, GridIndex{3, 3},
                                               GridIndex{3, 4}, GridIndex{2, 4}, GridIndex{1, 4},
                                               GridIndex{1, 3}, GridIndex{1, 2}};
    EXPECT_EQ(ring, expected);
}

TEST(PinwheelSpot, SpotsOnTheEdgeAreRefused) {
    GameData game;
    game.abItemPinwheel = true;
    game.listIndexPinwheel = {0, 5, 30, 35};
    PlayerData player;
    player.level = 7;
    engine::Log::SetStderrEnabled(false);
    EXPECT_EQ(PinwheelTileIndex(game, player, 6, 6), -1);
    engine::Log::SetStderrEnabled(true);
    game.listIndexPinwheel = {14, 14, 14, 14};
    EXPECT_EQ(PinwheelTileIndex(game, player, 6, 6), 14);
    EXPECT_EQ(PinwheelTileIndex(game, player, 7, 7), -1);
}

}  // namespace
}  // namespace linkfall
