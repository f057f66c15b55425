/*
 * Forwards seeding and draws to one shared generator, so different callers advance the same
 * sequence.
 */
#include "util/global_random.h"

#include "util/seeded_random.h"

namespace linkfall {
namespace {

SeededRandom& Source() {
    // Built on the first call, so it is ready whenever it is first used.
    static SeededRandom s_Source;
    return s_Source;
}

}  // namespace

void GlobalRandom::Seed(std::uint32_t seed) {
    Source().Seed(seed);
}

int GlobalRandom::Range(int min, int max) {
    return Source().Range(min, max);
}

float GlobalRandom::Range(float min, float max) {
    return Source().Range(min, max);
}

}  // namespace linkfall
