/*
 * Turns one seed into a repeatable stream of integers and doubles. The constructor fills and mixes
 * a table of 55 slots; each sample then rests on Next(), which subtracts two slots and stores the
 * result back, so a draw alters later ones. Ranges above kMaxValue take two raw draws instead of
 * one, so the order and width of requests decide what later callers get.
 */
#include "util/subtractive_generator.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace linkfall {
namespace {

constexpr std::int32_t kSeedBase = 161803398;
constexpr std::int64_t kMax = SubtractiveGenerator::kMaxValue;

// Two's-complement wrap of a wider intermediate, as the generator's 32-bit arithmetic does.
std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

SubtractiveGenerator::SubtractiveGenerator(std::int32_t seed) {
    // std::abs would overflow on the smallest value. Seeds 5 and -5 give the same sequence.
    const std::int32_t s =
        seed == std::numeric_limits<std::int32_t>::min() ? kMaxValue : std::abs(seed);
    std::int32_t mj = Wrap(std::int64_t{kSeedBase} - s);
    m_SeedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the loop visits slots 1 to 54 once each (21, 42, 8, ...);
        // slot 55 is already set.
        const int ii = (21 * i) % 55;
        m_SeedArray[ii] = mk;
        std::int64_t diff = std::int64_t{mj} - mk;
        if (Wrap(diff) < 0) diff += kMax;
        mk = Wrap(diff);
        mj = m_SeedArray[ii];
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i < 56; ++i) {
            std::int64_t value = std::int64_t{m_SeedArray[i]} - m_SeedArray[1 + (i + 30) % 55];
            if (Wrap(value) < 0) value = std::int64_t{Wrap(value)} + kMax;
            m_SeedArray[i] = Wrap(value);
        }
    }
    m_Inext = 0;
    m_Inextp = 21;
}

std::int32_t SubtractiveGenerator::Next() {
    if (++m_Inext >= 56) m_Inext = 1;
    if (++m_Inextp >= 56) m_Inextp = 1;
    std::int32_t r = Wrap(std::int64_t{m_SeedArray[m_Inext]} - m_SeedArray[m_Inextp]);
    // Stepping the top value down keeps UnitSample below 1.
    if (r == kMaxValue) --r;
    if (r < 0) r = Wrap(std::int64_t{r} + kMax);
    m_SeedArray[m_Inext] = r;
    return r;
}

double SubtractiveGenerator::UnitSample() {
    return Next() * (1.0 / kMaxValue);
}

double SubtractiveGenerator::NextDouble() {
    return UnitSample();
}

std::int32_t SubtractiveGenerator::Next(std::int32_t max) {
    if (max < 0) {
        throw std::out_of_range("Next: max must not be negative, got " + std::to_string(max));
    }
    return static_cast<std::int32_t>(UnitSample() * max);
}

std::int32_t SubtractiveGenerator::Next(std::int32_t min, std::int32_t max) {
    if (min > max) {
        throw std::out_of_range("Next: min " + std::to_string(min) + " is greater than max " +
                                std::to_string(max));
    }
    return NextInRange(min, std::int64_t{max} - min);
}

std::int32_t SubtractiveGenerator::NextInRange(std::int32_t min, std::int64_t range) {
    if (range < 0 || std::int64_t{min} + range > std::int64_t{kMax} + 1) {
        throw std::out_of_range("NextInRange: range " + std::to_string(range) + " from min " +
                                std::to_string(min) + " is out of bounds");
    }
    // One draw has too few distinct values for a wider range.
    if (range <= kMax) {
        return static_cast<std::int32_t>(UnitSample() * static_cast<double>(range)) + min;
    }
    const auto offset = static_cast<std::int64_t>(LargeRangeSample() * static_cast<double>(range));
    return Wrap(offset + min);
}

double SubtractiveGenerator::LargeRangeSample() {
    std::int32_t result = Next();
    // The second draw's parity picks the sign of the first. Adding kMaxValue - 1 then gives 0 to 2
    // * kMaxValue - 2, one short of the divisor, so the result stays below 1.
    if (Next() % 2 == 0) result = -result;
    double d = result;
    d += kMaxValue - 1;
    d /= 2.0 * kMaxValue - 1.0;
    return d;
}

}  // namespace linkfall
