/*
 * Looks the records up in PoolData when the parameters are read, so LevelEvt reports the level and
 * gold of that moment, not those at the event's construction.
 */
#include "frame/analytics/game_play_analytic_event.h"

#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {

GameData& GameEvt::Game() {
    return PoolData::Get<GameData>();
}

PlayerData& GameEvt::Player() {
    return PoolData::Get<PlayerData>();
}

AnalyticParams LevelEvt::GetParams() const {
    const PlayerData& player = Player();
    AnalyticParams params = GameEvt::GetParams();
    params["level"] = static_cast<long long>(player.levelTracking);
    params["Gold"] = static_cast<long long>(player.gold);
    return params;
}

}  // namespace linkfall
