/*
 * Turns the centres of linked balls into a denser, flattened list of points for drawing the line.
 */
#include "board/scene/link_rules.h"

namespace linkfall {

std::vector<engine::Vector3> GenerateLinePoints(std::span<const engine::Vector3> keyPoints,
                                                int steps) {
    if (steps < 1) steps = 1;
    std::vector<engine::Vector3> points;
    // This must return before the reserve below, where size() - 1 on an empty list would wrap to a
    // huge unsigned count.
    if (keyPoints.empty()) return points;
    points.reserve(keyPoints.size() + static_cast<std::size_t>(steps) * (keyPoints.size() - 1));
    auto flat = [](engine::Vector3 p) { return engine::Vector3{p.x, p.y, 0.0f}; };
    for (std::size_t i = 0; i + 1 < keyPoints.size(); ++i) {
        const engine::Vector3 a = flat(keyPoints[i]);
        const engine::Vector3 b = flat(keyPoints[i + 1]);
        points.push_back(a);
        for (int j = 1; j <= steps; ++j) {
            points.push_back(a + (b - a) * (static_cast<float>(j) / static_cast<float>(steps)));
        }
    }
    // With two key points and 5 steps this is the seventh point, repeating the segment's end.
    points.push_back(flat(keyPoints.back()));
    return points;
}

}  // namespace linkfall
