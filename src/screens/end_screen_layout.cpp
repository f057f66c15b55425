/*
 * Builds the node trees of the win and lose screens in code and stores the nodes, labels and
 * buttons each screen works with in its public fields. Both builders follow the same path: a
 * covered root with the screen component, the glow, the panel with its contents, the title, then
 * InitButtons and hiding the root. Creation order matters, because later siblings are drawn over
 * earlier ones: glows go first and titles last. Small helpers in the unnamed namespace make the
 * pieces, and hand back the node or label the builder needs to keep.
 */
#include "screens/end_screen_layout.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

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
#include "screens/panel_widgets.h"
#include "screens/screen_art.h"
#include "screens/screen_level_lose.h"
#include "screens/screen_level_win.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

using namespace InGameLayout;

constexpr Vector2 kPanelSize{900.0f, 1000.0f};
constexpr float kFade = 0.25f;
constexpr Color kCover{0.06f, 0.03f, 0.16f, 0.82f};

Node& ScreenRoot(Scene& scene, Node& canvas, std::string name) {
    return UiFactory::CoveredScreen(scene, canvas, std::move(name), kCover, kFade);
}

Node& Glow(Scene& scene, Node& parent, Vector2 position, Color tint) {
    engine::Image& glow =
        UiFactory::Picture(scene, parent, "glowLight", ScreenArt::Icon(ScreenArt::kGlow), kCentre,
                           position, {1250.0f, 1250.0f}, tint);
    glow.drawnUpright = true;  // the screens turn it; a round glow looks the same at any angle
    return glow.GetNode();
}

// The y of 440 given to both titles equals this -60 plus half the panel's height of 1000. Moving
// or resizing the panel means changing the titles' y as well.
Node& Panel(Scene& scene, Node& parent) {
    return PanelCard(scene, parent, {0.0f, -60.0f}, kPanelSize);
}

// The stars earned: a star and its count on a card.
engine::Label& StarCard(Scene& scene, Node& board, Vector2 position) {
    Node& card = UiFactory::Rect(scene, board, "groupStarEarned", kTop, position, {520.0f, 150.0f});
    UiFactory::AddImage(card, ScreenArt::Panel(PanelStyle::Card, 520, 150));
    UiFactory::Picture(scene, card, "iconStar", ScreenArt::Icon(ScreenArt::kStar), kCentre,
                       {-120.0f, 4.0f}, {118.0f, 118.0f});
    LabelStyle style;
    style.fontSize = 84.0f;
    style.color = kInk;
    style.horizontal = engine::HorizontalAlignment::Left;
    return UiFactory::Text(scene, card, "txtStar", "0", style, kCentre, {70.0f, 2.0f},
                           {220.0f, 110.0f});
}

// Sparkles around the big star, turned slowly as one ring.
Node& Sparkles(Scene& scene, Node& parent, Vector2 centre) {
    // The sparks are children of this small rect and placed around its middle, so turning the one
    // node carries all of them round.
    Node& ring = UiFactory::Rect(scene, parent, "effWin", kCentre, centre, {10.0f, 10.0f});
    constexpr int kCount = 10;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < kCount; ++i) {
        // Sparks stand 36 degrees apart, and the float factor keeps the division from being done
        // in integers. Even ones are large on the outer radius, odd ones small on the inner: spark
        // 1 lies at 230 * (cos 36, sin 36), about (186, 135). The count must stay even for the
        // alternation to hold where spark 9 meets spark 0.
        const float angle = 2.0f * kPi * static_cast<float>(i) / kCount;
        const float radius = i % 2 == 0 ? 300.0f : 230.0f;
        const float side = i % 2 == 0 ? 56.0f : 38.0f;
        const Color tint = i % 3 == 0 ? Color::FromRgb(0xFFF3B0) : Color::FromRgb(0xFFD23F);
        UiFactory::Picture(
            scene, ring, "spark" + std::to_string(i), ScreenArt::Icon(ScreenArt::kStar), kCentre,
            {radius * std::cos(angle), radius * std::sin(angle)}, {side, side}, tint);
    }
    ring.SetActive(false);
    return ring;
}

// An orange tab with one line on it, under `parent`.
engine::Label& TabLine(Scene& scene, Node& parent, std::string name, std::string labelName,
                       Vector2 position) {
    Node& tab = UiFactory::Rect(scene, parent, std::move(name), kTop, position, {460.0f, 92.0f});
    UiFactory::AddImage(tab, ScreenArt::Panel(PanelStyle::Tab, 460, 92));
    LabelStyle style;
    style.fontSize = 48.0f;
    style.autoSize = true;
    // The text starts empty and the label is returned, so the caller can store it in its screen.
    // Auto-sizing is on because the length of the line is not known here.
    return UiFactory::Text(scene, tab, std::move(labelName), "", style, kCentre, {0.0f, 4.0f},
                           {420.0f, 78.0f});
}

// The coins: what this level pays and what the player has.
void CoinCard(Scene& scene, Node& board, ScreenLevelWin& screen) {
    Node& coins = UiFactory::Rect(scene, board, "bgCoin", kTop, {0.0f, -500.0f}, {780.0f, 230.0f});
    UiFactory::AddImage(coins, ScreenArt::Panel(PanelStyle::Card, 780, 230));
    screen.bgCoin = &coins;
    LabelStyle caption;
    caption.fontSize = 36.0f;
    caption.color = {0.16f, 0.11f, 0.44f, 0.75f};
    // The captions hang from a quarter and three quarters of the card's width. On a card 780 wide
    // those points are 195 to either side of the middle, which is where the two amounts below get
    // their -195 and 195. A new card width needs new offsets there.
    UiFactory::Text(scene, coins, "txtRewardCaption", "REWARD", caption, {0.25f, 1.0f},
                    {0.0f, -44.0f}, {340.0f, 50.0f});
    UiFactory::Text(scene, coins, "txtTotalCaption", "TOTAL", caption, {0.75f, 1.0f},
                    {0.0f, -44.0f}, {340.0f, 50.0f});
    LabelStyle reward;
    reward.fontSize = 76.0f;
    reward.color = kRewardInk;
    reward.autoSize = true;
    // The labels sit beside the coin panel rather than on it, so `bgCoin` can hide alone.
    screen.txtCoinReward = &UiFactory::Text(scene, board, "txtCoinReward", "0<sprite=0>", reward,
                                            kTop, {-195.0f, -530.0f}, {350.0f, 100.0f});
    LabelStyle total;
    total.fontSize = 64.0f;
    total.color = kInk;
    total.autoSize = true;
    screen.txtCoinTotal = &UiFactory::Text(scene, board, "txtCoinTotal", "0<sprite=0>", total, kTop,
                                           {195.0f, -530.0f}, {350.0f, 100.0f});
    // A child of the card, like the captions, so it disappears with `bgCoin` while the amounts
    // stay.
    Node& divider =
        UiFactory::Rect(scene, coins, "divider", kCentre, {0.0f, -6.0f}, {6.0f, 150.0f});
    UiFactory::AddImage(divider, ScreenArt::Panel(PanelStyle::BarFill, 6, 150),
                        {0.16f, 0.11f, 0.44f, 0.15f});
}

}  // namespace

ScreenLevelWin& BuildScreenLevelWin(Scene& scene, Node& canvas) {
    // The coin labels contain `<sprite=0>`, so the inline sprites are installed before any text is
    // made.
    ScreenArt::InstallInlineSprites();
    Node& root = ScreenRoot(scene, canvas, "ScreenLevelWin");
    auto& screen = root.AddComponent<ScreenLevelWin>();
    // Shared by the glow, the sparkles and the big star to keep them concentric.
    constexpr Vector2 kStarAt{0.0f, 600.0f};
    screen.glowLight = &Glow(scene, root, kStarAt, {1.0f, 0.86f, 0.5f, 0.9f});
    screen.effWin = &Sparkles(scene, root, kStarAt);

    Node& board = Panel(scene, root);
    screen.board = &board;
    LabelStyle headline;
    headline.fontSize = 50.0f;
    headline.color = kInk;
    UiFactory::Text(scene, board, "txtWinInfo", "All goals collected!", headline, kTop,
                    {0.0f, -150.0f}, {800.0f, 70.0f});
    screen.txtStar = &StarCard(scene, board, {0.0f, -290.0f});
    // An empty marker over the small star: it repeats the star card's position on the board and
    // the icon's x offset of -120. Move it together with the card.
    screen.posStar =
        &UiFactory::Rect(scene, board, "posStar", kTop, {-120.0f, -290.0f}, {10.0f, 10.0f});
    CoinCard(scene, board, screen);
    screen.txtNextLevel = &TabLine(scene, board, "groupNextLevel", "txtNextLevel", {0.0f, -700.0f});

    // This button and the next two share one row and overlap: it spans x -280 to 280, the pair
    // -395 to -15 and 15 to 395. The row has room for either this one or the pair, not for both.
    screen.btnNext = &PillButton(scene, board, "btnNext", PanelStyle::PillGreen, kBottom,
                                 {0.0f, 130.0f}, {560.0f, 150.0f}, "Next");
    screen.btnNothank = &PillButton(scene, board, "btnNothank", PanelStyle::PillPurple, kBottom,
                                    {-205.0f, 130.0f}, {380.0f, 150.0f}, "No thanks");
    screen.btnX3Gold = &PillButton(scene, board, "btnX3Gold", PanelStyle::PillOrange, kBottom,
                                   {205.0f, 130.0f}, {380.0f, 150.0f}, "x3", ScreenArt::kVideo);
    // Hangs from the root rather than the board, so it does not move or hide with the panel.
    screen.btnX3GoldBottom =
        &PillButton(scene, root, "btnX3GoldBottom", PanelStyle::PillOrange, kCentre,
                    {0.0f, -680.0f}, {640.0f, 150.0f}, "Coins x3", ScreenArt::kVideo);

    screen.title = &TitleRibbon(scene, root, "title", "Level Complete!", {0.0f, 440.0f});
    // Created after the board so that it is drawn over the panel, whereas the glow and sparkles at
    // the same spot lie behind it.
    screen.bigStar = &UiFactory::Picture(scene, root, "bigStar", ScreenArt::Icon(ScreenArt::kStar),
                                         kCentre, kStarAt, {300.0f, 300.0f})
                          .GetNode();
    // Kept after the last button is assigned, so the button fields are set by the time it runs.
    screen.InitButtons();
    root.SetActive(false);
    return screen;
}

ScreenLevelLose& BuildScreenLevelLose(Scene& scene, Node& canvas) {
    // Each builder does this itself, so neither screen depends on the other being built first.
    ScreenArt::InstallInlineSprites();
    Node& root = ScreenRoot(scene, canvas, "ScreenLevelLose");
    auto& screen = root.AddComponent<ScreenLevelLose>();
    screen.glowLight = &Glow(scene, root, {0.0f, 470.0f}, {0.62f, 0.78f, 1.0f, 0.55f});

    Node& board = Panel(scene, root);
    screen.board = &board;
    LabelStyle headline;
    headline.fontSize = 50.0f;
    headline.color = kInk;
    UiFactory::Text(scene, board, "txtLoseInfo", "Out of moves!", headline, kTop, {0.0f, -150.0f},
                    {800.0f, 70.0f});
    screen.txtStar = &StarCard(scene, board, {0.0f, -290.0f});
    screen.txtRetryLevel =
        &TabLine(scene, board, "groupRetryLevel", "txtRetryLevel", {0.0f, -560.0f});

    // Holds the caption, the goal counters and the continue button, so the whole offer is shown or
    // hidden through one node.
    Node& offer =
        UiFactory::Rect(scene, board, "contentContinue", kTop, {0.0f, -600.0f}, {840.0f, 420.0f});
    screen.contentContinue = &offer;
    LabelStyle caption;
    caption.fontSize = 40.0f;
    caption.color = kInk;
    UiFactory::Text(scene, offer, "txtContinueInfo", "Still needed:", caption, kTop, {0.0f, -30.0f},
                    {800.0f, 56.0f});
    Node& goals =
        UiFactory::Rect(scene, offer, "groupGoalsLose", kTop, {0.0f, -170.0f}, {800.0f, 210.0f});
    UiFactory::AddImage(goals, ScreenArt::Panel(PanelStyle::Card, 800, 210));
    // The row places the counters, which is why they are created without positions.
    auto& row = goals.AddComponent<engine::HorizontalLayoutGroup>();
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    row.spacing = 10.0f;
    static constexpr std::array<const char*, 7> kNames = {
        "loseRed", "loseGreen", "loseBlue", "loseYellow", "losePurple", "loseAny", "loseBox"};
    // Names and goal kinds are paired by index, and this catches a differing count but not a
    // differing order. Reordering kGoalKinds means reordering the names too.
    static_assert(kNames.size() == BoardGoals::kGoalKinds.size());
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        GoalCounterView& view = GoalCounterView::Create(scene, goals, kNames[i], kInk);
        // Counters are added in the order of kGoalKinds, so an index into one list fits the other.
        // They start hidden, leaving the screen to show the ones it needs.
        view.SetSkin(BoardGoals::kGoalKinds[i]);
        view.GetNode().SetActive(false);
        screen.colorTargetContinueView.push_back(&view);
    }
    screen.btnContinue =
        &PillButton(scene, offer, "btnContinue", PanelStyle::PillOrange, kBottom, {0.0f, 40.0f},
                    {640.0f, 140.0f}, "+3 Moves", ScreenArt::kVideo);

    screen.btnRetry = &PillButton(scene, board, "btnRetry", PanelStyle::PillGreen, kBottom,
                                  {0.0f, 130.0f}, {560.0f, 150.0f}, "Retry", ScreenArt::kRestart);
    // A second retry button on the root, outside the board, so it can be shown when the board's
    // own is not.
    screen.btnRetryV2 =
        &PillButton(scene, root, "btnRetryV2", PanelStyle::PillPurple, kCentre, {0.0f, -680.0f},
                    {480.0f, 130.0f}, "Retry", ScreenArt::kRestart);
    TitleRibbon(scene, root, "title", "Level Failed", {0.0f, 440.0f});
    screen.InitButtons();
    // Hidden separately from the root, so that showing the screen does not bring the offer up with
    // it.
    offer.SetActive(false);
    root.SetActive(false);
    return screen;
}

}  // namespace linkfall
