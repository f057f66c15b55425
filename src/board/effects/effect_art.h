#pragma once
// The effects' pictures, painted in code the first time each is asked for and registered as
// textures under their names: soft debris, the gold star and its glow, the bomb, a rocket
// part, and the link line's textures for line skins 22 to 26. Every picture keeps a
// one-texel clear frame (the software renderer samples one texel past a texture's edge);
// a line texture's frame repeats its opposite columns instead, so its repeats join
// without a seam.

#include <string_view>

#include "engine/render/texture.h"

namespace linkfall {

/// Painted effect art (static only).
class EffectArt {
public:
    EffectArt() = delete;

    static constexpr std::string_view kDebrisRound = "fx_debris_round";  ///< soft round piece
    static constexpr std::string_view kDebrisChip = "fx_debris_chip";    ///< oval pebble
    static constexpr std::string_view kStar = "fx_star";                 ///< gold star
    static constexpr std::string_view kGlow = "fx_glow";                 ///< soft white glow
    static constexpr std::string_view kBomb = "fx_bomb";                 ///< lit bomb
    static constexpr std::string_view kRocket = "fx_rocket_part";        ///< rocket, nose up

    /// Texels of a line texture along and across the line.
    static constexpr int kLineTexels = 128;
    static constexpr int kLineAcross = 32;

    /// The picture registered under one of the names above (painted on first use); an
    /// invalid sprite for any other name.
    static engine::Sprite GetSprite(std::string_view name);
    /// The texture of a line skin (22 to 26; painted on first use); 0 for any other skin,
    /// which draws the line in solid colour.
    static engine::TextureId LineTexture(int lineSkin);
};

}  // namespace linkfall
