/*
 * Builds the consent screen's nodes and returns pointers to the parts that the consent step
 * drives. The root carries its own canvas and holds the backdrop and glow, then the panel, then
 * the loading mark. At the end the panel and the root are both switched off but the loading mark
 * is not, so switching on the root alone brings up the backdrop with the loading mark. The struct
 * holds plain pointers, good only while the nodes live.
 */
#include "screens/screen_consent.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "screens/in_game_layout_internal.h"
#include "screens/panel_widgets.h"
#include "screens/screen_art.h"
#include "screens/screen_consent_art.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

// Over every screen, popup and the flying coins.
constexpr int kSortingOrder = 100;
constexpr Vector2 kPanelSize{900.0f, 1160.0f};
constexpr float kPanelY = -30.0f;
constexpr Color kBackdrop = Color::FromRgb(0x2E1F86);
constexpr Color kCaption{0.16f, 0.11f, 0.44f, 0.8f};

void Backdrop(Scene& scene, Node& root) {
    Node& backdrop = UiFactory::Stretch(scene, root, "backdrop");
    // It takes every touch: nothing under the screen may be pressed before consent.
    UiFactory::AddImage(backdrop, {}, kBackdrop, true);
    // Wider than the 900 unit panel, so its light shows on both sides of it.
    UiFactory::Picture(scene, root, "glow", ConsentArt::Glow(), kCentre, {0.0f, 240.0f},
                       {1500.0f, 1500.0f}, Color{0.75f, 0.65f, 1.0f, 0.5f});
}

// The offsets count down from the board's top, while the buttons are placed from its bottom. A
// change of the panel's height therefore moves the two groups apart or together.
void PanelText(Scene& scene, Node& board) {
    UiFactory::Picture(scene, board, "icon", ConsentArt::Shield(), kTop, {0.0f, -250.0f},
                       {230.0f, 230.0f})
        .preserveAspect = true;
    LabelStyle heading;
    heading.fontSize = 54.0f;
    heading.color = kInk;
    heading.autoSize = true;
    UiFactory::Text(scene, board, "txtHeading", "We care about your privacy", heading, kTop,
                    {0.0f, -430.0f}, {800.0f, 70.0f});
    LabelStyle body;
    body.fontSize = 40.0f;
    body.color = kCaption;
    body.bold = false;
    engine::Label& text =
        UiFactory::Text(scene, board, "txtConsent",
                        "We use your device's data to show ads that fit you and to make the game "
                        "better. Read how in our privacy policy. Tap Accept to agree and play.",
                        body, kTop, {0.0f, -600.0f}, {780.0f, 250.0f});
    // The text is far longer than one 780 unit line and, unlike the heading, does not size itself
    // to fit.
    text.wordWrap = true;
}

}  // namespace

ConsentScreen BuildScreenConsent(Scene& scene) {
    ConsentScreen screen;
    Node& root = scene.CreateNode(kScreenConsentName);
    root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    screen.canvasConsent = &root;
    Backdrop(scene, root);

    // Holds both the board and the ribbon, so one switch shows or hides them together.
    Node& panel = UiFactory::Stretch(scene, root, "panelConsent");
    screen.panelConsent = &panel;
    Node& board = PanelCard(scene, panel, {0.0f, kPanelY}, kPanelSize);
    PanelText(scene, board);
    screen.btnConsentURL = &PillButton(scene, board, "btnConsentURL", PanelStyle::PillPurple,
                                       kBottom, {0.0f, 270.0f}, {560.0f, 130.0f}, "Privacy Policy");
    screen.btnAccept = &PillButton(scene, board, "btnAccept", PanelStyle::PillGreen, kBottom,
                                   {0.0f, 90.0f}, {600.0f, 150.0f}, "Accept", ScreenArt::kTick);
    // On the card's top edge: -30 + 1160 / 2 = 550 units above the centre.
    TitleRibbon(scene, panel, "title", "Privacy", {0.0f, kPanelY + kPanelSize.y * 0.5f});

    Node& loading =
        UiFactory::Rect(scene, root, "loadingObj", kCentre, {0.0f, 0.0f}, {220.0f, 220.0f});
    UiFactory::AddImage(loading, ConsentArt::LoadingRing());
    screen.loadingObj = &loading;

    panel.SetActive(false);
    root.SetActive(false);
    return screen;
}

}  // namespace linkfall
