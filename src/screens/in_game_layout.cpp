/*
 * Builds the in-game screen's nodes, from the top bar down to the booster row, and stores pointers
 * to the parts in the ScreenInGame component. BuildScreenInGame is the entry: it adds the
 * component first, since the builders write into it and the continue panel reads a price from it,
 * then runs the builders, applies the layout groups and calls InitButtons once the button pointers
 * are set. Builder order is also sibling order, so panels made later lie over earlier parts.
 * Positions are offsets from an anchor with y growing upwards, so places below the top edge are
 * negative.
 */
#include "screens/in_game_layout.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/scene/board_goals.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_slider.h"
#include "screens/goal_counter_view.h"
#include "screens/in_game_layout_internal.h"
#include "screens/screen_art.h"
#include "screens/screen_in_game.h"
#include "screens/skill.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

// Heights from the top edge, in canvas units.
constexpr float kTopBarHeight = 520.0f;
// Centre of the 130-high button rows, which therefore reach from -17 to -147 and stop 3 units
// above the card.
constexpr float kButtonRowY = -82.0f;
// Centre of the 274-high card, which spans -150 to -424. The 76-high pieces of the band below span
// -439 to -515, just inside the 520-high bar, so moving one of these centres means checking its
// neighbours.
constexpr float kCardCentreY = -287.0f;
constexpr float kBandY = -477.0f;  // the strip under the card: +3 moves, selection, level
constexpr float kTopButton = 120.0f;
// How far the top bar reaches past the screen's top edge. Children anchored to the bar's top
// subtract it to keep their distance from the screen: the band sits at -477 - 8 = -485 inside the
// bar.
constexpr float kBarOverhang = 8.0f;

// The button is centred on its parent, which counts under a plain parent such as the gift's slot.
// Under a Row the layout group decides the place instead.
engine::Button& CircleButton(Scene& scene, Node& parent, std::string name, std::string_view icon,
                             PanelStyle style = PanelStyle::CircleBlue) {
    engine::Button& button = UiFactory::Button(
        scene, parent, std::move(name),
        ScreenArt::Panel(style, static_cast<int>(kTopButton), static_cast<int>(kTopButton)),
        kCentre, {}, {kTopButton, kTopButton});
    UiFactory::Picture(scene, button.GetNode(), "icon", ScreenArt::Icon(icon), kCentre,
                       {0.0f, 5.0f}, {74.0f, 74.0f})
        .preserveAspect = true;
    return button;
}

// The parts of one star counter, handed back together because the screen keeps two counters in
// separate fields.
struct StarGroup {
    Node* group = nullptr;
    Node* icon = nullptr;
    engine::Label* label = nullptr;
};

// Measured from the pill's left edge, the icon covers 9 to 91 and the label's box 85 to 215 of the
// 220 units. The boxes already overlap by 6, so a larger icon would run under the number.
StarGroup BuildStarGroup(Scene& scene, Node& parent, std::string name, std::string iconName,
                         std::string labelName) {
    StarGroup made;
    made.group = &UiFactory::Rect(scene, parent, std::move(name), kCentre, {}, {220.0f, 96.0f});
    UiFactory::AddImage(*made.group, ScreenArt::Panel(PanelStyle::PillDark, 220, 96));
    made.icon = &UiFactory::Picture(scene, *made.group, std::move(iconName),
                                    ScreenArt::Icon(ScreenArt::kStar), {0.0f, 0.5f}, {50.0f, 2.0f},
                                    {82.0f, 82.0f})
                     .GetNode();
    LabelStyle style;
    style.fontSize = 54.0f;
    made.label = &UiFactory::Text(scene, *made.group, std::move(labelName), "0", style, kCentre,
                                  {40.0f, 0.0f}, {130.0f, 80.0f});
    return made;
}

// The group places the node's children itself, in the order they were created, so a position given
// to a direct child does not last.
engine::HorizontalLayoutGroup& Row(Node& node, engine::ChildAlignment alignment, float spacing) {
    auto& row = node.AddComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = alignment;
    row.spacing = spacing;
    return row;
}

void BuildTopBar(Scene& scene, Node& root, ScreenInGame& screen) {
    Node& bar = scene.CreateNode("topBgFull", &root);
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    // The x anchors run from 0 to 1, so the bar follows the canvas width and a sizeDelta.x of 0
    // means no extra width. Both y anchors are 1, so sizeDelta.y is the plain height.
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    // A little taller than its room, reaching past the top edge, so no soft texture edge
    // shows against the screen's top.
    barRect.sizeDelta = {0.0f, kTopBarHeight + kBarOverhang};
    // With the pivot on the top edge this lifts the bar's top 8 units past the screen. The bar is
    // 528 high, so its bottom still lies 520 below the screen's top.
    barRect.anchoredPosition = {0.0f, kBarOverhang};
    UiFactory::AddImage(
        bar,
        ScreenArt::Panel(PanelStyle::TopBar, 1080, static_cast<int>(kTopBarHeight + kBarOverhang)),
        Color::White(), true);
    screen.topBgFull = &bar;

    // The selection bar lives in the top bar's lower strip and hides with it in the intro.
    Node& progress = UiFactory::Rect(scene, bar, "progressSelect", kTop,
                                     {0.0f, kBandY - kBarOverhang}, {520.0f, 36.0f});
    UiFactory::AddImage(progress, ScreenArt::Panel(PanelStyle::Track, 520, 36));
    // Names, sizes and screen.progressSelect share one index: 0 is the wide glow, 1 the bright
    // fill. The order matters, as the fill must be created later to lie on top and the tint below
    // goes to index 0. A 508 by 24 fill centred in the 520 by 36 track leaves a rim of 6 units.
    const std::array<const char*, 2> fills = {"progressGlow", "progressFill"};
    const std::array<Vector2, 2> fillSizes = {Vector2{520.0f, 36.0f}, Vector2{508.0f, 24.0f}};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const Vector2 size = fillSizes[i];
        engine::Image& fill =
            UiFactory::Picture(scene, progress, fills[i],
                               ScreenArt::Panel(PanelStyle::BarFill, static_cast<int>(size.x),
                                                static_cast<int>(size.y)),
                               kCentre, {}, size);
        // fillAmount is the share of the picture shown from the left: 0.5 would show 254 of the
        // bright fill's 508 units. Both begin at 0, an empty track.
        fill.fillMethod = engine::FillMethod::Horizontal;
        fill.fillOrigin = engine::FillOrigin::Left;
        fill.fillAmount = 0.0f;
        screen.progressSelect[i] = &fill;
    }
    // The wide one glows softly under the bright one.
    screen.progressSelect[0]->SetTint({1.0f, 1.0f, 1.0f, 0.45f});

    // On a 1080-wide canvas this button covers x 45 to 255, the selection bar 280 to 800 and the
    // level tab 825 to 1035. The outer two hang on the corners and the bar on the middle, so on a
    // canvas narrower than 1030 they would overlap.
    engine::Button& add = UiFactory::Button(
        scene, bar, "btnRWAdd3Moves", ScreenArt::Panel(PanelStyle::PillOrange, 210, 76), kTopLeft,
        {150.0f, kBandY - kBarOverhang}, {210.0f, 76.0f});
    LabelStyle addStyle;
    addStyle.fontSize = 46.0f;
    UiFactory::Text(scene, add.GetNode(), "label", "+3", addStyle, kCentre, {-30.0f, 4.0f},
                    {100.0f, 64.0f});
    UiFactory::Picture(scene, add.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kVideo), kCentre,
                       {50.0f, 4.0f}, {52.0f, 52.0f});
    screen.btnRWAdd3Moves = &add;
    // handRects takes controls that stand alone; whole layout rows go into handRows instead.
    screen.handRects.push_back(&UiFactory::RectOf(add.GetNode()));

    Node& bottomLevel = UiFactory::Rect(scene, bar, "groupLevelBottom", kTopRight,
                                        {-150.0f, kBandY - kBarOverhang}, {210.0f, 76.0f});
    UiFactory::AddImage(bottomLevel, ScreenArt::Panel(PanelStyle::Tab, 210, 76));
    LabelStyle bottomStyle;
    bottomStyle.fontSize = 44.0f;
    screen.txtLevelBottom = &UiFactory::Text(scene, bottomLevel, "txtLevelBottom", "1", bottomStyle,
                                             kCentre, {0.0f, 3.0f}, {200.0f, 66.0f});
    screen.groupLevelBottom = &bottomLevel;
    screen.handRects.push_back(&UiFactory::RectOf(bottomLevel));
}

void BuildGoalCard(Scene& scene, Node& root, ScreenInGame& screen) {
    Node& top = UiFactory::Rect(scene, root, "topGoal", kTop, {}, {1040.0f, 440.0f});
    auto& topRect = *top.GetComponent<engine::RectTransform>();
    // Puts the box's top edge on the screen's top, so kCardCentreY counts from there. With a
    // centred pivot the 440-high box would straddle the edge and its contents would sit 220 units
    // too high.
    topRect.pivot = {0.5f, 1.0f};
    screen.topGoal = &topRect;

    // Created before the card and centred on the same point, so it shines out from behind it. At
    // 1300 by 820 it is larger than the card on all sides.
    screen.glow =
        &UiFactory::Picture(scene, top, "glow", ScreenArt::Icon(ScreenArt::kGlow), kTop,
                            {0.0f, kCardCentreY}, {1300.0f, 820.0f}, Color::FromRgb(0xFFE9A8))
             .GetNode();
    screen.glow->SetActive(false);

    Node& card =
        UiFactory::Rect(scene, top, "goalCard", kTop, {0.0f, kCardCentreY}, {1000.0f, 274.0f});
    UiFactory::AddImage(card, ScreenArt::Panel(PanelStyle::Card, 1000, 274), Color::White(), true);

    // Inside the 1000-wide card the moves block covers x 21 to 247 and the goals 266 to 982.
    // Widening one means moving or narrowing the other.
    Node& moves =
        UiFactory::Rect(scene, card, "groupMoves", {0.0f, 0.5f}, {134.0f, 6.0f}, {226.0f, 228.0f});
    UiFactory::AddImage(moves, ScreenArt::Panel(PanelStyle::MovesBlock, 226, 228));
    LabelStyle caption;
    caption.fontSize = 32.0f;
    caption.color = {1.0f, 1.0f, 1.0f, 0.8f};
    UiFactory::Text(scene, moves, "txtMovesCaption", "MOVES", caption, kTop, {0.0f, -38.0f},
                    {210.0f, 44.0f});
    LabelStyle movesStyle;
    movesStyle.fontSize = 108.0f;
    movesStyle.autoSize = true;
    screen.numberMoves = &UiFactory::Text(scene, moves, "numberMoves", "0", movesStyle, kCentre,
                                          {0.0f, -22.0f}, {214.0f, 128.0f});

    Node& goals =
        UiFactory::Rect(scene, card, "groupGoals", {0.0f, 0.5f}, {624.0f, 6.0f}, {716.0f, 232.0f});
    Row(goals, engine::ChildAlignment::MiddleCenter, 30.0f);
    // Entry i names the counter for BoardGoals::kGoalKinds[i]. The static_assert checks the count
    // but not the order, so reordering either list alone would put the wrong skin under a name.
    static constexpr std::array<const char*, 7> kNames = {
        "targetRed",    "targetGreen", "targetBlue", "targetYellow",
        "targetPurple", "targetAny",   "targetBox"};
    static_assert(kNames.size() == BoardGoals::kGoalKinds.size());
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        GoalCounterView& view = GoalCounterView::Create(scene, goals, kNames[i], kInk);
        view.SetSkin(BoardGoals::kGoalKinds[i]);
        // Each counter is built up front and hidden, so showing a goal later needs no new nodes.
        // The vector keeps the order of kGoalKinds.
        view.GetNode().SetActive(false);
        screen.colorTargetView.push_back(&view);
    }
}

void BuildButtonRow(Scene& scene, Node& root, ScreenInGame& screen) {
    Node& left = UiFactory::Rect(scene, root, "groupTopLeft", kTopLeft,
                                 {24.0f, kButtonRowY + 65.0f}, {560.0f, 130.0f});
    // The pivot moves to the top left corner, so the position is the inset of that corner: 24 from
    // the side and -82 + 65 = -17 from the top. Half of the 130 height below that is kButtonRowY
    // again.
    left.GetComponent<engine::RectTransform>()->pivot = {0.0f, 1.0f};
    Row(left, engine::ChildAlignment::MiddleLeft, 18.0f);
    screen.btnSetting = &CircleButton(scene, left, "btnSetting", ScreenArt::kGear);
    screen.btnRestart = &CircleButton(scene, left, "btnRestart", ScreenArt::kRestart);
    StarGroup star = BuildStarGroup(scene, left, "groupStar", "iconStar", "txtStar");
    screen.groupStar = star.group;
    screen.iconStar = star.icon;
    screen.txtStar = star.label;

    // Mirrors the left row. Fully filled, either row needs 120 + 120 + 220 plus two gaps of 18,
    // which is 496 of its 560 units. The two boxes overlap in the middle of a 1080-wide canvas,
    // but their contents, packed to the outer sides, stay 40 units apart.
    Node& right = UiFactory::Rect(scene, root, "groupTopRight", kTopRight,
                                  {-24.0f, kButtonRowY + 65.0f}, {560.0f, 130.0f});
    right.GetComponent<engine::RectTransform>()->pivot = {1.0f, 1.0f};
    Row(right, engine::ChildAlignment::MiddleRight, 18.0f);
    StarGroup starRight =
        BuildStarGroup(scene, right, "groupStarRight", "iconStarRight", "txtStarRight");
    screen.groupStarRight = starRight.group;
    screen.iconStarRight = starRight.icon;
    screen.txtStarRight = starRight.label;

    // The gift button sits in a fixed slot: the row would undo its attention punch.
    Node& slot = UiFactory::Rect(scene, right, "groupGift", kCentre, {}, {kTopButton, kTopButton});
    engine::Button& gift =
        CircleButton(scene, slot, "btnGiftBox", ScreenArt::kGift, PanelStyle::CircleRed);
    screen.btnGiftBox = &gift;
    screen.groupGift = &slot;
    // A child of the button rather than of the slot, so it moves and scales with the button. Its
    // centre is 2 units above the button's bottom edge, so nearly half of it hangs below.
    Node& progress = UiFactory::Rect(scene, gift.GetNode(), "progressGift", kBottom, {0.0f, 2.0f},
                                     {116.0f, 32.0f});
    UiFactory::Picture(scene, progress, "track", ScreenArt::Panel(PanelStyle::Track, 116, 32),
                       kCentre, {}, {116.0f, 32.0f});
    Node& fill = UiFactory::Stretch(scene, progress, "fill");
    UiFactory::AddImage(fill, ScreenArt::Panel(PanelStyle::BarFill, 116, 32),
                        Color::FromRgb(0xFFC21F));
    // The slider serves as a gauge: it cannot be dragged, and its value drives the size of the
    // fill node through fillRect.
    auto& slider = progress.AddComponent<engine::Slider>();
    slider.interactable = false;
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    screen.progressGift = &slider;
    LabelStyle giftStyle;
    giftStyle.fontSize = 24.0f;
    giftStyle.autoSize = true;
    screen.txtGift = &UiFactory::Text(scene, progress, "txtGift", "Lv.1", giftStyle, kCentre,
                                      {0.0f, 1.0f}, {110.0f, 30.0f});
    screen.btnShop = &CircleButton(scene, right, "btnShop", ScreenArt::kShop);
    screen.handRows.push_back(&left);
    screen.handRows.push_back(&right);

    // Centred at -150, exactly on the card's top edge, with 44 units above and 44 below. It has to
    // be created after the card to lie over that edge.
    Node& level =
        UiFactory::Rect(scene, root, "groupLevel", kTop, {0.0f, -150.0f}, {300.0f, 88.0f});
    UiFactory::AddImage(level, ScreenArt::Panel(PanelStyle::Tab, 300, 88));
    LabelStyle levelStyle;
    levelStyle.fontSize = 48.0f;
    levelStyle.autoSize = true;
    screen.txtLevel = &UiFactory::Text(scene, level, "txtLevel", "Lv. 1", levelStyle, kCentre,
                                       {0.0f, 4.0f}, {270.0f, 76.0f});
    screen.groupLevel = &level;
}

void BuildBottom(Scene& scene, Node& root, ScreenInGame& screen) {
    Node& skills =
        UiFactory::Rect(scene, root, "groupSkill", kBottom, {0.0f, kBottomRowY}, {900.0f, 270.0f});
    UiFactory::AddImage(skills, ScreenArt::Panel(PanelStyle::PillDark, 900, 270));
    Row(skills, engine::ChildAlignment::MiddleCenter, 56.0f);
    // The list's order is Boom, Direction4, Refresh, the same as on screen. Code that picks a
    // skill by index depends on it, and the rocket's type is Direction4.
    screen.listSkill.push_back(
        &Skill::Create(scene, skills, "skillBoom", "btnSkillBoom", TypeSkill::Boom));
    screen.listSkill.push_back(
        &Skill::Create(scene, skills, "skillRocket", "btnSkillRocket", TypeSkill::Direction4));
    screen.listSkill.push_back(
        &Skill::Create(scene, skills, "skillRefresh", "btnSkillRefresh", TypeSkill::Refresh));
    screen.groupSkill = &skills;
    screen.handRows.push_back(&skills);

    // Shares the centre of the booster row, so the two would cover each other if both were active.
    // It starts hidden while the row is left showing.
    engine::Button& skip = UiFactory::Button(scene, root, "btnSkipLevel",
                                             ScreenArt::Panel(PanelStyle::PillOrange, 600, 150),
                                             kBottom, {0.0f, kBottomRowY}, {600.0f, 150.0f});
    UiFactory::Picture(scene, skip.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kVideo), kCentre,
                       {-210.0f, 6.0f}, {84.0f, 84.0f});
    LabelStyle skipStyle;
    skipStyle.fontSize = 58.0f;
    UiFactory::Text(scene, skip.GetNode(), "label", "Skip level", skipStyle, kCentre, {46.0f, 6.0f},
                    {420.0f, 100.0f});
    skip.GetNode().SetActive(false);
    screen.btnSkipLevel = &skip;

    LabelStyle fxStyle;
    fxStyle.fontSize = 110.0f;
    fxStyle.color = Color::FromRgb(0xFFE066);
    // The screen keeps the node here, not the label. The 3 is plain text, as it is on the top
    // bar's button and in the continue panel, so a different number of moves means changing each
    // of them.
    screen.txtFxAdd3Moves = &UiFactory::Text(scene, root, "txtFxAdd3Moves", "+3", fxStyle, kCentre,
                                             {}, {260.0f, 150.0f})
                                 .GetNode();
    screen.txtFxAdd3Moves->SetActive(false);
}

// Starts at the node itself and climbs, so it works both for the canvas's own node and for a node
// lying under it. The nearest canvas wins; the result is null when there is none.
engine::Canvas* CanvasAbove(Node& node) {
    for (Node* at = &node; at != nullptr; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<engine::Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace

ScreenInGame& BuildScreenInGame(Scene& scene, Node& canvas) {
    // Comes before any label is made, because the coin texts of the continue panel use an inline
    // sprite tag.
    ScreenArt::InstallInlineSprites();
    Node& root = UiFactory::Stretch(scene, canvas, "ScreenInGame");
    auto& screen = root.AddComponent<ScreenInGame>();
    screen.canvas = CanvasAbove(canvas);
    BuildTopBar(scene, root, screen);
    BuildGoalCard(scene, root, screen);
    BuildButtonRow(scene, root, screen);
    BuildBottom(scene, root, screen);
    BuildTutorialPanel(scene, root, screen);
    BuildContinuePanel(scene, root, screen);
    // Rows are laid out once with every button in them, so a button first shown later
    // (the shop after level 1) already stands where it will appear: coins aim at it before
    // its row has laid it out.
    std::vector<engine::LayoutGroup*> rows;
    // Collects through the base class, so the horizontal rows and the continue panel's vertical
    // column are both laid out.
    root.GetComponentsInChildren(rows, true);
    for (engine::LayoutGroup* row : rows) row->Apply();
    // Has to follow the builders, which set the button pointers it works with.
    screen.InitButtons();
    return screen;
}

}  // namespace linkfall
