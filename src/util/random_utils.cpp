#include "util/random_utils.h"

namespace linkfall {

RandomPro& RandomUtils::rng() {
    static RandomPro s_Rng;
    return s_Rng;
}

int RandomUtils::WeightRandom(std::span<const float> weights) {
    float total = 0.0f;
    for (const float w : weights) total += w;
    return WeightIndexForDraw(weights, GlobalRandom::Range(0.0f, total));
}

int RandomUtils::WeightIndexForDraw(std::span<const float> weights, float d) {
    // The running sum adds in the same order as the total, so a draw equal to the total
    // never qualifies and lands on the fallback.
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (d < sum) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace linkfall
