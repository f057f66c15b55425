// The draw-line mode on a real board: strokes drawn by touches through the input and pointer
// stages, the lines, marks and counters they leave, and the level's end through the board.

#include "board/drawline/draw_line.h"

#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/drawline/ball_draw.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "frame/game_events.h"
#include "support/allocation_counter.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;

// Three pairs straight across the rows of a 4 x 3 board: red on top, green, blue.
LevelInfo ThreeRows(int moves = 6) {
    LevelInfo level;
    level.Grid_Width = 4;
    level.Grid_Height = 3;
    level.moves = moves;
    const PlayerType colours[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                  PlayerType::PlayerBlue};
    for (int row = 0; row < 3; ++row) {
        DrawInfo pair;
        pair.typeBall = colours[row];
        pair.position01.x = -1.5f;
        pair.position01.y = 1.0f - static_cast<float>(row);
        pair.position02.x = 1.5f;
        pair.position02.y = pair.position01.y;
        level.levelDraw.listBallInfo.push_back(pair);
    }
    level.CaculatorLevelDraw();
    return level;
}

class DrawLineTest : public BoardTest {
protected:
    void PlayDraw(const LevelInfo& level) {
        Game().abGamePlayTwoDot = true;
        Player().level = Game().levelStartTwoDotV1;
        config->listLevelDraw = {level};
        Play(level);
        ASSERT_TRUE(board->IsDrawLineLevel());
    }

    DrawLine& Mode() {
        auto* mode = dynamic_cast<DrawLine*>(board->drawDot.Get());
        EXPECT_NE(mode, nullptr) << "the board has no draw-line mode";
        return *mode;
    }

    engine::Vector2 Cell(int row, int column) {
        auto at = Mode().CellScreenPosition(row, column);
        EXPECT_TRUE(at.has_value()) << "no cell " << row << "," << column;
        return at.value_or(engine::Vector2{});
    }

    /// Presses the first cell and glides through the others, two frames a cell.
    void Stroke(const std::vector<GridIndex>& cells, bool lift = true) {
        engine::Input::FeedDown(0, Cell(cells.front().row, cells.front().column));
        Frame();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const engine::Vector2 from = Cell(cells[i - 1].row, cells[i - 1].column);
            const engine::Vector2 to = Cell(cells[i].row, cells[i].column);
            for (int step = 1; step <= 2; ++step) {
                engine::Input::FeedMove(0, from + (to - from) * (static_cast<float>(step) / 2.0f));
                Frame();
            }
        }
        if (lift) Lift(cells.back());
    }
    void Lift(GridIndex at) {
        engine::Input::FeedUp(0, Cell(at.row, at.column));
        Frame();
    }

    int Goal(PlayerType kind) { return board->Goals().GetBallColor(kind).numberColor; }
    int LinePoints(int pair) {
        auto* line = Mode()
                         .groupLine->Children()[static_cast<std::size_t>(pair)]
                         ->GetComponent<engine::LineRenderer>();
        return line != nullptr ? line->PositionCount() : -1;
    }
    bool Ringed(int pair) {
        return Mode().listBallDraw[static_cast<std::size_t>(2 * pair)]->isConenct;
    }
};

TEST_F(DrawLineTest, AStrokeDrawnByTouchJoinsItsPairAndTheLastPairWinsOnce) {
    PlayDraw(ThreeRows());
    EXPECT_EQ(Mode().listBallDraw.size(), 6u);
    EXPECT_EQ(Goal(PlayerType::PlayerRed), 2);

    Stroke({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, false);
    EXPECT_TRUE(Mode().Puzzle().IsJoined(0)) << "joined on arrival, before the lift";
    EXPECT_EQ(Goal(PlayerType::PlayerRed), 0);
    EXPECT_GE(LinePoints(0), 3);
    EXPECT_TRUE(Ringed(0));
    Lift({0, 3});
    EXPECT_TRUE(Mode().Puzzle().IsJoined(0));

    // The green pair drawn from its right-hand end.
    Stroke({{1, 3}, {1, 2}, {1, 1}, {1, 0}});
    EXPECT_EQ(Goal(PlayerType::PlayerGreen), 0);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    Stroke({{2, 0}, {2, 3}});
    EXPECT_EQ(board->PlayState(), StatePlayGame::Win);
    EXPECT_EQ(Count(GameEvents::LEVEL_WIN), 1);

    // After the win a stroke opens nothing again and wins nothing again.
    Stroke({{0, 0}, {0, 1}});
    EXPECT_TRUE(Mode().Puzzle().IsJoined(0));
    EXPECT_EQ(Goal(PlayerType::PlayerRed), 0);
    EXPECT_EQ(Count(GameEvents::LEVEL_WIN), 1);
}

TEST_F(DrawLineTest, AStrokeOverAnotherColourShowsTheMarkAndLeavesNoTrace) {
    PlayDraw(ThreeRows());
    // Down from red across the green endpoint, on to the red partner along the bottom.
    Stroke({{0, 0}, {1, 0}, {1, 1}, {0, 2}, {0, 3}}, false);
    EXPECT_FALSE(Mode().Puzzle().IsJoined(0)) << "a stroke that touched green joins nothing";
    EXPECT_TRUE(Mode().spFail->GetNode().ActiveSelf());
    Lift({0, 3});
    EXPECT_FALSE(Mode().spFail->GetNode().ActiveSelf());
    EXPECT_FALSE(Mode().spTouch->GetNode().ActiveSelf());
    EXPECT_EQ(LinePoints(0), 0);
    EXPECT_EQ(Goal(PlayerType::PlayerRed), 2);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
}

TEST_F(DrawLineTest, ARegrabOpensThePairAndTheCountedVariantLosesOnItsLastMove) {
    Game().abGamePlayTwoDotV2 = true;
    PlayDraw(ThreeRows(2));
    Stroke({{0, 0}, {0, 3}});
    EXPECT_EQ(board->MovesLeft(), 1);
    EXPECT_EQ(Goal(PlayerType::PlayerRed), 0);
    // Grabbing the joined pair again takes its line and gives red its 2 back, for the last
    // move: the level is lost there and then.
    engine::Input::FeedDown(0, Cell(0, 3));
    Frame();
    EXPECT_EQ(LinePoints(0), 0);
    EXPECT_FALSE(Ringed(0));
    EXPECT_EQ(Goal(PlayerType::PlayerRed), 2);
    EXPECT_EQ(board->MovesLeft(), 0);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Lose);
    EXPECT_EQ(Count(GameEvents::LEVEL_LOSE), 1);
    Lift({0, 3});
    EXPECT_EQ(Count(GameEvents::LEVEL_LOSE), 1);

    // A continue from the lose screen gives the board moves; the puzzle plays on with them.
    board->ContinueWithMoves(3, false);
    Frame();
    Stroke({{0, 0}, {0, 3}});
    EXPECT_TRUE(Mode().Puzzle().IsJoined(0));
    EXPECT_EQ(board->MovesLeft(), 2);
}

TEST_F(DrawLineTest, TwoFingersLiftedTogetherEndTheStroke) {
    PlayDraw(ThreeRows());
    engine::Input::FeedDown(0, Cell(0, 0));
    Frame();
    engine::Input::FeedDown(1, Cell(2, 1));
    engine::Input::FeedMove(0, Cell(0, 1));
    Frame();
    ASSERT_TRUE(Mode().Puzzle().IsDrawing());
    engine::Input::FeedUp(0, Cell(0, 1));
    engine::Input::FeedUp(1, Cell(2, 1));
    Frame();
    Frame();
    EXPECT_FALSE(Mode().Puzzle().IsDrawing()) << "no stroke is left hanging";
    EXPECT_EQ(LinePoints(0), 0);
    // The next press starts a stroke as usual.
    Stroke({{0, 0}, {0, 3}});
    EXPECT_TRUE(Mode().Puzzle().IsJoined(0));
}

TEST_F(DrawLineTest, NoStrokeStartsBeforeTheGoalIntroEnds) {
    boardtest::FakeScreen screen;
    screen.finishIntroAtOnce = false;
    board->screenInGame.Set(&screen);
    PlayDraw(ThreeRows());
    Stroke({{0, 0}, {0, 3}});
    EXPECT_FALSE(Mode().Puzzle().IsJoined(0));
    ASSERT_TRUE(screen.pendingDone);
    screen.pendingDone();
    Stroke({{0, 0}, {0, 3}});
    EXPECT_TRUE(Mode().Puzzle().IsJoined(0));
    board->screenInGame.Set(nullptr);
}

TEST_F(DrawLineTest, ABrokenPuzzleIsNamedAndTheCountersShowWhatIsPlayed) {
    LevelInfo level = ThreeRows();
    level.levelDraw.listBallInfo[1].position02.x = 9.0f;  // green's right end, off the board
    PlayDraw(level);
    EXPECT_TRUE(Warned("levelDraw.listBallInfo[1].position02 (9, 0) lies off the 4 x 3 board"));
    EXPECT_EQ(Mode().listBallDraw.size(), 4u);
    EXPECT_FALSE(board->Goals().GetBallColor(PlayerType::PlayerGreen).isShown)
        << "no green goal is left to meet";
    Stroke({{0, 0}, {0, 3}});
    Stroke({{2, 0}, {2, 3}});
    EXPECT_EQ(board->PlayState(), StatePlayGame::Win);
}

TEST_F(DrawLineTest, AStrokeStepAllocatesNothingOnceWarm) {
    if (!testing::AllocationCounter::Available()) GTEST_SKIP() << "sanitizer build";
    PlayDraw(ThreeRows());
    const auto wander = [&](int moves) {
        engine::Input::FeedDown(0, Cell(0, 0));
        Frame();
        for (int i = 0; i < moves; ++i) {
            const float t = static_cast<float>(i % 20) / 20.0f;
            engine::Input::FeedMove(0, Cell(0, 0) + (Cell(0, 2) - Cell(0, 0)) * t);
            Frame();
        }
    };
    // A longer stroke first, so every buffer has room for the one measured.
    wander(120);
    Lift({0, 0});
    wander(60);
    testing::AllocationCounter::Start();
    for (int i = 0; i < 30; ++i) {
        engine::Input::FeedMove(0, Cell(0, 1) + (Cell(0, 2) - Cell(0, 1)) * (i % 2 ? 0.8f : 0.2f));
        Frame();
    }
    const long allocations = testing::AllocationCounter::Stop();
    testing::AllocationCounter::Start();
    for (int i = 0; i < 30; ++i) Frame();
    const long idle = testing::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0) << "idle " << idle;
    Lift({0, 1});
}

}  // namespace
}  // namespace linkfall
