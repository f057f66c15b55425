#pragma once
// The draws behind the A/B variants. Variants decide which features a player gets, so they
// have a stream of their own, seeded from the run seed like the others: a scripted run with
// `--seed` draws the same variants every time, and no board or effect moves the draw.

#include <cstdint>
#include <span>

namespace linkfall {

/// A source of the two draws the ratio pick takes; tests give scripted ones.
class IABTestRandom {
public:
    virtual ~IABTestRandom() = default;
    /// An int in [min, max); min when max <= min.
    virtual int Range(int min, int max) = 0;
    /// A float between min and max, both ends reachable; either order of bounds.
    virtual float Range(float min, float max) = 0;
};

/// The process's A/B stream.
IABTestRandom& ABTestRandom();
/// Restarts the A/B stream from `seed`.
void SeedABTestRandom(std::uint32_t seed);

/// The weighted pick of a variant: a draw between 0 and the sum of the weights, then the
/// first positive weight whose running sum reaches it (ties go to the lower index). With no
/// weights, or when none is reached, a uniform index in [0, itemLength).
int RatioPick(std::span<const int> ratio, int itemLength, IABTestRandom& random);

}  // namespace linkfall
