/*
 * Checks that a direction between two points has length one, and is zero when the points coincide.
 */
#include "util/utility.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

TEST(Utility, GetDirectionIsTheUnitVectorTowardsTarget) {
    // The difference is (3, 4, 0) with length 5, which gives 0.6 and 0.8.
    const Point d = Utility::GetDirection(Point{1.0f, 1.0f, 0.0f}, Point{4.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    EXPECT_EQ(d.z, 0.0f);

    const Point down = Utility::GetDirection(Point{0.0f, 0.0f, 2.0f}, Point{0.0f, 0.0f, -3.0f});
    EXPECT_EQ(down.z, -1.0f);
}

TEST(Utility, GetDirectionOfEqualPointsIsZeroNotNaN) {
    const Point p{2.0f, 3.0f, 4.0f};
    // The length is zero here, and dividing by it would give NaN in each component.
    const Point d = Utility::GetDirection(p, p);
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(d.z, 0.0f);
}

}  // namespace
}  // namespace linkfall
