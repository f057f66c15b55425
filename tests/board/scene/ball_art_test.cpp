/*
 * Asks the ball art for pictures by name and checks what comes back: valid sprites, their size in
 * the world, and pixels read through the texture registry. Names are built by the art's own
 * helpers, so a name and the picture painted for it are tested as a pair. The later tests check
 * that the default skin table points at those same names, and that a picture painted on first use
 * equals one painted at once.
 */
#include "board/scene/ball_art.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "support/lazy_art.h"

namespace linkfall {
namespace {

constexpr std::array<PlayerType, 5> kColours = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                                PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                                PlayerType::PlayerYellow};

// A copy: registering further pictures may move the registry's bitmaps.
engine::Bitmap Pixels(std::string_view name) {
    const engine::Sprite sprite = BallArt::GetSprite(name);
    EXPECT_TRUE(sprite.IsValid()) << name;
    const engine::Bitmap* bitmap = engine::TextureRegistry::Get(sprite.texture);
    // A missing bitmap gives an empty one. Two empty bitmaps compare equal, so the tests that
    // expect different pixels fail here instead of passing on absent pictures.
    return bitmap != nullptr ? *bitmap : engine::Bitmap{};
}

TEST(BallArt, TintedPicturesOfTheFiveColoursDifferByTheirMarkAlone) {
    // Skins 0 and 4 are grey until tinted, so only the inner mark tells the colours apart.
    for (int skin : {0, 4}) {
        for (std::size_t a = 0; a < kColours.size(); ++a) {
            for (std::size_t b = a + 1; b < kColours.size(); ++b) {
                const std::string first = BallArt::BallSpriteName(kColours[a], skin);
                const std::string second = BallArt::BallSpriteName(kColours[b], skin);
                EXPECT_NE(Pixels(first).pixels, Pixels(second).pixels) << first << " " << second;
            }
        }
    }
}

TEST(BallArt, EveryShopSkinAndBoardPictureIsPaintedAndOtherNamesAreRefused) {
    for (PlayerType colour : kColours) {
        for (int skin : {0, 1, 2, 3, 4, 5, 20}) {
            const engine::Sprite sprite = BallArt::GetSprite(BallArt::BallSpriteName(colour, skin));
            EXPECT_TRUE(sprite.IsValid()) << BallArt::BallSpriteName(colour, skin);
            // The width stays 2 units in all the listed skins, so changing the skin can't change a
            // ball's size through its picture.
            EXPECT_FLOAT_EQ(sprite.WorldSize().x, 2.0f);
        }
    }
    for (std::string_view name : {BallArt::kPinwheel, BallArt::kShadow, BallArt::kHighlight,
                                  BallArt::kBody, BallArt::kRocketIcon}) {
        EXPECT_TRUE(BallArt::IsKnownName(name)) << name;
    }
    EXPECT_FLOAT_EQ(BallArt::GetSprite(BallArt::kBackdrop).WorldSize().x, 1.0f);
    EXPECT_NE(Pixels(BallArt::BoxSpriteName(1)).pixels, Pixels(BallArt::BoxSpriteName(2)).pixels)
        << "hits left show on the box";
    EXPECT_TRUE(BallArt::GetSprite(BallArt::BackgroundName(60)).IsValid());

    // The names below are refused on purpose. Logging to stderr is off for the loop alone and must
    // come back on, or later tests in the same run would lose their messages.
    engine::Log::SetStderrEnabled(false);
    for (std::string_view name : {"ball_orange_0", "ball_red_x", "box_9", "nothing", ""}) {
        EXPECT_FALSE(BallArt::IsKnownName(name)) << name;
        EXPECT_FALSE(BallArt::GetSprite(name).IsValid()) << name;
    }
    engine::Log::SetStderrEnabled(true);
}

TEST(BallArt, DefaultSkinsCoverTheColoursThePinwheelAndEveryBackgroundId) {
    const SkinConfig skins = BallArt::DefaultSkinConfig();
    for (PlayerType colour : kColours) {
        const SkinInfo& skin = skins.GetMaterial(colour);
        ASSERT_EQ(skin.typeBall, colour);
        // 21 entries make 20 the highest skin index that can be looked up.
        ASSERT_EQ(skin.listSpBalls.size(), 21u);
        EXPECT_EQ(skin.GetIconBall(20, false), BallArt::BallSpriteName(colour, 20));
        // Index 7 lies within the 21 entries but has no picture of its own here, so it resolves to
        // the name of skin 0.
        EXPECT_EQ(skin.GetIconBall(7, false), BallArt::BallSpriteName(colour, 0));
        EXPECT_EQ(skin.GetColorBall(3, false), BallArt::BaseColor(colour));
    }
    EXPECT_EQ(skins.GetMaterial(PlayerType::Pinwheel).typeBall, PlayerType::Pinwheel);
    EXPECT_EQ(skins.GetSkinBackground(41), BallArt::BackgroundName(41));
    EXPECT_EQ(skins.GetSkinBackground(60), BallArt::BackgroundName(60));
}

// The board's pictures are painted when first drawn; each must come out as it did painted
// at start-up.
TEST(BallArt, BoardPicturesPaintedWhenFirstDrawnAreThoseOfStartUp) {
    const std::string names[] = {BallArt::BallSpriteName(PlayerType::PlayerRed, 0),
                                 BallArt::BallSpriteName(PlayerType::PlayerBlue, 20),
                                 std::string(BallArt::kPinwheel),
                                 std::string(BallArt::kBackdrop),
                                 std::string(BallArt::kPanel),
                                 BallArt::BoxSpriteName(3),
                                 BallArt::BackgroundName(41)};
    for (const std::string& name : names) {
        testing::ExpectPaintedLaterAsAtOnce([name] { return BallArt::GetSprite(name); }, name);
    }
}

}  // namespace
}  // namespace linkfall
