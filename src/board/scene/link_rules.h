#pragma once
// The geometry of a link: which cells touch, and the points the link line runs through.

#include <span>
#include <vector>

#include "engine/base/vector.h"

namespace linkfall {

/// Whether two different cells touch, sideways or diagonally (the eight neighbours).
constexpr bool IsNeighbourCell(int rowA, int columnA, int rowB, int columnB) {
    const int dr = rowA > rowB ? rowA - rowB : rowB - rowA;
    const int dc = columnA > columnB ? columnA - columnB : columnB - columnA;
    return dr <= 1 && dc <= 1 && (dr != 0 || dc != 0);
}

/// For each consecutive pair (a, b) of key points: a, then a + (b - a) * j / steps for
/// j = 1 … steps; finally the last key point. All z are 0: n points give
/// n + steps * (n - 1) points. Fewer than one step counts as one.
std::vector<engine::Vector3> GenerateLinePoints(std::span<const engine::Vector3> keyPoints,
                                                int steps);

}  // namespace linkfall
