#include "frame/data_controller.h"

#include <unordered_set>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/service_data.h"
#include "frame/stored_settings.h"

namespace linkfall {

void DataController::OnAwake() {
    Game();  // make sure a run-time record exists from the start
    LoadPlayerData();
}

void DataController::OnEventReciever(std::string_view gameEvent, const EventParams&) {
    if (gameEvent == GameEvents::SAVE_DATA) SaveData();
    // GamePlay.APPLY_AB_TEST replaces GameData; this controller reads it from the registry
    // every time, so there is nothing to take again.
}

void DataController::OnPauseApp(bool pause) {
    if (pause) SaveData();
}

void DataController::OnQuitApp() {
    SaveData();
}

void DataController::LoadPlayerData() {
    SecurePrefsModule& secure = StoredSettings::Get().DataSecure();
    engine::KeyValueStore& store = engine::Prefs::Store();

    const std::string storedKey = secure.Cipher().StoredKey(kPlayerDataKey);
    const bool somethingStored = store.HasKey(storedKey);
    const bool readable = secure.HasKey(kPlayerDataKey);
    if (somethingStored && !readable) {
        store.SetString(kRejectedBackupKey, store.GetString(storedKey, ""));
        store.Save();
        engine::Log::Warning("Stored player record failed its check; kept it under '" +
                             std::string(kRejectedBackupKey) + "' and started from the defaults");
    }

    // The stored no-ads member may only switch ads off: a stale record must not take a
    // purchase away.
    const bool noAdsBefore = PoolData::Get<ServiceData>().isNoAds;
    PlayerData fallback = Player();
    auto loaded =
        std::make_unique<PlayerData>(secure.GetObject<PlayerData>(kPlayerDataKey, fallback));
    if (noAdsBefore) PoolData::Get<ServiceData>().isNoAds = true;

    // The defaults stay unlocked whatever an old save lists, each id once. A set keeps this
    // linear, so a save bloated with ids cannot stall start-up.
    std::vector<int> unlocked = PlayerData{}.listItemUnlock;
    std::unordered_set<int> seen(unlocked.begin(), unlocked.end());
    for (int id : loaded->listItemUnlock) {
        if (seen.insert(id).second) unlocked.push_back(id);
    }
    loaded->listItemUnlock = std::move(unlocked);
    // Booster stocks never go below zero in play; a stored record that says otherwise
    // (an older build, an edited file) would show and spend a negative stock.
    for (TypeSkill skill : {TypeSkill::Boom, TypeSkill::Direction4, TypeSkill::Refresh}) {
        loaded->AddSkill(skill, 0);  // adding keeps a stock within 0 and the int range
    }
    loaded->lastVersion = std::string(engine::Application::Version());
    engine::Log::Info("Application.version " + std::string(engine::Application::Version()));
    PoolData::Set<PlayerData>(std::move(loaded));
}

void DataController::SaveData() {
    if (Game().isDebugReset) return;
    PlayerData& player = Player();
    player.SaveLastPlayTime();
    SecurePrefsModule& secure = StoredSettings::Get().DataSecure();
    secure.SetObject(kPlayerDataKey, player);
    if (!secure.Save()) engine::Log::Error("Player record could not be written; it stays pending");
}

}  // namespace linkfall
