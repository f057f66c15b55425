#include "frame/data_controller.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/service_data.h"
#include "frame/stored_settings.h"

namespace linkfall {
namespace {

class DataControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Prefs::Install(nullptr);
        StoredSettings::Reset();
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        StoredSettings::Reset();
        engine::Prefs::Install(nullptr);
        PoolData::Clear();
    }

    // A fresh process over the same store: new records, the controller loads again.
    PlayerData& Restart() {
        PoolData::Set<PlayerData>(std::make_unique<PlayerData>());
        PoolData::Set<GameData>(std::make_unique<GameData>());
        controller.LoadPlayerData();
        return PoolData::Get<PlayerData>();
    }
    void StoreRawRecord(const std::string& json) {
        StoredSettings::Get().DataSecure().SetString(DataController::kPlayerDataKey, json);
    }

    engine::Scene scene;
    DataController& controller = scene.CreateNode("DataController").AddComponent<DataController>();
};

TEST_F(DataControllerTest, FirstLaunchKeepsTheDefaultsAndASaveBringsThemBack) {
    controller.LoadPlayerData();
    PlayerData& player = PoolData::Get<PlayerData>();
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.lastVersion, std::string(engine::Application::Version()));
    player.level = 4;
    player.gold = 321;
    player.skillBoom = 0;
    controller.OnEventReciever("SAVE_DATA", {});
    PlayerData& again = Restart();
    EXPECT_EQ(again.level, 4);
    EXPECT_EQ(again.gold, 321);
    EXPECT_EQ(again.skillBoom, 0);
    EXPECT_TRUE(again.lastPlayTime.has_value());
}

TEST_F(DataControllerTest, OlderRecordsKeepNewDefaultsAndTheDefaultItemsOnce) {
    struct Row {
        const char* stored;
        std::vector<int> unlocked;
    };
    const Row rows[] = {{R"({"level":3,"listItemUnlock":[0,21,3]})", {0, 21, 3}},
                        {R"({"level":3,"listItemUnlock":[3]})", {0, 21, 3}},
                        {R"({"level":3})", {0, 21}}};
    for (const Row& row : rows) {
        StoreRawRecord(row.stored);
        PlayerData& player = Restart();
        EXPECT_EQ(player.level, 3) << row.stored;
        EXPECT_EQ(player.ratioBrockEffect, 30) << row.stored;
        EXPECT_EQ(player.listItemUnlock, row.unlocked) << row.stored;
    }
}

TEST_F(DataControllerTest, StoredNegativeBoosterStocksLoadAsZero) {
    StoreRawRecord(R"({"level":4,"skillBoom":-3,"skill4Direction":2,"skillRefresh":-2147483648})");
    PlayerData& player = Restart();
    EXPECT_EQ(player.skillBoom, 0);
    EXPECT_EQ(player.skill4Direction, 2);
    EXPECT_EQ(player.skillRefresh, 0);
    EXPECT_EQ(player.level, 4);
}

TEST_F(DataControllerTest, ATamperedRecordReadsAsDefaultAndIsKeptAside) {
    controller.LoadPlayerData();
    PoolData::Get<PlayerData>().gold = 999;
    controller.SaveData();
    engine::KeyValueStore& store = engine::Prefs::Store();
    const std::string key = StoredSettings::Get().DataSecure().Cipher().StoredKey("PlayerData");
    std::string stored = store.GetString(key, "");
    stored[10] = stored[10] == 'A' ? 'B' : 'A';
    store.SetString(key, stored);

    PlayerData& player = Restart();
    EXPECT_EQ(player.gold, 0);
    EXPECT_EQ(store.GetString(DataController::kRejectedBackupKey, ""), stored)
        << "the rejected value is kept untouched";
}

TEST_F(DataControllerTest, PauseSavesAndResumeDoesNot) {
    controller.LoadPlayerData();
    PoolData::Get<PlayerData>().gold = 10;
    controller.OnPauseApp(true);
    PoolData::Get<PlayerData>().gold = 20;
    controller.OnPauseApp(false);
    EXPECT_EQ(Restart().gold, 10);
    PoolData::Get<PlayerData>().gold = 30;
    controller.OnQuitApp();
    EXPECT_EQ(Restart().gold, 30);
}

TEST_F(DataControllerTest, AfterADataResetNothingIsSaved) {
    controller.LoadPlayerData();
    PoolData::Get<PlayerData>().gold = 50;
    PoolData::Get<GameData>().isDebugReset = true;
    controller.SaveData();
    controller.OnQuitApp();
    EXPECT_FALSE(StoredSettings::Get().DataSecure().HasKey("PlayerData"));
}

TEST_F(DataControllerTest, AStaleRecordCannotTakeANoAdsPurchaseAway) {
    StoreRawRecord(R"({"IsServiceNoAds":false})");
    PoolData::Get<ServiceData>().isNoAds = true;
    controller.LoadPlayerData();
    EXPECT_TRUE(PoolData::Get<ServiceData>().isNoAds);
    StoreRawRecord(R"({"IsServiceNoAds":true})");
    PoolData::Get<ServiceData>().isNoAds = false;
    controller.LoadPlayerData();
    EXPECT_TRUE(PoolData::Get<ServiceData>().isNoAds);
}

}  // namespace
}  // namespace linkfall
