#include "util/random_utils.h"

#include <gtest/gtest.h>

#include <vector>

namespace linkfall {
namespace {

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

}  // namespace
}  // namespace linkfall
