#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/rules/resolution.h"
#include "board/scene/board_label.h"
#include "engine/render/sprite_renderer.h"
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
        // A column at least two away from the pinwheel's: its removals never touch it.
        farColumn = spot.column <= 2 ? 5 : 0;
    }

    // A checker board with a red run up the bottom of a far column and, when asked, a blue run
    // in the row under the pinwheel. Every new ball is red, so the far column always offers
    // the next run.
    void PlayBoard(bool blueRunUnderThePinwheel = false) {
        std::vector<std::string> rows = boardtest::Checker6();
        for (int r = 0; r < 3; ++r)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(farColumn)] = 'R';
        if (blueRunUnderThePinwheel) {
            for (int c = spot.column - 1; c <= spot.column + 1; ++c)
                rows[static_cast<std::size_t>(spot.row - 1)][static_cast<std::size_t>(c)] = 'B';
        }
        LevelInfo level = MakeLevel(rows);
        level.AvailableColors = {PlayerType::PlayerRed};
        Play(level);
        ASSERT_EQ(board->Pinwheels().size(), 1u);
        pinwheel = board->Pinwheels().front();
        ASSERT_EQ((GridIndex{pinwheel->indexRow, pinwheel->indexColumn}), spot);
    }

    // Removes a red run of the far column that touches nothing near the pinwheel: the
    // authored one first, then the new red balls on top.
    void RemoveFar() {
        const int from = m_FarRemovals++ == 0 ? 0 : 3;
        Drag({{from, farColumn}, {from + 1, farColumn}, {from + 2, farColumn}});
        Settle();
    }

    GridIndex spot;
    int farColumn = 0;
    BallColor* pinwheel = nullptr;

private:
    int m_FarRemovals = 0;
};

TEST_F(Pinwheel, ItsIconSpinsAtRestButHoldsStillUnderReducedMotion) {
    for (const bool reduced : {false, true}) {
        Player().reducedMotion = reduced;
        PlayBoard();
        Seconds(1.0f);
        const float turned = pinwheel->spBall->GetNode().localRotation.z;
        if (reduced) {
            EXPECT_FLOAT_EQ(turned, 0.0f) << "nothing spins under reduced motion";
        } else {
            EXPECT_LT(turned, -45.0f) << "half a turn every 2 s";
        }
    }
    Player().reducedMotion = false;
}

TEST_F(Pinwheel, RingTurnsAfterTheSecondUntouchedRemovalAndTheCounterRestarts) {
    PlayBoard();
    const auto ring = rules::PinwheelRing({spot.row, spot.column});
    std::vector<BallColor*> before;
    for (rules::Cell cell : ring) before.push_back(board->BallAt(cell.row, cell.column));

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
        const rules::Cell to = ring[(k + 1) % ring.size()];
        const BallColor* ball = board->BallAt(to.row, to.column);
        EXPECT_EQ(ball, before[k]) << "ring cell " << k << " moved one step on";
        EXPECT_EQ((rules::Cell{ball->indexRow, ball->indexColumn}), to);
        const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(to.row, to.column);
        EXPECT_NEAR(ball->GetNode().Position().x, cell.x, 1e-4f);
        EXPECT_NEAR(ball->GetNode().Position().y, cell.y, 1e-4f);
    }
    EXPECT_EQ(board->BallAt(spot.row, spot.column), pinwheel);
    EXPECT_EQ(board->MovesLeft(), 18);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
}

TEST_F(Pinwheel, RemovalNextToThePinwheelLeavesItsCounter) {
    PlayBoard(true);
    const int row = spot.row - 1;
    Drag({{row, spot.column - 1}, {row, spot.column}, {row, spot.column + 1}});
    Settle();
    EXPECT_EQ(pinwheel->numberPinwheel, 2);
}

TEST_F(Pinwheel, BallsFallPastThePinwheelWhichKeepsItsCell) {
    PlayBoard(true);
    const int row = spot.row - 1;
    BallColor* aboveBall = board->BallAt(spot.row + 1, spot.column);
    Drag({{row, spot.column - 1}, {row, spot.column}, {row, spot.column + 1}});
    Settle();
    EXPECT_EQ(board->BallAt(spot.row, spot.column), pinwheel);
    EXPECT_EQ(board->BallAt(row, spot.column), aboveBall) << "fell past the pinwheel";
    const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(spot.row, spot.column);
    EXPECT_NEAR(pinwheel->GetNode().Position().y, cell.y, 1e-4f);
}

TEST_F(Pinwheel, AfterATurnTheCounterStartsAgainFromTwo) {
    PlayBoard();
    RemoveFar();
    RemoveFar();
    ASSERT_EQ(pinwheel->txtPinwheel->text, "2") << "turned";
    RemoveFar();
    EXPECT_EQ(pinwheel->txtPinwheel->text, "1");
    EXPECT_EQ(board->State().PinwheelCount({spot.row, spot.column}), 1);
}

TEST_F(Pinwheel, PressingThePinwheelStartsNoLink) {
    PlayBoard();
    Drag({spot, {spot.row, spot.column + 1}}, false);
    EXPECT_TRUE(board->Link().empty());
    Release({spot.row, spot.column + 1});
}

}  // namespace
}  // namespace linkfall
