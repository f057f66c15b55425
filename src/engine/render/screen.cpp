/*
 * Keeps one process-wide screen size and density, which SetSize replaces together and the getters
 * read back.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {
namespace {

int s_Width = 1080;
int s_Height = 1920;
float s_Density = 1.0f;

}  // namespace

int Screen::Width() {
    return s_Width;
}
int Screen::Height() {
    return s_Height;
}
float Screen::PixelDensity() {
    return s_Density;
}

void Screen::SetSize(int width, int height, float pixelDensity) {
    // SetSize(0, 0) stores 1 x 1, so callers can divide by either side.
    s_Width = std::max(1, width);
    s_Height = std::max(1, height);
    s_Density = pixelDensity > 0.0f ? pixelDensity : 1.0f;
}

}  // namespace engine
