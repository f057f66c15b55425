#pragma once
// The size of what the game draws into, in pixels, with the origin at the top left and y
// going down. The window (or the offscreen surface when headless) sets it.

#include "engine/base/vector.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    /// Pixels per logical point (2 on a high-density display).
    static float PixelDensity();
    static void SetSize(int width, int height, float pixelDensity = 1.0f);
};

}  // namespace engine
