#include "util/random_utils.h"

#include <cstddef>

namespace linkfall {

int RandomUtils::WeightIndexForDraw(std::span<const float> weights, float d) {
    // The running sum adds in the order the caller's total does, so a draw equal to the total
    // never qualifies and lands on the fallback.
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (d < sum) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace linkfall
