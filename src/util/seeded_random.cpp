#include "util/seeded_random.h"

#include <chrono>
#include <cmath>

namespace linkfall {
namespace {

std::uint32_t ClockSeed() {
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mixed = static_cast<std::uint64_t>(steady) ^ static_cast<std::uint64_t>(wall);
    return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

}  // namespace

SeededRandom::SeededRandom() : m_Engine(ClockSeed()) {}

// Unbiased draw in [0, n) for n >= 1, by rejecting the uneven top of the 32-bit range. The
// standard distributions are avoided on purpose: their output differs between libraries.
std::uint32_t SeededRandom::UniformBelow(std::uint32_t n) {
    const std::uint32_t threshold = (0u - n) % n;
    for (;;) {
        const std::uint32_t r = m_Engine();
        if (r >= threshold) return r % n;
    }
}

int SeededRandom::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(std::int64_t{max} - min);
    return static_cast<int>(std::int64_t{min} + UniformBelow(span));
}

float SeededRandom::Range(float min, float max) {
    constexpr std::uint32_t kSteps = 1u << 24;  // a float's full mantissa of steps in [0, 1]
    const float t = static_cast<float>(UniformBelow(kSteps + 1)) / static_cast<float>(kSteps);
    // lerp is exact at both ends and never leaves [min, max], so the ends are reachable.
    return std::lerp(min, max, t);
}

}  // namespace linkfall
