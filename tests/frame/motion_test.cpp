/*
 * Checks that Motion follows the reducedMotion flag of the pooled PlayerData and, when it is set,
 * shortens falls and swaps lively curves for plain ones. The record sits in a shared pool, so the
 * fixture empties it around each test.
 */
#include "frame/motion.h"

#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

using engine::Ease;

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override { PoolData::Clear(); }
    void TearDown() override { PoolData::Clear(); }
};

TEST_F(MotionTest, TheSwitchIsReadFromTheRecordAtEachAsk) {
    EXPECT_FALSE(Motion::IsReduced()) << "no record yet: full motion";
    EXPECT_TRUE(Motion::Flourishes());
    PoolData::Get<PlayerData>().reducedMotion = true;
    EXPECT_TRUE(Motion::IsReduced());
    EXPECT_FALSE(Motion::Flourishes());
    // Reduced motion halves the fall time: 0.2 becomes 0.1.
    EXPECT_FLOAT_EQ(Motion::Fall(0.2f), 0.1f);
    EXPECT_EQ(Motion::Curve(Ease::OutBack), Ease::OutQuad);
    PoolData::Get<PlayerData>().reducedMotion = false;
    EXPECT_FLOAT_EQ(Motion::Fall(0.2f), 0.2f) << "a flip acts on the next ask";
    EXPECT_EQ(Motion::Curve(Ease::OutBack), Ease::OutBack);
}

TEST_F(MotionTest, UnderReducedMotionNoCurveOvershootsOrBouncesAndNoneLeavesItsEnds) {
    PoolData::Get<PlayerData>().reducedMotion = true;
    // Walks the enum by number up to InOutElastic, so a curve declared after that one would not be
    // covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
        const Ease ease = static_cast<Ease>(i);
        const Ease plain = Motion::Curve(ease);
        float previous = engine::EaseValue(plain, 0.0f);
        for (int step = 1; step <= 100; ++step) {
            const float value = engine::EaseValue(plain, static_cast<float>(step) / 100.0f);
            // Comparing with the previous sample also keeps values from dropping below the start;
            // the 1e-6 absorbs float rounding.
            EXPECT_GE(value, previous - 1e-6f) << engine::EaseName(ease) << " never turns back";
            EXPECT_LE(value, 1.0f + 1e-6f) << engine::EaseName(ease) << " never passes its end";
            previous = value;
        }
        EXPECT_NEAR(engine::EaseValue(plain, 1.0f), 1.0f, 1e-6f) << engine::EaseName(ease);
    }
    // The swap keeps the direction (In, Out or InOut), and curves that neither overshoot nor
    // bounce, such as OutExpo, come back unchanged.
    const struct {
        Ease full, plain;
    } rows[] = {{Ease::InBack, Ease::InQuad},       {Ease::OutBack, Ease::OutQuad},
                {Ease::InOutBack, Ease::InOutQuad}, {Ease::OutBounce, Ease::OutQuad},
                {Ease::InElastic, Ease::InQuad},    {Ease::InOutBounce, Ease::InOutQuad},
                {Ease::OutExpo, Ease::OutExpo},     {Ease::Linear, Ease::Linear}};
    for (const auto& row : rows)
        EXPECT_EQ(Motion::Curve(row.full), row.plain) << engine::EaseName(row.full);
}

}  // namespace
}  // namespace linkfall
