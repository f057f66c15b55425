// The in-game screen's overlays: the continue panel and the tutorial texts.

#include <array>
#include <string>

#include "board/scene/board_goals.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect_transform.h"
#include "screens/goal_counter_view.h"
#include "screens/in_game_layout_internal.h"
#include "screens/screen_art.h"
#include "screens/screen_in_game.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

// The size matches its column: the coin pill of 76, two of these buttons at 140 and two gaps of 22
// add up to the 400 units of groupContinueButtons. The centred position gives way to the column's
// layout.
engine::Button& PillButton(Scene& scene, Node& parent, std::string name, PanelStyle style) {
    return UiFactory::Button(scene, parent, std::move(name), ScreenArt::Panel(style, 640, 140),
                             kCentre, {}, {640.0f, 140.0f});
}

// Fills the upper part of the card, placing each piece by its distance from the card's top. The
// last caption ends at -661, which on the 1120-high card is 459 above the bottom, and the button
// column reaches up to 450. Only 9 units are left between them, so anything added here needs a
// taller card.
void BuildOffer(Scene& scene, Node& content, ScreenInGame& screen) {
    // Centred 6 units below the card's top edge and 136 high, so it stands 62 units out above the
    // card.
    Node& ribbon = UiFactory::Rect(scene, content, "ribbon", kTop, {0.0f, -6.0f}, {660.0f, 136.0f});
    UiFactory::AddImage(ribbon, ScreenArt::Panel(PanelStyle::PillPurple, 660, 136));
    LabelStyle title;
    title.fontSize = 62.0f;
    UiFactory::AddLabel(ribbon, "Out of moves!", title);

    // Hangs on the card's top right corner: with its centre 14 units in and a half size of 56, it
    // sticks out 42 units on both sides.
    engine::Button& close = UiFactory::Button(scene, content, "btnCloseContinue",
                                              ScreenArt::Panel(PanelStyle::CircleRed, 112, 112),
                                              {1.0f, 1.0f}, {-14.0f, -14.0f}, {112.0f, 112.0f});
    UiFactory::Picture(scene, close.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kClose), kCentre,
                       {0.0f, 4.0f}, {64.0f, 64.0f});
    screen.btnCloseContinue = &close;
    screen.handRects.push_back(&UiFactory::RectOf(close.GetNode()));

    LabelStyle subtitle;
    subtitle.fontSize = 42.0f;
    subtitle.color = kInk;
    subtitle.autoSize = true;
    UiFactory::Text(scene, content, "txtContinueInfo", "Only a few more to go!", subtitle, kTop,
                    {0.0f, -168.0f}, {820.0f, 64.0f});

    Node& goals = UiFactory::Rect(scene, content, "groupGoalsContinue", kTop, {0.0f, -332.0f},
                                  {840.0f, 236.0f});
    UiFactory::AddImage(goals, ScreenArt::Panel(PanelStyle::Card, 840, 236));
    auto& row = goals.AddComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    row.spacing = 10.0f;
    // Paired by index with BoardGoals::kGoalKinds, like the counters of the top card, so both
    // screens' views hold the same kind at the same index. A new goal kind needs a name in both
    // lists.
    static constexpr std::array<const char*, 7> kNames = {
        "continueRed",    "continueGreen", "continueBlue", "continueYellow",
        "continuePurple", "continueAny",   "continueBox"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        GoalCounterView& view = GoalCounterView::Create(scene, goals, kNames[i], kInk);
        view.SetSkin(BoardGoals::kGoalKinds[i]);
        // Hidden until a goal needs it; the row then centres what it lays out.
        view.GetNode().SetActive(false);
        screen.colorTargetContinueView.push_back(&view);
    }

    LabelStyle plus;
    plus.fontSize = 140.0f;
    plus.color = Color::FromRgb(0xFF7F1E);
    UiFactory::Text(scene, content, "txtPlusMoves", "+3", plus, kTop, {0.0f, -548.0f},
                    {400.0f, 150.0f});
    LabelStyle movesCaption;
    movesCaption.fontSize = 40.0f;
    movesCaption.color = kInk;
    UiFactory::Text(scene, content, "txtPlusMovesCaption", "MOVES", movesCaption, kTop,
                    {0.0f, -636.0f}, {400.0f, 50.0f});
}

// The box is centred 250 above the card's bottom and 400 high, so it spans 50 to 450. Its children
// are stacked in creation order: coins, gold button, free button.
void BuildOfferButtons(Scene& scene, Node& content, ScreenInGame& screen) {
    Node& buttons = UiFactory::Rect(scene, content, "groupContinueButtons", kBottom, {0.0f, 250.0f},
                                    {660.0f, 400.0f});
    auto& column = buttons.AddComponent<engine::VerticalLayoutGroup>();
    // Packs the stack against the bottom, so spare height collects above it, under the offer's
    // text.
    column.childAlignment = engine::ChildAlignment::LowerCenter;
    column.spacing = 22.0f;

    Node& coins = UiFactory::Rect(scene, buttons, "txtCoinContinue", kCentre, {}, {320.0f, 76.0f});
    UiFactory::AddImage(coins, ScreenArt::Panel(PanelStyle::PillDark, 320, 76));
    LabelStyle coinStyle;
    coinStyle.fontSize = 46.0f;
    // Pill and label share one node. It is named after the label, while the screen reaches it
    // through two fields: txtCoinContinue for the text and groupCoinContinue for the whole pill.
    screen.txtCoinContinue = &UiFactory::AddLabel(coins, "0<sprite=0>", coinStyle);
    screen.groupCoinContinue = &coins;

    LabelStyle big;
    big.fontSize = 54.0f;
    big.autoSize = true;
    engine::Button& gold = PillButton(scene, buttons, "btnGoldAdd3Moves", PanelStyle::PillGreen);
    UiFactory::Text(scene, gold.GetNode(), "label", "+3 Moves", big, kCentre, {-110.0f, 6.0f},
                    {340.0f, 100.0f});
    // The price is read from goldAddMove once, while building, and the screen gets no pointer to
    // this label. Changing goldAddMove afterwards does not change the text by itself. Its box
    // starts at x 55 from the button's centre and the caption's box ends at 60, so a longer
    // caption would run into the price.
    UiFactory::Text(scene, gold.GetNode(), "txtPrice",
                    std::to_string(screen.goldAddMove) + "<sprite=0>", big, kCentre, {170.0f, 6.0f},
                    {230.0f, 100.0f});
    screen.btnGoldAdd3Moves = &gold;

    engine::Button& free = PillButton(scene, buttons, "btnFree3Moves", PanelStyle::PillOrange);
    UiFactory::Picture(scene, free.GetNode(), "icon", ScreenArt::Icon(ScreenArt::kVideo), kCentre,
                       {-220.0f, 6.0f}, {82.0f, 82.0f});
    UiFactory::Text(scene, free.GetNode(), "label", "Free +3 Moves", big, kCentre, {50.0f, 6.0f},
                    {440.0f, 100.0f});
    screen.btnFree3Moves = &free;
}

// Puts the bubble and its text on one node, so the returned label's node is the whole bubble and
// hiding it hides both. The bubble's picture is made at the size of the rect.
engine::Label& SpeechText(Scene& scene, Node& parent, std::string name, std::string_view text,
                          Vector2 anchor, Vector2 position, Vector2 size) {
    Node& node = UiFactory::Rect(scene, parent, std::move(name), anchor, position, size);
    UiFactory::AddImage(node, ScreenArt::Panel(PanelStyle::Speech, static_cast<int>(size.x),
                                               static_cast<int>(size.y)));
    LabelStyle style;
    style.fontSize = 42.0f;
    style.autoSize = true;
    return UiFactory::AddLabel(node, text, style);
}

}  // namespace

// Reads goldAddMove through BuildOfferButtons, so the screen component must already exist.
// BuildScreenInGame calls this last of the builders, which puts the cover over the rest of the
// screen.
void BuildContinuePanel(Scene& scene, Node& root, ScreenInGame& screen) {
    Node& popup = UiFactory::Stretch(scene, root, "popupcontinue");
    // The cover takes every touch, so the board cannot be played under the offer.
    UiFactory::AddImage(popup, {}, {0.06f, 0.03f, 0.16f, 0.78f}, true);
    screen.popupcontinue = &popup;
    // A child of the cover, so it shows and hides with it, and is raised 30 units above the
    // middle.
    Node& content =
        UiFactory::Rect(scene, popup, "contentContinue", kCentre, {0.0f, 30.0f}, {920.0f, 1120.0f});
    UiFactory::AddImage(content, ScreenArt::Panel(PanelStyle::Popup, 920, 1120), Color::White(),
                        true);
    screen.contentContinue = &content;
    BuildOffer(scene, content, screen);
    BuildOfferButtons(scene, content, screen);
}

// The panel has no picture of its own, so it does not dim the board. Its three messages are
// switched separately: the target group is left active and shows as soon as the panel does, while
// the other two need their own nodes activated as well.
void BuildTutorialPanel(Scene& scene, Node& root, ScreenInGame& screen) {
    Node& panel = UiFactory::Stretch(scene, root, "panelTutorial");
    screen.panelTutorial = &panel;

    // The box spans -555 to -765 from the top, starting 35 units below the top bar's end at -520.
    Node& target =
        UiFactory::Rect(scene, panel, "groupTxtTarget", kTop, {0.0f, -660.0f}, {920.0f, 210.0f});
    UiFactory::AddImage(target, ScreenArt::Panel(PanelStyle::Speech, 920, 210));
    LabelStyle headline;
    headline.fontSize = 46.0f;
    headline.autoSize = true;
    // Unlike the two bubbles below, this label is a child of its bubble, so hiding its node leaves
    // the bubble and txtCollect in place.
    screen.txtTarget =
        &UiFactory::Text(scene, target, "txtTarget", "Collect every goal before the moves run out!",
                         headline, kTop, {0.0f, -62.0f}, {860.0f, 70.0f});
    LabelStyle hint;
    hint.fontSize = 38.0f;
    hint.color = Color::FromRgb(0xFFE066);
    hint.autoSize = true;
    screen.txtCollect =
        &UiFactory::Text(scene, target, "txtCollect", "Drag across balls of the same colour", hint,
                         kTop, {0.0f, -142.0f}, {860.0f, 60.0f});
    // In the strip between the board and the booster bar: every ball is a target then, so
    // the hint must cover none of them.
    screen.txtSkill = &SpeechText(scene, panel, "txtSkill", "Now tap a ball to fire it", kBottom,
                                  {0.0f, 372.0f}, {860.0f, 92.0f});
    // Has the same centre as the target group, so the two would cover each other if both were
    // shown.
    screen.txtTwoDot = &SpeechText(scene, panel, "txtTwoDot", "Join each ball to its twin", kTop,
                                   {0.0f, -660.0f}, {920.0f, 150.0f});
    screen.txtSkill->GetNode().SetActive(false);
    screen.txtTwoDot->GetNode().SetActive(false);
    // Hides the panel as a whole; its children keep their own active flags for when it is shown.
    panel.SetActive(false);
}

}  // namespace linkfall
