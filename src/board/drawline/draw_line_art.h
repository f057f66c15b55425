#pragma once
// The draw-line mode's own pictures, painted in code on first use: the mark where a stroke
// touched what it must not, the soft disc under the finger, the board and its cells' tiles.

#include <string_view>

#include "engine/render/texture.h"

namespace linkfall {

/// Painted draw-line art (static only).
class DrawLineArt {
public:
    DrawLineArt() = delete;

    static constexpr std::string_view kFail = "drawline_fail";    ///< red disc with a cross
    static constexpr std::string_view kTouch = "drawline_touch";  ///< soft white disc
    static constexpr std::string_view kCell = "drawline_cell";    ///< a cell's rounded tile

    /// The sprite of one of the names above, one unit wide; invalid for any other name.
    static engine::Sprite GetSprite(std::string_view name);
    /// The board under the cells: a rounded panel of that size in world units at scale 1.
    static engine::Sprite BoardSprite(float width, float height);
};

}  // namespace linkfall
