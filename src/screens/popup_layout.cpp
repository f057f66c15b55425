/*
 * Assembles the popup group: a stretched node that holds the gift, rating and theme-trial popups.
 * The builders here lay the backdrop, add the popup component to the root, then create the widgets
 * and store in the component's public fields those it needs later. They finish with InitButtons,
 * InitPopup and switching the root off. Children made later lie over earlier ones, so the order of
 * the creating calls is also the layering. BuildGroupPopup then registers the popups, so that
 * other code can find them through PoolData.
 */
#include "screens/popup_layout.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/base_popup.h"
#include "frame/group_popup.h"
#include "screens/in_game_layout_internal.h"
#include "screens/panel_widgets.h"
#include "screens/popup_rating.h"
#include "screens/popup_reward_gift.h"
#include "screens/popup_try_theme.h"
#include "screens/popup_try_theme_layout.h"
#include "screens/screen_art.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

constexpr Color kCaption{0.16f, 0.11f, 0.44f, 0.75f};

// A popup's root over the whole canvas, with the backdrop that takes every touch under it.
Node& PopupRoot(Scene& scene, Node& group, std::string name) {
    Node& root = UiFactory::Stretch(scene, group, std::move(name));
    // The backdrop has to come before the panel: it takes touches, so made later it would lie over
    // the buttons and swallow their taps.
    Node& blur = UiFactory::Stretch(scene, root, std::string(BasePopup::kBlurName));
    UiFactory::AddImage(blur, {}, {0.0f, 0.0f, 0.0f, BasePopup::kBlurAlpha}, true);
    return root;
}

// y is measured from the parent's top edge and grows upwards, so a line inside a card needs a
// negative value.
void Line(Scene& scene, Node& parent, std::string name, std::string_view text, float y,
          float fontSize = 46.0f) {
    LabelStyle style;
    style.fontSize = fontSize;
    style.color = kInk;
    style.autoSize = true;
    UiFactory::Text(scene, parent, std::move(name), text, style, kTop, {0.0f, y}, {780.0f, 64.0f});
}

PopupRewardGift& BuildRewardGift(Scene& scene, Node& group) {
    Node& root = PopupRoot(scene, group, "PopupRewardGift");
    auto& popup = root.AddComponent<PopupRewardGift>();
    popup.spGold = ScreenArt::Icon(ScreenArt::kCoin);
    popup.spBoom = ScreenArt::Icon(ScreenArt::kBomb);
    popup.spRocket = ScreenArt::Icon(ScreenArt::kRocket);
    popup.spRefresh = ScreenArt::Icon(ScreenArt::kRefresh);

    constexpr Vector2 kRewardAt{0.0f, 500.0f};
    // Made before the card so that the glow lies behind it. It shares kRewardAt with the icon,
    // which keeps the spin centred on the reward.
    engine::Image& light =
        UiFactory::Picture(scene, root, "light", ScreenArt::Icon(ScreenArt::kGlow), kCentre,
                           kRewardAt, {1150.0f, 1150.0f}, {1.0f, 0.86f, 0.5f, 0.9f});
    light.drawnUpright = true;  // the gift turns it; a round glow looks the same at any angle
    popup.light = &light.GetNode();
    constexpr Vector2 kPanelSize{860.0f, 680.0f};
    Node& board = PanelCard(scene, root, {0.0f, -80.0f}, kPanelSize);
    Line(scene, board, "txtInfo", "Your stars filled the gift bar!", -140.0f);

    Node& card =
        UiFactory::Rect(scene, board, "groupReward", kTop, {0.0f, -300.0f}, {600.0f, 200.0f});
    UiFactory::AddImage(card, ScreenArt::Panel(PanelStyle::Card, 600, 200));
    LabelStyle caption;
    caption.fontSize = 36.0f;
    caption.color = kCaption;
    popup.txtRewardName = &UiFactory::Text(scene, card, "txtRewardName", "COINS", caption, kTop,
                                           {0.0f, -40.0f}, {400.0f, 50.0f});
    LabelStyle amount;
    amount.fontSize = 92.0f;
    amount.color = kRewardInk;
    amount.autoSize = true;
    // Show overwrites this text with the rolled amount, as it does the reward's name above and the
    // icon below, so these three need their fields set.
    popup.txtNumber = &UiFactory::Text(scene, card, "txtNumber", "0", amount, kCentre,
                                       {0.0f, -22.0f}, {520.0f, 110.0f});

    // The two buttons are 380 wide with centres 410 apart, which leaves a gap of 30 between them.
    popup.btnGet = &PillButton(scene, board, "btnGet", PanelStyle::PillGreen, kBottom,
                               {-205.0f, 100.0f}, {380.0f, 150.0f}, "Claim");
    popup.btnGetX3 = &PillButton(scene, board, "btnGetX3", PanelStyle::PillOrange, kBottom,
                                 {205.0f, 100.0f}, {380.0f, 150.0f}, "x3", ScreenArt::kVideo);

    // Centres the ribbon on the card's top edge: the card sits at -80 and is 680 high, so the edge
    // is at -80 + 340 = 260. The ribbon hangs from the root, not from the card, so moving the card
    // means changing the -80 here too.
    TitleRibbon(scene, root, "title", "Your Gift!", {0.0f, -80.0f + kPanelSize.y * 0.5f});
    // At 300 high around y 500 the icon ends at 350, just clear of the ribbon, whose top is at 260
    // + 75 = 335.
    popup.iconItem = &UiFactory::Picture(scene, root, "iconItem", ScreenArt::Icon(ScreenArt::kCoin),
                                         kCentre, kRewardAt, {300.0f, 300.0f});
    popup.iconItem->preserveAspect = true;
    // Runs only once the button fields are set: InitButtons skips a null button and does nothing
    // on a second call, so a button assigned later would never react.
    popup.InitButtons();
    popup.InitPopup();
    root.SetActive(false);
    return popup;
}

PopupRating& BuildRating(Scene& scene, Node& group) {
    Node& root = PopupRoot(scene, group, "PopupRating");
    auto& popup = root.AddComponent<PopupRating>();
    constexpr Vector2 kPanelSize{860.0f, 940.0f};
    constexpr float kPanelY = -40.0f;
    Node& board = PanelCard(scene, root, {0.0f, kPanelY}, kPanelSize);

    // Five stars on a gentle arc, the middle one highest.
    Node& stars =
        UiFactory::Rect(scene, board, "groupStars", kTop, {0.0f, -230.0f}, {800.0f, 180.0f});
    // offset runs from -2 to 2, so x takes -290, -145, 0, 145 and 290, while the squared term
    // lowers y from 30 in the middle to 16 and then -26 on both sides.
    for (int i = 0; i < 5; ++i) {
        const float offset = static_cast<float>(i - 2);
        const float side = i == 2 ? 150.0f : 120.0f;
        UiFactory::Picture(scene, stars, "star" + std::to_string(i),
                           ScreenArt::Icon(ScreenArt::kStar), kCentre,
                           {offset * 145.0f, 30.0f - 14.0f * offset * offset}, {side, side});
    }
    Line(scene, board, "txtInfo", "Enjoying the game?", -380.0f, 54.0f);
    LabelStyle small;
    small.fontSize = 38.0f;
    small.color = kCaption;
    small.bold = false;
    small.autoSize = true;
    UiFactory::Text(scene, board, "txtAsk", "A rating on the store helps us a lot.", small, kTop,
                    {0.0f, -450.0f}, {780.0f, 56.0f});

    popup.btnRate = &PillButton(scene, board, "btnRate", PanelStyle::PillGreen, kBottom,
                                {0.0f, 260.0f}, {560.0f, 150.0f}, "Rate", ScreenArt::kStar);
    popup.btnLater = &PillButton(scene, board, "btnLater", PanelStyle::PillPurple, kBottom,
                                 {-200.0f, 80.0f}, {360.0f, 130.0f}, "Later");
    popup.btnNever = &PillButton(scene, board, "btnNever", PanelStyle::PillDark, kBottom,
                                 {200.0f, 80.0f}, {360.0f, 130.0f}, "Never");
    // The same rule as for the gift's ribbon, here with the card's y as a constant: -40 + 470 =
    // 430.
    TitleRibbon(scene, root, "title", "Rate Us", {0.0f, kPanelY + kPanelSize.y * 0.5f});
    popup.InitButtons();
    popup.InitPopup();
    root.SetActive(false);
    return popup;
}

}  // namespace

GroupPopup& BuildGroupPopup(Scene& scene, Node& canvas) {
    Node& node = UiFactory::Stretch(scene, canvas, "GroupPopup");
    auto& group = node.AddComponent<GroupPopup>();
    // The build order decides which popup lies on top should two be up: the rating over the gift,
    // the theme trial over both.
    PopupRewardGift& gift = BuildRewardGift(scene, node);
    PopupRating& rating = BuildRating(scene, node);
    PopupTryTheme& tryTheme = BuildPopupTryTheme(scene, node);
    // They start hidden, so the host's registration at load would not see them.
    gift.AddPoolData();
    rating.AddPoolData();
    tryTheme.AddPoolData();
    return group;
}

}  // namespace linkfall
