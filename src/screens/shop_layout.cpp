/*
 * Builds the shop as a hidden tree of nodes: a covering root, three tabs, a group of cards for
 * each tab, a title, a coin counter and the free-coin and close buttons. BuildScreenShop adds the
 * ScreenShop component first, because the helpers need it: Group appends its cards to the screen's
 * list and CoinCounter stores its nodes there. Button setup and PoolData registration wait until
 * the tree is complete. Heights are kept as distances down from the top and negated where a node
 * is placed.
 */
#include "screens/shop_layout.h"

#include <array>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "screens/in_game_layout_internal.h"
#include "screens/item_shop.h"
#include "screens/panel_widgets.h"
#include "screens/screen_art.h"
#include "screens/shop_card_layout.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;
using N = NameItemShop;

// The order in these three arrays is the order of the cards on screen and in listItemShop.
constexpr std::array kBalls = {N::skinBall_1, N::skinBall_2, N::skinBall_3,
                               N::skinBall_4, N::skinBall_5, N::skinBall_6};
constexpr std::array kLines = {N::skinLine_1, N::skinLine_2, N::skinLine_3,
                               N::skinLine_4, N::skinLine_5, N::skinLine_6};
constexpr std::array kBackgrounds = {
    N::Background_1, N::Background_2, N::Background_3, N::Background_4, N::Background_5,
    N::Background_6, N::Background_7, N::Background_8, N::Background_9, N::Background_10};

// Canvas units from the top of the screen; the ad button stays above the banner's place.
constexpr float kPanelTop = 150.0f;
constexpr float kTabsY = 300.0f;
// Rows step by 350 + 18 = 368, so the ten backgrounds take three rows and end at 380 + 3 * 350 + 2
// * 18 = 1466. The free-coin button, 130 high around 1570, starts at 1505, so a fourth row would
// run into it.
constexpr float kGridTop = 380.0f;
constexpr float kFreeY = 1570.0f;
constexpr int kColumns = 4;
constexpr float kGapX = 16.0f;
constexpr float kGapY = 18.0f;
constexpr Vector2 kTabSize{310.0f, 110.0f};
constexpr float kFade = 0.25f;
constexpr Color kCover{0.08f, 0.05f, 0.22f, 0.94f};

// Panel takes whole numbers, so a fractional size loses its fraction here.
engine::Sprite PanelOf(PanelStyle style, Vector2 size) {
    return ScreenArt::Panel(style, static_cast<int>(size.x), static_cast<int>(size.y));
}

Node& ScreenRoot(Scene& scene, Node& canvas) {
    return UiFactory::CoveredScreen(scene, canvas, "ScreenShop", kCover, kFade);
}

// A group covering the canvas holding one tab's cards, four to a row, a short last row
// centred.
Node& Group(Scene& scene, Node& root, const char* name, std::span<const NameItemShop> items,
            ScreenShop& screen) {
    Node& group = UiFactory::Stretch(scene, root, name);
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns;
        // Six items make rows of 4 and 2. The full row is 4 * 238 + 3 * 16 = 1000 wide, so it
        // starts at 40 and its cards centre on 159, 413, 667 and 921; the row of two is 492 wide
        // and centres on 413 and 667.
        const int inRow = std::min(kColumns, count - row * kColumns);
        const float width = inRow * kShopCardSize.x + (inRow - 1) * kGapX;
        const float left = 540.0f - width * 0.5f;
        const float x = left + kShopCardSize.x * 0.5f +
                        static_cast<float>(i % kColumns) * (kShopCardSize.x + kGapX);
        const float y =
            kGridTop + kShopCardSize.y * 0.5f + static_cast<float>(row) * (kShopCardSize.y + kGapY);
        // Cards are appended in the order the groups are built, so balls come first, then lines,
        // then backgrounds, across all tabs in one list.
        screen.listItemShop.push_back(
            &BuildItemCard(scene, group, items[static_cast<std::size_t>(i)], {x, -y}, false));
    }
    return group;
}

engine::Button& Tab(Scene& scene, Node& root, const char* name, const char* text, float x) {
    return PillButton(scene, root, name, PanelStyle::PillPurple, kTopLeft, {x, -kTabsY}, kTabSize,
                      text);
}

// The number sits 34 right of the pill's centre to leave room for the icon, and shrinks from size
// 50 to no less than 25 when the balance is long.
void CoinCounter(Scene& scene, Node& root, ScreenShop& screen) {
    constexpr Vector2 kSize{260.0f, 96.0f};
    Node& pill = UiFactory::Rect(scene, root, "groupCoin", kTopLeft, {170.0f, -kPanelTop}, kSize);
    UiFactory::AddImage(pill, PanelOf(PanelStyle::MovesBlock, kSize));
    Node& icon =
        UiFactory::Rect(scene, pill, "iconCoin", {0.0f, 0.5f}, {48.0f, 0.0f}, {76.0f, 76.0f});
    UiFactory::AddImage(icon, ScreenArt::Icon(ScreenArt::kCoin)).preserveAspect = true;
    screen.iconCoin = &icon;
    LabelStyle style;
    style.fontSize = 50.0f;
    style.autoSize = true;
    screen.txtCoin = &UiFactory::Text(scene, pill, "txtCoin", "0", style, kCentre, {34.0f, 3.0f},
                                      {160.0f, 70.0f});
}

// Narrower than the popups' ribbon, so the coin counter fits beside it.
void Title(Scene& scene, Node& root) {
    constexpr Vector2 kSize{420.0f, 130.0f};
    Node& ribbon = UiFactory::Rect(scene, root, "title", kTop, {0.0f, -kPanelTop}, kSize);
    UiFactory::AddImage(ribbon, PanelOf(PanelStyle::PillPurple, kSize));
    LabelStyle style;
    style.fontSize = 68.0f;
    style.autoSize = true;
    UiFactory::Text(scene, ribbon, "label", "Shop", style, kCentre, {0.0f, 6.0f}, {360.0f, 100.0f});
}

// The anchor is on the right edge, so the negative x moves the button inwards: it spans 30 to 150
// units from that edge.
engine::Button& CloseButton(Scene& scene, Node& root) {
    constexpr Vector2 kSize{120.0f, 120.0f};
    engine::Button& button =
        UiFactory::Button(scene, root, "btnShopClose", PanelOf(PanelStyle::CircleRed, kSize),
                          kTopRight, {-90.0f, -kPanelTop}, kSize);
    UiFactory::Picture(scene, button.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kClose), kCentre,
                       {0.0f, 4.0f}, {74.0f, 74.0f});
    return button;
}

}  // namespace

// The spans view constant arrays that live as long as the program, so a caller may keep them.
// BuildScreenShop names the arrays itself, so a tab given another array here must be changed there
// too.
std::span<const NameItemShop> ShopItemsOf(ShopTab tab) {
    switch (tab) {
        case ShopTab::Ball:
            return kBalls;
        case ShopTab::Line:
            return kLines;
        case ShopTab::Theme:
            return kBackgrounds;
    }
    // Reached only by a value that is none of the enumerators, which then gets the balls.
    return kBalls;
}

ScreenShop& BuildScreenShop(Scene& scene, Node& canvas) {
    Node& root = ScreenRoot(scene, canvas);
    auto& screen = root.AddComponent<ScreenShop>();

    // The cards stand on the cover itself: one panel this tall would be a texture bigger than
    // the software renderer draws cleanly.

    constexpr float kTabStep = kTabSize.x + 24.0f;
    // The step is 310 + 24 = 334, which centres the tabs on 206, 540 and 874.
    screen.btnTabBall = &Tab(scene, root, "btnShopTabBall", "Balls", 540.0f - kTabStep);
    screen.btnTabLine = &Tab(scene, root, "btnShopTabLine", "Lines", 540.0f);
    screen.btnTabTheme = &Tab(scene, root, "btnShopTabBackground", "Themes", 540.0f + kTabStep);

    screen.groupBall = &Group(scene, root, "groupBall", kBalls, screen);
    screen.groupLine = &Group(scene, root, "groupLine", kLines, screen);
    screen.groupTheme = &Group(scene, root, "groupTheme", kBackgrounds, screen);

    screen.btnGetCoin =
        &PillButton(scene, root, "btnShopFree400", PanelStyle::PillGreen, kTopLeft,
                    {540.0f, -kFreeY}, {560.0f, 130.0f}, "+400<sprite=0>", ScreenArt::kVideo);

    Title(scene, root);
    CoinCounter(scene, root, screen);
    screen.btnClose = &CloseButton(scene, root);

    // Kept after the last pointer is stored, so the screen is set up and registered with its
    // buttons and cards in place.
    screen.InitButtons();
    screen.AddPoolData();
    root.SetActive(false);
    return screen;
}

}  // namespace linkfall
