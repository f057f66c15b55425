// The bomb, the rocket, the star and the ball icon: their timing, where they end and that
// each gives its instance back exactly when it should.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/effects/effect_boom.h"
#include "board/effects/effect_rocket.h"
#include "board/effects/effect_star.h"
#include "effects_fixture.h"
#include "engine/base/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"

namespace linkfall {
namespace {

using engine::Vector3;

// Compares each axis within 0.001, since positions and scales reached by animation carry rounding
// errors.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Shared by the bomb, rocket, star and reduced-motion tests through the aliases below, so each
// suite has its own name but the same pool setup.
class Flights : public effectstest::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        pool = Effects().Pool();
    }
    // Steps frames until `done` or `limit` seconds; the game time when it happened.
    float RunUntil(const bool& done, float limit = 10.0f) {
        while (!done && static_cast<float>(engine::Time::GameTime()) < limit) Frames(1);
        // The flag is taken by reference and read again before each frame, so a callback that sets
        // it ends the loop. Time counts from the last clock reset, not from this call, and
        // includes whatever the test stepped before. If the flag never comes, the result is about
        // the limit and the caller's time check fails.
        return static_cast<float>(engine::Time::GameTime());
    }
    EffectPool* pool = nullptr;
};

using EffectBoomTest = Flights;

TEST_F(EffectBoomTest, GrowsFliesForSevenTenthsThenIsReleasedBeforeTheRemoval) {
    auto* boom = pool->Create<EffectBoom>(BoardEffects::kBoomTemplate);
    ASSERT_NE(boom, nullptr);
    engine::Node& node = boom->GetNode();
    int removals = 0;
    bool releasedFirst = false;
    bool landed = false;
    // The node's state is recorded inside the callback, the only moment that can show whether the
    // release came before the removal.
    boom->StartEffect({0, -4, 0}, {1, 2, 0}, [&] {
        ++removals;
        releasedFirst = !node.ActiveSelf();
        landed = true;
    });
    EXPECT_TRUE(node.ActiveSelf());
    ExpectNear(node.localScale, {0.5f, 0.5f, 0.5f}, "starts at half size");
    ExpectNear(node.Position(), {0, -4, 0}, "starts at its button");
    // Slightly more than the 0.2 s of growth, so the last growing frame has been stepped.
    Seconds(0.22f);
    EXPECT_NEAR(node.localScale.x, 1.0f, 1e-3f) << "grown in 0.2 s";

    const float at = RunUntil(landed);
    // The 0.22 s already stepped is part of this time. An arrival can only be seen at a frame's
    // end, hence a tolerance of one and a half frames, 0.025 s.
    EXPECT_NEAR(at, 0.7f, 1.5f / 60.0f);
    EXPECT_TRUE(releasedFirst);
    // The released bomb is hidden but not destroyed, so its last position can still be read.
    ExpectNear(node.Position(), {1, 2, 0}, "lands on its target");
    // A further second shows that the removal does not run again and the bomb is given back once.
    Seconds(1.0f);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(pool->ReleasedCount(BoardEffects::kBoomTemplate), 1);
}

using EffectRocketTest = Flights;

TEST_F(EffectRocketTest, RemovalAtHalfASecondReleaseWhenThePartsHaveFlown) {
    auto* rocket = pool->Create<EffectRocket>(BoardEffects::kRocketTemplate);
    ASSERT_NE(rocket, nullptr);
    engine::Node& node = rocket->GetNode();
    // Taken before the first flight, as the reference for both rounds.
    const Vector3 topStart = rocket->startTop;
    const Vector3 leftStart = rocket->startLeft;
    // The second round flies the same instance again, which fails if the first one leaves a part
    // out of place.
    for (int round = 0; round < 2; ++round) {
        // Restarting the clock lets both rounds compare against times measured from their own
        // start.
        engine::Time::Reset();
        int removals = 0;
        bool removed = false;
        rocket->StartEffect({2, 1, 0}, [&] {
            ++removals;
            removed = true;
        });
        // In the second round the parts were left at the far end of their flight, so this shows
        // that StartEffect puts them back.
        ExpectNear(rocket->rocketTop->localPosition, topStart, "every part back at its start");
        ExpectNear(node.localScale, Vector3::Zero(), "pops up from nothing");
        const float at = RunUntil(removed);
        EXPECT_NEAR(at, EffectRocket::kRemovalTime, 1.5f / 60.0f) << "round " << round;
        EXPECT_TRUE(node.ActiveSelf()) << "the parts still fly after the removal";

        bool released = false;
        // The release has no callback, so the node is polled after each frame, with ten seconds as
        // the limit.
        while (!released && static_cast<float>(engine::Time::GameTime()) < 10.0f) {
            Frames(1);
            released = !node.ActiveSelf();
        }
        EXPECT_NEAR(static_cast<float>(engine::Time::GameTime()), rocket->Lifetime(), 1.5f / 60.0f)
            << "round " << round;
        // Each part travels this distance along its own axis: the top one gains it in y, the left
        // one loses it in x.
        const float d = rocket->flightDistance;
        ExpectNear(rocket->rocketTop->localPosition, topStart + Vector3{0, d, 0}, "top went up");
        ExpectNear(rocket->rocketLeft->localPosition, leftStart + Vector3{-d, 0, 0},
                   "left went left");
        EXPECT_EQ(removals, 1) << "round " << round;
        // Takes the rocket out of the pool for the next round. Getting the same pointer also
        // proves that it had been given back.
        ASSERT_EQ(pool->Create<EffectRocket>(BoardEffects::kRocketTemplate), rocket);
    }
}

using EffectStarTest = Flights;

TEST_F(EffectStarTest, ShowDoneRunsOnceOnArrivalThenTheStarIsReleased) {
    auto* star = pool->Create<EffectStar>(BoardEffects::kStarTemplate);
    ASSERT_NE(star, nullptr);
    engine::Node& node = star->GetNode();
    int arrivals = 0;
    bool stillShownOnArrival = false;
    bool arrived = false;
    star->StartEffect({-1, -1}, {2, 5}, [&] {
        ++arrivals;
        stillShownOnArrival = node.ActiveSelf();
        // Checked inside the callback, while the star is still in use and before its release.
        ExpectNear(node.Position(), {2, 5, 0}, "at its target");
        arrived = true;
    });
    Seconds(0.2f);
    EXPECT_NEAR(node.localScale.x, 3.0f, 0.05f) << "swollen after 0.2 s";
    const float at = RunUntil(arrived);
    EXPECT_NEAR(at, EffectStar::Duration(), 1.5f / 60.0f);
    EXPECT_TRUE(stillShownOnArrival) << "released only after showDone";
    // RunUntil returns after the arrival frame has finished, so the release that follows showDone
    // belongs to that same frame.
    EXPECT_FALSE(node.ActiveSelf());
    // The star swells to about 3 on the way and settles at 1.5 by the time it lands.
    EXPECT_NEAR(node.localScale.x, 1.5f, 1e-3f);
    Seconds(1.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(pool->ReleasedCount(BoardEffects::kStarTemplate), 1);
}

TEST_F(EffectStarTest, BallIconIsTintedAndScaledByTheBallSkin) {
    struct Row {
        int skin;
        bool tinted;
    };
    // Tinted and untinted skins follow each other on one instance, so skin 1 also checks that the
    // tint and scale of skin 4 are undone. Skins 0 and 4 use the ball's colour at scale 0.46; the
    // others shown keep the picture's own colours, with white as the tint, at 0.7.
    const Row rows[] = {{0, true}, {4, true}, {1, false}, {5, false}, {20, false}};
    const engine::Color red{0.9f, 0.2f, 0.2f, 1.0f};
    const engine::Sprite picture = BallArt::GetSprite("ball_red_0");
    auto* icon = pool->Create<EffectStar>(BoardEffects::kBallIconTemplate);
    ASSERT_NE(icon, nullptr);
    for (const Row& row : rows) {
        Player().indexSkinSelect = row.skin;
        // InitColor returns the effect itself, so a caller can go straight on to start the flight.
        EffectStar& same = icon->InitColor(red, picture);
        EXPECT_EQ(&same, icon);
        EXPECT_EQ(icon->iconBall->sprite.texture, picture.texture) << "skin " << row.skin;
        EXPECT_EQ(icon->iconBall->color, row.tinted ? red : engine::Color::White())
            << "skin " << row.skin;
        EXPECT_FLOAT_EQ(icon->iconBall->GetNode().localScale.x, row.tinted ? 0.46f : 0.7f)
            << "skin " << row.skin;
    }
}

TEST_F(EffectStarTest, BallIconTrailThinsToNothingOverTheFlight) {
    auto* icon = pool->Create<EffectStar>(BoardEffects::kBallIconTemplate);
    ASSERT_NE(icon, nullptr);
    engine::TrailRenderer* trail = icon->trailRender;
    ASSERT_NE(trail, nullptr);
    // Stands for a width left over from an earlier flight; starting must replace it with the full
    // start width.
    trail->startWidth = 0.05f;
    bool arrived = false;
    int arrivals = 0;
    icon->StartEffectBall({0, 0}, {0, 4}, [&] {
        ++arrivals;
        arrived = true;
    });
    EXPECT_FLOAT_EQ(trail->startWidth, EffectStar::kTrailStartWidth);
    // Part of the way through, the trail must be thinner than at the start but not yet gone.
    Seconds(0.7f);
    EXPECT_GT(trail->startWidth, 0.0f);
    EXPECT_LT(trail->startWidth, EffectStar::kTrailStartWidth);
    RunUntil(arrived);
    EXPECT_NEAR(trail->startWidth, 0.0f, 1e-4f);
    EXPECT_FALSE(icon->GetNode().ActiveSelf());
    Seconds(1.0f);
    EXPECT_EQ(arrivals, 1);
}

using ReducedMotionFlights = Flights;

TEST_F(ReducedMotionFlights, KeepTheirTimesWithoutOvershootOrWindUp) {
    // Each flight's removal or arrival waits for it, so only its curve may change.
    struct Flight {
        float at = -1.0f;          ///< when the removal or arrival came
        float scalePeak = 0.0f;    ///< largest scale on the way
        float behindStart = 0.0f;  ///< how far it first moved away from its target
    };
    // Each row flies one effect from a fresh start and reports what it saw, so the loop below can
    // run it with full and with reduced motion against the same expected time.
    const struct {
        const char* effect;
        std::function<Flight()> fly;
        float at;
        float fullPeakAbove;  ///< the full motion's pop passes this scale; reduced never does
    } rows[] = {
        {"bomb",
         [&] {
             auto* boom = pool->Create<EffectBoom>(BoardEffects::kBoomTemplate);
             Flight seen;
             bool landed = false;
             boom->StartEffect({0, -4, 0}, {0, 2, 0}, [&] { landed = true; });
             while (!landed && engine::Time::GameTime() < 5.0) {
                 Frames(1);
                 // A pop grows past the resting size for a few frames only, so the largest value
                 // has to be collected along the way.
                 seen.scalePeak = std::max(seen.scalePeak, boom->GetNode().localScale.x);
             }
             seen.at = static_cast<float>(engine::Time::GameTime());
             return seen;
         },
         0.7f, 1.0f},
        {"rocket",
         [&] {
             auto* rocket = pool->Create<EffectRocket>(BoardEffects::kRocketTemplate);
             Flight seen;
             bool removed = false;
             rocket->StartEffect({2, 1, 0}, [&] { removed = true; });
             while (!removed && engine::Time::GameTime() < 5.0) {
                 Frames(1);
                 seen.scalePeak = std::max(seen.scalePeak, rocket->GetNode().localScale.x);
             }
             seen.at = static_cast<float>(engine::Time::GameTime());
             // The rocket keeps flying after its removal. These two seconds let it finish before
             // the next flight; the time has already been noted.
             Seconds(2.0f);
             return seen;
         },
         EffectRocket::kRemovalTime, 1.0f},
        {"star",
         [&] {
             auto* star = pool->Create<EffectStar>(BoardEffects::kStarTemplate);
             Flight seen;
             bool arrived = false;
             star->StartEffect({0, 0}, {0, 5}, [&] { arrived = true; });
             float lowestScale = 1.0f;
             while (!arrived && engine::Time::GameTime() < 5.0) {
                 Frames(1);
                 // On arrival the star has already been released, so its state in that frame is no
                 // longer part of the flight.
                 if (arrived) break;
                 lowestScale = std::min(lowestScale, star->GetNode().localScale.x);
                 // The target lies straight above the start, so a negative y is movement away from
                 // it.
                 seen.behindStart = std::max(seen.behindStart, -star->GetNode().Position().y);
             }
             seen.at = static_cast<float>(engine::Time::GameTime());
             // Turns a dip into a peak so that all rows share one limit: shrinking to 0.9 gives
             // 1.1, and no shrinking gives exactly 1.
             seen.scalePeak = 2.0f - lowestScale;  // the wind-up shrinks it before it swells
             return seen;
         },
         EffectStar::Duration(), 1.0f},
    };
    for (const auto& row : rows) {
        for (const bool reduced : {false, true}) {
            const std::string what = std::string(row.effect) + (reduced ? ", reduced" : ", full");
            // Set before the flight starts, so the whole flight runs under one setting.
            Player().reducedMotion = reduced;
            engine::Time::Reset();
            const Flight seen = row.fly();
            EXPECT_NEAR(seen.at, row.at, 1.5f / 60.0f) << what;
            if (reduced) {
                // Reduced motion may only touch the resting scale of 1, apart from rounding, while
                // full motion must clearly pass it. The backward movement is measured for the star
                // alone and stays 0 for the others.
                EXPECT_LE(seen.scalePeak, row.fullPeakAbove + 1e-4f) << what;
                EXPECT_LE(seen.behindStart, 1e-4f) << what << ": it flies straight";
            } else {
                EXPECT_GT(seen.scalePeak, row.fullPeakAbove + 1e-3f) << what;
            }
        }
    }
}

}  // namespace
}  // namespace linkfall
