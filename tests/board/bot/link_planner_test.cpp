// The bot's choice of link on hand-made boards: only links the board would take, the goal
// colour first, boxes when they are wanted, never a covered ball.

#include "board/bot/link_planner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/bot/planner_board.h"
#include "util/seeded_random.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

using namespace testboard;

// The colour of a link, read from its first ball, which is enough because a legal link has a
// single colour. The link must not be empty, so the tests assert that one was chosen before
// calling this.
PlayerType KindOf(const PlannerBoard& board, const std::vector<Cell>& link) {
    return board.state.Kind(link.front());
}

// No two equal colours touch here, not even diagonally, so the answer must be an empty optional
// rather than a link that is too short.
TEST(LinkPlannerTest, NoThreeSameColouredNeighboursMeansNoLink) {
    const PlannerBoard board = Board({{R, G, R}, {B, Y, B}, {R, G, R}});
    EXPECT_FALSE(LinkPlanner::ChooseLink(board));
}

// The expected lengths are whole groups. The twelve greens form two triangles of six on either
// side of the red diagonal, joined only by diagonal steps such as (0,1) to (1,0). In the last
// board purple has five balls against four green and three yellow.
TEST(LinkPlannerTest, ChosenLinksFollowTheLinkingRulesAndCoverTheWholeGroup) {
    struct Row {
        const char* what;
        PlannerBoard board;
        std::size_t length;
    };
    const Row rows[] = {
        {"a snake needing diagonal steps",
         Board({{R, G, G, G}, {G, R, G, G}, {G, G, R, G}, {G, G, G, R}}), 12},
        {"a ring around a pinwheel", Board({{B, B, B}, {B, W, B}, {B, B, B}}), 8},
        {"two groups, the larger wins", Board({{Y, Y, Y, P}, {G, G, P, P}, {G, G, P, P}}), 5},
    };
    for (const Row& row : rows) {
        const auto link = LinkPlanner::ChooseLink(row.board);
        ASSERT_TRUE(link) << row.what;
        // Length alone would not show that the steps are valid, so the link must also pass the
        // rule check, which has its own test below.
        EXPECT_TRUE(LinkPlanner::IsLegalLink(row.board, *link)) << row.what << ": " << Text(*link);
        EXPECT_EQ(link->size(), row.length) << row.what << ": " << Text(*link);
    }
}

TEST(LinkPlannerTest, IllegalLinksAreRecognised) {
    const PlannerBoard board = Board({{R, R, G}, {G, R, R}, {W, W, W}});
    struct Row {
        const char* what;
        std::vector<Cell> link;
        bool legal;
    };
    // Each illegal row breaks one rule and keeps the others. The jump, for instance, uses three
    // different red balls, and only the step from (1,2) to (0,0) is too wide.
    const Row rows[] = {
        {"diagonal steps are neighbours", {{0, 0}, {0, 1}, {1, 2}}, true},
        {"too short", {{0, 0}, {0, 1}}, false},
        {"a zigzag of four", {{0, 0}, {1, 1}, {0, 1}, {1, 2}}, true},
        {"a cell twice", {{0, 0}, {0, 1}, {0, 0}}, false},
        {"a jump of two columns", {{1, 1}, {1, 2}, {0, 0}}, false},
        {"two colours", {{0, 0}, {0, 1}, {0, 2}}, false},
        {"pinwheels never link", {{2, 0}, {2, 1}, {2, 2}}, false},
        {"outside the board", {{0, 1}, {1, 2}, {1, 3}}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LinkPlanner::IsLegalLink(board, row.link), row.legal) << row.what;
    }
}

// Five greens add nothing to the goal, while three reds add 3 towards the 10 wanted.
TEST(LinkPlannerTest, AGoalColourBeatsALongerLinkOfAnotherColour) {
    const PlannerBoard board =
        Board({{G, G, G, G, G}, {B, Y, B, Y, P}, {R, R, R, Y, P}}, {{R, 10}});
    const auto link = LinkPlanner::ChooseLink(board);
    ASSERT_TRUE(link);
    EXPECT_EQ(KindOf(board, *link), R) << Text(*link);
}

TEST(LinkPlannerTest, LinksThatCompleteEveryGoalWinOverLongerOnes) {
    // Green is the longer link, but three yellow balls finish the level.
    const PlannerBoard board = Board({{G, G, G, G, G}, {B, Y, B, R, P}, {Y, Y, R, B, P}},
                                     {{Y, 3}, {PlayerType::AllBall, 3}});
    const auto link = LinkPlanner::ChooseLink(board);
    ASSERT_TRUE(link);
    EXPECT_EQ(KindOf(board, *link), Y) << Text(*link);
    // Each yellow ball counts towards both goals, the yellow one and the any-colour one: 3 + 3 =
    // 6. The five greens could fill only the second.
    EXPECT_EQ(LinkPlanner::GoalProgress(board, *link), 6);
}

// The last list gives box values cell by cell from row 0. With four columns, entries 8 to 10 are
// (2,0) to (2,2), under the red row. Red itself is not a goal, so the progress of 3 comes from the
// three boxes, and the green link in row 0 is nowhere near them.
TEST(LinkPlannerTest, WantedBoxesDrawTheLinkToThem) {
    const PlannerBoard board = Board({{G, G, G, B}, {B, P, B, R}, {R, R, R, P}},
                                     {{PlayerType::Box, 3}}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0});
    const auto link = LinkPlanner::ChooseLink(board);
    ASSERT_TRUE(link);
    EXPECT_EQ(KindOf(board, *link), R) << Text(*link);
    EXPECT_EQ(LinkPlanner::GoalProgress(board, *link), 3);
}

TEST(LinkPlannerTest, CoveredBallsAreNeverPartOfALink) {
    // The top row lies under the screen's widgets: the long red row there cannot be used.
    PlannerBoard board = Board({{B, B, B, G}, {G, P, Y, P}, {R, R, R, R}}, {{R, 10}});
    // One flag per cell in the same row order: the last four cover row 2, which holds every red
    // ball. Blue is then the only link left, although it does not serve the goal.
    board.blocked = {false, false, false, false, false, false,
                     false, false, true,  true,  true,  true};
    const auto link = LinkPlanner::ChooseLink(board);
    ASSERT_TRUE(link);
    EXPECT_EQ(KindOf(board, *link), B) << Text(*link);
    // These three reds are neighbours of one colour, so only the cover makes the link illegal.
    EXPECT_FALSE(LinkPlanner::IsLegalLink(board, {{2, 0}, {2, 1}, {2, 2}}));
}

// Red and green each have twelve balls in the checkered rows, and the goal accepts any colour, so
// neither size nor goal separates them. The repeated calls must still agree on the same cells in
// the same order.
TEST(LinkPlannerTest, TheSameBoardAlwaysGivesTheSameLink) {
    const PlannerBoard board = Board({{R, G, R, G, R, G},
                                      {G, R, G, R, G, R},
                                      {R, G, R, G, R, G},
                                      {G, R, G, R, G, R},
                                      {B, B, B, Y, Y, Y},
                                      {P, P, P, B, B, B}},
                                     {{PlayerType::AllBall, 30}});
    const auto first = LinkPlanner::ChooseLink(board);
    ASSERT_TRUE(first);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LinkPlanner::ChooseLink(board), first);
}

}  // namespace
}  // namespace linkfall::bot
