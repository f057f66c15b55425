#pragma once
// Unseeded draws for presentation and for picks that need not repeat, from GlobalRandom.
// Which source to use where: util/random_sources.h.

#include "util/global_random.h"

namespace linkfall {

/// Plain random draws (static only).
class RandomHelper {
public:
    RandomHelper() = delete;

    /// A GlobalRandom int in [min, max); min when max <= min.
    static int Range(int min, int max) { return GlobalRandom::Range(min, max); }
};

}  // namespace linkfall
