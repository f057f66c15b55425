/*
 * Checks integer clamping, component-wise vector arithmetic and the random index picks. The
 * weighted pick is tested in two layers: RatioIndexForDraw is a pure walk over the ratios for a
 * given draw, so its ties and edges are checked with exact numbers, while
 * GetRandomIndexByRatioList is checked over many seeded draws. Both picks and SetRandomSeed rest
 * on the shared GlobalRandom state, so the order of seeding and drawing matters.
 */
#include "util/math_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "util/global_random.h"

namespace linkfall {
namespace {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

TEST(MathHelper, ClampIntRaisesToMinThenLowersToMax) {
    struct Case {
        int value, min, max, expected;
    };
    // The last two cases have min above max and show the order of the steps: 5 is raised to 10 and
    // then lowered to 0, so max wins.
    const Case cases[] = {
        {5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {5, 10, 0, 0}, {-5, 10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::ClampInt(c.value, c.min, c.max), c.expected)
            << "ClampInt(" << c.value << ", " << c.min << ", " << c.max << ")";
    }
}

TEST(MathHelper, VectorsMultiplyAndDivideComponentWise) {
    const Point a{2.0f, -6.0f, 9.0f};
    const Point b{4.0f, 3.0f, -3.0f};
    const Point product = MathHelper::MultiplyVector(a, b);
    EXPECT_EQ(product.x, 8.0f);
    EXPECT_EQ(product.y, -18.0f);
    EXPECT_EQ(product.z, -27.0f);
    const Point quotient = MathHelper::DivideVector(a, b);
    EXPECT_EQ(quotient.x, 0.5f);
    EXPECT_EQ(quotient.y, -2.0f);
    EXPECT_EQ(quotient.z, -3.0f);
}

TEST(MathHelper, SetRandomSeedSeedsTheGlobalSource) {
    MathHelper::SetRandomSeed(-42);
    const int first = GlobalRandom::Range(0, 1 << 30);
    // The conversion to unsigned wraps modulo 2^32, so -42 becomes the seed 4294967254.
    GlobalRandom::Seed(static_cast<std::uint32_t>(-42));
    EXPECT_EQ(GlobalRandom::Range(0, 1 << 30), first);
}

// One draw d against a list of ratios; expected is empty when no ratio takes the draw.
struct IntRatioCase {
    std::vector<int> ratio;
    float d;
    std::optional<int> expected;
};

TEST(MathHelper, IntRatioWalkIsInclusiveAndSkipsRatiosBelowOne) {
    // The running totals of {2, 3} are 2 and 5: 2.01 passes the first and lands on index 1, and
    // 5.01 passes both. In {-5, 2} the -5 must not enter the total, or it would end at -3 and
    // index 1 could not win at d = 0.
    const IntRatioCase cases[] = {
        {{2, 3}, 0.0f, 0},
        {{2, 3}, 2.0f, 0},  // a tie stays on the current ratio
        {{2, 3}, 2.01f, 1},
        {{2, 3}, 5.0f, 1},
        {{2, 3}, 5.01f, std::nullopt},
        {{0, 3}, 0.0f, 1},  // a zero ratio never wins, even for d = 0
        {{-5, 2}, 0.0f, 1},
        {{0, 0}, 0.0f, std::nullopt},
    };
    for (const IntRatioCase& c : cases) {
        EXPECT_EQ(MathHelper::RatioIndexForDraw(std::span<const int>(c.ratio), c.d), c.expected)
            << "ratio of size " << c.ratio.size() << ", d " << c.d;
    }
}

TEST(MathHelper, FloatRatioWalkCountsFractionsAndSkipsZero) {
    // The totals are 0.25 and 1 once the zero is skipped. Unlike in the int walk, a ratio below
    // one counts, so 0.25 still takes its own tie and 0.5 moves on to index 2.
    const std::vector<float> ratio{0.0f, 0.25f, 0.75f};
    EXPECT_EQ(MathHelper::RatioIndexForDraw(std::span<const float>(ratio), 0.0f), 1);
    EXPECT_EQ(MathHelper::RatioIndexForDraw(std::span<const float>(ratio), 0.25f), 1);
    EXPECT_EQ(MathHelper::RatioIndexForDraw(std::span<const float>(ratio), 0.5f), 2);
    EXPECT_EQ(MathHelper::RatioIndexForDraw(std::span<const float>(ratio), 1.5f), std::nullopt);
}

TEST(MathHelper, RatioPickWithoutAWinnerFallsBackToAUniformIndex) {
    GlobalRandom::Seed(4);
    const std::vector<int> zeros{0, 0};
    const std::vector<int> none;
    std::set<int> fromZeros;
    std::set<int> fromNone;
    for (int i = 0; i < 400; ++i) {
        // The list has two ratios but the count is 4, so indexes 2 and 3 can appear only if the
        // fallback draws over the count and not over the list.
        fromZeros.insert(MathHelper::GetRandomIndexByRatioList(zeros, 4));
        fromNone.insert(MathHelper::GetRandomIndexByRatioList(none, 4));
    }
    EXPECT_EQ(fromZeros, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(fromNone, (std::set<int>{0, 1, 2, 3}));
}

TEST(MathHelper, RatioPickFollowsTheRatios) {
    GlobalRandom::Seed(6);
    // Zeros ahead of the winner and behind it must never be picked, not even by a draw at either
    // end of the range.
    const std::vector<int> onlyLast{0, 0, 7};
    const std::vector<float> onlyFirst{2.5f, 0.0f};
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(MathHelper::GetRandomIndexByRatioList(onlyLast, 3), 2);
        ASSERT_EQ(MathHelper::GetRandomIndexByRatioList(onlyFirst, 2), 0);
    }
}

TEST(MathHelper, IndexByListPicksOnlyUnusedIndexes) {
    GlobalRandom::Seed(10);
    const std::vector<int> used{0, 1, 3};
    // With 0, 1 and 3 taken out of four, 2 is the only index left, whatever the draw.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(MathHelper::GetRandomIndexByList(used, 4), 2);

    const std::vector<int> some{1};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(MathHelper::GetRandomIndexByList(some, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
}

TEST(MathHelper, IndexByListWithEveryIndexUsedThrows) {
    const std::vector<int> used{1, 0};
    EXPECT_THROW(MathHelper::GetRandomIndexByList(used, 2), std::out_of_range);
    // A count of zero leaves nothing to pick even though no index is used, so it ends in the same
    // exception.
    EXPECT_THROW(MathHelper::GetRandomIndexByList({}, 0), std::out_of_range);
}

}  // namespace
}  // namespace linkfall
