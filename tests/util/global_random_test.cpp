/*
 * Exercises the shared random source through its static Seed and Range calls. Its state outlives a
 * test, so the tests that collect draws seed it first and do not depend on what ran before them.
 * The int form leaves its upper bound out, while the float checks accept both bounds.
 */
#include "util/global_random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace linkfall {
namespace {

TEST(GlobalRandom, SameSeedRepeatsTheSequence) {
    GlobalRandom::Seed(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(GlobalRandom::Range(0, 1000));
    GlobalRandom::Seed(99);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(GlobalRandom::Range(0, 1000));
    EXPECT_EQ(first, second);
}

TEST(GlobalRandom, IntRangeExcludesMaxAndCoversTheRest) {
    GlobalRandom::Seed(1);
    std::set<int> seen;
    // Five values, -2 to 2, are possible, so 500 draws make it practically certain that each turns
    // up.
    for (int i = 0; i < 500; ++i) {
        const int value = GlobalRandom::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(GlobalRandom, IntRangeHandlesTheWidestSpan) {
    GlobalRandom::Seed(2);
    for (int i = 0; i < 100; ++i) {
        // The span here is 4294967295, which overflows a signed 32-bit subtraction.
        EXPECT_LT(
            GlobalRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
            std::numeric_limits<int>::max());
    }
}

TEST(GlobalRandom, EmptyOrReversedIntRangeGivesMin) {
    EXPECT_EQ(GlobalRandom::Range(4, 4), 4);
    EXPECT_EQ(GlobalRandom::Range(4, 1), 4);
}

TEST(GlobalRandom, FloatRangeStaysBetweenTheBoundsInEitherOrder) {
    GlobalRandom::Seed(3);
    for (int i = 0; i < 500; ++i) {
        const float up = GlobalRandom::Range(0.1f, 0.3f);
        ASSERT_GE(up, 0.1f);
        ASSERT_LE(up, 0.3f);
        const float down = GlobalRandom::Range(2.0f, -2.0f);
        ASSERT_GE(down, -2.0f);
        ASSERT_LE(down, 2.0f);
    }
    EXPECT_EQ(GlobalRandom::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace linkfall
