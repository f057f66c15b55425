/*
 * Pins down the integer generator and the scaling of its raw draws. The literal draws fix the
 * algorithm, and the other sequence tests run two generators from matching seeds and rebuild one's
 * results from the other's. Both must consume the same number of raw draws per step, or every
 * later comparison fails.
 */
#include "util/subtractive_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace linkfall {
namespace {

// Starts a fresh generator each time, so two calls differ only through their seeds.
std::vector<std::int32_t> RawDraws(std::int32_t seed, int count) {
    SubtractiveGenerator generator(seed);
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(generator.Next());
    return draws;
}

TEST(SubtractiveGenerator, SeedZeroGivesTheKnownRawDraws) {
    EXPECT_EQ(RawDraws(0, 3), (std::vector<std::int32_t>{1559595546, 1755192844, 1649316166}));
}

TEST(SubtractiveGenerator, NegatedSeedGivesTheSameSequence) {
    for (const std::int32_t seed : {1, 42, 123456789, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_EQ(RawDraws(seed, 100), RawDraws(-seed, 100)) << "seed " << seed;
    }
}

TEST(SubtractiveGenerator, SmallestSeedIsSeededAsTheLargest) {
    // The smallest int has no positive counterpart in 32 bits, so it cannot simply be negated like
    // the seeds above and is treated as 2147483647.
    EXPECT_EQ(RawDraws(std::numeric_limits<std::int32_t>::min(), 100),
              RawDraws(std::numeric_limits<std::int32_t>::max(), 100));
}

TEST(SubtractiveGenerator, UnitSampleIsTheRawDrawScaled) {
    SubtractiveGenerator a(9);
    SubtractiveGenerator b(9);
    for (int i = 0; i < 20; ++i) {
        // The comparison is exact, so this has to multiply by the reciprocal; a direct division
        // could differ in the last bit.
        const double expected = a.Next() * (1.0 / 2147483647);
        EXPECT_EQ(b.NextDouble(), expected) << "draw " << i;
    }
}

TEST(SubtractiveGenerator, NextWithMaxTruncatesTheScaledSample) {
    SubtractiveGenerator a(3);
    SubtractiveGenerator b(3);
    for (int i = 0; i < 20; ++i) {
        // The cast drops the fraction, so a sample of 0.9999 gives 999 and never 1000.
        EXPECT_EQ(b.Next(1000), static_cast<std::int32_t>(a.UnitSample() * 1000)) << i;
    }
    EXPECT_EQ(b.Next(0), 0);
}

TEST(SubtractiveGenerator, WideRangeUsesTwoRawDrawsWithTheEvenSignRule) {
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    SubtractiveGenerator raw(5);
    SubtractiveGenerator wide(5);
    for (int i = 0; i < 50; ++i) {
        std::int32_t a = raw.Next();
        // The second raw draw only decides the sign: an even one negates the first.
        if (raw.Next() % 2 == 0) a = -a;
        // The offset moves -2147483646 to 2147483646 up to 0 to 4294967292, so the divisor keeps
        // the sample below 1.
        const double sample = (a + 2147483646.0) / 4294967293.0;
        // The span of 4294967295 does not fit in 32 bits, hence the 64-bit arithmetic until min
        // has been added back.
        const std::int64_t range = std::int64_t{max} - min;
        const auto expected =
            static_cast<std::int32_t>(static_cast<std::int64_t>(sample * range) + min);
        EXPECT_EQ(wide.Next(min, max), expected) << "draw " << i;
    }
}

TEST(SubtractiveGenerator, ArgumentErrorsThrowOutOfRange) {
    SubtractiveGenerator generator(1);
    EXPECT_THROW(generator.Next(-1), std::out_of_range);
    EXPECT_THROW(generator.Next(5, 4), std::out_of_range);
}

}  // namespace
}  // namespace linkfall
