#pragma once
// The board rules' own random stream: the colours of a new board's random cells and of every
// refill. Nothing presentational draws from it (effects use GlobalRandom), so the same seed
// gives the same boards whether the game runs with effects, without a screen, or as the level
// analyser's model of it.

#include <cstdint>

#include "util/seeded_random.h"

namespace linkfall::rules {

/// The game's rules stream (main thread only).
SeededRandom& RulesRandom();

/// Restarts the rules stream for a run seed; `--seed` and the script's `seed` call this
/// beside GlobalRandom::Seed. The stream is not GlobalRandom's sequence for the same seed.
void SeedRulesRandom(std::uint32_t seed);

/// The stream a run seeded with `seed` starts with (for models of the game's runs).
SeededRandom RulesRandomFor(std::uint32_t seed);

/// Spreads `x` into an unrelated 32-bit value (a SplitMix32 finaliser): a seed made from
/// another stream's numbers shares nothing with them.
std::uint32_t MixSeed(std::uint32_t x);

}  // namespace linkfall::rules
