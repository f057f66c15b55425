#pragma once
// The game's reproducible random source. The board seeds one with the level number and the
// gift popup with the gift level, each a fresh generator per use, so each use starts from
// the first draw of its seed.
// Which source to use where: util/random_sources.h.

#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>

#include "util/subtractive_generator.h"

namespace linkfall {

/// A seeded generator with game-facing draws; copying it copies the sequence position.
class RandomPro {
public:
    /// Seeded with `seed`; seeds s and -s give the same sequence.
    explicit RandomPro(std::int32_t seed);

    /// An int in [min, max); min when equal. Throws std::out_of_range when min > max.
    std::int32_t Range(std::int32_t min, std::int32_t max) { return m_RNG.Next(min, max); }
    /// An int in [min, max], always one draw or more. Throws std::out_of_range when min > max.
    std::int32_t RangeFromTo(std::int32_t min, std::int32_t max);

    /// Unit sample * max, truncated. Throws std::out_of_range when max is negative.
    std::int32_t Next(std::int32_t max) { return m_RNG.Next(max); }
    /// A double in [0, 1).
    double NextDouble() { return m_RNG.NextDouble(); }

    /// list[Range(0, count)]. Throws std::out_of_range on an empty list (no draw is made).
    template <std::ranges::random_access_range List>
    decltype(auto) Sample(List& list) {
        const auto count = static_cast<std::int32_t>(std::ranges::size(list));
        if (count == 0) throw std::out_of_range("RandomPro::Sample: the list is empty");
        return std::ranges::begin(list)[Range(0, count)];
    }

    /// Shuffles in place: from the back, swaps each place with a drawn earlier-or-same one.
    /// A list of 0 or 1 elements consumes no draws.
    template <std::ranges::random_access_range List>
    void Shuffle(List& list) {
        auto first = std::ranges::begin(list);
        auto n = static_cast<std::int32_t>(std::ranges::size(list));
        while (n > 1) {
            const std::int32_t k = Next(n);
            --n;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

private:
    SubtractiveGenerator m_RNG;
};

}  // namespace linkfall
