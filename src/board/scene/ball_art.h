#pragma once
// The board's pictures, painted in code the first time each is asked for and registered as
// textures under their names. Ball pictures are named "ball_<colour>_<skin id>" (colour:
// blue, green, purple, red, yellow; skin id 0 to 5 or 20), so a skin record lists them by
// name. Every colour carries its own inner mark (red star, green triangle, blue diamond,
// yellow ring, purple cross), so colours read apart without telling hues apart.
//
// Skins 0 and 4 are painted in grey and tinted with the ball's colour when drawn (scale
// 0.46); the other skins are painted in full colour and drawn white at scale 0.75, with the
// ball painted smaller inside the picture so both come out the same size on the board.

#include <string>
#include <string_view>

#include "content/skin_config.h"
#include "engine/base/color.h"
#include "engine/render/texture.h"
#include "frame/game_types.h"

namespace linkfall {

/// Painted board art (static only).
class BallArt {
public:
    BallArt() = delete;

    static constexpr std::string_view kPinwheel = "pinwheel";         ///< the pinwheel piece
    static constexpr std::string_view kShadow = "ball_shadow";        ///< soft shadow disc
    static constexpr std::string_view kHighlight = "ball_highlight";  ///< selection ring
    static constexpr std::string_view kBody = "ball_body";            ///< shaded body disc
    static constexpr std::string_view kRocketIcon = "icon_rocket";    ///< rocket hint icon
    static constexpr std::string_view kBackdrop = "board_backdrop";   ///< board backdrop, 1 unit
    static constexpr std::string_view kPanel = "board_panel";         ///< plain square, 1 unit

    /// "ball_red_0" and so on.
    static std::string BallSpriteName(PlayerType colour, int skinId);
    /// "box_<hits>": the box overlay with that many hits left (0 to 4 are painted).
    static std::string BoxSpriteName(int hits);
    /// "bg_<id>": a background picture (ids 41 and up).
    static std::string BackgroundName(int backgroundId);

    /// The sprite registered under `name`, painted and registered on first use when it is
    /// one of the names above; an invalid sprite (and one warning per name) otherwise.
    static engine::Sprite GetSprite(std::string_view name);
    /// Whether `name` is registered or one of the names above (painted and registered now,
    /// so a GetSprite that follows is cheap); no warning for other names.
    static bool IsKnownName(std::string_view name);

    /// The colour a ball kind is painted and tinted with; white for other kinds.
    static engine::Color BaseColor(PlayerType colour);
    /// Whether a ball skin is drawn tinted (skins 0 and 4).
    static bool IsTintedSkin(int skinId) { return skinId == 0 || skinId == 4; }

    /// A complete skin record for the five colours and the pinwheel, ball skins 0 to 20
    /// (ids without their own pictures use skin 0's), backgrounds 41 to 60.
    static SkinConfig DefaultSkinConfig();
};

}  // namespace linkfall
