/*
 * Hands a getter for each effect picture and line texture to a shared helper, which checks that
 * painting on first draw gives the same result as painting at once.
 */
#include "board/effects/effect_art.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "support/lazy_art.h"

namespace linkfall {
namespace {

TEST(EffectArt, PicturesAndLinesPaintedWhenFirstDrawnAreThoseOfStartUp) {
    for (std::string_view name : {EffectArt::kDebrisRound, EffectArt::kDebrisChip, EffectArt::kStar,
                                  EffectArt::kGlow, EffectArt::kBomb, EffectArt::kRocket}) {
        testing::ExpectPaintedLaterAsAtOnce([name] { return EffectArt::GetSprite(name); },
                                            std::string(name));
    }
    // The plain line, skin 21, has no texture, so the range starts at 22.
    for (int skin = 22; skin <= 26; ++skin) {
        testing::ExpectPaintedLaterAsAtOnce(
            [skin] { return engine::WholeSprite(EffectArt::LineTexture(skin)); },
            "line " + std::to_string(skin));
    }
}

}  // namespace
}  // namespace linkfall
