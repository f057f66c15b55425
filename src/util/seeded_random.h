#pragma once
// A seeded generator with our own range mapping (a Mersenne twister, no standard
// distributions), so one seed gives the same draws with every standard library. The
// process-wide GlobalRandom is one of these, and the board's rules keep one of their own.

#include <cstdint>
#include <random>

namespace linkfall {

/// One reproducible stream of draws; copying it copies its position.
class SeededRandom {
public:
    /// Seeded from the clock (not reproducible).
    SeededRandom();
    explicit SeededRandom(std::uint32_t seed) : m_Engine(seed) {}

    /// Restarts the sequence from `seed`; the same seed gives the same later draws.
    void Seed(std::uint32_t seed) { m_Engine.seed(seed); }
    /// An int in [min, max); returns min without drawing when max <= min.
    int Range(int min, int max);
    /// A float between min and max, both ends reachable; either order of bounds is accepted.
    float Range(float min, float max);

private:
    std::uint32_t UniformBelow(std::uint32_t n);

    std::mt19937 m_Engine;
};

}  // namespace linkfall
