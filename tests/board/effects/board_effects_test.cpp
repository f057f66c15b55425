/*
 * Plays large batches of effects through BoardEffects, first on the bare effects fixture and then
 * on a real board, and checks that instances are reused. An effect is taken from the pool when it
 * starts and is due back once its time has run, so the tests step game time and then compare
 * ReleasedCount with InstanceCount. Equal counts mean that nothing is still in use. One test
 * leaves the pool out and checks that the completion callbacks still come, at the times the board
 * relies on.
 */
#include "board/effects/board_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/effects/effect_ball.h"
#include "board/effects/effect_rocket.h"
#include "board/effects/effect_star.h"
#include "effects_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "support/allocation_counter.h"

namespace linkfall {
namespace {

using engine::Vector3;

using BoardEffectsTest = effectstest::EffectsTest;

// The bomb loop picks from these with i % 5, so its nine breaks use the first four colours twice
// and purple once. With the thirty link balls that makes 32 red bursts alive together.
const char* const kColours[] = {"fx_break_red", "fx_break_blue", "fx_break_green",
                                "fx_break_yellow", "fx_break_purple"};

// A link of thirty red balls with its icons and stars, and a bomb whose block on a full
// board breaks nine balls of mixed colours.
void LongLinkAndBomb(BoardEffects& effects) {
    // Five rows of six centred on the origin: i = 0 sits at (-2.5, -2) and i = 29 at (2.5, 2).
    for (int i = 0; i < 30; ++i) {
        const Vector3 at{static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 2.0f, 0};
        effects.BreakBall("fx_break_red", at);
        effects.FlyBallIcon(at, {0, 4, 0}, {1, 0, 0, 1}, "ball_red_0", nullptr);
        // The first four balls send no star, so thirty balls send 26.
        if (i >= 4) effects.FlyStar(at, {2, 4, 0}, nullptr);
    }
    effects.StartBoom({0, -4, 0}, {0, 0, 0}, nullptr);
    for (int i = 0; i < 9; ++i) {
        effects.BreakBall(kColours[i % 5],
                          {static_cast<float>(i % 3), static_cast<float>(i / 3), 0});
        effects.FlyBallIcon({0, 0, 0}, {0, 4, 0}, {0, 0, 1, 1}, "ball_blue_0", nullptr);
    }
    effects.StartRocket({1, 1, 0}, nullptr);
}

TEST_F(BoardEffectsTest, AWarmPoolMakesNoNewInstancesForALongLinkOrABomb) {
    BoardEffects& effects = Effects();
    effects.FillPools();
    EffectPool& pool = *effects.Pool();
    EXPECT_GT(pool.ReleasedCount("fx_break_red"), 0) << "stocked before the first level";
    // This first round may still grow the pools. It sets the peak demand that the second,
    // identical round has to meet without building anything.
    LongLinkAndBomb(effects);
    EXPECT_GE(pool.InstanceCount("fx_break_red"), 30 + 2);
    // A burst lives two seconds, so after 2.5 s the instances are back and the counts below are a
    // baseline with nothing in use.
    Seconds(2.5f);
    const std::size_t nodes = scene.NodeCount();
    const int instances = pool.TotalInstances();

    // Without a working counter the allocation count stays 0 and its check passes by itself; the
    // node and instance counts still test the reuse.
    const bool counting = testing::AllocationCounter::Available();
    if (counting) testing::AllocationCounter::Start();
    LongLinkAndBomb(effects);
    const long allocations = counting ? testing::AllocationCounter::Stop() : 0;
    EXPECT_EQ(scene.NodeCount(), nodes);
    EXPECT_EQ(pool.TotalInstances(), instances);
    EXPECT_EQ(allocations, 0) << "a warm pool starts effects without allocating";

    Seconds(2.5f);
    for (const char* key : {"fx_break_red", "fx_star", "fx_ball_icon", "fx_boom", "fx_rocket"}) {
        EXPECT_EQ(pool.ReleasedCount(key), pool.InstanceCount(key)) << key << " all released";
    }
}

TEST_F(BoardEffectsTest, AnUnknownBreakEffectIsReportedOnceAndShowsNothing) {
    BoardEffects& effects = Effects();
    const std::size_t nodes = scene.NodeCount();
    effects.BreakBall("fx_break_wall", {0, 0, 0});
    effects.BreakBall("fx_break_wall", {0, 0, 0});
    EXPECT_EQ(scene.NodeCount(), nodes);
    // Two calls with the same unknown key give one warning. The size is asserted first because the
    // next line reads element 0.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("fx_break_wall"), std::string::npos) << warnings[0];
}

TEST_F(BoardEffectsTest, WithoutItsPoolFlightsLandAtOnceAndTheRemovalsKeepTheirTime) {
    // Added straight to a new node, without the setup the fixture's own effects get, so this
    // component has no pool to draw from.
    auto& bare = scene.CreateNode("bare").AddComponent<BoardEffects>();
    int stars = 0;
    int icons = 0;
    int rockets = 0;
    int bombs = 0;
    bare.FlyStar({}, {}, [&] { ++stars; });
    bare.FlyBallIcon({}, {}, {}, "ball_red_0", [&] { ++icons; });
    bare.StartRocket({}, [&] { ++rockets; });
    bare.StartBoom({}, {}, [&] { ++bombs; });
    bare.BreakBall("fx_break_red", {});
    // Star and icon callbacks have already run inside the calls above, before any frame is
    // stepped.
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(icons, 1);
    // The waits add up to 0.45, 0.55 and 0.75 s, which puts a check on each side of the rocket's
    // 0.5 s and the bomb's 0.7 s.
    Seconds(0.45f);
    EXPECT_EQ(rockets, 0);
    Seconds(0.1f);
    EXPECT_EQ(rockets, 1) << "the rocket's removal at 0.5 s";
    EXPECT_EQ(bombs, 0);
    Seconds(0.2f);
    EXPECT_EQ(bombs, 1) << "the bomb's removal at 0.7 s";
}

// The effects wired into a real board: a released link breaks its balls, flies its icons
// and stars, and every effect goes back to the pool.
class BoardEffectsOnBoard : public boardtest::BoardTest {
protected:
    // The base goes first because it provides the board whose node the effects are built on.
    void SetUp() override {
        BoardTest::SetUp();
        effects = &BuildBoardEffects(board->GetNode());
        board->effects.Set(effects);
        board->screenInGame.Set(&screen);
        Player().level = 2;
        Game().abFxEatBall = true;
    }
    // Both references are cleared before the base teardown, so the board is not taken down while
    // still pointing at the effects or at this fixture's screen.
    void TearDown() override {
        board->effects.Set(nullptr);
        board->screenInGame.Set(nullptr);
        BoardTest::TearDown();
    }
    BoardEffects* effects = nullptr;
    boardtest::FakeScreen screen;
};

TEST_F(BoardEffectsOnBoard, ALinkBreaksFliesAndGivesEveryEffectBack) {
    Play({"RRRRRR", "GBYPGB", "YPGBYP", "GBYPGB", "YPGBYP", "GBYPGB"});
    EffectPool& pool = *effects->Pool();
    ASSERT_GT(pool.ReleasedCount("fx_break_red"), 0) << "the level start filled the pools";
    board->lineRender->SetPositionCount(0);
    const float offset = board->lineRender->textureOffset;
    // The skin is chosen before InitLevel, which applies it to the line; the width is then read
    // after one frame.
    Player().indexLineSelect = 22;
    board->InitLevel();
    Frame();
    EXPECT_FLOAT_EQ(board->lineRender->startWidth, 0.5f) << "the line skin's width";

    // The link covers the whole red row and is held until Release, so the scrolling can be seen
    // while it is still being drawn.
    Drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, false);
    EXPECT_NE(board->lineRender->textureOffset, offset) << "the line scrolls while linking";
    Release({0, 5});
    // Instances minus released ones are those in use, here one for each of the six linked balls.
    EXPECT_EQ(pool.InstanceCount("fx_break_red") - pool.ReleasedCount("fx_break_red"), 6)
        << "one burst per ball";
    EXPECT_EQ(pool.InstanceCount("fx_ball_icon") - pool.ReleasedCount("fx_ball_icon"), 6);
    Settle();
    // Six balls give two stars, for the fifth and the sixth, the same rule LongLinkAndBomb
    // follows.
    EXPECT_EQ(screen.shownStars, 2) << "both stars landed";
    for (const char* key : {"fx_break_red", "fx_star", "fx_ball_icon"}) {
        EXPECT_EQ(pool.ReleasedCount(key), pool.InstanceCount(key)) << key;
    }
}

}  // namespace
}  // namespace linkfall
