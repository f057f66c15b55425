#pragma once
// The game's analytics events, one class each, named as the analytics services know them. All
// carry the level being played and the player's coins ("level", "Gold"), except
// PlayLevelWithIndex; the hub adds its own counters when they are pushed.

#include <string>
#include <string_view>

#include "frame/analytics/game_play_analytic_event.h"

namespace linkfall {

/// Game flow, at every level start.
class PlayLevelEvt final : public LevelEvt {
public:
    static constexpr std::string_view kName = "play_level";
    PlayLevelEvt() : LevelEvt(std::string(kName)) {}
};

/// Game flow, at a level start whose level is not the last first-time level.
class PlayLevelFirstTimeEvt final : public LevelEvt {
public:
    static constexpr std::string_view kName = "play_level_first_time";
    PlayLevelFirstTimeEvt() : LevelEvt(std::string(kName)) {}
};

/// A draw-line level was built.
class PlayLevelTwoDot final : public LevelEvt {
public:
    static constexpr std::string_view kName = "play_TwoDot";
    PlayLevelTwoDot() : LevelEvt(std::string(kName)) {}
};

/// In-game settings button.
class Settingbtn final : public LevelEvt {
public:
    static constexpr std::string_view kName = "setting_btn";
    Settingbtn() : LevelEvt(std::string(kName)) {}
};

/// In-game shop button.
class ClickButtonShop final : public LevelEvt {
public:
    static constexpr std::string_view kName = "click_btn_shop";
    ClickButtonShop() : LevelEvt(std::string(kName)) {}
};

/// In-game restart button.
class MainRestart final : public LevelEvt {
public:
    static constexpr std::string_view kName = "main_restart";
    MainRestart() : LevelEvt(std::string(kName)) {}
};

/// The level skipped after a rewarded ad.
class SkipLevel final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skip_level";
    SkipLevel() : LevelEvt(std::string(kName)) {}
};

/// The out-of-moves continue panel opened.
class LoseShowContinue final : public LevelEvt {
public:
    static constexpr std::string_view kName = "lose_show_continue";
    LoseShowContinue() : LevelEvt(std::string(kName)) {}
};

/// Moves ran out and no continue is offered again.
class LoseGameOver final : public LevelEvt {
public:
    static constexpr std::string_view kName = "lose_game_over";
    LoseGameOver() : LevelEvt(std::string(kName)) {}
};

/// The continue panel closed.
class LoseBtnClose final : public LevelEvt {
public:
    static constexpr std::string_view kName = "lose_close";
    LoseBtnClose() : LevelEvt(std::string(kName)) {}
};

/// Three moves bought with coins.
class LosebtnAdd3MoveGold final : public LevelEvt {
public:
    static constexpr std::string_view kName = "add_3move_gold";
    LosebtnAdd3MoveGold() : LevelEvt(std::string(kName)) {}
};

/// Three moves after a rewarded ad.
class LosebtnAdd3MoveRW final : public LevelEvt {
public:
    static constexpr std::string_view kName = "add_3move_videoreward";
    LosebtnAdd3MoveRW() : LevelEvt(std::string(kName)) {}
};

/// Free three moves after a rewarded ad.
class LosebtnFree3MoveRW final : public LevelEvt {
public:
    static constexpr std::string_view kName = "lose_free3move_videoreward";
    LosebtnFree3MoveRW() : LevelEvt(std::string(kName)) {}
};

/// The lose screen's continue after a rewarded ad.
class LosebtnRwContinue final : public LevelEvt {
public:
    static constexpr std::string_view kName = "lose_btn_Rw_Continue";
    LosebtnRwContinue() : LevelEvt(std::string(kName)) {}
};

/// The lose screen's retry buttons.
class LosebtnRetry final : public LevelEvt {
public:
    static constexpr std::string_view kName = "lose_btn_retry";
    LosebtnRetry() : LevelEvt(std::string(kName)) {}
};

/// The win screen's next button.
class WinBtnNext final : public LevelEvt {
public:
    static constexpr std::string_view kName = "win_btn_next";
    WinBtnNext() : LevelEvt(std::string(kName)) {}
};

/// The triple reward declined.
class WinBtnNothank final : public LevelEvt {
public:
    static constexpr std::string_view kName = "win_btn_nothank";
    WinBtnNothank() : LevelEvt(std::string(kName)) {}
};

/// The triple reward after a rewarded ad.
class WinBtnRewardX3 final : public LevelEvt {
public:
    static constexpr std::string_view kName = "win_btn_rewardX3";
    WinBtnRewardX3() : LevelEvt(std::string(kName)) {}
};

/// The lower triple-reward offer after a rewarded ad.
class WinBtnRewardX3Bottom final : public LevelEvt {
public:
    static constexpr std::string_view kName = "win_btn_rewardX3_bottom";
    WinBtnRewardX3Bottom() : LevelEvt(std::string(kName)) {}
};

/// Restart from the settings.
class SettingRestart final : public LevelEvt {
public:
    static constexpr std::string_view kName = "setting_restart";
    SettingRestart() : LevelEvt(std::string(kName)) {}
};

/// The gift popup shown.
class ShowPopupGift final : public LevelEvt {
public:
    static constexpr std::string_view kName = "show_popup_gift";
    ShowPopupGift() : LevelEvt(std::string(kName)) {}
};

/// Gift coins claimed.
class ClaimGoldGiftBox final : public LevelEvt {
public:
    static constexpr std::string_view kName = "claim_gold_gift";
    ClaimGoldGiftBox() : LevelEvt(std::string(kName)) {}
};

/// A gift booster claimed.
class ClaimSkillGiftBox final : public LevelEvt {
public:
    static constexpr std::string_view kName = "claim_skill_gift";
    ClaimSkillGiftBox() : LevelEvt(std::string(kName)) {}
};

/// The triple gift after a rewarded ad.
class ClickBtnGetX3 final : public LevelEvt {
public:
    static constexpr std::string_view kName = "claim_X3_gift";
    ClickBtnGetX3() : LevelEvt(std::string(kName)) {}
};

/// The shop's 400 coins after a rewarded ad.
class Free400Coin final : public LevelEvt {
public:
    static constexpr std::string_view kName = "free_400c_videoreward";
    Free400Coin() : LevelEvt(std::string(kName)) {}
};

/// A bomb used on a ball.
class SkillBoom final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skill_boom";
    SkillBoom() : LevelEvt(std::string(kName)) {}
};

/// A four-way rocket used on a ball.
class SkillRocket final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skill_rocket";
    SkillRocket() : LevelEvt(std::string(kName)) {}
};

/// A refresh used.
class SkillRefresh final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skill_refresh";
    SkillRefresh() : LevelEvt(std::string(kName)) {}
};

/// Bombs granted after a rewarded ad or bought with coins.
class SkillBoomRW final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skill_boom_videoreward";
    SkillBoomRW() : LevelEvt(std::string(kName)) {}
};

/// Rockets granted likewise.
class SkillRocketRW final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skill_rocket_videoreward";
    SkillRocketRW() : LevelEvt(std::string(kName)) {}
};

/// Refreshes granted likewise.
class SkillRefreshRW final : public LevelEvt {
public:
    static constexpr std::string_view kName = "skill_refresh_videoreward";
    SkillRefreshRW() : LevelEvt(std::string(kName)) {}
};

/// "play_level_" + the level number, for the levels the event table lists; no parameters.
class PlayLevelWithIndex final : public GameEvt {
public:
    static constexpr std::string_view kPrefix = "play_level_";
    explicit PlayLevelWithIndex(int level)
        : GameEvt(std::string(kPrefix) + std::to_string(level)) {}
};

/// A level ended: also "time" (whole seconds from its start to its end) and "isWin".
class GameOverEvt final : public LevelEvt {
public:
    static constexpr std::string_view kName = "game_over";
    GameOverEvt() : LevelEvt(std::string(kName)) {}
    AnalyticParams GetParams() const override;
};

/// The sound switched; named after the new state.
class SettingSound final : public LevelEvt {
public:
    static constexpr std::string_view kOn = "setting_sound_on";
    static constexpr std::string_view kOff = "setting_sound_off";
    explicit SettingSound(bool isOn) : LevelEvt(std::string(isOn ? kOn : kOff)) {}
};

/// The vibration switched; named after the new state.
class SettinVibration final : public LevelEvt {
public:
    static constexpr std::string_view kOn = "setting_vibration_on";
    static constexpr std::string_view kOff = "setting_vibration_off";
    explicit SettinVibration(bool isOn) : LevelEvt(std::string(isOn ? kOn : kOff)) {}
};

/// A shop item selected: "SelectItem_" + the item's name ("SelectItem_skinBall_1").
class SelectItemInShop final : public LevelEvt {
public:
    static constexpr std::string_view kPrefix = "SelectItem_";
    explicit SelectItemInShop(std::string_view itemName)
        : LevelEvt(std::string(kPrefix) + std::string(itemName)) {}
};

/// A shop item bought with coins: also "nameItem", the item's name.
class BuyItemInShop final : public LevelEvt {
public:
    static constexpr std::string_view kName = "BuyItem";
    explicit BuyItemInShop(std::string_view itemName)
        : LevelEvt(std::string(kName)), m_NameItem(itemName) {}
    AnalyticParams GetParams() const override;

private:
    std::string m_NameItem;
};

}  // namespace linkfall
