#include "util/random_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace linkfall {
namespace {

TEST(RandomUtils, SampleWithSeedDrawsFromAFreshGeneratorAndReplacesTheShared) {
    const std::vector<int> list{10, 20, 30, 40, 50};
    RandomPro reference(7);
    EXPECT_EQ(RandomUtils::SampleWithSeed(list, 7), list[reference.Next(5)]);

    // Later shuffles continue the replaced generator's sequence.
    std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
    std::vector<int> expected = shuffled;
    reference.Shuffle(expected);
    RandomUtils::Shuffle(shuffled);
    EXPECT_EQ(shuffled, expected);
}

TEST(RandomUtils, SampleWithSeedRepeatsForTheSameSeed) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    const int first = RandomUtils::SampleWithSeed(list, 1234);
    RandomUtils::Shuffle(list);  // moves the shared generator on
    const std::vector<int> fresh{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(RandomUtils::SampleWithSeed(fresh, 1234), first);
}

TEST(RandomUtils, SamplingAnEmptyListThrows) {
    std::vector<int> empty;
    EXPECT_THROW(RandomUtils::Sample(empty), std::out_of_range);
    EXPECT_THROW(RandomUtils::SampleWithSeed(empty, 1), std::out_of_range);
}

TEST(RandomUtils, SampleReturnsAnElementOfTheList) {
    GlobalRandom::Seed(5);
    std::vector<int> list{3, 6, 9};
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(RandomUtils::Sample(list));
    EXPECT_EQ(seen, (std::set<int>{3, 6, 9}));
    RandomUtils::Sample(list) = 12;  // the pick is a reference into the list
    EXPECT_EQ(std::count(list.begin(), list.end(), 12), 1);
}

struct WeightCase {
    std::vector<float> weights;
    float d;
    int expected;
};

TEST(RandomUtils, WeightIndexUsesStrictLessThanAndFallsBackToZero) {
    const WeightCase cases[] = {
        {{2.0f, 3.0f}, 0.0f, 0},
        {{2.0f, 3.0f}, 1.99f, 0},
        {{2.0f, 3.0f}, 2.0f, 1},  // a tie moves on to the next weight
        {{2.0f, 3.0f}, 4.99f, 1},
        {{2.0f, 3.0f}, 5.0f, 0},  // the draw at the total qualifies nowhere
        {{0.0f, 5.0f}, 0.0f, 1},
        {{0.0f, 5.0f}, 5.0f, 0},
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0},
        {{}, 0.0f, 0},
    };
    for (const WeightCase& c : cases) {
        EXPECT_EQ(RandomUtils::WeightIndexForDraw(c.weights, c.d), c.expected)
            << "weights of size " << c.weights.size() << ", d " << c.d;
    }
}

TEST(RandomUtils, WeightRandomSkipsZeroWeights) {
    GlobalRandom::Seed(11);
    const std::vector<float> zeros{0.0f, 0.0f, 0.0f};
    const std::vector<float> onlySecond{0.0f, 5.0f};
    const std::vector<float> middle{0.0f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(RandomUtils::WeightRandom(zeros), 0);
        // 0 only for a draw of exactly the total, which this seed never makes.
        ASSERT_EQ(RandomUtils::WeightRandom(onlySecond), 1);
        ASSERT_EQ(RandomUtils::WeightRandom(middle), 1);
    }
}

}  // namespace
}  // namespace linkfall
