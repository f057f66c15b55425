/*
 * Runs the display around the board during a level: goals, moves, stars, boosters, and the shop
 * and gift buttons. AddPoolData publishes the screen and links it to the board, and InitButtons
 * wires the presses. For a level, InitGoal has to come before ShowGoal, because the intro animates
 * only the counters InitGoal left active; OnIntroDone then brings the buttons back and starts
 * play. Booster presses go through OnClickSkill, which refills the stock or lets the board choose
 * a target. Update follows the player's comfort options and the banner's height every frame.
 */
#include "screens/screen_in_game.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/rules/boosters.h"
#include "board/rules/tutorial_rules.h"
#include "board/scene/ball_color.h"
#include "board/scene/game_play_group.h"
#include "content/game_config.h"
#include "content/level_kind.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_tweens.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_group.h"
#include "screens/goal_counter_view.h"
#include "screens/hand_layout.h"
#include "screens/in_game_layout.h"
#include "screens/screen_ports.h"
#include "screens/screen_setting.h"
#include "screens/screen_shop.h"
#include "screens/skill.h"

namespace linkfall {
namespace {

// Share of the selection bar one linked ball fills: 13 balls fill it.
constexpr float kProgressPerBall = 0.08f;
// Room between goal counters when they fit.
constexpr float kGoalSpacing = 30.0f;
// How far a claimable gift button hops, in canvas units.
constexpr float kGiftPunchLength = 28.0f;

// The hop leans along the button's resting place one unit higher, seen from the middle of
// the world: up and out towards the corner it sits in. Its size is ours to choose, since a
// world position is no length on the canvas.
engine::Vector2 GiftPunch(engine::Vector3 rest) {
    const engine::Vector2 direction{rest.x, rest.y + 1.0f};
    const float length = direction.Length();
    // A resting place at about (0, -1) has no direction to lean in; it hops straight up, which
    // also avoids a division by zero.
    if (length < 1e-4f) return {0.0f, kGiftPunchLength};
    // Scales the direction to the fixed length: a rest of (3, 3) gives (3, 4) with length 5, so
    // the hop is (16.8, 22.4).
    return {direction.x / length * kGiftPunchLength, direction.y / length * kGiftPunchLength};
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

// Switches the component's whole node, children included, not just the component.
void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) component->GetNode().SetActive(shown);
}

// A missing node gives the world origin, which callers can't tell from a real position there.
engine::Vector3 WorldOf(const engine::Node* node) {
    if (node == nullptr) return {};
    if (auto* rect = node->GetComponent<engine::RectTransform>()) return rect->GetWorldPosition();
    return node->Position();
}

}  // namespace

ScreenInGame::ScreenInGame() {
    // Showing the level's screen takes every other screen (win, lose, settings) away.
    isHideAllOtherScreen = true;
    colorTargetContinue.reserve(BoardGoals::kGoalKinds.size());
    // One counter per goal kind, in kGoalKinds order. InitButtons pairs them with their views by
    // index, and GetBallColorContinue relies on the list not being empty.
    for (PlayerType kind : BoardGoals::kGoalKinds) colorTargetContinue.emplace_back(kind);
}

ScreenInGame::~ScreenInGame() = default;

// Registers the screen under its own type and under three interfaces, so each user can look up
// just the part it needs. If the board is not in the pool yet, the link is left to a later
// AttachToBoard call.
void ScreenInGame::AddPoolData() {
    PoolData::Add<ScreenInGame>(this);
    PoolData::Add<IInGameView>(this);
    PoolData::Add<ICoinLabels>(this);
    PoolData::Add<ISkillPress>(this);
    if (auto* board = PoolData::TryGet<GamePlayGroup>()) AttachToBoard(*board);
}

void ScreenInGame::AttachToBoard(GamePlayGroup& board) {
    board.screenInGame.Set(this);
    m_Board = &board;
}

// Prefers the linked board and falls back to the pool, so it also works before AttachToBoard has
// run. The result may still be null.
GamePlayGroup* ScreenInGame::Board() const {
    if (GamePlayGroup* board = m_Board.Get()) return board;
    return PoolData::TryGet<GamePlayGroup>();
}

IScreenServices* ScreenInGame::ScreenServices() const {
    return PoolData::TryGet<IScreenServices>();
}

void ScreenInGame::PushEvent(const GamePlayAnalyticEvent& event) const {
    if (IScreenServices* services = ScreenServices()) services->PushEvent(event);
}

// SkipLevel shares the event of Boom; the other two kinds have their own.
void ScreenInGame::PushRefillEvent(TypeSkill kind) const {
    switch (kind) {
        case TypeSkill::Direction4:
            PushEvent(SkillRocketRW());
            return;
        case TypeSkill::Refresh:
            PushEvent(SkillRefreshRW());
            return;
        case TypeSkill::Boom:
        case TypeSkill::SkipLevel:
            break;
    }
    PushEvent(SkillBoomRW());
}

// Without screen services the request ends here and the reward never runs. The reward callbacks
// passed in capture this screen by plain pointer and rely on the check made here before they are
// called.
void ScreenInGame::RequestReward(std::function<void()> reward) const {
    IScreenServices* services = ScreenServices();
    if (services == nullptr) return;
    // The ad may close after the screen is gone; the reward then has nothing to act on.
    engine::ComponentRef<const ScreenInGame> self(this);
    services->ShowRewardAds(
        [self, reward = std::move(reward)] {
            if (self.Get() != nullptr) reward();
        },
        {}, true);
}

// Runs its body once: a second pass would add every listener again, and one press would then act
// twice.
void ScreenInGame::InitButtons() {
    if (m_Wired) return;
    m_Wired = true;
    auto wire = [](engine::Button* button, std::function<void()> action) {
        if (button != nullptr) button->onClick.AddListener(std::move(action));
    };
    wire(btnSetting, [this] {
        PushEvent(Settingbtn());
        EventController::CallEvent(GameEvents::LEVEL_SETTING);
    });
    wire(btnRestart, [this] {
        PushEvent(MainRestart());
        EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    });
    wire(btnShop, [this] { OnClickShop(); });
    wire(btnGiftBox, [this] { OnClickGift(); });
    wire(btnSkipLevel, [this] { RequestReward([this] { OnSkipLevelReward(); }); });
    wire(btnRWAdd3Moves, [this] { RequestReward([this] { OnRWAdd3MovesReward(); }); });
    wire(btnCloseContinue, [this] { OnCloseContinue(); });
    wire(btnFree3Moves, [this] { RequestReward([this] { OnFree3MovesReward(); }); });
    wire(btnGoldAdd3Moves, [this] { OnGoldAdd3Moves(); });
    // Entries of listSkill are used without a null check here and in the skill methods below, so
    // the list has to hold real skills only.
    for (Skill* skill : listSkill) skill->WireButton();
    // Pairs by index up to the shorter list; counters beyond it stay without a view.
    const std::size_t count = std::min(colorTargetContinue.size(), colorTargetContinueView.size());
    for (std::size_t i = 0; i < count; ++i) {
        colorTargetContinue[i].view.Set(colorTargetContinueView[i]);
    }
    HideContinue();
}

void ScreenInGame::OnClickShop() {
    if (auto* ui = PoolData::TryGet<UIGroup>(); ui != nullptr && ui->screenShop != nullptr) {
        ui->screenShop->Show();
    }
    PushEvent(ClickButtonShop());
}

void ScreenInGame::OnClickGift() {
    if (auto* popup = PoolData::TryGet<IRewardGiftPopup>()) popup->Show();
}

float ScreenInGame::CanvasHeight() const {
    return canvas != nullptr ? canvas->Size().y : 1920.0f;
}

// Keeps a pointer to the caller's goals for SetSkin and GetBallColor, so they have to stay alive
// until the next InitGoal replaces them. Counters are bound before the row is fitted, because the
// fitting counts active widgets.
void ScreenInGame::InitGoal(BoardGoals& goals, int moves) {
    m_Goals = &goals;
    for (ColorTarget& counter : goals.colorTarget) {
        GoalCounterView* widget = nullptr;
        for (std::size_t i = 0; i < BoardGoals::kGoalKinds.size(); ++i) {
            // The view at index i belongs to kGoalKinds[i], so counters are matched by kind and
            // may come in any order. A kind without a view is bound to null.
            if (BoardGoals::kGoalKinds[i] == counter.colorType && i < colorTargetView.size()) {
                widget = colorTargetView[i];
            }
        }
        counter.view.Set(widget);
        if (widget == nullptr) continue;
        widget->GetNode().SetActive(counter.isShown);
        // An intro that was cut short can leave a counter at zero or partial scale.
        widget->GetNode().localScale = engine::Vector3::One();
        counter.SetSkin();
        widget->SetTickShown(counter.isComplete());
        widget->SetNumberShown(!counter.isComplete());
        counter.UpdateNumberColor();
    }
    FitGoalRow();
    SetMove(moves);
}

// Finds the row as the parent of the first counter and gives up if it has no layout group or rect.
void ScreenInGame::FitGoalRow() {
    if (colorTargetView.empty() || colorTargetView.front() == nullptr) return;
    engine::Node* rowNode = colorTargetView.front()->GetNode().Parent();
    auto* row =
        rowNode != nullptr ? rowNode->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    auto* rect = rowNode != nullptr ? rowNode->GetComponent<engine::RectTransform>() : nullptr;
    if (row == nullptr || rect == nullptr) return;
    const auto shown = std::count_if(colorTargetView.begin(), colorTargetView.end(),
                                     [](const GoalCounterView* view) {
                                         return view != nullptr && view->GetNode().ActiveSelf();
                                     });
    // Up to five goals sit apart; more close up so all of them stay on the card.
    const float free = rect->sizeDelta.x - static_cast<float>(shown) * GoalCounterView::kWidth;
    // One counter or none has no gap to divide by. With 60 units free and six shown, the gap is 60
    // / 5 = 12; negative room gives a negative gap, so the counters overlap and still fit.
    row->spacing =
        shown <= 1 ? kGoalSpacing : std::min(kGoalSpacing, free / static_cast<float>(shown - 1));
}

// Hides the buttons, grows the active counters one after another, then moves the goal card to its
// place while the glow fades. The callback travels inside the sequence, so killing the intro drops
// it without a call.
void ScreenInGame::ShowGoal(std::function<void()> showDone) {
    // A newer intro replaces one still playing; the old level's start is no longer wanted.
    m_Intro.Kill();
    const GameData& game = Game();
    const PlayerData& player = Player();
    ApplyHand(player.leftHanded);
    // The settings screen was built before the record loaded: until it first opened, its
    // switches (and the dump that reads them) showed a new player's settings.
    if (auto* setting = PoolData::TryGet<ScreenSetting>()) setting->DrawFromRecord();
    SetShown(panelTutorial, false);
    SetShown(topBgFull, false);
    SetShown(btnSetting, false);
    SetShown(groupStar, false);
    SetShown(groupStarRight, false);
    SetShown(btnRestart, false);
    SetShown(btnShop, false);
    SetShown(btnRWAdd3Moves, false);
    SetShown(btnGiftBox, false);
    SetShown(groupGift, false);
    SetShown(groupLevel, false);
    SetShown(glow, true);
    engine::Image* glowImage = glow != nullptr ? glow->GetComponent<engine::Image>() : nullptr;
    if (glowImage != nullptr) glowImage->SetAlpha(1.0f);
    // Starts well below its resting place, which the tween below restores to y = 0. On a 1920 unit
    // canvas that is 193 - 960 = -767.
    if (topGoal != nullptr) topGoal->anchoredPosition = {0.0f, 193.0f - CanvasHeight() * 0.5f};
    if (txtLevel != nullptr) {
        // With the gift progress on, the number moves to the bottom label, which OnIntroDone
        // fills.
        txtLevel->SetText(game.abProgressReward ? std::string("Level")
                                                : "Lv. " + std::to_string(player.level));
    }
    SetShown(groupLevelBottom, false);
    if (game.abProgressReward) LoadDataProgressReward();

    engine::TweenHandle sequence = engine::TweenManager::Sequence();
    int shown = 0;
    for (GoalCounterView* widget : colorTargetView) {
        if (widget == nullptr || !widget->GetNode().ActiveSelf()) continue;
        engine::Node& node = widget->GetNode();
        // Set at once and not by the tween, since a later counter would otherwise stand at full
        // size until its turn.
        node.localScale = engine::Vector3::Zero();
        sequence.Append(engine::TweenScale(node, 1.3f, 0.4f).SetEase(engine::Ease::OutExpo));
        ++shown;
    }
    // Time taken by the counters, 0.4 seconds each: three of them take 1.2 seconds.
    const float rise = 0.4f * static_cast<float>(shown);
    sequence.AppendInterval(0.2f);
    if (topGoal != nullptr) {
        sequence.Join(engine::TweenAnchorPosY(*topGoal, 0.0f, 0.5f)
                          .SetEase(Motion::Curve(engine::Ease::InBack)));
    }
    if (glowImage != nullptr) sequence.Join(engine::TweenFade(*glowImage, 0.0f, 0.2f));
    engine::Node* glowNode = glow;
    // Placed at a fixed time, 1.4 seconds in for three counters. It captures the node pointer and
    // needs nothing from the screen.
    sequence.InsertCallback(rise + 0.2f, [glowNode] { SetShown(glowNode, false); });
    sequence.OnComplete([this, done = std::move(showDone)] { OnIntroDone(done); });
    m_Intro = sequence.SetTarget(GetNode());
}

// Shows the basic display first, then lets play start, and only afterwards the buttons that depend
// on the level reached.
void ScreenInGame::OnIntroDone(const std::function<void()>& showDone) {
    const GameData& game = Game();
    SetShown(btnSetting, true);
    SetShown(btnRestart, game.abRestartMain);
    // The left star counter gives way to the restart button, to the right star counter and to the
    // gift progress.
    SetShown(groupStar, !game.abRestartMain && !game.abStarRight && !game.abProgressReward);
    SetShown(groupStarRight, game.abStarRight);
    SetShown(groupLevel, true);
    SetShown(topBgFull, true);
    // A copy: starting play may start a new level, which replaces the intro holding this.
    if (std::function<void()> done = showDone) done();
    // Read after the callback, so the level is the one play has started with.
    const PlayerData& player = Player();
    const bool later = player.level > 1;
    SetShown(btnShop, game.abShop && later);
    SetShown(btnRWAdd3Moves, game.abRWAdd3Move && later && !isGamePlayTwoDot(game, player));
    SetShown(btnGiftBox, game.abProgressReward && later);
    SetShown(groupGift, game.abProgressReward && later);
    SetShown(groupLevelBottom, game.abProgressReward);
    if (game.abProgressReward && txtLevelBottom != nullptr) {
        txtLevelBottom->SetText(std::to_string(player.level));
    }
}

// Tweens both bars to the share for the balls linked so far. The start value comes from the first
// bar and each step is copied to the second, so they move together. An empty list drains them in
// the last colour.
void ScreenInGame::UpdateProgressSelect(const std::vector<BallColor*>& listBall, float speed) {
    engine::Image* first = progressSelect[0];
    engine::Image* second = progressSelect[1];
    if (!listBall.empty() && listBall.front() != nullptr) {
        for (engine::Image* image : progressSelect) {
            if (image != nullptr) image->color = listBall.front()->colorLine;
        }
    }
    // Five balls give 0.4; thirteen would give 1.04 and are held at 1.
    const float target = std::min(1.0f, kProgressPerBall * static_cast<float>(listBall.size()));
    // The old tween would otherwise keep writing the same fill amount as the new one.
    m_Progress.Kill();
    if (first == nullptr) return;
    m_Progress = engine::TweenManager::To([first] { return first->fillAmount; },
                                          [first, second](float value) {
                                              first->SetFillAmount(value);
                                              if (second != nullptr) second->SetFillAmount(value);
                                          },
                                          target, std::max(0.0f, speed))
                     .SetTarget(*first);
}

void ScreenInGame::InitSkill() {
    // A new level starts with no booster armed.
    for (Skill* skill : listSkill) {
        skill->ResetStateSkill();
        skill->ActiveSkill();
    }
    // A two-dot level shows the skip button in place of the booster row, so exactly one of the two
    // is switched on.
    const bool twoDot = isGamePlayTwoDot(Game(), Player());
    SetShown(groupSkill, !twoDot);
    SetShown(btnSkipLevel, twoDot);
}

void ScreenInGame::ResetSkill() {
    for (Skill* skill : listSkill) skill->ResetStateSkill();
}

namespace {

// Changes only the button. The board's target choice is separate and is ended with
// UnShowChooseBall where that is needed.
void Disarm(Skill& skill) {
    skill.isSelect = false;
    skill.ResetStateSkill();
}

}  // namespace

// Follows what HowToPay answers: refill with coins, refill through an ad, or use a booster in
// stock. A refill press ends there and does not arm the booster; that takes another press. Arming
// costs nothing yet, since the stock goes down only in the callback given to the board.
void ScreenInGame::OnClickSkill(Skill& skill) {
    const TypeSkill kind = skill.typeSkill;
    const rules::BoosterPrices prices = rules::PricesFor(kind, Config(), Game());
    PlayerData& player = Player();
    const rules::BoosterWallet wallet{player.GetnumberSkill(kind), player.gold};
    const rules::BoosterPay how = rules::HowToPay(kind, wallet, prices);
    // The ad and target callbacks run later, when the button may be gone; this reference then
    // gives null.
    engine::ComponentRef<Skill> button(&skill);
    if (how == rules::BoosterPay::Coins) {
        // A refill that would leave the stock unchanged is refused before coins are taken.
        if (rules::AfterRefill(kind, wallet, how, prices, false).stock == wallet.stock) return;
        // The price is sent as a negative amount: a price of 100 goes out as -100.
        EventController::CallEvent(GameEvents::ADDCOIN, EventParams{-prices.goldBuySkill});
        player.AddSkill(kind, prices.reward);
        skill.ActiveSkill();
        PushRefillEvent(kind);
        return;
    }
    if (how == rules::BoosterPay::Ad) {
        // Refused up front, so nobody watches an ad for nothing.
        if (prices.reward <= 0) return;
        // With no ad ready, the press only refreshes the button.
        if (!Skill::IsAdReady()) {
            skill.ActiveSkill();
            return;
        }
        RequestReward([this, button, kind, reward = prices.reward] {
            Player().AddSkill(kind, reward);
            if (Skill* pressed = button.Get()) pressed->ActiveSkill();
            PushRefillEvent(kind);
        });
        return;
    }
    GamePlayGroup* board = Board();
    if (board == nullptr) return;
    // A second press on the armed booster cancels it, with no stock spent.
    if (skill.isSelect) {
        Disarm(skill);
        board->UnShowChooseBall();
        return;
    }
    // The second condition allows switching from one armed booster to another while targets are
    // showing.
    if (!board->CanUseBooster() && !board->IsChoosingTarget()) return;
    // One booster is armed at a time: the new one takes the board's target handler.
    for (Skill* other : listSkill) Disarm(*other);
    skill.isSelect = true;
    skill.StartPulse();
    // The booster is paid for inside this callback, so cancelling or a refusal by the board costs
    // nothing. It captures the button reference and the kind, not the screen, and takes the
    // player's record from the pool.
    const bool armed = board->ShowChooseBall(kind, [button, kind] {
        PoolData::Get<PlayerData>().AddSkill(kind, -1);
        if (Skill* pressed = button.Get()) {
            Disarm(*pressed);
            pressed->ActiveSkill();
        }
    });
    if (!armed) {
        Disarm(skill);
        return;
    }
    // Only once the board offers its targets: a hint over a booster that did not arm would
    // stay up with nothing to tap.
    const rules::TutorialInputs in =
        rules::ReadTutorialInputs(player, Game(), board->IsDrawLineLevel());
    if (rules::BoosterHintDue(in, kind))
        EventController::CallEvent(GameEvents::TUTORIAL, EventParams{-1});
}

void ScreenInGame::HideSkillArea() {
    SetShown(groupSkill, false);
    SetShown(btnSkipLevel, false);
}

void ScreenInGame::SetSkin() {
    // There are no level goals before the first InitGoal, while the continue counters exist from
    // construction.
    if (m_Goals != nullptr) {
        for (ColorTarget& counter : m_Goals->colorTarget) counter.SetSkin();
    }
    for (ColorTarget& counter : colorTargetContinue) counter.SetSkin();
}

void ScreenInGame::SetMove(int move) {
    if (numberMoves != nullptr) numberMoves->SetText(std::to_string(move));
}

void ScreenInGame::SetStarText(int stars) {
    const std::string text = std::to_string(stars);
    if (txtStar != nullptr) txtStar->SetText(text);
    if (txtStarRight != nullptr) txtStarRight->SetText(text);
}

bool ScreenInGame::IsGiftInteractable() const {
    return btnGiftBox != nullptr && btnGiftBox->interactable;
}

engine::Vector3 ScreenInGame::StarTargetPosition(StarTarget target) const {
    switch (target) {
        case StarTarget::Right:
            return WorldOf(iconStarRight);
        case StarTarget::Gift:
            return WorldOf(btnGiftBox != nullptr ? &btnGiftBox->GetNode() : nullptr);
        case StarTarget::Left:
            break;
    }
    return WorldOf(iconStar);
}

// Falls back to the first counter for a kind without one, and to the world origin when there are
// no counters. The icon is preferred to the whole counter as the place to aim at.
engine::Vector3 ScreenInGame::GoalTargetPosition(PlayerType kind) const {
    const GoalCounterView* found = colorTargetView.empty() ? nullptr : colorTargetView.front();
    for (std::size_t i = 0; i < BoardGoals::kGoalKinds.size() && i < colorTargetView.size(); ++i) {
        if (BoardGoals::kGoalKinds[i] == kind) {
            found = colorTargetView[i];
            break;
        }
    }
    if (found == nullptr) return {};
    return WorldOf(found->icon != nullptr ? &found->icon->GetNode() : &found->GetNode());
}

// Gives the place of the first booster's button. An empty result means it can't be seen, for
// example on a two-dot level, where InitSkill hides the row.
std::optional<engine::Vector3> ScreenInGame::BoomStartPosition() const {
    if (listSkill.empty() || listSkill.front() == nullptr) return std::nullopt;
    const engine::Node& button = listSkill.front()->GetNode();
    if (!button.ActiveInHierarchy()) return std::nullopt;
    return WorldOf(&button);
}

// Measures the free space between the header and the booster row in screen coordinates, with y
// growing downwards. A header ending at 300 and a row starting at 1600 give a band from 300 to
// 1600. If either is missing, the default band is returned.
ScreenBand ScreenInGame::BoardBand() const {
    const auto* top =
        topBgFull != nullptr ? topBgFull->GetComponent<engine::RectTransform>() : nullptr;
    const auto* bottom =
        groupSkill != nullptr ? groupSkill->GetComponent<engine::RectTransform>() : nullptr;
    if (top == nullptr || bottom == nullptr) return {};
    engine::Vector2 corners[4];
    top->GetScreenCorners(corners);
    ScreenBand band;
    band.top = std::max(corners[2].y, corners[3].y);
    bottom->GetScreenCorners(corners);
    band.bottom = std::min(corners[0].y, corners[1].y);
    return band;
}

ColorTarget* ScreenInGame::GetBallColor(PlayerType colorName) {
    return m_Goals != nullptr ? &m_Goals->GetBallColor(colorName) : nullptr;
}

// A kind not in the list gets the first counter, so the reference is valid as long as there is at
// least one goal kind.
ColorTarget& ScreenInGame::GetBallColorContinue(PlayerType colorName) {
    for (ColorTarget& counter : colorTargetContinue) {
        if (counter.colorType == colorName) return counter;
    }
    return colorTargetContinue.front();
}

// Refreshes the gift button, its label and its bar from the player's record, and can be called
// again at any time. With 20 stars required, 19 show the gift level and 20 show "Claim".
void ScreenInGame::LoadDataProgressReward() {
    const PlayerData& player = Player();
    const GiftInfo& milestone = Config().GiftBoxConfig().InfoGift(player.levelGiftBox);
    const bool claimable = player.expGiftBox >= milestone.requiredStar;
    if (txtGift != nullptr) {
        txtGift->SetText(claimable ? std::string("Claim")
                                   : "Lv." + std::to_string(player.levelGiftBox));
    }
    if (progressGift != nullptr) {
        // The range is set before the value, so the new value is not measured against the previous
        // milestone.
        progressGift->SetMinValue(0.0f);
        progressGift->SetMaxValue(static_cast<float>(milestone.requiredStar));
        progressGift->SetValue(static_cast<float>(player.expGiftBox));
    }
    if (btnGiftBox == nullptr) return;
    // IsGiftInteractable reads this flag back, and FollowComfortOptions uses it to decide whether
    // to call this method again.
    btnGiftBox->interactable = claimable;
    // Completing the loop puts the button back where the punch started from.
    mySequence.Kill(true);
    if (!claimable) return;
    engine::Node& gift = btnGiftBox->GetNode();
    auto* rect = gift.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // The first claimable showing remembers where the button rests; it then sits level with
    // the shop button, whose row it shares.
    if (!isInitStart) {
        positionStartGift = rect->GetWorldPosition();
        isInitStart = true;
    }
    // Only the height is taken afresh on each call; the horizontal place stays as first measured
    // until ApplyHand clears it.
    if (btnShop != nullptr) positionStartGift.y = WorldOf(&btnShop->GetNode()).y;
    rect->SetWorldPosition(positionStartGift);
    // Under reduced motion the "Claim" on the button says it all.
    if (!Motion::Flourishes()) return;
    mySequence = engine::TweenManager::Sequence()
                     .AppendInterval(3.0f)
                     .Append(engine::TweenPunchAnchorPos(*rect, GiftPunch(positionStartGift), 0.5f,
                                                         10, 1.0f))
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetTarget(gift);
}

// Wobbles the shop icon while the gold covers at least one item's price. Old tweens are killed
// first, so calling it again restarts or stops the wobble and never stacks a second one.
void ScreenInGame::ShowAnimIconShop() {
    if (btnShop == nullptr) return;
    engine::Node& shop = btnShop->GetNode();
    engine::TweenManager::KillByTarget(shop);
    // A wobble stopped half-way would leave the button tilted.
    shop.localRotation = engine::Vector3::Zero();
    const GameData& game = Game();
    if (!game.abShop || !game.abClaimX3) return;
    const int gold = Player().gold;
    const auto& items = Config().shopConfig().listItemShop;
    const bool affordable =
        std::any_of(items.begin(), items.end(),
                    [gold](const InfoItemShop& item) { return item.price <= gold; });
    if (!affordable || !Motion::Flourishes()) return;
    shop.localRotation = {0.0f, 0.0f, -2.0f};
    tweerIconShop = engine::TweenPunchRotation(shop, {0.0f, 0.0f, 2.0f}, 1.0f, 2, 1.0f)
                        .SetLoops(-1, engine::LoopType::Restart);
}

// Mirroring works as a toggle, so it runs only when the setting differs from the side laid out
// now. Running it twice would put everything back.
void ScreenInGame::ApplyHand(bool leftHanded) {
    if (leftHanded == m_LeftHanded) return;
    m_LeftHanded = leftHanded;
    for (engine::Node* row : handRows)
        if (row != nullptr) HandLayout::MirrorRow(*row);
    for (engine::RectTransform* rect : handRects)
        if (rect != nullptr) HandLayout::MirrorRect(*rect);
    // The gift button was placed in world space where its slot stood: it goes back into the
    // slot, and a hop under way starts again from there.
    if (btnGiftBox == nullptr) return;
    // Read before the kill, which ends the sequence and would make the answer false.
    const bool hopping = mySequence.IsActive();
    mySequence.Kill(true);
    if (auto* rect = btnGiftBox->GetNode().GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {};
    // Makes LoadDataProgressReward measure the resting place again, now on the other side.
    isInitStart = false;
    if (hopping) LoadDataProgressReward();
}

// Polled each frame, so a change in the settings shows without any event. On an unchanged frame it
// returns after two comparisons.
void ScreenInGame::FollowComfortOptions() {
    const PlayerData& player = Player();
    ApplyHand(player.leftHanded);
    if (player.reducedMotion == m_ReducedMotion) return;
    // Stored before the restarts below, so they happen once per change. Each effect is set up
    // again under the new setting.
    m_ReducedMotion = player.reducedMotion;
    ShowAnimIconShop();
    if (IsGiftInteractable()) LoadDataProgressReward();
    for (Skill* skill : listSkill)
        if (skill != nullptr && skill->isSelect) skill->StartPulse();
}

void ScreenInGame::FollowBannerReserve() {
    IScreenServices* services = ScreenServices();
    const float reserve = services != nullptr ? services->BannerReserve() : 0.0f;
    // The booster row already stands a little above the bottom edge; only what the banner
    // takes beyond that margin moves it up.
    const float lift = std::max(0.0f, reserve - kBottomRowMargin);
    for (engine::Node* row :
         {groupSkill, btnSkipLevel != nullptr ? &btnSkipLevel->GetNode() : nullptr}) {
        auto* rect = row != nullptr ? row->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        engine::Vector2 position = rect->anchoredPosition;
        // Set from the fixed row height and not added to the current one, so repeating it each
        // frame does not make the row creep.
        position.y = kBottomRowY + lift;
        rect->anchoredPosition = position;
    }
}

void ScreenInGame::Update(float /*deltaTime*/) {
    FollowComfortOptions();
    FollowBannerReserve();
}

void ScreenInGame::SetShopCoinText(std::string_view text) {
    if (auto* shop = PoolData::TryGet<ScreenShop>()) shop->SetCoinText(text);
}

void ScreenInGame::SetContinueCoinText(std::string_view text) {
    if (txtCoinContinue != nullptr) txtCoinContinue->SetText(text);
}

// Every text is set on each call, so a call also hides whatever an earlier one showed and this one
// does not ask for. The target text's parent is switched along with it.
void ScreenInGame::ActiveTutorial(bool isActivePanel, bool isActivetxt, bool isActivetxtSkill,
                                  bool isActivetxtTwoDot) {
    SetShown(panelTutorial, isActivePanel);
    if (txtTarget != nullptr) SetShown(txtTarget->GetNode().Parent(), isActivetxt);
    SetShown(txtTarget, isActivetxt);
    SetShown(txtCollect, isActivetxt);
    SetShown(txtSkill, isActivetxtSkill);
    SetShown(txtTwoDot, isActivetxtTwoDot);
}

}  // namespace linkfall
