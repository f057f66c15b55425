/*
 * Feeds finger presses, moves and releases to a six by six board and checks which balls join the
 * link, what the linked balls show, and what a release costs. A test lays out its board with Play
 * and traces a path with Drag; passing false keeps the finger down, so the link can be read before
 * Release hands it to the rules. Settle follows where the animations must have run out before the
 * board is read or replaced. FakeSound stands in for the sound port throughout the fixture's
 * tests, and the last test checks the line's points without a board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/ports/board_sound_view.h"
#include "board/scene/board_game_control.h"
#include "board/scene/link_rules.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;

// Keeps the calls in the order they arrive, so a test can compare a whole sequence. A fixture is
// built anew for each test, but inside one test the lists run on from one Play to the next.
class FakeSound : public IBoardSound {
public:
    void PLaySXdSelect(int numberBall) override { selects.push_back(numberBall); }
    void PlaySXBreak(int number) override { breaks.push_back(number); }
    void PlaySXRocket() override { ++rockets; }
    void HapticSelection() override { ++haptics; }
    std::vector<int> selects;
    std::vector<int> breaks;
    int rockets = 0;
    int haptics = 0;
};

// Row 0 (the bottom row) first.
const std::vector<std::string> kLinkBoard = {
    "RRBGYP",  // row 0
    "BRRGYP",  // row 1
    "RBRYGB",  // row 2
    "GYPBRG",  // row 3
    "YPGRBY",  // row 4
    "PGYBPR",  // row 5
};

class Link : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board->sound.Set(&sounds);
    }
    void TearDown() override {
        // The board holds a pointer to a member of this derived fixture, which is destroyed before
        // the members of BoardTest. The port is emptied while both still exist.
        board->sound.Set(nullptr);
        BoardTest::TearDown();
    }
    FakeSound sounds;
};

TEST_F(Link, DragBuildsALinkOfTouchingSameColouredBalls) {
    struct Row {
        const char* name;
        std::vector<GridIndex> path;
        std::vector<GridIndex> link;
    };
    // Each row gives the cells the finger enters and the link expected afterwards. A step is
    // judged against the last linked ball, not the last cell entered: from (1,1) over the blue
    // (1,0), the red (2,0) still touches (1,1) and joins, while from (0,0) the same ball is two
    // rows away and stays out. Only the ball just before the last one takes a ball off; entering
    // an earlier one does nothing.
    const Row rows[] = {
        {"sideways, diagonal and upward steps",
         {{0, 0}, {0, 1}, {1, 2}, {2, 2}},
         {{0, 0}, {0, 1}, {1, 2}, {2, 2}}},
        {"every one of the eight neighbours counts",
         {{1, 1}, {0, 0}, {0, 1}, {1, 2}},
         {{1, 1}, {0, 0}, {0, 1}, {1, 2}}},
        {"a ball of another colour is not added", {{0, 0}, {1, 0}}, {{0, 0}}},
        {"the same colour two cells away is not added", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}}},
        {"over another colour to a touching same colour",
         {{1, 1}, {1, 0}, {2, 0}},
         {{1, 1}, {2, 0}}},
        {"stepping back takes only the last ball off",
         {{0, 0}, {0, 1}, {1, 1}, {0, 1}},
         {{0, 0}, {0, 1}}},
        {"entering the first ball of A, B, C changes nothing",
         {{0, 0}, {0, 1}, {1, 1}, {0, 0}},
         {{0, 0}, {0, 1}, {1, 1}}},
        {"a ball further back is never linked twice",
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 1}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
        {"leaving the only ball and coming back keeps one", {{0, 0}, {1, 0}, {0, 0}}, {{0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Play(kLinkBoard);
        Drag(row.path, false);
        EXPECT_EQ(LinkCells(), row.link);
        // The whole board is checked, not just the link, so a ball that was stepped off and kept
        // its highlight or active animation would be found too.
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const BallColor& ball = *board->BallAt(r, c);
                const bool linked = board->isBallInList(ball);
                EXPECT_EQ(ball.isSelect, linked) << r << "," << c;
                EXPECT_EQ(ball.hightLight->Enabled(), linked) << r << "," << c;
                EXPECT_EQ(ball.animatorBall, linked ? "TriggerActive" : "TriggerIdle");
            }
        }
        const int n = static_cast<int>(row.link.size());
        // The line has one point for each ball and five more for each gap: four balls give 4 + 5 *
        // 3 = 19, and a single ball gives 1.
        EXPECT_EQ(board->lineRender->PositionCount(), n + 5 * (n - 1));
        // The finger must come up where it last was. Rows with three or more linked balls start a
        // removal here, which has to finish before the next row lays out a new board.
        Release(row.path.back());
        Settle();
    }
}

TEST_F(Link, EveryStepPlaysTheSelectSoundWithTheNewLength) {
    Play(kLinkBoard);
    Drag({{0, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 2}}, false);
    // The path grows to 1, 2, 3, steps back from (1,1) to (0,1) for 2, then takes the diagonal to
    // (1,2) for 3. Stepping back plays the sound with the shorter length but gives no pulse, hence
    // five sounds and four haptics.
    EXPECT_EQ(sounds.selects, (std::vector<int>{1, 2, 3, 2, 3}));
    EXPECT_EQ(sounds.haptics, 4) << "a pulse for every ball that joins";
    Release({1, 2});
}

// Three balls are the shortest link that removes anything. Shorter ones must leave no trace: the
// full 20 moves, no selection, no highlight and an empty line.
TEST_F(Link, ReleaseOfOneOrTwoBallsRemovesNothingAndCostsNoMove) {
    for (const std::vector<GridIndex>& path :
         {std::vector<GridIndex>{{0, 0}}, std::vector<GridIndex>{{0, 0}, {0, 1}}}) {
        SCOPED_TRACE(path.size());
        Play(kLinkBoard);
        Drag(path);
        Settle();
        EXPECT_TRUE(board->Link().empty());
        EXPECT_EQ(board->MovesLeft(), 20);
        EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
        EXPECT_EQ(KindAt(0, 0), PlayerType::PlayerRed);
        EXPECT_FALSE(board->BallAt(0, 0)->isSelect);
        EXPECT_FALSE(board->BallAt(0, 0)->hightLight->Enabled());
        EXPECT_EQ(board->lineRender->PositionCount(), 0);
        // The list is not cleared between the two passes, so this also covers the pass before.
        EXPECT_TRUE(sounds.breaks.empty());
    }
}

TEST_F(Link, ReleaseOutsidePlayOnlyUnselectsTheBalls) {
    for (StatePlayGame state : {StatePlayGame::Win, StatePlayGame::Lose}) {
        SCOPED_TRACE(StatePlayGameName(state));
        Play(kLinkBoard);
        Drag({{0, 0}, {0, 1}, {1, 1}}, false);
        // Three reds would be removed on a release during play. Without this length the checks
        // below would pass for the wrong reason.
        ASSERT_EQ(board->Link().size(), 3u);
        // The level ends under the finger (a timer, the developer panel).
        if (state == StatePlayGame::Win) {
            board->ShowVictory();
        } else {
            board->ShowGameLose();
        }
        Release({1, 1});
        EXPECT_TRUE(board->Link().empty());
        EXPECT_FALSE(board->IsTouchBegan());
        for (GridIndex cell : {GridIndex{0, 0}, GridIndex{0, 1}, GridIndex{1, 1}}) {
            EXPECT_FALSE(board->BallAt(cell.row, cell.column)->isSelect) << cell;
        }
        Settle();
        EXPECT_EQ(board->MovesLeft(), 20);
        EXPECT_EQ(board->PlayState(), state);
        EXPECT_EQ(KindAt(1, 1), PlayerType::PlayerRed);
        // A ball at rest has scale 0.8 and a removed one shrinks, so the scale tells a ball that
        // was merely unselected from one on its way out.
        EXPECT_FLOAT_EQ(board->BallAt(1, 1)->GetNode().localScale.x, 0.8f) << "not removed";
    }
}

TEST_F(Link, CancelledTouchLetsTheLinkGoWithoutAMove) {
    Play(kLinkBoard);
    Drag({{0, 0}, {0, 1}, {1, 1}}, false);
    engine::Input::FeedCancel(0);
    // The cancel is only fed to the input; the board acts on it when the next frame runs.
    Frame();
    EXPECT_TRUE(board->Link().empty());
    Settle();
    EXPECT_EQ(board->MovesLeft(), 20);
    // Pressing the same three balls again shows that the cancelled touch left neither a finger
    // held down nor a ball marked as linked.
    Drag({{0, 0}, {0, 1}, {1, 1}}, false);
    EXPECT_EQ(LinkCells().size(), 3u) << "the next press starts a new link";
    Release({1, 1});
}

TEST_F(Link, NoLinkStartsWhileTheBoardWaits) {
    Play(kLinkBoard);
    Drag({{0, 0}, {0, 1}, {1, 1}});
    Seconds(0.3f);  // refilled; the resolution is still playing
    // Guards the timing. If the board were already back in play, the empty link below would say
    // nothing about waiting.
    ASSERT_EQ(board->PlayState(), StatePlayGame::Waiting);
    Drag({{0, 0}, {0, 1}}, false);
    EXPECT_TRUE(board->Link().empty());
    Release({0, 1});
}

TEST_F(Link, RocketIconShowsFromTheNinthBallAndGoesBelowIt) {
    Game().abShowIconRocket = true;
    Play({"RRRRRR", "RRRRRR", "GBYPGB", "YPGBYP", "GBYPGB", "YPGBYP"});
    // Eight reds, along the bottom row and then back along row 1. The ninth is fed by hand at
    // (1,3), so the icon can be read on both sides of the threshold.
    std::vector<GridIndex> path = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {1, 4}};
    Drag(path, false);
    EXPECT_FALSE(board->iconRocket->ActiveSelf()) << "eight balls";
    engine::Input::FeedMove(0, ScreenOf(1, 3));
    Frame();
    EXPECT_TRUE(board->iconRocket->ActiveSelf()) << "nine balls";
    const engine::Vector3 icon = board->iconRocket->Position();
    // The icon sits on the newest ball of the link, the one a rocket would start from.
    const engine::Vector3 last = board->BallAt(1, 3)->GetNode().Position();
    EXPECT_NEAR(icon.x, last.x, 1e-4f);
    EXPECT_NEAR(icon.y, last.y, 1e-4f);
    // (1,4) is the ball before the last, so entering it takes (1,3) off and the link drops from
    // nine to eight.
    engine::Input::FeedMove(0, ScreenOf(1, 4));
    Frame();
    EXPECT_FALSE(board->iconRocket->ActiveSelf()) << "back to eight";
    Release({1, 4});
    EXPECT_FALSE(board->iconRocket->ActiveSelf());
}

TEST_F(Link, RocketIconKeepsTheLevelsLengthAndNeverShowsForALinkThatRemovesNothing) {
    Game().abShowIconRocket = true;
    // Set before Play, so the level takes 2 as its rocket length. Two balls reach that number, yet
    // the icon stays hidden because a link below three removes nothing.
    Game().numberBall4Direction = 2;
    Play({"RRRRRR", "RRRRRR", "GBYPGB", "YPGBYP", "GBYPGB", "YPGBYP"});
    Drag({{0, 0}, {0, 1}}, false);
    EXPECT_FALSE(board->iconRocket->ActiveSelf()) << "two balls remove nothing";
    // Changed under the level in play: the rules still fire the rocket by the level's own.
    Game().numberBall4Direction = 5;
    engine::Input::FeedMove(0, ScreenOf(0, 2));
    Frame();
    // Three balls pass the level's 2 but not the newly set 5, so a shown icon proves that the
    // value taken at the start of the level is the one in use.
    EXPECT_TRUE(board->iconRocket->ActiveSelf()) << "three balls fire the level's rocket";
    Release({0, 2});
    Seconds(0.2f);
    EXPECT_FALSE(board->iconRocket->ActiveSelf());
    Settle();
    EXPECT_EQ(board->MovesLeft(), 19);
}

TEST_F(Link, DimmingRaisesTheWholeReachableGroupExceptOnLevelOne) {
    Game().abFxChooseBall = true;
    // The red group of (0,0) reaches (2,2) and (3,3) only through diagonals.
    const std::vector<std::string> rows = {"RRGBYP", "GBRYPG", "YPGRBY",
                                           "BYPGRB", "RGBYPG", "PGYBRR"};
    // The chain runs (0,0), (0,1), (1,2), (2,3), (3,4). The reds at (4,0), (5,4) and (5,5) touch
    // none of these and must stay unraised, so colour alone is not enough.
    const std::vector<GridIndex> group = {{0, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}};
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Player().level = level;
        Play(rows);
        Drag({{0, 0}}, false);
        const bool dims = level != 1;
        EXPECT_EQ(board->gameControl->panelSelectBall->ActiveSelf(), dims);
        // Under the (raised) pictures, which carry the colour marks.
        EXPECT_EQ(board->lineRender->sortingOrder, dims ? 2 : -1);
        EXPECT_EQ(board->ReachableGroup().size(), dims ? group.size() : 0u);
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                bool inGroup = false;
                for (GridIndex cell : group) inGroup = inGroup || (cell == GridIndex{r, c});
                // With dimming on, the group is drawn at 3 and the line at 2. Other balls keep 0,
                // as do all balls on level one.
                EXPECT_EQ(board->BallAt(r, c)->spBall->sortingOrder, dims && inGroup ? 3 : 0)
                    << r << "," << c;
            }
        }
        Release({0, 0});
        EXPECT_FALSE(board->gameControl->panelSelectBall->ActiveSelf());
        EXPECT_EQ(board->BallAt(1, 2)->spBall->sortingOrder, 0);
        EXPECT_EQ(board->lineRender->sortingOrder, -1);
    }
}

TEST_F(Link, PressOnABoosterTargetGoesToTheHandlerAndStartsNoLink) {
    Play(kLinkBoard);
    BallColor* chosen = nullptr;
    // The handler writes to a local variable by reference, so it is removed at the end of the
    // test, before that variable goes away.
    board->chooseBall = [&chosen](BallColor& ball) { chosen = &ball; };
    for (BallColor* ball : board->Balls()) ball->ActiveChooseSkill(true);
    // Both cells are red and touch diagonally, so in ordinary play this drag would link two balls.
    // The handler still holds the ball pressed first, which shows that moving on to (1,1) does not
    // choose again.
    Drag({{2, 2}, {1, 1}}, false);
    EXPECT_EQ(chosen, board->BallAt(2, 2));
    EXPECT_TRUE(board->Link().empty());
    Release({1, 1});
    board->chooseBall = nullptr;
}

TEST(LinkRules, LinePointsInterpolateFiveStepsBetweenKeyPoints) {
    const std::vector<engine::Vector3> keys = {{0, 0, 3}, {5, 0, 3}, {5, 10, 3}};
    const std::vector<engine::Vector3> points = GenerateLinePoints(keys, 5);
    // Three keys and five steps in each of two gaps make 13 points. The fifth step already reaches
    // the next key, which is then added itself, so (5,0) stands at both index 5 and index 6. The
    // keys' z of 3 is dropped to 0.
    ASSERT_EQ(points.size(), 3u + 5u * 2u);
    EXPECT_EQ(points[0], (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(points[1], (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(points[5], (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(points[6], (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(points[7], (engine::Vector3{5, 2, 0}));
    EXPECT_EQ(points.back(), (engine::Vector3{5, 10, 0}));
    EXPECT_EQ(GenerateLinePoints(std::vector<engine::Vector3>{{1, 2, 3}}, 5).size(), 1u);
    // No keys is a case of its own: the count n + 5 * (n - 1) would be negative for n = 0.
    EXPECT_TRUE(GenerateLinePoints({}, 5).empty());
}

}  // namespace
}  // namespace linkfall
