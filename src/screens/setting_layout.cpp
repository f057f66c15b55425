/*
 * Builds the settings popup from nodes and hands the parts to ScreenSetting, which runs it
 * afterwards. BuildScreenSetting makes the covered root and the panel, then calls Row once per
 * setting; the pieces come back in a Switch and are copied into that setting's fields. The track
 * pictures have to exist before the rows, and the buttons before InitButtons wires them.
 * Registration and hiding the root come last.
 */
#include "screens/setting_layout.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "screens/in_game_layout_internal.h"
#include "screens/screen_art.h"
#include "screens/screen_setting.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

// The four rows fit above the restart button: the last one is centred 870 below the panel's top
// and ends at 965 of the 1240 units.
constexpr Vector2 kPanelSize{960.0f, 1240.0f};
constexpr Vector2 kRowSize{840.0f, 190.0f};
// Room for the longest caption ("Reduced motion") between the badge and the switch, at one
// size for every row.
constexpr Vector2 kCaptionSize{370.0f, 90.0f};
constexpr float kCaptionFont = 40.0f;
// The first row's centre below the panel's top edge, and the step to the next.
constexpr float kFirstRowY = -210.0f;
// With rows 190 high, a step of 220 leaves a gap of 30 between neighbours.
constexpr float kRowStep = 220.0f;
// The knob's travel depends on this size: at kKnobX (61) a knob 92 wide reaches 61 + 46 = 107 of
// the track's half width of 120, which leaves 13 at the end. Change the track, kKnobSide and
// kKnobX together.
constexpr Vector2 kTrackSize{240.0f, 112.0f};
constexpr float kKnobSide = 92.0f;
constexpr float kFade = 0.25f;
constexpr Color kCover{0.06f, 0.03f, 0.16f, 0.82f};

Node& ScreenRoot(Scene& scene, Node& canvas) {
    return UiFactory::CoveredScreen(scene, canvas, "ScreenSetting", kCover, kFade);
}

// The panel art takes whole numbers, so a fractional size would be cut down here while the node
// kept its full size.
engine::Sprite PanelOf(PanelStyle style, Vector2 size) {
    return ScreenArt::Panel(style, static_cast<int>(size.x), static_cast<int>(size.y));
}

// Carries one row's parts from Row to the builder, which copies them into the screen's fields; any
// part left null would reach the screen as null.
struct Switch {
    engine::Button* button = nullptr;
    engine::Image* track = nullptr;
    engine::Label* text = nullptr;
    engine::RectTransform* knob = nullptr;
};

// A row on a card: the setting's icon on a round badge, its caption, and its switch; `name`
// names the nodes ("btn" + name…).
Switch Row(Scene& scene, Node& board, std::string_view name, std::string_view caption, int index,
           PanelStyle badgeStyle, std::string_view icon, const ScreenSetting& screen) {
    // Offsets run downwards from the panel's top: index 0 gives -210, index 1 gives -430 and index
    // 3 gives -870.
    const float y = kFirstRowY - kRowStep * static_cast<float>(index);
    // The node names are built from `name`: "Sound" gives rowSound, btnSound, txtSound,
    // txtSoundCaption and iconToogleSound. The spelling "Toogle" matches the screen's fields, and
    // scripts look nodes up by these names, so it has to stay.
    Node& row = UiFactory::Rect(scene, board, "row" + std::string(name), kTop, {0.0f, y}, kRowSize);
    UiFactory::AddImage(row, PanelOf(PanelStyle::Card, kRowSize));
    constexpr Vector2 kBadge{124.0f, 124.0f};
    Node& badge = UiFactory::Rect(scene, row, "badge", {0.0f, 0.5f}, {92.0f, 4.0f}, kBadge);
    UiFactory::AddImage(badge, PanelOf(badgeStyle, kBadge));
    UiFactory::Picture(scene, badge, "icon", ScreenArt::Icon(icon), kCentre, {0.0f, 4.0f},
                       {84.0f, 84.0f})
        .preserveAspect = true;
    LabelStyle captionStyle;
    captionStyle.fontSize = kCaptionFont;
    captionStyle.color = kInk;
    captionStyle.horizontal = engine::HorizontalAlignment::Left;
    captionStyle.autoSize = true;
    // Adding half the width to 172 puts the caption's left edge at 172 and its right edge at 542.
    // The badge ends at 154 and the switch starts at 580, so the text clears both.
    UiFactory::Text(scene, row, "txt" + std::string(name) + "Caption", caption, captionStyle,
                    {0.0f, 0.5f}, {172.0f + kCaptionSize.x * 0.5f, 4.0f}, kCaptionSize);

    Switch out;
    // Every switch is built in its "on" look: the on picture, the text "ON" and the knob at
    // +kKnobX. This is a starting pose, not the player's setting; the screen redraws it from the
    // record.
    out.button = &UiFactory::Button(scene, row, "btn" + std::string(name), screen.listBgButton[0],
                                    {1.0f, 0.5f}, {-140.0f, 4.0f}, kTrackSize);
    // The track is the image on the button's own node, so a change of its picture changes the
    // button itself.
    out.track = out.button->GetNode().GetComponent<engine::Image>();
    LabelStyle onOff;
    onOff.fontSize = 42.0f;
    out.text =
        &UiFactory::Text(scene, out.button->GetNode(), "txt" + std::string(name), "ON", onOff,
                         kCentre, {0.0f, 2.0f}, {kTrackSize.x - 52.0f, kTrackSize.y - 20.0f});
    // A child of the button, so its x is measured from the track's centre, as kKnobX expects.
    Node& knob = UiFactory::Rect(scene, out.button->GetNode(), "iconToogle" + std::string(name),
                                 kCentre, {ScreenSetting::kKnobX, 0.0f}, {kKnobSide, kKnobSide});
    UiFactory::AddImage(knob, ScreenArt::Icon(ScreenArt::kKnob));
    out.knob = &UiFactory::RectOf(knob);
    return out;
}

engine::Button& RestartButton(Scene& scene, Node& board) {
    constexpr Vector2 kSize{560.0f, 150.0f};
    engine::Button& button =
        UiFactory::Button(scene, board, "btnRestart", PanelOf(PanelStyle::PillOrange, kSize),
                          kBottom, {0.0f, 120.0f}, kSize);
    // The icon is 75 units square, and its centre lands at -280 + 37.5 + 60 = -182.5, so it starts
    // 60 units in from the button's left edge.
    const float iconSide = kSize.y * 0.5f;
    UiFactory::Picture(scene, button.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kRestart),
                       kCentre, {-kSize.x * 0.5f + iconSide * 0.5f + 60.0f, 5.0f},
                       {iconSide, iconSide})
        .preserveAspect = true;
    LabelStyle style;
    style.fontSize = 62.0f;
    style.autoSize = true;
    // Moved 36 to the right to make room for the icon. The width is 560 - 150 - 40 = 370, so the
    // text runs from -149 to 221 and starts just after the icon's right edge at -145.
    UiFactory::Text(scene, button.GetNode(), "label", "Restart", style, kCentre, {36.0f, 5.0f},
                    {kSize.x - 2.0f * iconSide - 40.0f, kSize.y * 0.7f});
    return button;
}

engine::Button& CloseButton(Scene& scene, Node& board) {
    constexpr Vector2 kSize{128.0f, 128.0f};
    engine::Button& button =
        UiFactory::Button(scene, board, "btnClose", PanelOf(PanelStyle::CircleRed, kSize),
                          kTopRight, {-24.0f, -24.0f}, kSize);
    UiFactory::Picture(scene, button.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kClose), kCentre,
                       {0.0f, 4.0f}, {80.0f, 80.0f});
    return button;
}

void Title(Scene& scene, Node& board) {
    constexpr Vector2 kSize{600.0f, 140.0f};
    // Centred 10 above the panel's top edge, so the ribbon sticks out over the panel by 80 of its
    // 140 units.
    Node& ribbon = UiFactory::Rect(scene, board, "title", kTop, {0.0f, 10.0f}, kSize);
    UiFactory::AddImage(ribbon, PanelOf(PanelStyle::PillPurple, kSize));
    LabelStyle style;
    style.fontSize = 70.0f;
    style.autoSize = true;
    UiFactory::Text(scene, ribbon, "label", "Settings", style, kCentre, {0.0f, 6.0f},
                    {540.0f, 104.0f});
}

}  // namespace

ScreenSetting& BuildScreenSetting(Scene& scene, Node& canvas) {
    Node& root = ScreenRoot(scene, canvas);
    auto& screen = root.AddComponent<ScreenSetting>();
    // Filled before the first row, because Row reads listBgButton[0] for the button's picture. The
    // order is fixed as well: [0] is on, [1] is off.
    screen.listBgButton = {PanelOf(PanelStyle::SwitchOn, kTrackSize),
                           PanelOf(PanelStyle::SwitchOff, kTrackSize)};

    Node& board = UiFactory::Rect(scene, root, "board", kCentre, {0.0f, 0.0f}, kPanelSize);
    // The panel takes touches too, so a tap beside a switch does not fall through.
    UiFactory::AddImage(board, PanelOf(PanelStyle::Popup, kPanelSize), Color::White(), true);
    Title(scene, board);

    // Each row hands its switch's parts to the screen's fields of that setting.
    auto row = [&](const char* name, const char* caption, int index, PanelStyle badge,
                   std::string_view icon, engine::Button*& button, engine::Image*& track,
                   engine::Label*& text, engine::RectTransform*& knob) {
        // Returns by value and the out parameters are references to the screen's own pointers, so
        // swapping two arguments of the same type would show up as one setting driving another's
        // switch.
        const Switch made = Row(scene, board, name, caption, index, badge, icon, screen);
        button = made.button;
        track = made.track;
        text = made.text;
        knob = made.knob;
    };
    row("Sound", "Sound", 0, PanelStyle::CircleBlue, ScreenArt::kSound, screen.btnSound,
        screen.imgSound, screen.txtSound, screen.iconToogleSound);
    row("Vibration", "Vibration", 1, PanelStyle::PillPurple, ScreenArt::kVibration,
        screen.btnVibration, screen.imgVibration, screen.txtVibration, screen.iconToogleVibration);
    row("ReducedMotion", "Reduced motion", 2, PanelStyle::PillGreen, ScreenArt::kMotion,
        screen.btnReducedMotion, screen.imgReducedMotion, screen.txtReducedMotion,
        screen.iconToogleReducedMotion);
    row("LeftHanded", "Left-handed", 3, PanelStyle::PillOrange, ScreenArt::kHand,
        screen.btnLeftHanded, screen.imgLeftHanded, screen.txtLeftHanded,
        screen.iconToogleLeftHanded);

    screen.btnRestart = &RestartButton(scene, board);
    screen.btnClose = &CloseButton(scene, board);
    // Runs once all the button fields are filled, since this call wires them.
    screen.InitButtons();
    screen.AddPoolData();
    // Last, so the tree is complete and registered while hidden; Show is what brings it up.
    root.SetActive(false);
    return screen;
}

}  // namespace linkfall
