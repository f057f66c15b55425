#pragma once
// The consent screen's own pictures, painted once per process: the privacy shield, the
// loading ring and the backdrop's glow.

#include "engine/render/texture.h"

namespace linkfall {

/// Consent screen art (static only).
class ConsentArt {
public:
    ConsentArt() = delete;

    /// A violet shield with a white tick.
    static engine::Sprite Shield();
    /// A ring with a bright head fading round to its tail; turned, it reads as loading.
    static engine::Sprite LoadingRing();
    /// A soft round light, brightest in the middle.
    static engine::Sprite Glow();
};

}  // namespace linkfall
