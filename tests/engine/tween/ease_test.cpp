/*
 * Checks the easing curves against a fixed table of values. The table kRows drives all three
 * tests: one compares each curve with its row at the kSamples times, one checks both ends of the
 * curve, and one holds the number of rows to the size of the enum.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

// Expected values worked out from the classic (time, begin, change, duration) formulas with
// begin 0, change 1 and duration 1, at t = 0.1, 0.3, 0.5, 0.7 and 0.9.
struct EaseRow {
    Ease ease;
    // Entry i belongs to kSamples[i], so both arrays must keep the same order. OutQuad at t = 0.3,
    // for example, is 1 - 0.7 * 0.7 = 0.51, the second entry of its row.
    std::array<float, 5> expected;
};

constexpr std::array<float, 5> kSamples = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

const EaseRow kRows[] = {
    {Ease::Linear, {0.100000f, 0.300000f, 0.500000f, 0.700000f, 0.900000f}},
    {Ease::InQuad, {0.010000f, 0.090000f, 0.250000f, 0.490000f, 0.810000f}},
    {Ease::OutQuad, {0.190000f, 0.510000f, 0.750000f, 0.910000f, 0.990000f}},
    {Ease::InOutQuad, {0.020000f, 0.180000f, 0.500000f, 0.820000f, 0.980000f}},
    {Ease::InCubic, {0.001000f, 0.027000f, 0.125000f, 0.343000f, 0.729000f}},
    {Ease::OutCubic, {0.271000f, 0.657000f, 0.875000f, 0.973000f, 0.999000f}},
    {Ease::InOutCubic, {0.004000f, 0.108000f, 0.500000f, 0.892000f, 0.996000f}},
    {Ease::InSine, {0.012312f, 0.108993f, 0.292893f, 0.546010f, 0.843566f}},
    {Ease::OutSine, {0.156434f, 0.453990f, 0.707107f, 0.891007f, 0.987688f}},
    {Ease::InOutSine, {0.024472f, 0.206107f, 0.500000f, 0.793893f, 0.975528f}},
    {Ease::InExpo, {0.001953f, 0.007812f, 0.031250f, 0.125000f, 0.500000f}},
    {Ease::OutExpo, {0.500000f, 0.875000f, 0.968750f, 0.992188f, 0.998047f}},
    {Ease::InOutExpo, {0.001953f, 0.031250f, 0.500000f, 0.968750f, 0.998047f}},
    {Ease::InBack, {-0.014314f, -0.080200f, -0.087698f, 0.092868f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.907132f, 1.087697f, 1.080200f, 1.014314f}},
    {Ease::InOutBack, {-0.037519f, -0.078833f, 0.500000f, 1.078833f, 1.037519f}},
    {Ease::InBounce, {0.011875f, 0.069375f, 0.234375f, 0.319375f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.680625f, 0.765625f, 0.930625f, 0.988125f}},
    {Ease::InOutBounce, {0.030000f, 0.045000f, 0.500000f, 0.955000f, 0.970000f}},
    {Ease::InElastic, {0.001953f, -0.003906f, -0.015625f, 0.125000f, -0.250000f}},
    {Ease::OutElastic, {1.250000f, 0.875000f, 1.015625f, 1.003906f, 0.998047f}},
    {Ease::InOutElastic, {0.000339f, 0.023939f, 0.500000f, 0.976061f, 0.999661f}},
};

TEST(Ease, EveryCurveMatchesItsClassicFormulaAtTheSamplePoints) {
    for (const EaseRow& row : kRows) {
        for (std::size_t i = 0; i < kSamples.size(); ++i) {
            // The table is rounded to six decimals, so the tolerance has to cover that rounding as
            // well as float error.
            EXPECT_NEAR(EaseValue(row.ease, kSamples[i]), row.expected[i], 1e-5f)
                << EaseName(row.ease) << " at t = " << kSamples[i];
        }
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseRow& row : kRows) {
        // The bare exponential 2^(10(t - 1)) gives about 0.00098 at t = 0, far outside this
        // tolerance, so InExpo must return its start value exactly or nearly so.
        EXPECT_NEAR(EaseValue(row.ease, 0.0f), 0.0f, 1e-6f) << EaseName(row.ease);
        EXPECT_NEAR(EaseValue(row.ease, 1.0f), 1.0f, 1e-6f) << EaseName(row.ease);
    }
}

TEST(Ease, TableCoversEveryCurve) {
    // Relies on InOutElastic being the last enumerator and on values counting up from zero: 22
    // rows need it to be 21. A curve added after it must be named here instead.
    EXPECT_EQ(std::size(kRows), static_cast<std::size_t>(Ease::InOutElastic) + 1);
}

}  // namespace
}  // namespace engine
