#pragma once
// Static draws: unseeded ones from GlobalRandom, and a seeded one that always answers the
// same for the same arguments.

#include <cstdint>

#include "util/global_random.h"
#include "util/vector_like.h"

namespace linkfall {

/// Plain random draws (static only).
class RandomHelper {
public:
    RandomHelper() = delete;

    /// A GlobalRandom int in [min, max); min when max <= min.
    static int Range(int min, int max) { return GlobalRandom::Range(min, max); }
    /// A GlobalRandom float between min and max.
    static float Range(float min, float max) { return GlobalRandom::Range(min, max); }
    /// The first Next(min, max) of a fresh generator seeded with `seed`.
    /// Throws std::out_of_range when min > max.
    static std::int32_t RangeWithSeed(std::int32_t seed, std::int32_t min, std::int32_t max);

    /// A point with each axis a GlobalRandom float between bounds.min and bounds.max on that
    /// axis, drawn in the order x, y, z.
    template <BoundsLike Bounds>
    static auto RandomPointInBounds(const Bounds& bounds) {
        auto point = bounds.min;
        point.x =
            GlobalRandom::Range(static_cast<float>(bounds.min.x), static_cast<float>(bounds.max.x));
        point.y =
            GlobalRandom::Range(static_cast<float>(bounds.min.y), static_cast<float>(bounds.max.y));
        point.z =
            GlobalRandom::Range(static_cast<float>(bounds.min.z), static_cast<float>(bounds.max.z));
        return point;
    }
};

}  // namespace linkfall
