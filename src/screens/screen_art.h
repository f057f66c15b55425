#pragma once
// The screens' pictures, painted in code the first time each is asked for and registered as
// textures under their names ("ui_coin", "ui_panel_card_1020x236"), so painting happens once
// per process. Icons are square and drawn in full colour, or white where a button tints
// them; panels are painted at the size they are shown so their rounded corners stay round.

#include <string_view>

#include "engine/render/texture.h"

namespace linkfall {

/// Looks of the painted panels.
enum class PanelStyle {
    TopBar,      ///< deep violet header, square top, rounded bottom
    Card,        ///< white card with a soft shadow (goal card, booster shelf)
    MovesBlock,  ///< violet block behind the moves counter
    Tab,         ///< orange pill (level tab)
    PillDark,    ///< translucent dark pill (star and coin counters)
    PillGreen,   ///< green raised button
    PillOrange,  ///< orange raised button
    PillPurple,  ///< violet raised button
    CircleBlue,  ///< round blue raised button
    CircleRed,   ///< round red raised button
    Tile,        ///< booster tile
    TileLocked,  ///< booster tile while locked
    Badge,       ///< red round badge with a white border
    Track,       ///< empty bar
    BarFill,     ///< white bar, tinted when drawn
    Popup,       ///< popup panel
    Speech,      ///< dark rounded box behind tutorial texts
    SwitchOn,    ///< green switch track
    SwitchOff,   ///< grey switch track
};

/// Painted screen art (static only).
class ScreenArt {
public:
    ScreenArt() = delete;

    static constexpr std::string_view kCoin = "ui_coin";
    static constexpr std::string_view kStar = "ui_star";
    static constexpr std::string_view kGear = "ui_gear";        ///< white
    static constexpr std::string_view kRestart = "ui_restart";  ///< white
    static constexpr std::string_view kShop = "ui_shop";        ///< white
    static constexpr std::string_view kGift = "ui_gift";
    static constexpr std::string_view kBomb = "ui_bomb";
    static constexpr std::string_view kRocket = "ui_rocket";
    static constexpr std::string_view kRefresh = "ui_refresh";
    static constexpr std::string_view kVideo = "ui_video";  ///< white
    static constexpr std::string_view kLock = "ui_lock";
    static constexpr std::string_view kTick = "ui_tick";
    static constexpr std::string_view kClose = "ui_close";  ///< white
    static constexpr std::string_view kPlus = "ui_plus";    ///< white
    static constexpr std::string_view kAnyBall = "ui_any_ball";
    static constexpr std::string_view kGlow = "ui_glow";            ///< soft white light
    static constexpr std::string_view kSkip = "ui_skip";            ///< white
    static constexpr std::string_view kSound = "ui_sound";          ///< white
    static constexpr std::string_view kVibration = "ui_vibration";  ///< white
    static constexpr std::string_view kKnob = "ui_knob";            ///< a switch's knob
    static constexpr std::string_view kMotion = "ui_motion";        ///< white
    static constexpr std::string_view kHand = "ui_hand";            ///< white

    /// The icon registered under `name`, painted on first use; an invalid sprite for a name
    /// that is not one of the above.
    static engine::Sprite Icon(std::string_view name);
    /// A panel of that style, `width` x `height` pixels (at least 4 x 4).
    static engine::Sprite Panel(PanelStyle style, int width, int height);
    /// Puts the coin icon in the labels' inline sprite table as `<sprite=0>`.
    static void InstallInlineSprites();
};

}  // namespace linkfall
