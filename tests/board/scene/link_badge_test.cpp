// The link badge on a live board: it follows a held link, pops and takes back its hints as
// the rules would pay, rings the balls a finger can reach next on the first levels, and
// the link line leaves the balls' marks on top.

#include "board/scene/link_badge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/scene/board_game_control.h"
#include "board/scene/board_label.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/allocation_counter.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;

// Row 0 (the bottom row) first: twelve reds along the two bottom rows.
const std::vector<std::string> kRedRows = {
    "RRRRRR",  // row 0
    "RRRRRR",  // row 1
    "GBYPGB",  // row 2
    "YPGBYP",  // row 3
    "GBYPGB",  // row 4
    "YPGBYP",  // row 5
};

// Along row 0, then back along row 1: every step a neighbour.
std::vector<GridIndex> Snake(int length) {
    // Index 5 is (0,5) and index 6 is (1,5), straight above it; index 11 ends at (1,0). Twelve is
    // the longest path this formula gives, since a thirteenth ball would land on column -1.
    std::vector<GridIndex> path;
    for (int i = 0; i < length; ++i) path.push_back(i < 6 ? GridIndex{0, i} : GridIndex{1, 11 - i});
    return path;
}

// Shared helpers for a held link. Each test starts a level with Play and drags with false as the
// last argument, which leaves the finger down, so StepTo can lengthen or shorten that same link
// one frame at a time before Release.
class LinkBadgeTest : public BoardTest {
protected:
    LinkBadge& Badge() { return *board->linkBadge; }
    // Moves pointer 0, the one already held, and runs a single frame, so the badge can be checked
    // straight after the step. Moving onto the ball before the last one takes the last one off the
    // link.
    void StepTo(GridIndex cell) {
        engine::Input::FeedMove(0, ScreenOf(cell.row, cell.column));
        Frame();
    }
    // The column pitch in world units, measured from two live balls, so a level must be in play
    // before it is called. The distance checks scale with it instead of assuming a cell size.
    float Cell() const {
        return std::abs(board->BallAt(0, 1)->GetNode().Position().x -
                        board->BallAt(0, 0)->GetNode().Position().x);
    }
};

// Four ways for a link to end, each on a freshly played level, because the badge has to go whether
// the finger lifts, the touch is cancelled or the board changes beneath it.
TEST_F(LinkBadgeTest, ShowsTheLengthFromTwoBallsAndGoesOnReleaseOrCancel) {
    for (const char* end :
         {"release", "cancel", "level ends under the finger", "level rebuilt under the finger"}) {
        SCOPED_TRACE(end);
        Play(kRedRows);
        Drag(Snake(1), false);
        EXPECT_FALSE(Badge().Shown().visible) << "one ball is no link yet";
        EXPECT_FALSE(Badge().chip->ActiveInHierarchy());
        StepTo({0, 1});
        EXPECT_TRUE(Badge().chip->ActiveInHierarchy());
        EXPECT_EQ(Badge().txtLength->text, "2");
        StepTo({0, 2});
        EXPECT_EQ(Badge().txtLength->text, "3");
        const std::string which = end;
        // The branches match the text of the loop entries, and the last else takes whatever is
        // left. Changing one of the strings above without its branch would silently run the
        // rebuild case instead.
        if (which == "release") {
            Release({0, 2});
        } else if (which == "cancel") {
            engine::Input::FeedCancel(0);
            Frame();
        } else if (which == "level ends under the finger") {
            // The level ends while the link is still held, and the finger lifts afterwards, so the
            // release reaches a board that is no longer in play.
            board->ShowVictory();
            Release({0, 2});
        } else {
            // No release here: rebuilding the level alone must drop the link and hide the badge
            // within one frame.
            board->InitLevel();
            Frame();
        }
        // Checked before Settle, so a badge that lingers until the balls have finished moving
        // fails. The check after Settle then catches one that comes back.
        EXPECT_FALSE(Badge().Shown().visible);
        EXPECT_FALSE(Badge().chip->ActiveInHierarchy()) << "gone in the frame the finger lifts";
        Settle();
        EXPECT_FALSE(Badge().chip->ActiveInHierarchy());
    }
}

// The board is one colour so that any path links. The six paths end in the middle, in both outer
// columns and in the top row, and each runs for both hands, so the side rule and the height limit
// are also tested together in the corners.
TEST_F(LinkBadgeTest, FollowsTheLastBallUpAndAsideNeverOverItNorUnderTheTopBar) {
    Play({"RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR"});
    // The screen's top bar ends a little above the top row.
    boardtest::FakeScreen screen;
    const float cellPixels = ScreenOf(0, 1).x - ScreenOf(0, 0).x;
    // Screen y grows downwards, so the smaller value is the top of the band. It lies 0.6 of a cell
    // above the centres of row 5, which leaves too little room for the chip to sit above a ball in
    // that row.
    screen.band = {ScreenOf(5, 0).y - 0.6f * cellPixels, ScreenOf(0, 0).y + cellPixels};
    board->screenInGame.Set(&screen);
    const float cell = Cell();
    const std::vector<std::vector<GridIndex>> paths = {{{2, 4}, {3, 3}}, {{1, 1}, {0, 0}},
                                                       {{4, 4}, {5, 5}}, {{4, 1}, {5, 0}},
                                                       {{3, 3}, {2, 2}}, {{1, 4}, {0, 5}}};
    for (bool leftHanded : {false, true})
        for (const std::vector<GridIndex>& path : paths) {
            Player().leftHanded = leftHanded;
            Drag(path, false);
            // The chip moves over several frames, so its position is read after it has had time to
            // arrive; measuring straight after the drag would test the glide and not the resting
            // place.
            Frames(30);  // the chip glides into place
            const GridIndex last = path.back();
            SCOPED_TRACE(std::string(leftHanded ? "left hand" : "right hand") + ", ending at " +
                         std::to_string(last.row) + "," + std::to_string(last.column));
            const engine::Vector3 ball = board->BallAt(last.row, last.column)->GetNode().Position();
            const engine::Vector3 chip = Badge().chip->Position();
            const float dx = chip.x - ball.x;
            const float dy = chip.y - ball.y;
            // In the top row height alone cannot give this distance. The chip's centre may rise at
            // most 0.6 - 0.32 = 0.28 of a cell above the ball, so it must stand about 0.7 of a
            // cell to the side to be 0.75 away.
            EXPECT_GE(std::hypot(dx, dy), 0.75f * cell) << "clear of the ball and the finger on it";
            EXPECT_GE(dy, -1e-4f) << "never below the finger";
            if (leftHanded) {
                // Comparing the two conditions checks both directions at once: the chip must be on
                // the left in column 5 and must not be there in the other columns.
                EXPECT_EQ(dx < 0.0f, last.column == 5)
                    << "mirrored: right, left in the last column";
            } else {
                EXPECT_EQ(dx > 0.0f, last.column == 0)
                    << "left of the ball, right in the first column";
            }
            // World y rises while screen y falls, so the chip's upper edge is its centre minus
            // 0.32 of a cell in pixels. The check below allows one pixel for rounding.
            const float chipTop =
                camera->WorldToScreenPoint(chip, engine::Screen::Size()).y - 0.32f * cellPixels;
            EXPECT_GE(chipTop, screen.band.top - 1.0f) << "the whole chip under the top bar";
            Release(last);
            Settle();
        }
    // The fake screen is a local of this test, while the board belongs to the fixture and outlives
    // it, so the pointer is cleared before the screen goes away.
    board->screenInGame.Set(nullptr);
}

// Tests the placement as a plain function, without a board. The ball is at (3,2) in cells of size
// 1. With the top far away the chip rises 0.78 and leans left; as the top comes down it must trade
// height for sideways distance.
TEST(BadgePosition, StaysUnderTheTopAndMovesAsideInstead) {
    const BadgeFrame open{.cell = 1.0f, .left = 0.0f, .right = 5.0f, .top = 100.0f};
    const engine::Vector3 mid = BadgePosition({3.0f, 2.0f, 0.0f}, open);
    EXPECT_NEAR(mid.y - 2.0f, 0.78f, 1e-4f);
    EXPECT_LT(mid.x, 3.0f);
    // The three tops lie above, level with and below the ball's centre. At 2.3 the chip may rise
    // 0.3, so it needs about 0.8 sideways to stay 0.85 away. At 2.0 and 1.0 the limit becomes the
    // ball's own height and nearly the whole 0.85 has to be sideways.
    for (float top : {2.3f, 2.0f, 1.0f}) {
        SCOPED_TRACE(top);
        const engine::Vector3 at = BadgePosition(
            {3.0f, 2.0f, 0.0f}, {.cell = 1.0f, .left = 0.0f, .right = 5.0f, .top = top});
        EXPECT_LE(at.y, std::max(top, 2.0f) + 1e-4f);
        EXPECT_GE(at.y, 2.0f) << "never below the ball";
        EXPECT_GE(std::hypot(at.x - 3.0f, at.y - 2.0f), 0.85f - 1e-4f);
    }
}

// Separates two things the badge holds: Shown().hint is the reward the link has reached and lasts
// as long as the length does, while HintOnScreen is the short pop that announces it.
TEST_F(LinkBadgeTest, StarHintPopsOnceAtTheFifthBallAndIsTakenBackBelowIt) {
    Play(kRedRows);
    Drag(Snake(4), false);
    EXPECT_TRUE(Badge().goal->ActiveInHierarchy()) << "the next reward ahead, with its length";
    EXPECT_EQ(Badge().txtGoal->text, "5");
    EXPECT_FALSE(Badge().HintOnScreen());
    StepTo({0, 4});
    EXPECT_EQ(Badge().Shown().hint, LinkReward::Star);
    EXPECT_TRUE(Badge().HintOnScreen());
    EXPECT_EQ(Badge().txtHint->text, "Star!");
    EXPECT_TRUE(Badge().iconStar->GetNode().ActiveSelf());
    EXPECT_FALSE(Badge().goal->ActiveInHierarchy()) << "the hint stands in the caption's place";
    Seconds(0.5f);
    StepTo({0, 5});
    EXPECT_TRUE(Badge().HintOnScreen()) << "still the same pop";
    // With the half second before, 1.5 s have passed since the fifth ball but about 1 s since the
    // sixth. Had the sixth ball restarted the 1.3 s, the hint would still be up here.
    Seconds(1.0f);
    EXPECT_FALSE(Badge().HintOnScreen()) << "faded 1.3 s after the fifth ball, not the sixth";
    EXPECT_EQ(Badge().Shown().hint, LinkReward::Star);
    EXPECT_EQ(Badge().txtGoal->text, "9") << "the rocket is next";

    // The first step takes the link from six balls to five, where the star still holds; the second
    // goes to four and loses it.
    StepTo({0, 4});
    StepTo({0, 3});
    EXPECT_EQ(Badge().Shown().hint, LinkReward::None);
    EXPECT_FALSE(Badge().iconStar->GetNode().ActiveSelf()) << "four balls earn no star";
    EXPECT_EQ(Badge().txtGoal->text, "5");
    StepTo({0, 4});
    EXPECT_TRUE(Badge().HintOnScreen()) << "reached again, it pops again";
    // Five balls with a star length of 5 pay 5 - 5 + 1 = 1 star, so having popped the hint twice
    // must not pay twice.
    Release({0, 4});
    Settle();
    EXPECT_EQ(board->Stars(), 1) << "what the badge promised";
}

// Runs the same link with and without reduced motion. Each check compares a condition with the
// flag, so the full motion pass also proves that the pop, punch and rise exist and the reduced
// pass cannot succeed just because nothing moves.
TEST_F(LinkBadgeTest, UnderReducedMotionTheHintAppearsAtSizeAndOnlyFades) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Player().reducedMotion = reduced;
        Play(kRedRows);
        Drag(Snake(5), false);
        ASSERT_TRUE(Badge().HintOnScreen());
        // Taken right after the fifth ball, while the pop has just begun. These values are the
        // starting point that the state half a second later is compared with.
        const engine::Vector3 at = Badge().hint->localPosition;
        const float size = Badge().hint->localScale.x;
        const float star = Badge().iconStar->GetNode().localScale.x;
        Seconds(0.5f);
        EXPECT_EQ(size == 1.0f, reduced) << "no pop from small";
        EXPECT_EQ(star == Badge().iconStar->GetNode().localScale.x, reduced) << "no punch";
        EXPECT_EQ(Badge().hint->localPosition.y == at.y, reduced) << "no rise";
        // About 1.2 s in all, shortly before the hint leaves the screen at 1.3 s, so the text is
        // still there but partly transparent.
        Seconds(0.7f);
        EXPECT_LT(Badge().txtHint->color.a, 1.0f) << "it fades either way";
        Release({0, 4});
        Settle();
    }
}

// Puts the rocket at four balls and the star at eight, the reverse of the usual order, so code
// that takes the star to come first fails.
TEST_F(LinkBadgeTest, FollowsTheLevelsOwnLengthsIncludingAStarAboveTheRocket) {
    Game().numberBallStar = 8;
    Game().numberBall4Direction = 4;
    Play(kRedRows);
    // Changed under a level in play, the numbers wait for the next level, as the rules do.
    Game().numberBallStar = 3;
    // Three balls would already earn a star if the changed number counted. The next goal is still
    // the rocket at 4, which shows that the level kept the numbers it started with.
    Drag(Snake(3), false);
    EXPECT_EQ(Badge().txtGoal->text, "4");
    EXPECT_FALSE(Badge().HintOnScreen());
    StepTo({0, 3});
    EXPECT_EQ(Badge().txtHint->text, "Rocket!");
    EXPECT_TRUE(Badge().iconRocket->GetNode().ActiveSelf());
    EXPECT_FALSE(Badge().iconStar->GetNode().ActiveSelf());
    // Takes the link from four balls to eight, turning up into row 1 after (0,5). The eighth ball
    // reaches the star, whose hint then replaces the rocket's.
    for (GridIndex cell : {GridIndex{0, 4}, GridIndex{0, 5}, GridIndex{1, 5}, GridIndex{1, 4}})
        StepTo(cell);
    EXPECT_EQ(Badge().txtHint->text, "Star!");
    EXPECT_TRUE(Badge().iconStar->GetNode().ActiveSelf());
    StepTo({1, 5});
    EXPECT_FALSE(Badge().HintOnScreen()) << "back to seven: the star's hint is taken back";
    EXPECT_TRUE(Badge().iconRocket->GetNode().ActiveSelf()) << "the rocket still holds";
    // Seven balls are one short of the star length of 8. With the later value of 3 they would have
    // paid five stars, so the zero also checks the rules' side.
    Release({1, 5});
    Settle();
    EXPECT_EQ(board->Stars(), 0);
}

// ReachShown has three kinds of answer: -1 while the rings are hidden, 0 when they are due but no
// ball qualifies, and otherwise the number of rings. The rings wait for the finger to rest for
// kReachDelay.
TEST_F(LinkBadgeTest, OnTheFirstLevelsTheBallsReachableNextAreRingedDiagonalsIncluded) {
    // From (1,1) red reaches (0,0), (2,2) and (0,2), all diagonal; (2,1) is blue.
    const std::vector<std::string> rows = {"RGRBYP", "GRBYPG", "YBRGBY",
                                           "BYPGRB", "RGBYPG", "PGYBPR"};
    for (int level : {1, 3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Player().level = level;
        Play(rows);
        Drag({{1, 1}}, false);
        EXPECT_EQ(Badge().ReachShown(), -1) << "not while the finger is still moving";
        Seconds(LinkBadge::kReachDelay + 0.1f);
        // Past the last level with rings, both -1 and 0 are accepted, so the ring sprites
        // themselves are checked to be inactive.
        if (level > LinkBadge::kReachLevels) {
            EXPECT_LE(Badge().ReachShown(), 0);
            for (const engine::SpriteRenderer* ring : Badge().reach)
                EXPECT_FALSE(ring->GetNode().ActiveSelf());
            Release({1, 1});
            continue;
        }
        ASSERT_EQ(Badge().ReachShown(), 3);
        std::vector<GridIndex> ringed;
        for (int i = 0; i < 3; ++i) {
            const engine::Vector3 at =
                Badge().reach[static_cast<std::size_t>(i)]->GetNode().Position();
            // A ring does not say which cell it marks, so it is matched to the ball at the same
            // position. A ring standing on no ball adds nothing to the list and the comparison
            // below fails.
            for (const BallColor* ball : board->Balls()) {
                const engine::Vector3 p = ball->GetNode().Position();
                if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f)
                    ringed.push_back({ball->indexRow, ball->indexColumn});
            }
            EXPECT_LT(Badge().reach[static_cast<std::size_t>(i)]->sortingOrder,
                      board->BallAt(1, 1)->spBall->sortingOrder)
                << "under the ball's picture";
        }
        // Order counts in this comparison: the rings are expected row by row from the bottom, and
        // by column within a row.
        EXPECT_EQ(ringed, (std::vector<GridIndex>{{0, 0}, {0, 2}, {2, 2}}));
        StepTo({2, 2});
        EXPECT_EQ(Badge().ReachShown(), -1) << "a step hides them until the finger rests";
        Seconds(LinkBadge::kReachDelay + 0.1f);
        EXPECT_EQ(Badge().ReachShown(), 0) << "(2,2) has no red neighbour left but (1,1)";
        Release({2, 2});
        Settle();
    }
}

// The length and the number of rings are the same before and after the move, three balls and four
// rings. A badge that watched either count alone would leave the rings around the old ball.
TEST_F(LinkBadgeTest, RingsFollowTheFingerWhenAStepBackAndOnLandInOneFrame) {
    Player().level = 1;
    Play(kRedRows);
    Drag(Snake(3), false);
    Seconds(LinkBadge::kReachDelay + 0.1f);
    ASSERT_EQ(Badge().ReachShown(), 4) << "(0,3), (1,1), (1,2) and (1,3)";
    // Back to (0,1) and on to (1,2): still three balls, but the finger has moved.
    board->AddBall(*board->BallAt(0, 1), nullptr);
    // Both calls come before the next frame, so the badge never sees the two-ball link in between.
    // The link goes from (0,0), (0,1), (0,2) to (0,0), (0,1), (1,2).
    board->AddBall(*board->BallAt(1, 2), nullptr);
    ASSERT_EQ(LinkCells(), (std::vector<GridIndex>{{0, 0}, {0, 1}, {1, 2}}));
    Frame();
    EXPECT_EQ(Badge().ReachShown(), -1);
    Seconds(LinkBadge::kReachDelay + 0.1f);
    ASSERT_EQ(Badge().ReachShown(), 4) << "(0,2), (0,3), (1,1) and (1,3)";
    const engine::Vector3 last = board->BallAt(1, 2)->GetNode().Position();
    const engine::Vector3 back = board->BallAt(0, 2)->GetNode().Position();
    bool backRinged = false;
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 at = Badge().reach[static_cast<std::size_t>(i)]->GetNode().Position();
        // (1,2) was ringed before the move and now lies under the finger, so a ring left there
        // would be a stale one.
        EXPECT_FALSE(std::abs(at.x - last.x) < 1e-3f && std::abs(at.y - last.y) < 1e-3f);
        backRinged =
            backRinged || (std::abs(at.x - back.x) < 1e-3f && std::abs(at.y - back.y) < 1e-3f);
    }
    EXPECT_TRUE(backRinged) << "the ball just left is reachable again";
    Release({1, 2});
    Settle();
}

// The line has to fit between two parts of the same ball: at or above its ring, and below its
// picture. This is checked with and without the dimming panel, which the line must also clear.
TEST_F(LinkBadgeTest, TheLineRunsUnderTheLinkedBallsMarks) {
    for (bool dimmed : {false, true}) {
        SCOPED_TRACE(dimmed ? "dimmed board" : "plain board");
        Game().abFxChooseBall = dimmed;
        Player().level = 2;
        Play(kRedRows);
        Drag(Snake(4), false);
        const engine::LineRenderer& line = *board->lineRender;
        for (const BallColor* ball : board->Link()) {
            EXPECT_EQ(line.sortingLayer, ball->spBall->sortingLayer);
            EXPECT_LT(line.sortingOrder, ball->spBall->sortingOrder)
                << "the picture holds the mark";
            EXPECT_GE(line.sortingOrder, ball->hightLight->sortingOrder) << "over the ring";
        }
        if (dimmed) {
            EXPECT_GT(line.sortingOrder,
                      board->gameControl->panelSelectBall->GetComponent<engine::SpriteRenderer>()
                          ->sortingOrder)
                << "over the dimming panel";
        }
        Release({0, 3});
        Settle();
        // Once the link is gone the line must be below a ball at its normal order again, or the
        // next link would begin with the line over the pictures.
        EXPECT_LT(line.sortingOrder, board->BallAt(0, 0)->spBall->sortingOrder);
    }
}

// Compares the same ten-ball link with the badge on and off. Ten balls pass both the star at 5 and
// the rocket at 9, so both hints are drawn within the counted steps.
TEST_F(LinkBadgeTest, AddsNoAllocationToALinkStepOrAHeldFrame) {
    if (!testing::AllocationCounter::Available()) GTEST_SKIP() << "sanitizer build";
    Player().level = 1;
    const std::vector<GridIndex> path = Snake(10);
    // Warm both ways: every part of the badge has been drawn up once.
    Play(kRedRows);
    Drag(path, false);
    Seconds(2.0f);
    Release(path.back());
    Settle();

    // Counts the drag and the two held seconds separately and leaves Play, Release and Settle
    // outside, since building a level and removing balls may allocate for reasons of their own.
    auto stepsCost = [&](bool withBadge) {
        Badge().GetNode().SetActive(withBadge);
        Play(kRedRows);
        testing::AllocationCounter::Start();
        Drag(path, false);
        const long steps = testing::AllocationCounter::Stop();
        testing::AllocationCounter::Start();
        Seconds(2.0f);  // the chip glides, the hint fades, the rings fade in
        const long held = testing::AllocationCounter::Stop();
        Release(path.back());
        Settle();
        return std::pair{steps, held};
    };
    // The engine's own pools now and then grow by one entry across levels, with or without
    // the badge; the cheapest of a few links each way is what a link step costs.
    long stepsWithout = 1 << 30;
    long stepsWith = 1 << 30;
    for (int round = 0; round < 3; ++round) {
        const auto [without, heldWithout] = stepsCost(false);
        const auto [with, heldWith] = stepsCost(true);
        stepsWithout = std::min(stepsWithout, without);
        stepsWith = std::min(stepsWith, with);
        // Held frames get no such allowance: each round must count zero, with the badge and
        // without it.
        EXPECT_EQ(heldWith, 0) << "round " << round;
        EXPECT_EQ(heldWithout, 0) << "round " << round;
    }
    EXPECT_EQ(stepsWith, stepsWithout);
}

}  // namespace
}  // namespace linkfall
