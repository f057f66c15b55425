#pragma once
// The gift popup: what the filled gift bar pays, rolled from the gift level so the same gift
// always shows the same reward, with a spinning light behind it. "Claim" takes it, "x3"
// takes three times as much for a rewarded ad. A claim acts once: the first press wins, a
// late ad reward for a gift already taken pays nothing, and the claimed gift is saved at once
// so a crash can neither lose it nor let it be taken again.

#include <optional>
#include <string>

#include "content/gift_config.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "frame/base_popup.h"
#include "frame/game_types.h"
#include "frame/life_cycle.h"
#include "screens/screen_ports.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace linkfall {

class GamePlayAnalyticEvent;
class ScreenInGame;

/// The gift popup (registered in PoolData as PopupRewardGift and IRewardGiftPopup).
class PopupRewardGift : public BasePopup, public IPoolData, public IRewardGiftPopup {
public:
    // Scene references, wired by BuildGroupPopup.
    engine::Button* btnGet = nullptr;
    engine::Button* btnGetX3 = nullptr;
    engine::Label* txtNumber = nullptr;
    engine::Label* txtRewardName = nullptr;  ///< what the number counts ("COINS", "BOMBS")
    engine::Node* light = nullptr;           ///< spins behind the reward while the popup is up
    engine::Image* iconItem = nullptr;
    engine::Sprite spGold, spBoom, spRocket, spRefresh;
    engine::TweenHandle mySequence;

    /// The rolled reward of the gift on show.
    int numberItem = 0;
    bool isGold = false;
    TypeSkill typeItem = TypeSkill::Boom;

    /// What the popup offers while it is up.
    struct Reward {
        int amount = 0;
        bool isGold = false;
        TypeSkill typeItem = TypeSkill::Boom;
    };

    void AddPoolData() override;
    /// Wires the buttons (once; BuildGroupPopup calls it).
    void InitButtons();

    /// Shows the gift of the player's gift level when it is claimable; nothing when the popup
    /// is up already, the gift table is empty or the bar is not full.
    void Show() override;
    void Hide() override;
    /// Switched off without Hide (the group hidden): the endless spin stops with it.
    void OnDisable() override;
    /// Keeps the x3 button greyed out while no rewarded ad can be shown.
    void Update(float deltaTime) override;

    /// The reward on offer while the popup is up and unclaimed.
    std::optional<Reward> ShownReward() const;

    /// What a gift level rolls from its milestone: coins rounded down to a multiple of 10,
    /// never below 0.
    static Reward Roll(int levelGiftBox, const GiftInfo& milestone);
    /// What the reward's number counts, in capitals, singular for one.
    static std::string RewardName(const Reward& reward);

private:
    void OnClaim();
    void OnClaimX3();
    void OnX3Reward();
    /// Gives `amount` of the reward and moves the gift bar on to the next gift level.
    void Grant(int amount);
    void RefreshX3();
    void StopLight();
    ScreenInGame* InGame() const;
    void PushEvent(const GamePlayAnalyticEvent& event) const;

    int m_ShowSerial = 0;  // a showing's number: a late ad reward must match it
    bool m_Acted = false;  // this showing's reward has been taken
    bool m_Wired = false;
};

}  // namespace linkfall
