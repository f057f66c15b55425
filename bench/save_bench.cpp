// One save point (serialise, hash, encipher, SQLite commit to a real file) and one load of
// the player record, as a share of a frame: saves happen at level end, pause and quit.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/prefs.h"
#include "frame/data_controller.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "frame_budget.h"

namespace {

using namespace linkfall;

// A data folder of its own with a record that has been played for a while.
struct SavedGame {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("linkfall-save-bench-" + std::to_string(getpid()));
    engine::Scene scene;
    DataController* controller = nullptr;

    SavedGame() {
        engine::Log::SetStderrEnabled(false);
        std::filesystem::remove_all(folder);
        PoolData::Clear();
        std::string error;
        PoolData::Set<Settings>(std::make_unique<Settings>(
            LoadSettings(LINKFALL_SOURCE_DIR "/content", &error).value_or(Settings{})));
        engine::Prefs::Install(engine::KeyValueStore::Open(folder / "prefs.sqlite"));
        StoredSettings::Reset();
        controller = &scene.CreateNode("DataController").AddComponent<DataController>();
        controller->LoadPlayerData();
        PlayerData& player = PoolData::Get<PlayerData>();
        player.level = 240;
        player.gold = 123456;
        for (int id = 1; id < 40; ++id) player.AddItemUnlock(id);
    }
    ~SavedGame() {
        StoredSettings::Reset();
        engine::Prefs::Install(nullptr);
        PoolData::Clear();
        std::filesystem::remove_all(folder);
    }
};

void BM_SavePointWritesThePlayerRecord(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state) {
        PoolData::Get<PlayerData>().gold += 1;
        game.controller->SaveData();
    }
    ReportFrameBudget(state);
}
// Wall time: the commit waits for the disk, and the main thread waits with it.
BENCHMARK(BM_SavePointWritesThePlayerRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadReadsThePlayerRecord(benchmark::State& state) {
    SavedGame game;
    game.controller->SaveData();
    for (auto _ : state) {
        PoolData::Set<PlayerData>(std::make_unique<PlayerData>());
        game.controller->LoadPlayerData();
    }
    benchmark::DoNotOptimize(PoolData::Get<PlayerData>().gold);
    ReportFrameBudget(state);
}
BENCHMARK(BM_LoadReadsThePlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
