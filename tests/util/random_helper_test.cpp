/*
 * Checks two helpers that draw random values from different sources. RangeWithSeed depends on its
 * seed alone, while RandomPointInBounds advances the shared GlobalRandom. The tests replay the
 * expected draws from the same seed and compare the results exactly.
 */
#include "util/random_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "util/random_pro.h"

namespace linkfall {
namespace {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Box {
    Point min;
    Point max;
};

TEST(RandomHelper, RangeWithSeedIsTheFirstDrawOfThatSeed) {
    for (const int seed : {0, 1, 77, -77}) {
        EXPECT_EQ(RandomHelper::RangeWithSeed(seed, 10, 20), RandomPro(seed).Range(10, 20))
            << "seed " << seed;
        // A repeated call gives the same value because no generator state is kept between calls.
        EXPECT_EQ(RandomHelper::RangeWithSeed(seed, 10, 20),
                  RandomHelper::RangeWithSeed(seed, 10, 20));
    }
    EXPECT_THROW(RandomHelper::RangeWithSeed(1, 3, 2), std::out_of_range);
}

TEST(RandomHelper, PointInBoundsDrawsEachAxisInOrderXYZ) {
    const Box box{{-1.0f, 2.0f, 10.0f}, {1.0f, 4.0f, 10.0f}};
    GlobalRandom::Seed(8);
    const Point point = RandomHelper::RandomPointInBounds(box);
    GlobalRandom::Seed(8);
    // These draws must run in the order x, y, z. Swapping the first two would pair each axis with
    // the other's random number and change both results.
    const float x = GlobalRandom::Range(-1.0f, 1.0f);
    const float y = GlobalRandom::Range(2.0f, 4.0f);
    const float z = GlobalRandom::Range(10.0f, 10.0f);
    EXPECT_EQ(point.x, x);
    EXPECT_EQ(point.y, y);
    EXPECT_EQ(point.z, z);
    // Equal bounds on z leave a single possible value, so a flat box gives a flat result.
    EXPECT_EQ(point.z, 10.0f);
}

TEST(RandomHelper, PointInBoundsStaysInsideTheBox) {
    const Box box{{0.0f, -5.0f, 1.0f}, {0.5f, -4.0f, 3.0f}};
    GlobalRandom::Seed(9);
    for (int i = 0; i < 200; ++i) {
        const Point p = RandomHelper::RandomPointInBounds(box);
        ASSERT_TRUE(p.x >= 0.0f && p.x <= 0.5f) << p.x;
        ASSERT_TRUE(p.y >= -5.0f && p.y <= -4.0f) << p.y;
        ASSERT_TRUE(p.z >= 1.0f && p.z <= 3.0f) << p.z;
    }
}

}  // namespace
}  // namespace linkfall
