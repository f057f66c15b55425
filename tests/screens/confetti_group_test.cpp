/*
 * Checks where confetti bursts are placed and how they play out over time. Placement is random, so
 * the tests seed GlobalRandom and check bounds and distances. The playing test builds a group in a
 * scene and moves time on by updating the tween manager by hand; that manager and the pool are
 * shared state, so both are cleared before and after.
 */
#include "screens/confetti_group.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "frame/pool_data.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

float Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Places a showing's bursts as ShowConfetti does.
std::vector<engine::Vector3> Place(int bursts, engine::Vector2 areaX, engine::Vector2 areaY,
                                   float radius) {
    // The list has to grow between the calls, because a new position is chosen against those
    // already placed.
    std::vector<engine::Vector3> placed;
    for (int i = 0; i < bursts; ++i)
        placed.push_back(ConfettiGroup::ChoosePosition(placed, areaX, areaY, radius));
    return placed;
}

TEST(ConfettiGroup, BurstsKeepClearOfEachOtherWhereTheAreaHasRoom) {
    struct Row {
        const char* label;
        // These are ranges, not points: x is the lowest value allowed and y the highest.
        engine::Vector2 areaX, areaY;
        float radius;
        int bursts;
    };
    // The last row asks for no distance, so there only the bounds can fail.
    const Row rows[] = {
        {"a wide square", {-10.0f, 10.0f}, {-10.0f, 10.0f}, 2.0f, ConfettiGroup::kBursts},
        {"a tall strip", {-1.0f, 1.0f}, {-30.0f, 30.0f}, 3.0f, ConfettiGroup::kBursts},
        {"a wide strip", {-100.0f, 100.0f}, {0.0f, 0.5f}, 4.0f, 8},
        {"no distance asked", {-1.0f, 1.0f}, {-1.0f, 1.0f}, 0.0f, 8},
    };
    for (const Row& row : rows) {
        // One seed might pass by luck. Fixed seeds from 1 to 25 widen the check and keep a failure
        // repeatable.
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            GlobalRandom::Seed(seed);
            const std::vector<engine::Vector3> placed =
                Place(row.bursts, row.areaX, row.areaY, row.radius);
            for (std::size_t i = 0; i < placed.size(); ++i) {
                EXPECT_GE(placed[i].x, row.areaX.x) << row.label;
                EXPECT_LE(placed[i].x, row.areaX.y) << row.label;
                EXPECT_GE(placed[i].y, row.areaY.x) << row.label;
                EXPECT_LE(placed[i].y, row.areaY.y) << row.label;
                EXPECT_EQ(placed[i].z, 5.0f) << row.label;
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_GE(Distance(placed[i], placed[j]), row.radius)
                        << row.label << ", seed " << seed << ", bursts " << j << " and " << i;
            }
        }
    }
}

TEST(ConfettiGroup, AnAreaTooSmallTakesTheTenthDrawAndStillPlacesEveryBurst) {
    GlobalRandom::Seed(3);
    // Both ranges are a single point, so each draw gives (2, -1) and no two bursts can be 1 apart.
    // The choice has to give up after a limited number of draws, or it would loop forever.
    const std::vector<engine::Vector3> placed = Place(6, {2.0f, 2.0f}, {-1.0f, -1.0f}, 1.0f);
    ASSERT_EQ(placed.size(), 6u);
    for (const engine::Vector3& at : placed) {
        EXPECT_EQ(at.x, 2.0f);
        EXPECT_EQ(at.y, -1.0f);
    }
}

TEST(ConfettiGroup, BurstsFollowHalfASecondApartAndStopTogether) {
    PoolData::Clear();
    engine::TweenManager::Reset();
    GlobalRandom::Seed(9);
    {
        // The inner block destroys the scene before the tweens and the pool are cleared at the
        // end.
        engine::Scene scene;
        ConfettiGroup& confetti = BuildConfettiGroup(scene);
        confetti.ShowConfetti();
        ASSERT_EQ(confetti.Positions().size(), static_cast<std::size_t>(ConfettiGroup::kBursts));
        // Plays whole frames of 1/60 s, where adding 0.5 rounds to the nearest count: 0.45 s gives
        // 27 frames and 0.1 s gives 6.
        const auto run = [](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
                engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
        };
        // The first burst starts at once, before any update, with one instance per colour.
        EXPECT_EQ(confetti.ActiveInstances(), ConfettiGroup::kColours);
        run(0.45f);
        EXPECT_EQ(confetti.ActiveInstances(), ConfettiGroup::kColours) << "the next waits";
        // 27 + 6 = 33 frames make 0.55 s, just past the half second at which the second burst
        // starts.
        run(0.1f);
        EXPECT_EQ(confetti.ActiveInstances(), 2 * ConfettiGroup::kColours);
        confetti.StopConfetti();
        EXPECT_EQ(confetti.ActiveInstances(), 0);
        // Long enough for further bursts to start if they were still scheduled, so stopping has to
        // cancel the waiting ones as well as the visible ones.
        run(3.0f);
        EXPECT_EQ(confetti.ActiveInstances(), 0);

        // Played out once, the pool holds what a showing needs: the next makes no nodes.
        confetti.ShowConfetti();
        run(5.0f);
        EXPECT_EQ(confetti.ActiveInstances(), 0) << "every burst ends by itself";
        const std::size_t built = confetti.GetNode().Children().size();
        confetti.ShowConfetti();
        run(5.0f);
        EXPECT_EQ(confetti.GetNode().Children().size(), built);
    }
    engine::TweenManager::Reset();
    PoolData::Clear();
}

}  // namespace
}  // namespace linkfall
