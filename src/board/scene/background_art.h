#pragma once
// The themed background pictures, one design per background id: a gradient with a pattern of
// its own (waves, stars, stripes, a grid…), so two themes never differ by hue alone. They are
// kept calm and low in contrast, since the balls are played over them.

#include "engine/render/texture.h"

namespace linkfall {

/// Width and height of a background picture, in pixels (portrait, one unit wide).
inline constexpr int kBackgroundWidth = 256;
inline constexpr int kBackgroundHeight = 512;

/// Paints the background of `id` (41 to 60; other ids get a plain gradient of their own).
engine::Bitmap PaintThemeBackground(int id);

}  // namespace linkfall
