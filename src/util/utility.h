#pragma once

#include <cmath>

#include "util/vector_like.h"

namespace linkfall {

/// Geometry helpers (static only).
class Utility {
public:
    Utility() = delete;

    /// The unit vector from current towards target. Equal points have no direction and give
    /// the zero vector rather than NaNs.
    template <Float3Like V>
    static V GetDirection(const V& current, const V& target) {
        const float dx = static_cast<float>(target.x) - static_cast<float>(current.x);
        const float dy = static_cast<float>(target.y) - static_cast<float>(current.y);
        const float dz = static_cast<float>(target.z) - static_cast<float>(current.z);
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        V direction = current;
        if (!(length > 0.0f)) {
            direction.x = direction.y = direction.z = 0.0f;
            return direction;
        }
        direction.x = dx / length;
        direction.y = dy / length;
        direction.z = dz / length;
        return direction;
    }
};

}  // namespace linkfall
