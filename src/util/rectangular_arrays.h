#pragma once

#include <vector>

namespace linkfall {

/// Builders of two-dimensional arrays (static only).
class RectangularArrays {
public:
    RectangularArrays() = delete;

    /// size1 separate rows of size2 zeros. Throws std::invalid_argument on a negative size.
    static std::vector<std::vector<int>> ReturnRectangularIntArray(int size1, int size2);
};

}  // namespace linkfall
