/*
 * Fetches the game and player records from the shared registry on each call, and has it forget
 * destroyed behaviours.
 */
#include "frame/base_behaviour.h"

#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

_BaseBehaviour::~_BaseBehaviour() {
    PoolData::Forget(this);
}

GameData& _BaseBehaviour::Game() {
    return PoolData::Get<GameData>();
}

PlayerData& _BaseBehaviour::Player() {
    return PoolData::Get<PlayerData>();
}

}  // namespace linkfall
