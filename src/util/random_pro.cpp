#include "util/random_pro.h"

#include <string>

namespace linkfall {

RandomPro::RandomPro(std::int32_t seed) : m_RNG(seed) {}

std::int32_t RandomPro::RangeFromTo(std::int32_t min, std::int32_t max) {
    if (min > max) {
        throw std::out_of_range("RandomPro::RangeFromTo: min " + std::to_string(min) +
                                " is greater than max " + std::to_string(max));
    }
    // max + 1 is taken in 64 bits so RangeFromTo(x, INT32_MAX) stays a valid range.
    return m_RNG.NextInRange(min, std::int64_t{max} - min + 1);
}

}  // namespace linkfall
