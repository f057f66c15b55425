#include "frame/data_controller.h"

#include <chrono>
#include <optional>
#include <unordered_set>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/prefs.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/kept_records.h"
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
    engine::KeyValueStore& store = engine::Prefs::Store();
    const std::string storedKey =
        StoredSettings::Get().DataSecure().Cipher().StoredKey(kPlayerDataKey);

    // The stored no-ads member may only switch ads off: a stale record must not take a
    // purchase away.
    const bool noAdsBefore = PoolData::Get<ServiceData>().isNoAds;
    std::unique_ptr<PlayerData> loaded;
    if (store.HasKey(storedKey)) loaded = ReadStoredRecord(store.GetString(storedKey, ""));
    if (!loaded) loaded = std::make_unique<PlayerData>(Player());
    if (noAdsBefore) PoolData::Get<ServiceData>().isNoAds = true;

    // The defaults stay unlocked whatever an old save lists, each id once. A set keeps this
    // linear, so a save bloated with ids cannot stall start-up.
    std::vector<int> unlocked = PlayerData{}.listItemUnlock;
    std::unordered_set<int> seen(unlocked.begin(), unlocked.end());
    for (int id : loaded->listItemUnlock) {
        if (seen.insert(id).second) unlocked.push_back(id);
    }
    loaded->listItemUnlock = std::move(unlocked);
    loaded->lastVersion = std::string(engine::Application::Version());
    engine::Log::Info("Application.version " + std::string(engine::Application::Version()));
    PoolData::Set<PlayerData>(std::move(loaded));
}

std::unique_ptr<PlayerData> DataController::ReadStoredRecord(const std::string& stored) {
    const std::string text = StoredSettings::Get().DataSecure().GetString(kPlayerDataKey, "");
    if (text.empty()) {
        KeepAside(stored, "failed its check, so play starts from the defaults");
        engine::KeyValueStore& store = engine::Prefs::Store();
        store.SetString(kRejectedBackupKey, stored);
        store.Save();
        return nullptr;
    }
    engine::json::ReadReport problems;
    std::optional<PlayerData> read;
    // The JSON reader stops at a NUL byte as at the end of the text, so whatever followed it
    // would be lost without a word; no JSON text holds one.
    if (text.find('\0') == std::string::npos) {
        read = StoredSettings::Get().Json().FromJson<PlayerData>(text, &problems);
    } else {
        engine::Log::Warning("Stored JSON does not read: a NUL byte at byte " +
                             std::to_string(text.find('\0')));
    }
    if (!read) {
        KeepAside(stored, "is not a JSON object, so play starts from the defaults");
        return nullptr;
    }
    auto player = std::make_unique<PlayerData>(std::move(*read));
    bool exact = problems.Ok();
    if (!exact) {
        engine::Log::Warning("Stored player record: members that did not read keep their " +
                             std::string("defaults: ") + problems.Text());
    }
    for (const PlayerData::Clamped& clamped : player->ClampToLimits()) {
        engine::Log::Warning("Stored player record: " + std::string(clamped.field) + " " +
                             std::to_string(clamped.stored) + " is out of range; using " +
                             std::to_string(clamped.used));
        exact = false;
    }
    // The next save writes what was loaded, so the record as it was must be kept now.
    if (!exact) KeepAside(stored, "was loaded with the changes above");
    return player;
}

void DataController::KeepAside(const std::string& stored, const std::string& why) {
    const auto now = std::chrono::system_clock::now();
    std::string error;
    if (auto file = WriteKeptFile(engine::Application::PersistentDataPath(), kKeptName, stored, now,
                                  &error)) {
        engine::Log::Warning("Stored player record " + why + "; the record is kept as stored in " +
                             file->string());
        return;
    }
    // No file: a key of its own in the store, never one that is taken.
    engine::KeyValueStore& store = engine::Prefs::Store();
    std::string key;
    for (int counter = 1; key.empty() || store.HasKey(key); ++counter) {
        key = KeptName(kKeptName, now, counter);
    }
    store.SetString(key, stored);
    if (store.Save()) {
        engine::Log::Warning("Stored player record " + why + "; no file for it (" + error +
                             "), the record is kept as stored under '" + key + "'");
    } else {
        // Still pending in the store: the next save that gets through writes it with the
        // record, in the same transaction.
        engine::Log::Error("Stored player record " + why + "; no file for it (" + error +
                           ") and the store could not be written yet; its copy under '" + key +
                           "' goes with the next save");
    }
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
