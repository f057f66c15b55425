#pragma once
// Knuth's subtractive generator in its ran3 form, kept bit for bit so that a seed gives the
// same sequence on every device and in every build (the board places its pinwheel and the
// gift popup draws its reward from it). All state arithmetic is 32-bit two's complement.

#include <array>
#include <cstdint>

namespace linkfall {

/// The state and raw draws behind RandomPro; one instance is one independent sequence.
class SubtractiveGenerator {
public:
    /// The largest signed 32-bit value; raw draws lie in [0, kMaxValue - 1].
    static constexpr std::int32_t kMaxValue = 2147483647;

    /// Seeds with |seed|; the smallest 32-bit value is seeded as kMaxValue.
    explicit SubtractiveGenerator(std::int32_t seed);

    /// One raw draw in [0, kMaxValue - 1].
    std::int32_t Next();
    /// Unit sample * max, truncated. Throws std::out_of_range when max is negative.
    std::int32_t Next(std::int32_t max);
    /// An int in [min, max) (min when equal). Throws std::out_of_range when min > max.
    std::int32_t Next(std::int32_t min, std::int32_t max);
    /// An int in [min, min + range); range is 64-bit so [min, INT32_MAX] is reachable.
    /// Throws std::out_of_range when range is negative or min + range exceeds 2^31.
    std::int32_t NextInRange(std::int32_t min, std::int64_t range);
    /// One unit sample in [0, 1).
    double NextDouble();
    /// One raw draw scaled by 1 / kMaxValue, a value in [0, 1).
    double UnitSample();

private:
    // Two raw draws spread over [0, 1) with finer steps, for ranges wider than kMaxValue.
    double LargeRangeSample();

    std::array<std::int32_t, 56> m_SeedArray{};  // index 0 is never used
    std::int32_t m_Inext = 0;
    std::int32_t m_Inextp = 21;
};

}  // namespace linkfall
