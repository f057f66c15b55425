#pragma once
// The painters behind ScreenArt's icons: each paints one icon into a square bitmap.

#include <string_view>

#include "engine/render/texture.h"

namespace linkfall {

/// Icon painters (static only).
class IconArt {
public:
    IconArt() = delete;

    /// Side of every icon bitmap, in pixels.
    static constexpr int kSize = 128;

    /// Paints the icon called `name` (a ScreenArt::k… name) into `out`; false for an unknown
    /// name, leaving `out` untouched.
    static bool Paint(std::string_view name, engine::Bitmap& out);
    /// Whether there is an icon called `name`, without painting it.
    static bool Has(std::string_view name);
};

}  // namespace linkfall
