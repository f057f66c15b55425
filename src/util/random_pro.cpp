#include "util/random_pro.h"

#include <chrono>
#include <string>

namespace linkfall {

std::int32_t MillisecondTickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms.count()));
}

RandomPro::RandomPro() : m_RNG(MillisecondTickCount()) {}

RandomPro::RandomPro(std::int32_t seed) : m_RNG(seed) {}

float RandomPro::Range(float min, float max) {
    const auto f = static_cast<float>(m_RNG.NextDouble());
    // Two statements so no compiler fuses them into one multiply-add: the rounding of the
    // product must be the same on every device.
    const float scaled = (max - min) * f;
    return scaled + min;
}

std::int32_t RandomPro::RangeFromTo(std::int32_t min, std::int32_t max) {
    if (min > max) {
        throw std::out_of_range("RandomPro::RangeFromTo: min " + std::to_string(min) +
                                " is greater than max " + std::to_string(max));
    }
    // max + 1 is taken in 64 bits so RangeFromTo(x, INT32_MAX) stays a valid range.
    return m_RNG.NextInRange(min, std::int64_t{max} - min + 1);
}

}  // namespace linkfall
