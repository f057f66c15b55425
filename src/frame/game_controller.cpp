#include "frame/game_controller.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/game_flow_ports.h"
#include "frame/player_data.h"
#include "frame/screen_services.h"
#include "frame/try_theme.h"

namespace linkfall {
namespace {

constexpr std::string_view kCoinSprite = "<sprite=0>";

std::string CoinText(std::int64_t coins) {
    return std::to_string(coins) + std::string(kCoinSprite);
}

}  // namespace

void GameController::OnStart() {
    if (IScreenServices* services = PoolData::TryGet<IScreenServices>()) {
        if (std::optional<AnalyticLevelLists> lists = services->AnalyticsLevelLists()) {
            listLevelEvent = std::move(lists->playLevel);
            listLevelFirstTimeEvent = std::move(lists->playLevelFirstTime);
        }
    }
    EventController::CallEvent(GameEvents::NEW_GAME);
}

void GameController::OnEventReciever(std::string_view gameEvent, const EventParams& param) {
    GameData& game = Game();
    if (gameEvent == GameEvents::NEW_GAME) {
        game.SetGameState(GameState::Playing);
        OnNewGame();
    } else if (gameEvent == GameEvents::LEVEL_WIN) {
        const PlayerData& player = Player();
        bool tutorialLevel = (game.abTutorial && player.level == 1) ||
                             (game.abGamePlayTwoDotV2 && player.level == game.levelStartTwoDotV2);
        if (tutorialLevel) {
            if (auto* board = PoolData::TryGet<IGamePlayBoard>())
                board->ActiveStepTutorial(1, false);
        }
        Game().SetGameState(GameState::Win);
        OnGameOver();
    } else if (gameEvent == GameEvents::LEVEL_LOSE) {
        game.SetGameState(GameState::Lose);
        OnGameOver();
    } else if (gameEvent == GameEvents::LEVEL_SETTING) {
        game.SetGameState(GameState::Setting);
    } else if (gameEvent == GameEvents::LEVEL_RATING) {
        game.SetGameState(GameState::Rating);
    } else if (gameEvent == GameEvents::ADDCOIN) {
        AddCoin(param);
    } else if (gameEvent == GameEvents::UPDATE_COIN) {
        if (auto* labels = PoolData::TryGet<ICoinLabels>()) {
            labels->SetShopCoinText(std::to_string(Player().gold));
            labels->SetContinueCoinText(CoinText(Player().gold));
        }
    } else if (gameEvent == GameEvents::UPDATE_COIN_TEXT) {
        if (auto* labels = PoolData::TryGet<ICoinLabels>()) {
            std::int64_t shown = ParamLong(param, 0);
            labels->SetShopCoinText(std::to_string(shown));
            labels->SetContinueCoinText(CoinText(shown));
        }
    } else if (gameEvent == GameEvents::UPDATE_COIN_ENDGAME) {
        if (auto* labels = PoolData::TryGet<ICoinLabels>())
            labels->SetWinRewardText(CoinText(ParamLong(param, 0)));
        if (auto* win = PoolData::TryGet<IEndGameCoinLabels>())
            win->SetWinRewardText(CoinText(ParamLong(param, 0)));
    } else if (gameEvent == GameEvents::UPDATE_TOTAL_COIN_ENDGAME) {
        if (auto* labels = PoolData::TryGet<ICoinLabels>())
            labels->SetWinTotalText(CoinText(ParamLong(param, 0)));
        if (auto* win = PoolData::TryGet<IEndGameCoinLabels>())
            win->SetWinTotalText(CoinText(ParamLong(param, 0)));
    } else if (gameEvent == GameEvents::TUTORIAL) {
        if (auto* board = PoolData::TryGet<IGamePlayBoard>())
            board->ActiveStepTutorial(ParamInt(param, 0), true);
    }
}

void GameController::AddCoin(const EventParams& param) {
    const int amount = ParamInt(param, 0);
    std::string_view textEvent = GameEvents::UPDATE_COIN_TEXT;
    if (param.size() >= 2 && !ParamText(param, 1).empty()) textEvent = ParamText(param, 1);
    // Wide sums: a huge reward or refund must not wrap the balance around. Earning stops at
    // the cap the next load accepts and spending at zero, but neither takes a balance that is
    // already past them further in.
    const int gold = Player().gold;
    const std::int64_t endMoney =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(gold) + amount, std::min(0, gold),
                                 std::max(PlayerData::kMaxCount, gold));
    // The coins count the change the balance really makes: at a cap the labels would
    // otherwise start from a balance the player never had.
    const std::int64_t change = endMoney - gold;
    if (change != 0) {
        if (auto* effect = PoolData::TryGet<ICoinEffect>()) {
            effect->SpawnEffect(change, endMoney, false, textEvent);
        } else {
            // Without the flying coins the labels still get the new balance, at once.
            EventController::CallEvent(textEvent, EventParams{endMoney});
        }
    }
    // The record is taken again: label handlers above may run anything.
    Player().gold = static_cast<int>(endMoney);
    if (auto* labels = PoolData::TryGet<ICoinLabels>()) labels->ShowAnimIconShop();
}

void GameController::OnNewGame() {
    Game().SetTimeStartLevel();
    Player().levelTracking = Player().level;
    PlayLevelEvent();
    if (auto* board = PoolData::TryGet<IGamePlayBoard>()) board->InitLevel();
}

void GameController::PlayLevelEvent() {
    // The events go out through the services hub; the first-time bookkeeping is the record's
    // and happens with or without it.
    IScreenServices* services = PoolData::TryGet<IScreenServices>();
    if (services) services->PushEvent(PlayLevelEvt());
    PlayerData& player = Player();
    const auto listed = [](const std::vector<int>& list, int level) {
        return std::find(list.begin(), list.end(), level) != list.end();
    };
    if (player.levelTracking != player.levelFirstTime) {
        player.levelFirstTime = player.levelTracking;
        if (services) {
            services->PushEvent(PlayLevelFirstTimeEvt());
            services->SetUserProperty("Level", std::to_string(player.levelTracking));
            if (listed(listLevelFirstTimeEvent, player.level)) {
                services->PushEvent(
                    GamePlayAnalyticEvent(std::string(PlayLevelFirstTimeEvt::kName) + "_" +
                                          std::to_string(player.level)));
            }
        }
    }
    if (services && listed(listLevelEvent, player.level)) {
        services->PushEvent(PlayLevelWithIndex(player.level));
    }
}

void GameController::OnGameOver() {
    GameData& game = Game();
    PlayerData& player = Player();
    // A trial ends with its level even when the trials were switched off since it began,
    // or the borrowed items would stay selected for good.
    EndTryTheme(player);
    game.SetTimeEndLevel();
    if (game.IsWin()) {
        player.AddLevel();
        const int level = player.level;
        if (game.abItemPinwheel && level >= 7) player.levelhaveItemPinwheel = level;
        if (game.abDataV4 && level >= 4) player.levelHave7x7 = level;
    }
    EventController::CallEvent(GameEvents::SAVE_DATA);
    if (IScreenServices* services = PoolData::TryGet<IScreenServices>()) {
        services->PushEvent(GameOverEvt());
    }
}

}  // namespace linkfall
