/*
 * Builds a zero-filled grid of ints as a vector of row vectors.
 */
#include "util/rectangular_arrays.h"

#include <stdexcept>
#include <string>

namespace linkfall {

std::vector<std::vector<int>> RectangularArrays::ReturnRectangularIntArray(int size1, int size2) {
    // Checked before the casts below, since a negative int would turn into a huge std::size_t.
    if (size1 < 0 || size2 < 0) {
        throw std::invalid_argument("ReturnRectangularIntArray: negative size " +
                                    std::to_string(size1) + " x " + std::to_string(size2));
    }
    return std::vector<std::vector<int>>(static_cast<std::size_t>(size1),
                                         std::vector<int>(static_cast<std::size_t>(size2), 0));
}

}  // namespace linkfall
