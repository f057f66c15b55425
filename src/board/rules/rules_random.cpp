#include "board/rules/rules_random.h"

namespace linkfall::rules {
namespace {

// Mixes the run seed so the rules do not replay the presentation stream's draws.
std::uint32_t RulesSeed(std::uint32_t seed) {
    return MixSeed(seed ^ 0x9e3779b9u);
}

}  // namespace

SeededRandom& RulesRandom() {
    static SeededRandom s_Stream;
    return s_Stream;
}

void SeedRulesRandom(std::uint32_t seed) {
    RulesRandom().Seed(RulesSeed(seed));
}

SeededRandom RulesRandomFor(std::uint32_t seed) {
    return SeededRandom(RulesSeed(seed));
}

std::uint32_t MixSeed(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace linkfall::rules
