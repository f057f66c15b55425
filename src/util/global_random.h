#pragma once
// The process-wide random source for presentation and the unseeded helpers (RandomHelper::Range:
// effects' debris, pool picks). It lives here rather than in the engine because this layer builds
// on the standard library only. It is seeded from the clock until someone calls Seed: the app
// seeds it from `--seed` and the script's `seed`. Its sequence is ours to choose (a SeededRandom,
// so a seed repeats across standard libraries); callers rely only on the ranges below. The
// board's rules never draw from it. Which source serves what: util/random_sources.h. Main thread
// only, like every helper here.

#include <cstdint>

namespace linkfall {

/// The shared unseeded-helper generator (static only).
class GlobalRandom {
public:
    GlobalRandom() = delete;

    /// Restarts the sequence from `seed`; the same seed gives the same later draws.
    static void Seed(std::uint32_t seed);
    /// An int in [min, max); returns min without drawing when max <= min.
    static int Range(int min, int max);
    /// A float between min and max, both ends reachable; either order of bounds is accepted.
    static float Range(float min, float max);
};

}  // namespace linkfall
