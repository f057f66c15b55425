/*
 * Stamps level times from the system clock and reaches the player record through the type
 * registry.
 */
#include "frame/game_data.h"

#include <chrono>

#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"

namespace linkfall {

void GameData::SetTimeStartLevel() {
    timeStartLevel = std::chrono::system_clock::now();
}

void GameData::SetTimeEndLevel() {
    timeEndLevel = std::chrono::system_clock::now();
}

int GameData::TimeFinishLevel() const {
    // Both stamps must belong to the same level; until the end is stamped, the previous end is
    // used.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeEndLevel - timeStartLevel);
    return static_cast<int>(seconds.count());
}

PlayerData& GameData::playerData() const {
    return PoolData::Get<PlayerData>();
}

bool GameData::isONCheat() const {
    const Settings& settings = PoolData::Get<Settings>();
    PlayerData& player = playerData();
    // Equality, not a minimum: one press too many no longer matches. The unlock is kept in the
    // player record, so later presses don't undo it.
    if (numberSoundClick == settings.cheatToggleClickCount &&
        numberVibrationClick == settings.cheatToggleClickCount &&
        numberRestartClick == settings.cheatRestartClickCount) {
        player.isOnCheatCode = true;
    }
    return player.isOnCheatCode;
}

}  // namespace linkfall
