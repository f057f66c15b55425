/*
 * Runs one gift from offer to payout. Show checks that the gift is due, rolls the reward into the
 * public fields and starts the light; the claim handlers then pay from those fields through Grant,
 * which hides the popup, moves the gift bar on and saves. m_Acted marks the current showing as
 * paid and m_ShowSerial tells showings apart, so an ad that finishes late can be matched to the
 * gift it was watched for. Ads and analytics go through IScreenServices, and a claim without it
 * still pays.
 */
#include "screens/popup_reward_gift.h"

#include <algorithm>
#include <string>

#include "content/game_config.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/game_flow_ports.h"
#include "frame/motion.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/screen_in_game.h"
#include "util/random_pro.h"

namespace linkfall {
namespace {

// Three times a huge authored reward must not wrap around to a spend.
int Times(int amount, int factor) {
    // The product is taken in 64 bits before clamping: 1,000,000,000 times 3 does not fit an int,
    // but here it simply ends at kMaxCount. A negative product becomes 0.
    const long long product = static_cast<long long>(amount) * factor;
    return static_cast<int>(std::clamp<long long>(product, 0, PlayerData::kMaxCount));
}

}  // namespace

void PopupRewardGift::AddPoolData() {
    PoolData::Add<PopupRewardGift>(this);
    PoolData::Add<IRewardGiftPopup>(this);
}

void PopupRewardGift::InitButtons() {
    // A second round of listeners would run the handlers twice for each press.
    if (m_Wired) return;
    m_Wired = true;
    if (btnGet != nullptr) btnGet->onClick.AddListener([this] { OnClaim(); });
    if (btnGetX3 != nullptr) btnGetX3->onClick.AddListener([this] { OnClaimX3(); });
}

PopupRewardGift::Reward PopupRewardGift::Roll(int levelGiftBox, const GiftInfo& milestone) {
    // The content check swaps a reversed range; one made in code is read the same way.
    const int low = std::min(milestone.numberItemMin, milestone.numberItemMax);
    const int high = std::max(milestone.numberItemMin, milestone.numberItemMax);
    // Seeding with the gift level makes the roll repeatable: closing and reopening the popup, or
    // restarting the game, cannot draw a better amount for the same milestone.
    RandomPro random(levelGiftBox);
    // A gift never takes anything away.
    int amount = std::max(random.Range(low, high), 0);
    // Only coins are rounded: 57 becomes 50, and anything under 10 becomes 0.
    if (milestone.isGold) amount -= amount % 10;
    return {amount, milestone.isGold, milestone.typeSkill};
}

std::string PopupRewardGift::RewardName(const Reward& reward) {
    // Only exactly 1 is singular, so an amount of 0 reads "COINS".
    const bool one = reward.amount == 1;
    if (reward.isGold) return one ? "COIN" : "COINS";
    switch (reward.typeItem) {
        case TypeSkill::Direction4:
            return one ? "ROCKET" : "ROCKETS";
        case TypeSkill::Refresh:
            return one ? "REFRESH" : "REFRESHES";
        case TypeSkill::Boom:
        case TypeSkill::SkipLevel:
            break;
    }
    return one ? "BOMB" : "BOMBS";
}

void PopupRewardGift::Show() {
    if (IsShown()) return;
    const ProgressRewardConfig& table = Config().GiftBoxConfig();
    const PlayerData& player = Player();
    if (table.listMilestones.empty()) {
        engine::Log::Warning("The gift table is empty: there is no gift to show");
        return;
    }
    const GiftInfo& milestone = table.InfoGift(player.levelGiftBox);
    // Reaching the required stars exactly is enough. This and the empty-table check return before
    // any state changes, so a refused Show leaves the popup as it was.
    if (player.expGiftBox < milestone.requiredStar) {
        engine::Log::Warning("Gift level " + std::to_string(player.levelGiftBox) + " needs " +
                             std::to_string(milestone.requiredStar) + " stars and has " +
                             std::to_string(player.expGiftBox) + ": the gift is not ready");
        return;
    }
    // A new number makes the ad callbacks of earlier showings stale. It has to change along with
    // m_Acted, because clearing the flag alone would let an old ad pay out this gift.
    ++m_ShowSerial;
    m_Acted = false;
    BasePopup::Show();
    PushEvent(ShowPopupGift());

    const Reward reward = Roll(player.levelGiftBox, milestone);
    // The claim handlers, Grant and ShownReward read these fields later instead of rolling again,
    // so what is paid is what was shown.
    numberItem = reward.amount;
    isGold = reward.isGold;
    typeItem = reward.typeItem;
    if (iconItem != nullptr) {
        if (isGold) {
            iconItem->sprite = spGold;
        } else {
            switch (typeItem) {
                case TypeSkill::Refresh:
                    iconItem->sprite = spRefresh;
                    break;
                case TypeSkill::Direction4:
                    iconItem->sprite = spRocket;
                    break;
                case TypeSkill::Boom:
                case TypeSkill::SkipLevel:
                    iconItem->sprite = spBoom;
                    break;
            }
        }
    }
    if (txtNumber != nullptr) txtNumber->SetText(std::to_string(numberItem));
    if (txtRewardName != nullptr) txtRewardName->SetText(RewardName(reward));
    // Grant greyed out both buttons when the previous gift was claimed. RefreshX3 then decides
    // about the x3 button again, and needs m_Acted cleared for that.
    for (engine::Button* button : {btnGet, btnGetX3})
        if (button != nullptr) button->interactable = true;
    RefreshX3();

    StopLight();
    if (light != nullptr) light->localRotation = {};
    // Under reduced motion the light behind the reward holds still.
    if (light != nullptr && Motion::Flourishes()) {
        // Each loop adds another half turn to the last, so the light makes a full turn every four
        // seconds without jumping back.
        mySequence = engine::TweenRotate(*light, {0.0f, 0.0f, 180.0f}, 2.0f)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Incremental)
                         .SetTarget(*light);
    }
}

void PopupRewardGift::Hide() {
    StopLight();
    BasePopup::Hide();
}

void PopupRewardGift::OnDisable() {
    // A looping tween on a hidden popup would keep a window from ever idling.
    StopLight();
}

void PopupRewardGift::Update(float) {
    // Polled every frame because an ad may become ready, or stop being so, while the popup is up.
    if (!m_Acted) RefreshX3();
}

std::optional<PopupRewardGift::Reward> PopupRewardGift::ShownReward() const {
    if (!IsShown() || m_Acted) return std::nullopt;
    return Reward{numberItem, isGold, typeItem};
}

void PopupRewardGift::RefreshX3() {
    if (btnGetX3 == nullptr) return;
    // Without a hub or a ready ad, the offer says so instead of a press that does nothing.
    const IScreenServices* services = PoolData::TryGet<IScreenServices>();
    btnGetX3->interactable = !m_Acted && services != nullptr && services->IsRewardReady();
}

void PopupRewardGift::StopLight() {
    // Kills the stored handle and also whatever else still targets the node, so Show can start
    // from a zero rotation with no second tween turning it.
    mySequence.Kill();
    if (light != nullptr) engine::TweenManager::KillByTarget(*light);
}

ScreenInGame* PopupRewardGift::InGame() const {
    return PoolData::TryGet<ScreenInGame>();
}

void PopupRewardGift::PushEvent(const GamePlayAnalyticEvent& event) const {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

void PopupRewardGift::OnClaim() {
    if (!IsShown() || m_Acted) return;
    StopLight();
    if (isGold) {
        PushEvent(ClaimGoldGiftBox());
    } else {
        PushEvent(ClaimSkillGiftBox());
    }
    // Grant comes before the full-screen ad, so the gift is already paid and its save requested
    // whatever happens during the ad.
    Grant(numberItem);
    if (auto* services = PoolData::TryGet<IScreenServices>())
        services->ShowFullAdsWithTime(Game().timeDelayFullAds);
}

void PopupRewardGift::OnClaimX3() {
    if (!IsShown() || m_Acted) return;
    StopLight();
    IScreenServices* services = PoolData::TryGet<IScreenServices>();
    // Asked again at the press, since the button's state dates from the last refresh.
    if (services == nullptr || !services->IsRewardReady()) {
        engine::Log::Warning("No rewarded ad is ready: the gift stays on offer");
        RefreshX3();
        return;
    }
    // The ad may close after the popup was claimed, hidden or shown again for the next gift;
    // a second ad finishing after the first paid finds the gift taken.
    engine::ComponentRef<PopupRewardGift> self(this);
    // Copied by value into the callback, so it keeps the number of this showing while m_ShowSerial
    // moves on. m_Acted stays false until the ad pays.
    const int serial = m_ShowSerial;
    services->ShowRewardAds(
        [self, serial] {
            PopupRewardGift* popup = self.Get();
            if (popup == nullptr || popup->m_ShowSerial != serial || !popup->IsShown() ||
                popup->m_Acted)
                return;
            popup->OnX3Reward();
        },
        {}, true);
}

void PopupRewardGift::OnX3Reward() {
    PushEvent(ClickBtnGetX3());
    // Triples the amount on show, so 50 coins pay 150, and 7 bombs pay 21.
    Grant(Times(numberItem, 3));
}

void PopupRewardGift::Grant(int amount) {
    // Set before anything is paid, so that code reached from the calls below already finds the
    // gift taken.
    m_Acted = true;
    for (engine::Button* button : {btnGet, btnGetX3})
        if (button != nullptr) button->interactable = false;
    ScreenInGame* inGame = InGame();
    if (isGold) {
        // The destination has to be known before ADDCOIN is raised below, so that the coins of
        // this gift fly to the shop button.
        if (auto* effect = PoolData::TryGet<ICoinEffect>()) {
            if (inGame != nullptr && inGame->btnShop != nullptr)
                effect->SetCoinDestination(&inGame->btnShop->GetNode());
        }
        if (amount > 0) EventController::CallEvent(GameEvents::ADDCOIN, EventParams{amount});
    } else {
        Player().AddSkill(typeItem, amount);
        if (inGame != nullptr) inGame->InitSkill();
    }
    Hide();
    PlayerData& player = Player();
    // The gift level may sit one past the highest level, as the record's limits allow.
    if (player.levelGiftBox <= PlayerData::kMaxLevel) ++player.levelGiftBox;
    // Stars beyond the requirement are not carried over: 25 stars on a gift that needs 20 still
    // leave 0.
    player.expGiftBox = 0;
    // Comes after the level and the stars have changed, so that the bar loads the next gift's
    // progress and not the claimed one's.
    if (inGame != nullptr) inGame->LoadDataProgressReward();
    // Saved at once: a crash now must neither lose the gift nor let it be claimed again.
    EventController::CallEvent(GameEvents::SAVE_DATA);
}

}  // namespace linkfall
