/*
 * Pins down a seeded generator whose sequences must stay reproducible. Some tests compare with
 * literal values, others run a second generator from the same seed in step and compare the next
 * draw, which shows how many draws a call consumed. Range leaves its maximum out and RangeFromTo
 * includes it. Sample and Shuffle are checked against the plain draws they are built on.
 */
#include "util/random_pro.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace linkfall {
namespace {

TEST(RandomPro, SeedOneGivesTheKnownRangeSequence) {
    RandomPro random(1);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 5; ++i) values.push_back(random.Range(0, 10));
    // Literal values are needed here: two generators with one seed would still agree after a
    // change to the algorithm, but this sequence would not.
    EXPECT_EQ(values, (std::vector<std::int32_t>{2, 1, 4, 7, 6}));
}

TEST(RandomPro, PinwheelSeedsGiveTheKnownFirstPick) {
    const std::int32_t expected[] = {0, 3, 1, 3, 1, 3, 1, 3};
    for (std::int32_t seed = 1; seed <= 8; ++seed) {
        // Seeds start at 1 and the array at 0, hence the shift; each seed gets a fresh generator,
        // so only its first draw counts.
        EXPECT_EQ(RandomPro(seed).Range(0, 4), expected[seed - 1]) << "seed " << seed;
    }
}

TEST(RandomPro, EmptyRangeGivesMin) {
    RandomPro random(4);
    EXPECT_EQ(random.Range(0, 0), 0);
    EXPECT_EQ(random.Range(-7, -7), -7);
}

TEST(RandomPro, RangeFromToIncludesMaxAndAlwaysDraws) {
    RandomPro fromTo(11);
    RandomPro reference(11);
    EXPECT_EQ(fromTo.RangeFromTo(5, 5), 5);
    reference.NextDouble();
    // The reference has drawn once, so the next values match only if RangeFromTo drew as well,
    // though 5 was the only possible result.
    EXPECT_EQ(fromTo.NextDouble(), reference.NextDouble())
        << "RangeFromTo(5, 5) must consume one draw";

    RandomPro random(2);
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t value = random.RangeFromTo(1, 3);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        sawMax = sawMax || value == 3;
    }
    EXPECT_TRUE(sawMax);
}

TEST(RandomPro, RangeFromToReachesTheLargestInt) {
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    RandomPro random(8);
    // An inclusive maximum cannot be handled here by adding one in 32 bits, since the largest int
    // plus one overflows.
    for (int i = 0; i < 100; ++i) EXPECT_GE(random.RangeFromTo(max - 1, max), max - 1);
    EXPECT_EQ(random.RangeFromTo(max, max), max);
    // The full non-negative range is wider than the generator's own range.
    EXPECT_GE(random.RangeFromTo(0, max), 0);
    EXPECT_THROW(random.RangeFromTo(3, 2), std::out_of_range);
}

TEST(RandomPro, SampleIndexesWithRange) {
    std::vector<char> letters{'a', 'b', 'c', 'd'};
    RandomPro sampler(1);
    RandomPro reference(1);
    // One Sample equals one Range over the list's size, so the two generators stay in step through
    // all ten rounds.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sampler.Sample(letters), letters[reference.Range(0, 4)]);
    std::vector<int> empty;
    EXPECT_THROW(sampler.Sample(empty), std::out_of_range);
}

TEST(RandomPro, ShuffleSwapsFromTheBackWithNextDraws) {
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::vector<int> expected = list;
    RandomPro reference(21);
    // For six elements k is first drawn from 0 to 5 and swapped with index 5, then from 0 to 4
    // with index 4, and so on. The loop ends at one element, after five draws; another order or
    // bound would give a different shuffle for the same seed.
    for (int n = static_cast<int>(expected.size()); n > 1;) {
        const int k = reference.Next(n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    RandomPro(21).Shuffle(list);
    EXPECT_EQ(list, expected);
}

TEST(RandomPro, ShuffleOfOneElementConsumesNoDraw) {
    RandomPro shuffler(13);
    RandomPro reference(13);
    std::vector<int> one{7};
    std::vector<int> none;
    shuffler.Shuffle(one);
    shuffler.Shuffle(none);
    // Neither list has anything to swap, so both generators must still be at their first draw.
    EXPECT_EQ(shuffler.NextDouble(), reference.NextDouble());
}

TEST(RandomPro, CopiesContinueIndependentlyFromTheSamePoint) {
    RandomPro original(17);
    original.NextDouble();
    // The copy takes over the state after one draw; were that state shared, the two calls below
    // would return successive values instead of the same one.
    RandomPro copy = original;
    EXPECT_EQ(copy.NextDouble(), original.NextDouble());
}

}  // namespace
}  // namespace linkfall
