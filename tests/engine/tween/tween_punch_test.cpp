/*
 * Plays punch tweens on a node's position, scale and rotation and checks the path they take and
 * where they end. The first test steps the manager directly in 1 ms steps and compares the
 * measured extremes with those of the formula, computed on a separate grid. The other two run
 * whole frames through the loop to check the completion frame and the return to the start after
 * each loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/frame_loop.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "support/tween_loop_test.h"

namespace engine {
namespace {

class TweenPunch : public linkfall::testing::TweenLoopTest {};

// The order matters: the failure message uses the value as an index into its names array.
enum class Channel { Position, Scale, Rotation };

struct PunchRow {
    Channel channel;
    int vibrato;
    float elasticity;
};

// Returns a reference, so the test sets the start value and reads the result through the same
// function.
Vector3& ChannelOf(Node& node, Channel channel) {
    switch (channel) {
        case Channel::Position:
            return node.localPosition;
        case Channel::Scale:
            return node.localScale;
        case Channel::Rotation:
            return node.localRotation;
    }
    return node.localPosition;
}

// The duration is fixed at 1 s, so elapsed seconds equal the u of the punch formula.
TweenHandle PunchOf(Node& node, Channel channel, Vector3 punch, int vibrato, float elasticity) {
    switch (channel) {
        case Channel::Position:
            return TweenPunchPosition(node, punch, 1.0f, vibrato, elasticity);
        case Channel::Scale:
            return TweenPunchScale(node, punch, 1.0f, vibrato, elasticity);
        case Channel::Rotation:
            return TweenPunchRotation(node, punch, 1.0f, vibrato, elasticity);
    }
    return {};
}

// Sampled finely (1000 steps over the 1 s punch) to see every swing. Along the punch
// direction the first push nearly reaches the full punch, the swings back reach the
// elasticity's share of the shape's trough, there are `vibrato` oscillations, and the end
// is the start.
TEST_F(TweenPunch, SwingsAsItsVibratoAndElasticitySayAndEndsWhereItStarted) {
    const PunchRow rows[] = {
        {Channel::Position, 10, 1.0f}, {Channel::Scale, 10, 1.0f},   {Channel::Rotation, 2, 1.0f},
        {Channel::Scale, 2, 0.5f},     {Channel::Position, 4, 0.0f}, {Channel::Rotation, 1, 0.25f},
    };
    const Vector3 start{2.0f, 3.0f, 4.0f};
    // Only z is punched, so x must stay exactly at its start value throughout.
    const Vector3 punch{0.0f, 0.0f, 2.0f};
    for (const PunchRow& row : rows) {
        // Clears tweens left by the previous row, so the final ActiveCount check concerns this row
        // alone.
        TweenManager::Reset();
        Node& node = scene.CreateNode("punched");
        ChannelOf(node, row.channel) = start;
        PunchOf(node, row.channel, punch, row.vibrato, row.elasticity);
        float highest = 0.0f;
        float lowest = 0.0f;
        int swingsBack = 0;
        int side = 0;
        for (int step = 0; step < 1000; ++step) {
            // Frames of 1/60 s would give only 6 samples per oscillation at vibrato 10, too few to
            // find the extremes; 1 ms steps give 100.
            TweenManager::Update(0.001f, 0.001f);
            const Vector3 value = ChannelOf(node, row.channel);
            EXPECT_EQ(value.x, start.x);
            // Offset as a share of the punch: z = 5.5 from a start of 4 with a punch of 2 gives
            // 0.75.
            const float along = (value.z - start.z) / punch.z;
            highest = std::max(highest, along);
            lowest = std::min(lowest, along);
            // Within 1e-4 of the start the previous side is kept, so rounding noise around a zero
            // crossing is not counted as a swing. The side begins at 0, so the first push does not
            // count either.
            const int now = along > 1e-4f ? 1 : (along < -1e-4f ? -1 : side);
            if (side == 1 && now == -1) ++swingsBack;
            side = now;
        }
        // Extremes of the documented shape (1 - u) sin(2 pi vibrato u), found on a fine grid.
        float peak = 0.0f;
        float trough = 0.0f;
        for (int i = 0; i <= 100000; ++i) {
            const float u = static_cast<float>(i) / 100000.0f;
            const float wave = (1.0f - u) * std::sin(2.0f * std::numbers::pi_v<float> *
                                                     static_cast<float>(row.vibrato) * u);
            peak = std::max(peak, wave);
            trough = std::min(trough, wave);
        }
        const char* names[] = {"position", "scale", "rotation"};
        const auto message = testing::Message()
                             << names[static_cast<int>(row.channel)] << " vibrato " << row.vibrato
                             << " elasticity " << row.elasticity;
        EXPECT_EQ(ChannelOf(node, row.channel), start) << message;
        // Guards the reference itself: the lowest peak in the table, at vibrato 1, is about 0.77.
        EXPECT_GT(peak, 0.7f) << message;
        EXPECT_NEAR(highest, peak, 0.005f) << message;
        // The trough is negative. At vibrato 2 it is about -0.63, so elasticity 0.5 expects about
        // -0.315.
        EXPECT_NEAR(lowest, row.elasticity * trough, 0.005f) << message;
        // With elasticity 0 the value does not go below the start, so there are no swings back to
        // count.
        if (row.elasticity > 0.0f) {
            EXPECT_EQ(swingsBack, row.vibrato) << message;
        }
        EXPECT_EQ(TweenManager::ActiveCount(), 0) << message;
    }
}

TEST_F(TweenPunch, GoalTickPunchEndsAtItsScaleOnTheLastFrame) {
    Node& tick = scene.CreateNode("tick");
    int completedOnFrame = -1;
    TweenPunchScale(tick, Vector3{1.25f, 1.25f, 1.25f}, 0.3f, 10, 1.0f).OnComplete([&] {
        completedOnFrame = Time::FrameCount();
    });
    for (int i = 0; i < 20; ++i) loop.StepHeadless();
    // 0.3 s is 18 frames of 1/60 s, and frames count from 0, so the last one is frame 17.
    EXPECT_EQ(completedOnFrame, 17);
    EXPECT_EQ(tick.localScale, Vector3::One());
}

TEST_F(TweenPunch, EndlessRestartingPunchComesBackToTheStartEveryLoop) {
    Node& shop = scene.CreateNode("btnShop");
    shop.localRotation = {0.0f, 0.0f, -2.0f};
    TweenPunchRotation(shop, Vector3{0.0f, 0.0f, 2.0f}, 1.0f, 2, 1.0f).SetLoops(-1);
    for (int loopIndex = 1; loopIndex <= 3; ++loopIndex) {
        for (int i = 0; i < 60; ++i) loop.StepHeadless();
        // 60 frames make one loop of 1 s. An offset carried from loop to loop would add up and
        // show by the third check.
        EXPECT_NEAR(shop.localRotation.z, -2.0f, 1e-4f) << "after loop " << loopIndex;
    }
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

}  // namespace
}  // namespace engine
