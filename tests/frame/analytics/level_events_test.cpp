/*
 * Checks the name, value and parameters that each gameplay event reports. The fixture fills the
 * pooled PlayerData with known numbers, and the events are expected to take their level and gold
 * from it. One table covers the events whose content depends on that record or their constructor
 * argument; a separate test covers the level end, which also needs the times and state in the
 * pooled GameData.
 */
#include "frame/analytics/level_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

class LevelEvents : public ::testing::Test {
protected:
    // The two level numbers differ on purpose: an event that read level instead of levelTracking
    // would report 8 where 7 is expected. The pool is shared by the whole process, so it is
    // cleared before and after.
    void SetUp() override {
        PoolData::Clear();
        PlayerData& player = PoolData::Get<PlayerData>();
        player.level = 8;  // the next level; events report the one being played
        player.levelTracking = 7;
        player.gold = 350;
    }
    void TearDown() override { PoolData::Clear(); }
};

// What every level event carries, with `extra` added.
AnalyticParams LevelParams(AnalyticParams extra = {}) {
    // Both entries are assigned by key, so a level or Gold passed in extra would be overwritten
    // here.
    extra["level"] = 7LL;
    extra["Gold"] = 350LL;
    return extra;
}

// Events are built and read through a base pointer, so their overrides are what is checked.
// Parameters are compared as a whole list, so one too many fails just like one too few.
TEST_F(LevelEvents, EachHappeningHasItsNameAndTheLevelsParameters) {
    using Make = std::function<std::unique_ptr<GamePlayAnalyticEvent>()>;
    struct Row {
        Make make;
        std::string name;
        AnalyticParams params;
    };
    // Wraps a finished event in a factory. The event is captured by value and copied again on each
    // call as its own concrete type, since decltype(event) names the type passed in; copying it as
    // the base type would slice off its overrides.
    const auto level = [](auto event) -> Make {
        return [event] { return std::make_unique<decltype(event)>(event); };
    };
    // Constructor arguments end up in different places: PlayLevelWithIndex(20) puts the index in
    // the name and carries no parameters, SettingSound picks the _on or _off ending from its bool,
    // and BuyItemInShop keeps a fixed name and sends the item as nameItem.
    const Row rows[] = {
        {[] { return std::make_unique<GamePlayAnalyticEvent>(); }, "EVENT", {}},
        {[] { return std::make_unique<GamePlayAnalyticEvent>("play_level_first_time_5"); },
         "play_level_first_time_5",
         {}},
        {[] { return std::make_unique<GameEvt>(); }, "GAME", {}},
        {[] { return std::make_unique<LevelEvt>(); }, "LEVEL", LevelParams()},
        {level(PlayLevelEvt()), "play_level", LevelParams()},
        {level(PlayLevelFirstTimeEvt()), "play_level_first_time", LevelParams()},
        {level(PlayLevelWithIndex(20)), "play_level_20", {}},
        {level(PlayLevelTwoDot()), "play_TwoDot", LevelParams()},
        {level(Settingbtn()), "setting_btn", LevelParams()},
        {level(ClickButtonShop()), "click_btn_shop", LevelParams()},
        {level(MainRestart()), "main_restart", LevelParams()},
        {level(SkipLevel()), "skip_level", LevelParams()},
        {level(LoseShowContinue()), "lose_show_continue", LevelParams()},
        {level(LoseGameOver()), "lose_game_over", LevelParams()},
        {level(LoseBtnClose()), "lose_close", LevelParams()},
        {level(LosebtnAdd3MoveGold()), "add_3move_gold", LevelParams()},
        {level(LosebtnAdd3MoveRW()), "add_3move_videoreward", LevelParams()},
        {level(LosebtnFree3MoveRW()), "lose_free3move_videoreward", LevelParams()},
        {level(LosebtnRwContinue()), "lose_btn_Rw_Continue", LevelParams()},
        {level(LosebtnRetry()), "lose_btn_retry", LevelParams()},
        {level(WinBtnNext()), "win_btn_next", LevelParams()},
        {level(WinBtnNothank()), "win_btn_nothank", LevelParams()},
        {level(WinBtnRewardX3()), "win_btn_rewardX3", LevelParams()},
        {level(WinBtnRewardX3Bottom()), "win_btn_rewardX3_bottom", LevelParams()},
        {level(SettingRestart()), "setting_restart", LevelParams()},
        {level(SettingSound(true)), "setting_sound_on", LevelParams()},
        {level(SettingSound(false)), "setting_sound_off", LevelParams()},
        {level(SettinVibration(true)), "setting_vibration_on", LevelParams()},
        {level(SettinVibration(false)), "setting_vibration_off", LevelParams()},
        {level(ShowPopupGift()), "show_popup_gift", LevelParams()},
        {level(ClaimGoldGiftBox()), "claim_gold_gift", LevelParams()},
        {level(ClaimSkillGiftBox()), "claim_skill_gift", LevelParams()},
        {level(ClickBtnGetX3()), "claim_X3_gift", LevelParams()},
        {level(Free400Coin()), "free_400c_videoreward", LevelParams()},
        {level(SelectItemInShop("skinBall_1")), "SelectItem_skinBall_1", LevelParams()},
        {level(BuyItemInShop("Background_3")), "BuyItem",
         LevelParams({{"nameItem", std::string("Background_3")}})},
        {level(SkillBoom()), "skill_boom", LevelParams()},
        {level(SkillRocket()), "skill_rocket", LevelParams()},
        {level(SkillRefresh()), "skill_refresh", LevelParams()},
        {level(SkillBoomRW()), "skill_boom_videoreward", LevelParams()},
        {level(SkillRocketRW()), "skill_rocket_videoreward", LevelParams()},
        {level(SkillRefreshRW()), "skill_refresh_videoreward", LevelParams()},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<GamePlayAnalyticEvent> event = row.make();
        EXPECT_EQ(event->Name, row.name);
        EXPECT_EQ(event->GetValue(), 1.0f) << row.name;
        EXPECT_EQ(event->GetParams(), row.params) << row.name;
    }
}

TEST_F(LevelEvents, TheLevelEndCarriesItsWholeSecondsAndWhetherItWasWon) {
    GameData& game = PoolData::Get<GameData>();
    // The start is a fixed moment rather than the clock, so the length of the level is the same on
    // every run.
    game.timeStartLevel = DateTime{} + std::chrono::hours(1000);
    // 83900 ms is 83.9 s; the fraction is cut off, giving 83, where rounding would give 84.
    game.timeEndLevel = game.timeStartLevel + std::chrono::milliseconds(83900);
    game.SetGameState(GameState::Win);
    EXPECT_EQ(GameOverEvt().GetParams(), LevelParams({{"time", 83LL}, {"isWin", true}}));
    // Only the state changes between the two checks, so isWin must follow it while the time stays
    // 83.
    game.SetGameState(GameState::Lose);
    EXPECT_EQ(GameOverEvt().GetParams(), LevelParams({{"time", 83LL}, {"isWin", false}}));
}

}  // namespace
}  // namespace linkfall
