#pragma once
// Seeding a run: every random source the game draws from starts again from one run seed, so
// `--seed` and the script's `seed` cannot drift apart when a source is added.

#include <cstdint>

#include "board/rules/rules_random.h"
#include "services/abtest/ab_test_random.h"
#include "util/global_random.h"

namespace linkfall {

/// The board's rules stream, the presentation stream and the A/B draws, all from `seed`.
inline void SeedRun(std::uint32_t seed) {
    GlobalRandom::Seed(seed);
    rules::SeedRulesRandom(seed);
    SeedABTestRandom(seed);
}

}  // namespace linkfall
