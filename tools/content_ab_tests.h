#pragma once
// The shipped A/B tests: the game's 21 tests in date order, with their variants and weights.

#include <vector>

#include "content/ab_test_config.h"

namespace linkfall::content {

/// The records content/game/ab_tests.json holds.
std::vector<ABTestConfig> MakeABTestConfigs();

}  // namespace linkfall::content
