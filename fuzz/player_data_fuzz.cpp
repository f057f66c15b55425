// Fuzzes the player-record reader. The input is the record's JSON text as the secure store
// holds it (the cipher is not in the way: the text is stored through the secure service),
// loaded at start-up by the data controller. A record that loads must keep the default shop
// items once each, save and load again unchanged, and hold numbers the level rules can take
// under every schedule of the run-time record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/base/json_record.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "frame/data_controller.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/service_data.h"
#include "frame/stored_settings.h"
#include "fuzz_support.h"
#include "level_lookups.h"

namespace {

using linkfall::DataController;
using linkfall::PlayerData;
using linkfall::PoolData;
using linkfall::fuzz::Check;

DataController& Controller() {
    static engine::Scene scene;
    static DataController& controller =
        scene.CreateNode("DataController").AddComponent<DataController>();
    return controller;
}

// A fresh process over the same store: new records, then the controller loads.
PlayerData& Restart() {
    PoolData::Set<PlayerData>(std::make_unique<PlayerData>());
    PoolData::Set<linkfall::GameData>(std::make_unique<linkfall::GameData>());
    Controller().LoadPlayerData();
    return PoolData::Get<PlayerData>();
}

// The record without the members that every load or save rewrites.
std::string Comparable(const PlayerData& player) {
    engine::json::Json json = engine::json::ToJson(player);
    json.erase("lastVersion");
    json.erase("lastPlayTime");
    return engine::json::Dump(json);
}

// Every A/B flag of the run-time record on or off, whatever its other fields hold.
void SetEveryFlag(linkfall::GameData& game, bool on) {
    engine::json::Json json = engine::json::ToJson(game);
    for (auto& [name, value] : json.items()) {
        if (value.is_boolean()) value = on;
    }
    engine::json::FromJson(json, game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    DataController& controller = Controller();
    engine::Prefs::Store().DeleteAll();
    PoolData::Set<linkfall::ServiceData>(std::make_unique<linkfall::ServiceData>());
    linkfall::StoredSettings::Get().DataSecure().SetString(DataController::kPlayerDataKey,
                                                           linkfall::fuzz::AsText(data, size));

    PlayerData& player = Restart();
    const std::set<int> ids(player.listItemUnlock.begin(), player.listItemUnlock.end());
    Check(ids.size() == player.listItemUnlock.size(), "each unlocked item is listed once");
    for (const int id : PlayerData{}.listItemUnlock) {
        Check(ids.count(id) == 1, "the default items stay unlocked");
    }

    (void)player.GetLastPlayDateTime();
    linkfall::GameData game;
    linkfall::fuzz::RunLevelLookups(game, player);
    SetEveryFlag(game, true);
    linkfall::fuzz::RunLevelLookups(game, player);
    game.abSpaceLevelBossV2 = false;
    game.abDataTwoDotV2 = false;
    game.abTutorial = false;
    linkfall::fuzz::RunLevelLookups(game, player);

    const std::string loaded = Comparable(player);
    controller.SaveData();
    const PlayerData& again = Restart();
    Check(Comparable(again) == loaded, "a loaded record saves and loads again unchanged");
    return 0;
}
