#pragma once
// The points the link line runs through (which cells may link is the rules' business:
// board/rules/board_state.h).

#include <span>
#include <vector>

#include "engine/base/vector.h"

namespace linkfall {

/// For each consecutive pair (a, b) of key points: a, then a + (b - a) * j / steps for
/// j = 1 … steps; finally the last key point. All z are 0: n points give
/// n + steps * (n - 1) points. Fewer than one step counts as one.
std::vector<engine::Vector3> GenerateLinePoints(std::span<const engine::Vector3> keyPoints,
                                                int steps);

}  // namespace linkfall
