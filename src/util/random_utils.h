#pragma once
// The weighted pick behind the refill tables, given the caller's own draw so that any random
// stream can drive it.
// Which source to use where: util/random_sources.h.

#include <span>

namespace linkfall {

/// Random picks over lists (static only).
class RandomUtils {
public:
    RandomUtils() = delete;

    /// The first index whose running weight sum is strictly above d; 0 when none is (d at the
    /// total, or all weights 0).
    static int WeightIndexForDraw(std::span<const float> weights, float d);
};

}  // namespace linkfall
