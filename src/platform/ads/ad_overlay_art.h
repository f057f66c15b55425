#pragma once
// The pictures of the desktop ad network, painted in code once per process and registered as
// textures under "adnet_" names: bright rounded pieces in the game's look.

#include "engine/render/texture.h"

namespace platform::AdOverlayArt {

/// The white ad card with a soft shadow, as its top or bottom half: the software renderer
/// maps textures wrongly onto triangles of more than about a million pixels, so the card
/// (900 x 1380 canvas units) is drawn in two pieces.
engine::Sprite CardHalf(bool top);
/// The made-up ad's picture: linked balls over hills under a sky.
engine::Sprite Picture();
/// The round close button with its cross.
engine::Sprite CloseButton();
/// A raised green pill (the ads' call to action), three times as wide as tall.
engine::Sprite Pill();
/// The made-up app's icon, a rounded square.
engine::Sprite AppIcon();
/// The small orange "Ad" tag.
engine::Sprite Badge();
/// The countdown bar's track and its fill, pills eighteen times as wide as tall.
engine::Sprite Track();
engine::Sprite TrackFill();

}  // namespace platform::AdOverlayArt
