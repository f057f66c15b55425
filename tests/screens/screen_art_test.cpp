#include "screens/screen_art.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"

namespace linkfall {
namespace {

// The sprite lies strictly inside its texture, so sampling one texel past its edge stays
// inside the texture's memory.
void ExpectInsideItsTexture(const engine::Sprite& sprite, std::string_view what) {
    ASSERT_TRUE(sprite.IsValid()) << what;
    const engine::Bitmap* bitmap = engine::TextureRegistry::Get(sprite.texture);
    ASSERT_NE(bitmap, nullptr) << what;
    EXPECT_GE(sprite.x, 1) << what;
    EXPECT_GE(sprite.y, 1) << what;
    EXPECT_LE(sprite.x + sprite.width, bitmap->width - 1) << what;
    EXPECT_LE(sprite.y + sprite.height, bitmap->height - 1) << what;
    EXPECT_LE(bitmap->width, 1024) << what;
    EXPECT_LE(bitmap->height, 1024) << what;
}

TEST(ScreenArt, EveryIconPaintsInsideItsTexture) {
    constexpr std::string_view kIcons[] = {
        ScreenArt::kCoin,    ScreenArt::kStar,  ScreenArt::kGear,      ScreenArt::kRestart,
        ScreenArt::kShop,    ScreenArt::kGift,  ScreenArt::kBomb,      ScreenArt::kRocket,
        ScreenArt::kRefresh, ScreenArt::kVideo, ScreenArt::kLock,      ScreenArt::kTick,
        ScreenArt::kClose,   ScreenArt::kPlus,  ScreenArt::kAnyBall,   ScreenArt::kGlow,
        ScreenArt::kSkip,    ScreenArt::kSound, ScreenArt::kVibration, ScreenArt::kKnob,
        ScreenArt::kMotion,  ScreenArt::kHand};
    for (std::string_view name : kIcons) ExpectInsideItsTexture(ScreenArt::Icon(name), name);
    EXPECT_FALSE(ScreenArt::Icon("ui_no_such_icon").IsValid());
}

TEST(ScreenArt, BigPanelsStayWithinTheTextureLimitAndSmallOnesKeepTheirSize) {
    const engine::Sprite big = ScreenArt::Panel(PanelStyle::Popup, 920, 1120);
    ExpectInsideItsTexture(big, "popup");
    EXPECT_LT(big.height, 1120) << "painted smaller and drawn stretched";
    const engine::Sprite bar = ScreenArt::Panel(PanelStyle::TopBar, 1080, 528);
    ExpectInsideItsTexture(bar, "top bar");

    const engine::Sprite tile = ScreenArt::Panel(PanelStyle::Tile, 210, 230);
    ExpectInsideItsTexture(tile, "tile");
    EXPECT_EQ(tile.width, 210);
    EXPECT_EQ(tile.height, 230);
    EXPECT_EQ(ScreenArt::Panel(PanelStyle::Tile, 210, 230).texture, tile.texture) << "painted once";
}

TEST(ScreenArt, TheCoinIsTheLabelsInlineSpriteZero) {
    ScreenArt::InstallInlineSprites();
    ASSERT_FALSE(engine::Label::InlineSprites().empty());
    EXPECT_EQ(engine::Label::InlineSprites()[0].texture, ScreenArt::Icon(ScreenArt::kCoin).texture);
}

}  // namespace
}  // namespace linkfall
