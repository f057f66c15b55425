/*
 * Builds one shop card: a framed picture of the item, its title and, outside preview mode, the
 * controls to buy or use it. BuildItemCard takes the item's number from its enum value and uses it
 * for node names, the index stored on the card and the choice of art. The item's kind picks one of
 * three preview builders, which draw with the board's own art so the card resembles the game. The
 * finished ItemShop keeps pointers to the parts that change later.
 */
#include "screens/shop_card_layout.h"

#include <array>
#include <string>

#include "board/effects/effect_art.h"
#include "board/effects/effect_line.h"
#include "board/scene/background_art.h"
#include "board/scene/ball_art.h"
#include "content/shop_item.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "screens/in_game_layout_internal.h"
#include "screens/item_shop.h"
#include "screens/panel_widgets.h"
#include "screens/screen_art.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

constexpr Vector2 kPreviewSize{214.0f, 150.0f};
constexpr float kPreviewTop = 14.0f;
constexpr Vector2 kButtonSize{206.0f, 80.0f};
// A ball's diameter in the previews; the link line's widths scale with it as on the board,
// where a ball is about 0.74 units across.
constexpr float kBall = 56.0f;
constexpr float kUnit = kBall / 0.74f;
// The share of its picture a ball fills: tinted skins are painted large, full-colour ones
// smaller (they are drawn at a larger scale on the board).
constexpr float kTintedFill = 60.0f / 64.0f;
// Works out at 0.575, against 0.9375 for tinted skins.
constexpr float kFullFill = 60.0f * 0.46f / 0.75f / 64.0f;
constexpr Color kPreviewGround = Color::FromRgb(0xDCE2F5);
constexpr Color kTickInk = Color::FromRgb(0x1E9E52);

// Used twice: in this order for the balls of a skin preview, and as the cycle LineColour picks
// from, so reordering it changes both.
constexpr std::array<PlayerType, 5> kFive = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                             PlayerType::PlayerBlue, PlayerType::PlayerYellow,
                                             PlayerType::PlayerPurple};

// `diameter` is the visible ball, so the picture is enlarged by the empty margin around it. For 56
// a tinted skin gets a picture of about 59.7 and a full-colour one about 97.4, and both balls look
// equally large.
void Ball(Scene& scene, Node& parent, PlayerType colour, int skin, Vector2 at, float diameter) {
    const bool tinted = BallArt::IsTintedSkin(skin);
    const float side = diameter / (tinted ? kTintedFill : kFullFill);
    // Tinted art takes its colour from the tint; full-colour art is drawn with white, which leaves
    // its own colours as they are.
    UiFactory::Picture(scene, parent, "ball",
                       BallArt::GetSprite(BallArt::BallSpriteName(colour, skin)), kCentre, at,
                       {side, side}, tinted ? BallArt::BaseColor(colour) : Color::White());
}

void BallPreview(Scene& scene, Node& group, int skin) {
    // Full-colour skins are played on the board's backdrop; their preview shows it too.
    const bool tinted = BallArt::IsTintedSkin(skin);
    UiFactory::AddImage(group, {}, tinted ? kPreviewGround : Color::FromRgb(0x3A3160));
    // Three balls above two, the lower ones shifted by half a step of 68. With a diameter of 56
    // neighbours are 12 apart, and the outer edges at 96 stay inside the preview's half width of
    // 107.
    const std::array<Vector2, 5> places = {Vector2{-68.0f, 32.0f}, Vector2{0.0f, 32.0f},
                                           Vector2{68.0f, 32.0f}, Vector2{-34.0f, -32.0f},
                                           Vector2{34.0f, -32.0f}};
    for (std::size_t i = 0; i < kFive.size(); ++i)
        Ball(scene, group, kFive[i], skin, places[i], kBall);
}

// Cycles through the colours by item number, so neighbouring cards differ: 20 gives red, 21 green,
// and 26 comes round to green again. The cast means a negative number would not give a meaningful
// cycle.
PlayerType LineColour(int lineSkin) {
    return kFive[static_cast<std::size_t>(lineSkin) % kFive.size()];
}

void LinePreview(Scene& scene, Node& group, int lineSkin) {
    UiFactory::AddImage(group, {}, kPreviewGround);
    const PlayerType colour = LineColour(lineSkin);
    // Asks the board's own line code for the look, so width and material follow any change made
    // there.
    const LineLook look = EffectLine{}.LookFor(true, lineSkin);
    const float thickness = look.width * kUnit;
    engine::Sprite texture;
    // An id of 0 means there is no texture for this material; the sprite then stays default and
    // the line relies on its colour and thickness.
    if (const engine::TextureId id = EffectArt::LineTexture(look.material); id != 0) {
        texture = engine::WholeSprite(id);
        // The frame texel repeats the opposite edge; one whole repeat is inside it.
        texture.x = 1;
        texture.y = 1;
        // Starting at texel 1 and taking 2 off the size drops one texel on each side, which keeps
        // the repeated edge out of the picture.
        texture.width = EffectArt::kLineTexels - 2;
        texture.height = EffectArt::kLineAcross - 2;
    }
    UiFactory::Picture(scene, group, "line", texture, kCentre, {0.0f, 0.0f}, {170.0f, thickness},
                       BallArt::BaseColor(colour));
    // The end balls cover the line's ends: the line stops at 85, and a ball 50.4 wide centred on
    // 80 spans about 55 to 105, still within the half width of 107.
    for (float x : {-80.0f, 0.0f, 80.0f}) Ball(scene, group, colour, 0, {x, 0.0f}, kBall * 0.9f);
}

// Crops the full background instead of squeezing it. The whole width is kept and the height
// becomes 150 / 214, about 0.7 of that width, taken from the middle. An invalid picture skips the
// crop, as there is no area to cut.
void BackgroundPreview(Scene& scene, Node& group, int background) {
    engine::Sprite picture = BallArt::GetSprite(BallArt::BackgroundName(background));
    if (picture.IsValid()) {
        // A window across the picture's middle, in the preview's proportions.
        const int height = static_cast<int>(static_cast<float>(kBackgroundWidth) * kPreviewSize.y /
                                            kPreviewSize.x);
        picture.y = (kBackgroundHeight - height) / 2;
        picture.height = height;
    }
    UiFactory::AddImage(group, picture);
    // Three balls show how the board reads over it.
    const std::array<PlayerType, 3> three = {PlayerType::PlayerRed, PlayerType::PlayerBlue,
                                             PlayerType::PlayerYellow};
    for (std::size_t i = 0; i < three.size(); ++i) {
        // The balls sit at -62, 0 and 62 with a diameter of 44.8, which leaves about 17 between
        // them, and use skin 0 whatever the player has selected.
        Ball(scene, group, three[i], 0, {-62.0f + 62.0f * static_cast<float>(i), -6.0f},
             kBall * 0.8f);
    }
}

// Places the picture kPreviewTop below the card's top edge; its centre is at -14 - 75 = -89. The
// title's position is worked out from the same constants.
Node& Preview(Scene& scene, Node& card, const char* name) {
    return UiFactory::Rect(scene, card, name, kTop, {0.0f, -kPreviewTop - kPreviewSize.y * 0.5f},
                           kPreviewSize);
}

}  // namespace

// Switches on the raw number, which runs in separate ranges for each kind. Titles are not unique
// ("Classic" is both 0 and 21, "Candy" both 3 and 45), so use the number to identify an item. A
// number without an entry shows "Item".
std::string_view ShopItemTitle(NameItemShop nameItem) {
    switch (static_cast<int>(nameItem)) {
        case 0:
            return "Classic";
        case 1:
            return "Glossy";
        case 2:
            return "Gem";
        case 3:
            return "Candy";
        case 4:
            return "Pastel";
        case 5:
            return "Bubble";
        case 20:
            return "Neon";
        case 21:
            return "Classic";
        case 22:
            return "Laser";
        case 23:
            return "Dots";
        case 24:
            return "Arrows";
        case 25:
            return "Rails";
        case 26:
            return "Wave";
        case 40:
            return "Beam";
        case 41:
            return "Plain";
        case 42:
            return "Ocean";
        case 43:
            return "Dusk";
        case 44:
            return "Forest";
        case 45:
            return "Candy";
        case 46:
            return "Night";
        case 47:
            return "Sunset";
        case 48:
            return "Neon Grid";
        case 49:
            return "Bubbles";
        case 50:
            return "Lava";
        case 60:
            return "Gold";
        default:
            return "Item";
    }
}

// With `preview` set the card stops after its title, and this builder leaves the button, price and
// tick fields untouched, so code using such a card must not count on them.
ItemShop& BuildItemCard(Scene& scene, Node& parent, NameItemShop nameItem, Vector2 position,
                        bool preview) {
    const int number = static_cast<int>(nameItem);
    Node& card = UiFactory::Rect(scene, parent, "item" + std::to_string(number), kTopLeft, position,
                                 kShopCardSize);
    UiFactory::AddImage(card, ScreenArt::Panel(PanelStyle::Card, static_cast<int>(kShopCardSize.x),
                                               static_cast<int>(kShopCardSize.y)));
    auto& item = card.AddComponent<ItemShop>();
    item.nameItem = nameItem;
    // The same number is stored as the index, and the shop writes it to the player's record on
    // selection, so renumbering the enum would change what a saved choice means.
    item.indexItem = number;
    switch (KindOfItem(nameItem)) {
        case ShopItemKind::Ball:
            // The matching group field alone is filled; the other two are not set here.
            item.GroupBall = &Preview(scene, card, "GroupBall");
            BallPreview(scene, *item.GroupBall, number);
            break;
        case ShopItemKind::Line:
            item.GroupLine = &Preview(scene, card, "GroupLine");
            LinePreview(scene, *item.GroupLine, number);
            break;
        case ShopItemKind::Background:
            item.GroupBackground = &Preview(scene, card, "GroupBackground");
            BackgroundPreview(scene, *item.GroupBackground, number);
            break;
        case ShopItemKind::None:
            break;
    }
    LabelStyle title;
    title.fontSize = 32.0f;
    title.color = kInk;
    title.autoSize = true;
    // The centre is 14 + 150 + 28 = 192 below the card's top, so the 44 high title begins 6 under
    // the picture.
    UiFactory::Text(scene, card, "txtName", ShopItemTitle(nameItem), title, kTop,
                    {0.0f, -kPreviewTop - kPreviewSize.y - 28.0f}, {216.0f, 44.0f});
    if (preview) return item;

    // Buy, select and tick share this one place and all are left active here; which one shows is a
    // matter of the item's state, set afterwards.
    constexpr Vector2 kButtonAt{0.0f, 58.0f};
    item.btnBuy = &PillButton(scene, card, "btnShopBuy" + std::to_string(number),
                              PanelStyle::PillOrange, kBottom, kButtonAt, kButtonSize, "0");
    // Relies on PillButton adding its label as the last child. A child added after it would make
    // this lookup miss the price text. The "0" is a placeholder until the card gets its data.
    item.txtPrice = item.btnBuy->GetNode().Children().back()->GetComponent<engine::Label>();
    item.btnSelect = &PillButton(scene, card, "btnShopSelect" + std::to_string(number),
                                 PanelStyle::PillGreen, kBottom, kButtonAt, kButtonSize, "Use");
    Node& tick = UiFactory::Rect(scene, card, "iconTick", kBottom, kButtonAt, kButtonSize);
    item.iconTick = &tick;
    // The mark spans 6 to 62 from the left edge, and the label, moved 28 to the right, covers 61
    // to 201 of the 206 units, so the two sit side by side.
    UiFactory::Picture(scene, tick, "icon", ScreenArt::Icon(ScreenArt::kTick), {0.0f, 0.5f},
                       {34.0f, 0.0f}, {56.0f, 56.0f})
        .preserveAspect = true;
    LabelStyle selected;
    selected.fontSize = 34.0f;
    selected.color = kTickInk;
    selected.autoSize = true;
    UiFactory::Text(scene, tick, "label", "Selected", selected, kCentre, {28.0f, 0.0f},
                    {140.0f, 56.0f});
    return item;
}

}  // namespace linkfall
