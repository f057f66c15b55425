/*
 * Lays out a popup that offers a level with new looks: a dimmed backdrop, a card with three slots
 * of item cards, a note, two buttons and a ribbon. The popup component is added to the root before
 * the cards are built, because the loop pushes each card into its list. The component's own set-up
 * calls come after every widget exists, and hiding the root is the last step.
 */
#include "screens/popup_try_theme_layout.h"

#include <array>
#include <string>

#include "content/shop_item.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/base_popup.h"
#include "screens/in_game_layout_internal.h"
#include "screens/item_shop.h"
#include "screens/panel_widgets.h"
#include "screens/popup_try_theme.h"
#include "screens/screen_shop.h"
#include "screens/shop_card_layout.h"
#include "screens/shop_layout.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

constexpr Vector2 kPanelSize{1040.0f, 940.0f};
constexpr float kPanelY = -20.0f;
constexpr float kSlotStep = kShopCardSize.x + 24.0f;
constexpr engine::Color kCaption{0.16f, 0.11f, 0.44f, 0.75f};
// Matched to the slots by index, so the order has to follow the tabs array in the builder: Ball,
// Line, Theme.
constexpr std::array<const char*, 3> kKinds = {"Ball skin", "Line skin", "Background"};

}  // namespace

PopupTryTheme& BuildPopupTryTheme(Scene& scene, Node& group) {
    Node& root = UiFactory::Stretch(scene, group, "PopupTryTheme");
    Node& blur = UiFactory::Stretch(scene, root, std::string(BasePopup::kBlurName));
    UiFactory::AddImage(blur, {}, {0.0f, 0.0f, 0.0f, BasePopup::kBlurAlpha}, true);
    auto& popup = root.AddComponent<PopupTryTheme>();

    Node& board = PanelCard(scene, root, {0.0f, kPanelY}, kPanelSize);
    LabelStyle lead;
    lead.fontSize = 48.0f;
    lead.color = kInk;
    lead.autoSize = true;
    UiFactory::Text(scene, board, "txtInfo", "Play this level with a new look!", lead, kTop,
                    {0.0f, -130.0f}, {900.0f, 64.0f});

    // One slot per kind; every card of a kind sits in its kind's slot.
    const std::array<ShopTab, 3> tabs = {ShopTab::Ball, ShopTab::Line, ShopTab::Theme};
    for (std::size_t k = 0; k < tabs.size(); ++k) {
        // Centres the three slots on the board: k = 0, 1, 2 gives -kSlotStep, 0 and +kSlotStep.
        // Another tab would need a different middle index than 1.
        const float x = (static_cast<float>(k) - 1.0f) * kSlotStep;
        Node& slot = UiFactory::Rect(scene, board, std::string("slot") + ShopTabName(tabs[k]), kTop,
                                     {x, -190.0f - kShopCardSize.y * 0.5f}, kShopCardSize);
        for (NameItemShop name : ShopItemsOf(tabs[k])) {
            // The cards of a slot share one position and lie on top of each other. The list runs
            // tab by tab, in the order ShopItemsOf gives.
            popup.listItemTheme.push_back(&BuildItemCard(
                scene, slot, name, {kShopCardSize.x * 0.5f, -kShopCardSize.y * 0.5f}, true));
        }
        // Where the shop's cards have their buttons, these say what the item is.
        LabelStyle kind;
        kind.fontSize = 32.0f;
        kind.color = kCaption;
        kind.autoSize = true;
        UiFactory::Text(scene, slot, "txtKind", kKinds[k], kind, kBottom, {0.0f, 62.0f},
                        {210.0f, 50.0f});
    }
    LabelStyle small;
    small.fontSize = 36.0f;
    small.color = kCaption;
    small.bold = false;
    small.autoSize = true;
    UiFactory::Text(scene, board, "txtNote", "Free for one level, then your own look comes back.",
                    small, kTop, {0.0f, -590.0f}, {920.0f, 54.0f});

    popup.btnTryTheme = &PillButton(scene, board, "btnTryTheme", PanelStyle::PillGreen, kBottom,
                                    {210.0f, 110.0f}, {420.0f, 150.0f}, "Try it!");
    popup.buttonClose = &PillButton(scene, board, "btnTryThemeClose", PanelStyle::PillPurple,
                                    kBottom, {-210.0f, 110.0f}, {380.0f, 130.0f}, "No thanks");
    // Sits on the panel's top edge: -20 + 940 / 2 = 450 units above the centre.
    TitleRibbon(scene, root, "title", "Try a Theme", {0.0f, kPanelY + kPanelSize.y * 0.5f});
    // Both button pointers and the card list are filled by now, so the popup's set-up can use
    // them.
    popup.InitButtons();
    popup.InitPopup();
    root.SetActive(false);
    return popup;
}

}  // namespace linkfall
