#pragma once
// Static list helpers over two sources: the class-wide seeded generator (Shuffle and
// SampleWithSeed) and the process-wide GlobalRandom (Sample and WeightRandom).

#include <cstdint>
#include <ranges>
#include <span>
#include <stdexcept>

#include "util/global_random.h"
#include "util/random_pro.h"

namespace linkfall {

/// Random picks and shuffles over lists (static only; main thread only).
class RandomUtils {
public:
    RandomUtils() = delete;

    /// Replaces the shared generator with one seeded by `seed`, then returns
    /// list[Next(count)] from it. Throws std::out_of_range on an empty list (nothing replaced).
    template <std::ranges::random_access_range List>
    static decltype(auto) SampleWithSeed(List& list, std::int32_t seed) {
        const auto count = static_cast<std::int32_t>(std::ranges::size(list));
        if (count == 0) throw std::out_of_range("RandomUtils::SampleWithSeed: the list is empty");
        rng() = RandomPro(seed);
        return std::ranges::begin(list)[rng().Next(count)];
    }

    /// list[i] for a GlobalRandom draw i in [0, count). Throws std::out_of_range when empty.
    template <std::ranges::random_access_range List>
    static decltype(auto) Sample(List& list) {
        const auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) throw std::out_of_range("RandomUtils::Sample: the list is empty");
        return std::ranges::begin(list)[GlobalRandom::Range(0, count)];
    }

    /// Shuffles in place with the shared generator, the same steps as RandomPro::Shuffle.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        rng().Shuffle(list);
    }

    /// A weighted index: draws d between 0 and the sum of the weights from GlobalRandom and
    /// returns WeightIndexForDraw(weights, d). Returns 0 for an empty list.
    static int WeightRandom(std::span<const float> weights);

    /// The first index whose running weight sum is strictly above d; 0 when none is (d at the
    /// total, or all weights 0).
    static int WeightIndexForDraw(std::span<const float> weights, float d);

    /// The shared seeded generator, created on first use from the millisecond tick counter.
    static RandomPro& rng();
};

}  // namespace linkfall
