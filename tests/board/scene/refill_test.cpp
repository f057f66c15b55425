/*
 * Removes the three reds at the bottom of column 0 and checks how the column fills up again: the
 * balls above drop, and the removed ball objects return on top with new colours. The tests share
 * one board and one link, and keep pointers to the balls from before the drag, so they can follow
 * an object and not just a colour. Two of them read the board after Settle; the middle one watches
 * the fall frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::MakeLevel;

using Refill = BoardTest;

// Column 0 holds red, red, red, green, blue, yellow from the bottom up.
const std::vector<std::string> kColumnBoard = {"RGBYPR", "RPRGBY", "RBYPRG",
                                               "GRGBYP", "BYPRGB", "YGBYPR"};

TEST_F(Refill, RemovedBallsLeaveTheColumnAndComeBackOnTopInAvailableColours) {
    LevelInfo level = MakeLevel(kColumnBoard);
    // Refilled balls draw their colours from this list alone, so the green, blue and yellow found
    // elsewhere on the board must not come back in rows 3 to 5.
    level.AvailableColors = {PlayerType::PlayerRed, PlayerType::PlayerPurple};
    Play(level);
    std::vector<BallColor*> column;
    // Taken before the drag; afterwards the same pointers tell which object ended up in which row.
    for (int r = 0; r < 6; ++r) column.push_back(board->BallAt(r, 0));
    Drag({{0, 0}, {1, 0}, {2, 0}});
    Settle();
    EXPECT_EQ(board->BallAt(0, 0), column[3]) << "the green ball fell three rows";
    EXPECT_EQ(board->BallAt(1, 0), column[4]);
    EXPECT_EQ(board->BallAt(2, 0), column[5]);
    for (int r = 3; r < 6; ++r) {
        const BallColor* ball = board->BallAt(r, 0);
        // The three removed objects may return in any order, so each upper row accepts any of
        // them.
        EXPECT_TRUE(ball == column[0] || ball == column[1] || ball == column[2])
            << "removed balls are recycled, row " << r;
        EXPECT_TRUE(ball->colorBall == PlayerType::PlayerRed ||
                    ball->colorBall == PlayerType::PlayerPurple)
            << PlayerTypeName(ball->colorBall);
    }
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const BallColor& ball = *board->BallAt(r, c);
            EXPECT_EQ(ball.indexRow, r);
            EXPECT_EQ(ball.indexColumn, c);
            // Index fields, node name and position all have to follow a ball to its new cell; for
            // instance, the green ball of row 3 must now be called 0_0.
            EXPECT_EQ(ball.GetNode().Name(), std::to_string(r) + "_" + std::to_string(c));
            EXPECT_FALSE(ball.isSelect);
            // Removal shrinks a ball, so a reused one has to be brought back to its resting scale.
            EXPECT_FLOAT_EQ(ball.GetNode().localScale.x, 0.8f);
            const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(r, c);
            EXPECT_NEAR(ball.GetNode().Position().x, cell.x, 1e-4f) << r << "," << c;
            EXPECT_NEAR(ball.GetNode().Position().y, cell.y, 1e-4f) << r << "," << c;
        }
    }
    EXPECT_EQ(KindAt(0, 1), PlayerType::PlayerGreen) << "other columns stay";
}

TEST_F(Refill, NewBallsEnterFromAboveTheColumnAndSlideDown) {
    Play(kColumnBoard);
    const float topY = board->groupBall->groupGridPositionBall.At(5, 0).y;
    std::vector<BallColor*> removed = {board->BallAt(0, 0), board->BallAt(1, 0),
                                       board->BallAt(2, 0)};
    Drag({{0, 0}, {1, 0}, {2, 0}});
    float highest = -100.0f;
    // Forty frames span the removal and the whole fall. The highest point is recorded on the way,
    // since after Settle the balls would be back at their cells.
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        for (const BallColor* ball : removed) {
            highest = std::max(highest, ball->GetNode().Position().y);
        }
    }
    EXPECT_GT(highest, topY + 0.5f) << "the new balls came in above the top row";
    Settle();
}

TEST_F(Refill, RefilledBallsWearTheSelectedSkin) {
    Player().indexSkinSelect = 2;
    Play(kColumnBoard);
    Drag({{0, 0}, {1, 0}, {2, 0}});
    Settle();
    for (int r = 3; r < 6; ++r) {
        const BallColor& ball = *board->BallAt(r, 0);
        SCOPED_TRACE(r);
        // The refill colour is drawn, so the expected picture is looked up from the ball's own
        // colour with skin 2.
        EXPECT_EQ(ball.spBall->sprite.texture,
                  BallArt::GetSprite(BallArt::BallSpriteName(ball.colorBall, 2)).texture);
        EXPECT_FLOAT_EQ(ball.spBall->GetNode().localScale.x, 0.75f);
        EXPECT_EQ(ball.spBall->color, engine::Color::White());
        EXPECT_EQ(ball.colorLine, BallArt::BaseColor(ball.colorBall));
    }
}

}  // namespace
}  // namespace linkfall
