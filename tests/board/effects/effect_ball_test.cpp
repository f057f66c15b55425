/*
 * Follows a ball's burst from the draw of its debris pieces to its return to the pool, and tests
 * the motion of a single piece by itself. A burst draws a share of its pieces at random, shows
 * them, and goes back after two seconds. The same piece can be drawn twice, so the tests keep the
 * number of draws apart from the number of pieces shown. Reuse matters as much as the first run: a
 * second burst on the same instance must start from the original positions and velocities.
 */
#include "board/effects/effect_ball.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "board/effects/debris_body.h"
#include "board/effects/effect_templates.h"
#include "effects_fixture.h"
#include "engine/scene/node.h"

namespace linkfall {
namespace {

class EffectBallTest : public effectstest::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        pool = Effects().Pool();
        // The break template has to exist before the pool can create from its key, so the tests
        // stop here if it cannot be made.
        ASSERT_TRUE(Effects().EnsureBreakTemplate("fx_break_red"));
    }
    // Create hands the instance out hidden; ActiveEffect then draws the pieces and shows them.
    EffectBall& Burst() {
        EffectBall* effect = pool->Create<EffectBall>("fx_break_red");
        EXPECT_NE(effect, nullptr);
        effect->ActiveEffect();
        return *effect;
    }
    static int ShownPieces(const EffectBall& effect) {
        int shown = 0;
        for (const engine::Node* piece : effect.listDebris) shown += piece->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // A set drops repeated indices, which leaves the number of pieces that should be visible.
    static std::set<int> Distinct(const EffectBall& effect) {
        return {effect.listIndexActive.begin(), effect.listIndexActive.end()};
    }
    EffectPool* pool = nullptr;
};

TEST_F(EffectBallTest, DrawCountIsTheTruncatedShareOfThePieces) {
    struct Row {
        int ratio;
        int pieces;
        int draws;
    };
    // Fractions are cut off: 25% of 10 is 2.5 and gives 2, 35% of 7 is 2.45 and gives 2. Ratios
    // below 0 count as 0 and those above 100 as all pieces. INT_MAX times 10 does not fit an int,
    // yet must still give 10.
    const Row rows[] = {{30, 10, 3}, {0, 10, 0},    {100, 10, 10},     {25, 10, 2}, {35, 7, 2},
                        {-5, 10, 0}, {250, 10, 10}, {INT_MAX, 10, 10}, {30, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(EffectBall::DrawCount(row.ratio, row.pieces), row.draws)
            << row.ratio << "% of " << row.pieces;
    }
}

TEST_F(EffectBallTest, ABurstShowsItsDrawnPiecesForTwoSecondsThenGoesBack) {
    EffectBall& effect = Burst();
    ASSERT_EQ(effect.listDebris.size(), static_cast<std::size_t>(EffectTemplates::kDebrisPieces));
    EXPECT_FLOAT_EQ(effect.GetNode().localScale.x, EffectBall::kScale);
    EXPECT_EQ(effect.listIndexActive.size(), 3u) << "30% of 10 pieces";
    EXPECT_EQ(ShownPieces(effect), static_cast<int>(Distinct(effect).size()));
    EXPECT_TRUE(effect.GetNode().ActiveSelf());

    // Checks at 1.9 s and 2.1 s enclose the two-second life without depending on the exact frame.
    Seconds(1.9f);
    EXPECT_TRUE(effect.GetNode().ActiveSelf()) << "still bursting at 1.9 s";
    Seconds(0.2f);
    EXPECT_FALSE(effect.GetNode().ActiveSelf());
    EXPECT_EQ(ShownPieces(effect), 0);
    EXPECT_EQ(pool->ReleasedCount("fx_break_red"), 1);
}

TEST_F(EffectBallTest, RatioZeroShowsNoPieceButStillLivesTwoSeconds) {
    Player().ratioBrockEffect = 0;
    EffectBall& effect = Burst();
    EXPECT_TRUE(effect.listIndexActive.empty());
    EXPECT_EQ(ShownPieces(effect), 0);
    Seconds(1.9f);
    EXPECT_TRUE(effect.GetNode().ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(effect.GetNode().ActiveSelf());
}

TEST_F(EffectBallTest, ARepeatedDrawShowsFewerDistinctPieces) {
    // Some seed repeats a piece among three draws from ten.
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        // The seed fixes the draws, which makes a failing seed repeatable. If the three draws are
        // even and independent, they all differ with a chance of 0.9 x 0.8 = 0.72, so a repeat
        // should turn up within a few seeds.
        GlobalRandom::Seed(seed);
        EffectBall& effect = Burst();
        ASSERT_EQ(effect.listIndexActive.size(), 3u);
        const int distinct = static_cast<int>(Distinct(effect).size());
        EXPECT_EQ(ShownPieces(effect), distinct) << "seed " << seed;
        if (distinct < 3) return;
        // Lets the burst end, so the next seed starts with it back in the pool.
        Seconds(2.1f);
    }
    FAIL() << "no seed drew a piece twice";
}

TEST_F(EffectBallTest, AReusedInstanceStartsEveryPieceWhereItFirstStarted) {
    Player().ratioBrockEffect = 100;
    EffectBall& first = Burst();
    // A copy, because the list is compared again after the same instance has been reused.
    const std::vector<engine::Vector3> starts = first.listPointDebris;
    Seconds(1.0f);
    for (std::size_t i = 0; i < first.listDebris.size(); ++i) {
        // Even at 100% the ten draws can repeat, which leaves some pieces hidden and unmoved.
        if (!first.listDebris[i]->ActiveSelf()) continue;
        EXPECT_NE(first.listDebris[i]->localPosition, starts[i]) << "piece " << i << " flew";
    }
    Seconds(1.1f);

    EffectBall& again = Burst();
    // The checks below mean something only if the pool really gave back the used instance.
    ASSERT_EQ(&again, &first);
    // Collecting the start points again on reuse could record where the pieces had flown to.
    EXPECT_EQ(again.listPointDebris, starts) << "collected once";
    for (std::size_t i = 0; i < again.listDebris.size(); ++i) {
        const engine::Node& piece = *again.listDebris[i];
        EXPECT_EQ(piece.localPosition, starts[i]) << "piece " << i;
        EXPECT_EQ(piece.localRotation, engine::Vector3::Zero()) << "piece " << i;
        const auto* body = piece.GetComponent<DebrisBody>();
        ASSERT_NE(body, nullptr);
        if (piece.ActiveSelf()) {
            EXPECT_EQ(body->velocity, body->launchVelocity) << "piece " << i;
        }
    }
}

TEST(DebrisBody, TakesItsLaunchVelocityWhenShownFallsAndShrinksBackToItsSize) {
    engine::Scene scene;
    engine::Node& piece = scene.CreateNode("piece");
    piece.localScale = {0.5f, 0.5f, 1.0f};
    // Hidden while the body is set up, because the launch velocity is taken over at the moment the
    // piece is shown.
    piece.SetActive(false);
    auto& body = piece.AddComponent<DebrisBody>();
    body.launchVelocity = {2.0f, 3.0f, 0.0f};
    body.gravity = 10.0f;
    body.spin = 90.0f;
    body.shrinkTime = 1.0f;
    piece.SetActive(true);
    EXPECT_EQ(body.velocity, body.launchVelocity);

    // Gravity acts before the move: the vertical speed becomes 3 - 10 x 0.5 = -2, and the piece
    // then moves -2 x 0.5 = -1. Moving first would give +1.5. Spin adds 90 x 0.5 = 45 degrees, and
    // half the shrink time leaves half of 0.5.
    body.Update(0.5f);
    EXPECT_FLOAT_EQ(body.velocity.y, -2.0f) << "gravity pulled it down";
    EXPECT_FLOAT_EQ(piece.localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(piece.localPosition.y, -1.0f);
    EXPECT_FLOAT_EQ(piece.localRotation.z, 45.0f);
    EXPECT_FLOAT_EQ(piece.localScale.x, 0.25f) << "half its shrink time";
    // In total 1.5 s have passed, beyond the shrink time of 1 s; the scale stops at 0 and does not
    // turn negative.
    body.Update(1.0f);
    EXPECT_FLOAT_EQ(piece.localScale.x, 0.0f);

    piece.SetActive(false);
    // Cleared by hand so that the next check proves showing the piece sets the velocity again.
    body.velocity = engine::Vector3::Zero();
    piece.SetActive(true);
    EXPECT_EQ(body.velocity, body.launchVelocity);
    EXPECT_FLOAT_EQ(piece.localScale.x, 0.5f) << "its own size again";
}

}  // namespace
}  // namespace linkfall
