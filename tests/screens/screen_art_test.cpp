/*
 * Checks the pictures the screens paint in code. Each icon or panel must come back as a sprite
 * covering a whole registered texture, and repeated requests for a panel must share one texture.
 * Pictures painted only when first drawn must match those painted at once. The size checks go
 * through ExpectWholeTexture, which looks the sprite's texture up in the registry and compares the
 * two.
 */
#include "screens/screen_art.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "screens/screen_consent_art.h"
#include "support/lazy_art.h"

namespace linkfall {
namespace {

// The sprite is the whole texture it was painted into.
void ExpectWholeTexture(const engine::Sprite& sprite, std::string_view what) {
    // A failed ASSERT leaves only this helper, so the caller's loop goes on with the next picture.
    // The two asserts also guard the reads from bitmap below.
    ASSERT_TRUE(sprite.IsValid()) << what;
    const engine::Bitmap* bitmap = engine::TextureRegistry::Get(sprite.texture);
    ASSERT_NE(bitmap, nullptr) << what;
    EXPECT_EQ(sprite.x, 0) << what;
    EXPECT_EQ(sprite.y, 0) << what;
    EXPECT_EQ(sprite.width, bitmap->width) << what;
    EXPECT_EQ(sprite.height, bitmap->height) << what;
}

TEST(ScreenArt, EveryIconIsPaintedIntoATextureOfItsOwn) {
    constexpr std::string_view kIcons[] = {
        ScreenArt::kCoin,    ScreenArt::kStar,  ScreenArt::kGear,      ScreenArt::kRestart,
        ScreenArt::kShop,    ScreenArt::kGift,  ScreenArt::kBomb,      ScreenArt::kRocket,
        ScreenArt::kRefresh, ScreenArt::kVideo, ScreenArt::kLock,      ScreenArt::kTick,
        ScreenArt::kClose,   ScreenArt::kPlus,  ScreenArt::kAnyBall,   ScreenArt::kGlow,
        ScreenArt::kSkip,    ScreenArt::kSound, ScreenArt::kVibration, ScreenArt::kKnob,
        ScreenArt::kMotion,  ScreenArt::kHand};
    for (std::string_view name : kIcons) ExpectWholeTexture(ScreenArt::Icon(name), name);
    // An unknown name yields an invalid sprite, not a substitute picture.
    EXPECT_FALSE(ScreenArt::Icon("ui_no_such_icon").IsValid());
}

TEST(ScreenArt, PanelsArePaintedOnceAtTheSizeTheyAreDrawnAt) {
    const struct {
        const char* name;
        PanelStyle style;
        int width;
        int height;
    } cases[] = {{"popup", PanelStyle::Popup, 920, 1120},
                 {"top bar", PanelStyle::TopBar, 1080, 528},
                 {"tile", PanelStyle::Tile, 210, 230}};
    for (const auto& c : cases) {
        const engine::Sprite panel = ScreenArt::Panel(c.style, c.width, c.height);
        ExpectWholeTexture(panel, c.name);
        EXPECT_EQ(panel.width, c.width) << c.name;
        EXPECT_EQ(panel.height, c.height) << c.name;
        // Asking again with the same style and size must return the existing texture. A second
        // painting would give the same look under another texture.
        EXPECT_EQ(ScreenArt::Panel(c.style, c.width, c.height).texture, panel.texture)
            << c.name << " is painted once";
    }
}

TEST(ScreenArt, IconsPanelsAndConsentPicturesPaintedWhenFirstDrawnAreThoseOfStartUp) {
    for (std::string_view name : {ScreenArt::kCoin, ScreenArt::kGear, ScreenArt::kHand}) {
        // The name is captured by value, so the painter does not depend on the loop variable.
        testing::ExpectPaintedLaterAsAtOnce([name] { return ScreenArt::Icon(name); },
                                            std::string(name));
    }
    testing::ExpectPaintedLaterAsAtOnce(
        [] { return ScreenArt::Panel(PanelStyle::Popup, 920, 1120); }, "popup panel");
    // A bar far smaller than the 1080 by 528 one above, to cover painting at a tiny size.
    testing::ExpectPaintedLaterAsAtOnce([] { return ScreenArt::Panel(PanelStyle::TopBar, 9, 5); },
                                        "small top bar");
    testing::ExpectPaintedLaterAsAtOnce(ConsentArt::Shield, "consent shield");
    testing::ExpectPaintedLaterAsAtOnce(ConsentArt::Glow, "consent glow");
}

TEST(ScreenArt, TheCoinIsTheLabelsInlineSpriteZero) {
    // Has to run first, as it fills the list read below. The check for an empty list protects the
    // access to entry 0.
    ScreenArt::InstallInlineSprites();
    ASSERT_FALSE(engine::Label::InlineSprites().empty());
    EXPECT_EQ(engine::Label::InlineSprites()[0].texture, ScreenArt::Icon(ScreenArt::kCoin).texture);
}

}  // namespace
}  // namespace linkfall
