/*
 * Builds a fresh generator per call, so equal arguments repeat the same result.
 */
#include "util/random_helper.h"

#include "util/subtractive_generator.h"

namespace linkfall {

std::int32_t RandomHelper::RangeWithSeed(std::int32_t seed, std::int32_t min, std::int32_t max) {
    return SubtractiveGenerator(seed).Next(min, max);
}

}  // namespace linkfall
