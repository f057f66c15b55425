// The tutorial on a live board: what each step lets a finger do, how the first-level guide
// follows the board through a refill, the booster hint, and a board that cannot carry the
// guide.

#include "board/tutorial/tutorial_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/drawline/ball_draw.h"
#include "board/drawline/draw_line.h"
#include "board/scene/link_badge.h"
#include "engine/scene/node.h"
#include "frame/game_events.h"
#include "support/allocation_counter.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::MakeLevel;

// Records what the board asks the in-game screen's tutorial panel to show.
class TutorialScreen : public boardtest::FakeScreen {
public:
    // Keeps the latest call only, in the order panel, goals, skill, twoDot, so tests compare the
    // whole state at once.
    void ActiveTutorial(bool panel, bool goals, bool skill, bool twoDot) override {
        texts = {panel, goals, skill, twoDot};
    }
    std::vector<bool> texts;
};

class Tutorial : public BoardTest {
protected:
    // The board has to exist before the screen can be attached to it. Level 1 with abTutorial set
    // is the combination under which the first-link guide starts; tests for other cases change
    // these afterwards.
    void SetUp() override {
        BoardTest::SetUp();
        board->screenInGame.Set(&screen);
        Game().abTutorial = true;
        Player().level = 1;
    }
    void TearDown() override {
        // The board holds a plain pointer to this fixture's screen, so it is detached before the
        // base class takes the board down.
        board->screenInGame.Set(nullptr);
        BoardTest::TearDown();
    }
    TutorialControl& Control() { return *dynamic_cast<TutorialControl*>(board->tutorial.Get()); }
    // Level 1 as the game flow starts it: the board asks for the guide, the flow shows it.
    void PlayGuided(const std::vector<std::string>& rows, int moves = 20) {
        LevelInfo level = MakeLevel(rows, moves);
        // A goal of twelve red balls, more than one guided link can clear, so the tests can read
        // progress from the count: six cleared reds leave six.
        level.r_Balls = 12;
        Play(level);
        board->ActiveStepTutorial(1, true);
        // One frame lets the control update, so the panel and hand can be checked straight after
        // this call.
        Frame();
    }
    TutorialScreen screen;
};

// Row 0 (the bottom) is red; above it greens and a red that link without the guide.
const std::vector<std::string> kGuided = {"RRRRRR", "GGGRBB", "BBBGGG", "GGGBBB"};

// The guide locks every ball above row 0. A locked ball can neither start a link nor join one, so
// a drag that leaves the row keeps just the part inside it. Links shorter than three clear nothing
// and cost no move when released.
TEST_F(Tutorial, TheFirstLevelGuideTakesOnlyLinksAlongRowZero) {
    PlayGuided(kGuided);
    ASSERT_EQ(board->GuideStep(), rules::TutorialStep::FirstLink);
    EXPECT_TRUE(Control().panelTutorial->ActiveSelf());
    EXPECT_TRUE(Control().handTutorial->ActiveSelf());
    EXPECT_EQ(screen.texts, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Control().GuidedPath().size(), 6u);

    struct Row {
        std::vector<GridIndex> drag;
        std::size_t linked;
        const char* label;
    };
    const Row rows[] = {
        {{{1, 0}, {1, 1}, {1, 2}}, 0, "a legal green link above the guided row"},
        {{{0, 2}, {0, 3}, {1, 3}}, 2, "a red link leaving the guided row stops at its edge"},
        {{{2, 3}, {1, 4}, {1, 3}}, 0, "a press on a locked blue ball"},
    };
    for (const Row& row : rows) {
        // The finger stays down so that Link() can be read before the release empties it.
        Drag(row.drag, false);
        EXPECT_EQ(board->Link().size(), row.linked) << row.label;
        Release(row.drag.back());
        Settle();
        EXPECT_EQ(board->State().Goals().Count(PlayerType::PlayerRed), 12) << row.label;
        // The rows share one board without a rebuild, so full goals and moves after each show that
        // none of the refused drags left a trace.
        EXPECT_EQ(board->MovesLeft(), 20) << row.label << ": no move spent";
    }
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    Settle();
    EXPECT_EQ(board->State().Goals().Count(PlayerType::PlayerRed), 6) << "the guided link counts";
}

// The ten frames before counting let one-time allocations happen first. The hand is checked
// afterwards to show that the measured frames really ran under the guide, not on an open board.
TEST_F(Tutorial, AFrameUnderTheFirstLevelGuideAllocatesNothing) {
    if (!testing::AllocationCounter::Available()) GTEST_SKIP() << "sanitizer build";
    PlayGuided(kGuided);
    Frames(10);
    testing::AllocationCounter::Start();
    Frames(60);
    EXPECT_EQ(testing::AllocationCounter::Stop(), 0) << "the hand slides, the lock is checked";
    EXPECT_TRUE(Control().handTutorial->ActiveSelf());
}

TEST_F(Tutorial, TheRingsOfTheBallsReachableNextLeaveOutTheLockedRows) {
    PlayGuided(kGuided);
    // From (0,2) red reaches (0,1), (0,3) and, above the guided row, (1,3).
    Drag({{0, 2}}, false);
    // The rings appear only after the reach delay, so the wait goes slightly past it. Without the
    // lock (1,3) would make the count three.
    Seconds(LinkBadge::kReachDelay + 0.1f);
    EXPECT_EQ(board->linkBadge->ReachShown(), 2);
    Release({0, 2});
    Settle();
}

// The guide must end by itself when it can no longer be followed, otherwise the lock would leave
// the player without a legal move. Clearing the three reds drops the greens and blue above them,
// turning row 0 into GGBBGB, while row 1 then starts with GGG.
TEST_F(Tutorial, AfterARefillLeavesRowZeroWithoutALinkTheWholeBoardOpens) {
    // Greens fall into row 0 after the reds go: "GGB..." has no three in a row.
    PlayGuided({"RRRBGB", "GGBGBG", "GGGGGG", "BBBBBB"});
    ASSERT_EQ(board->GuideStep(), rules::TutorialStep::FirstLink);
    Drag({{0, 0}, {0, 1}, {0, 2}});
    Settle();
    ASSERT_TRUE(rules::FirstLinkPath(board->State()).empty()) << "row 0 holds no link";
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None);
    EXPECT_FALSE(Control().panelTutorial->ActiveSelf());
    EXPECT_FALSE(Control().handTutorial->ActiveSelf());
    // The greens of the row above now link.
    Drag({{1, 0}, {1, 1}, {1, 2}});
    Settle();
    // Two links from twenty moves: one guided, one on the opened board.
    EXPECT_EQ(board->MovesLeft(), 18);
}

// Row 0 alternates red and green, so no guided link exists from the start. The guide is refused
// with a warning, and the green link in row 1 costs a move as usual, 20 - 1 = 19.
TEST_F(Tutorial, ABoardWithoutALinkAlongRowZeroIsNamedAndPlayedWithoutTheGuide) {
    PlayGuided({"RGRGRG", "GGGBBB", "BBBGGG"});
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None);
    EXPECT_TRUE(Warned("cannot carry the first-link guide: row 0 holds no three"));
    EXPECT_FALSE(Control().panelTutorial->ActiveSelf());
    Drag({{1, 0}, {1, 1}, {1, 2}});
    Settle();
    EXPECT_EQ(board->MovesLeft(), 19) << "every row is open";
}

TEST_F(Tutorial, TheGuideIsOnlyForLevelOneWithTheTutorialOnAndGoesWithANewLevel) {
    struct Row {
        int level;
        bool abTutorial;
        bool abGamePlayTwoDotV2;
        const char* label;
    };
    const Row rows[] = {
        {1, false, false, "tutorial off"},
        {2, true, false, "level 2"},
        {7, false, true, "level 7 under the draw-line flag, but a ball board"},
    };
    // PlayGuided asks for the guide each time, so it is the board that has to refuse it. The drag
    // is the same green one that the lock rejects in the first test; here it must go through.
    for (const Row& row : rows) {
        Player().level = row.level;
        Game().abTutorial = row.abTutorial;
        Game().abGamePlayTwoDotV2 = row.abGamePlayTwoDotV2;
        PlayGuided(kGuided);
        EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None) << row.label;
        Drag({{1, 0}, {1, 1}, {1, 2}});
        Settle();
        EXPECT_EQ(board->MovesLeft(), 19) << row.label << ": every row is open";
    }
    // Only the level and the tutorial flag are put back. abGamePlayTwoDotV2 is still true from the
    // last row, and the guide starts all the same on a ball board.
    Player().level = 1;
    Game().abTutorial = true;
    PlayGuided(kGuided);
    ASSERT_EQ(board->GuideStep(), rules::TutorialStep::FirstLink);
    // Play alone, without ActiveStepTutorial, so a guide showing now could only have been carried
    // over from the previous level.
    Play(MakeLevel(kGuided));
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None) << "a rebuilt board is open";
    EXPECT_FALSE(Control().panelTutorial->ActiveSelf());
}

TEST_F(Tutorial, TheBoosterHintShowsOverAnArmedBoosterAndIsRememberedWhenFired) {
    Player().level = 5;
    Play(MakeLevel(kGuided));
    // Step -1 asks for the booster hint, which needs a booster armed through ShowChooseBall first.
    board->ActiveStepTutorial(-1, true);
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None) << "nothing armed: no hint";

    // Put back unfired: the hint goes and the flag stays unset.
    ASSERT_TRUE(board->ShowChooseBall(TypeSkill::Boom, [] {}));
    board->ActiveStepTutorial(-1, true);
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::Booster);
    EXPECT_EQ(screen.texts, (std::vector<bool>{true, false, true, false}));
    board->UnShowChooseBall();
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None);
    // Putting the booster back hides the panel and brings the goals text back.
    EXPECT_EQ(screen.texts, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(Player().isUsedSkillBoom);

    ASSERT_TRUE(board->ShowChooseBall(TypeSkill::Boom, [] {}));
    board->ActiveStepTutorial(-1, true);
    EXPECT_EQ(board->TutorialLock().LocksNothing(), true) << "every ball is a target";
    // Press and release get a frame each, so the board sees them as two separate events and fires
    // the booster at the tapped ball.
    engine::Input::FeedDown(0, ScreenOf(2, 2));
    Frame();
    engine::Input::FeedUp(0, ScreenOf(2, 2));
    Frame();
    EXPECT_TRUE(Player().isUsedSkillBoom);
    EXPECT_EQ(Count(GameEvents::SAVE_DATA), 1) << "remembered at once";
    EXPECT_EQ(board->GuideStep(), rules::TutorialStep::None);
    EXPECT_FALSE(Control().panelTutorial->ActiveSelf());
}

// Pairs straight across the rows of a 4 x 3 puzzle: red on top, then green.
LevelInfo TwoRows() {
    LevelInfo level;
    level.Grid_Width = 4;
    level.Grid_Height = 3;
    level.moves = 6;
    const PlayerType colours[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen};
    // Coordinates are centred on the grid: x from -1.5 to 1.5 covers columns 0 to 3, and y is 1
    // for the first pair and 0 for the second. Row 0 is therefore the top here, unlike the ball
    // board, where it is the bottom.
    for (int row = 0; row < 2; ++row) {
        DrawInfo pair;
        pair.typeBall = colours[row];
        pair.position01 = {-1.5f, 1.0f - static_cast<float>(row)};
        pair.position02 = {1.5f, 1.0f - static_cast<float>(row)};
        level.levelDraw.listBallInfo.push_back(pair);
    }
    level.CaculatorLevelDraw();
    return level;
}

// The same step 1 that starts the first-link guide gives the draw-line guide on a draw-line level,
// and does so with abTutorial off. This guide locks nothing; it only moves the hand, which has to
// skip a pair once it is joined.
TEST_F(Tutorial, TheDrawLineGuidePointsFromTheFirstOpenPairToItsPartner) {
    Game().abTutorial = false;
    Game().abGamePlayTwoDot = true;
    Game().abGamePlayTwoDotV2 = true;
    Game().abDataTwoDotV2 = true;
    Player().level = Game().levelStartTwoDotV2;
    config->listLevelDrawV2 = {TwoRows()};
    Play(TwoRows());
    ASSERT_TRUE(board->IsDrawLineLevel());
    board->ActiveStepTutorial(1, true);
    Frame();
    ASSERT_EQ(board->GuideStep(), rules::TutorialStep::DrawLine);
    EXPECT_EQ(screen.texts, (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(board->TutorialLock().LocksNothing()) << "every endpoint takes a stroke";
    auto& mode = *dynamic_cast<DrawLine*>(board->drawDot.Get());
    auto handAt = [&] { return Control().handTutorial->Position(); };
    // Leaves z out, since only the place on the board plane matters, and allows for rounding in
    // the positions.
    auto near = [](engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    // The hand starts each slide on the first end of the first open pair.
    auto startOfSlide = [&] {
        // Runs frames until the hand sits on the first end of either pair. listBallDraw holds two
        // balls per pair, so index 0 is the first red and index 2 the first green. Stopping at
        // either one exposes a hand on the wrong pair instead of waiting past it.
        for (int i = 0; i < 120; ++i) {
            Frame();
            if (near(handAt(), mode.listBallDraw[0]->GetNode().Position()) ||
                near(handAt(), mode.listBallDraw[2]->GetNode().Position()))
                return handAt();
        }
        // A point far off the board, so a hand that reaches neither end within 120 frames fails
        // the comparison.
        return engine::Vector3{1e9f, 1e9f, 0.0f};
    };
    ASSERT_TRUE(Control().handTutorial->ActiveSelf());
    EXPECT_TRUE(near(startOfSlide(), mode.listBallDraw[0]->GetNode().Position()));

    // The red pair joined, the hand shows the green one.
    const auto cell = [&](int row, int column) {
        return mode.CellScreenPosition(row, column).value_or(engine::Vector2{});
    };
    engine::Input::FeedDown(0, cell(0, 0));
    Frame();
    // The stroke advances one cell per frame, from column 0 to the partner in column 3, and the
    // hand has to stay hidden at each step.
    for (int column = 1; column <= 3; ++column) {
        engine::Input::FeedMove(0, cell(0, column));
        Frame();
        EXPECT_FALSE(Control().handTutorial->ActiveSelf()) << "hidden under the finger";
    }
    engine::Input::FeedUp(0, cell(0, 3));
    Frame();
    // Pair 0 is the red one; the hand can only move on to green if this join has registered.
    ASSERT_TRUE(mode.Puzzle().IsJoined(0));
    EXPECT_TRUE(near(startOfSlide(), mode.listBallDraw[2]->GetNode().Position()));
}

}  // namespace
}  // namespace linkfall
