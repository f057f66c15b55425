/*
 * Checks that DataController brings PlayerData back from the enciphered store, repairs values it
 * can't use and keeps a copy of each record it had to change or refuse. A typical test plants JSON
 * with StoreRawRecord, notes the enciphered bytes and the kept files, calls Restart and compares
 * the loaded record and any new copy. The notes must be taken before Restart, because loading is
 * what creates the copies. The pool, preferences, settings, log and data path are process-wide, so
 * the fixture resets them around each test.
 */
#include "frame/data_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "frame/game_data.h"
#include "frame/kept_records.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/service_data.h"
#include "frame/stored_settings.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

class DataControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Prefs::Install(nullptr);
        StoredSettings::Reset();
        engine::Log::SetStderrEnabled(false);
        engine::Application::SetPersistentDataPath(data.path());
    }
    // Undoes SetUp in reverse order. The path is cleared first, so no later test is left pointing
    // at this test's temporary folder.
    void TearDown() override {
        engine::Application::SetPersistentDataPath({});
        engine::Log::SetStderrEnabled(true);
        StoredSettings::Reset();
        engine::Prefs::Install(nullptr);
        PoolData::Clear();
    }

    // A fresh process over the same store: new records, the controller loads again.
    PlayerData& Restart() {
        // Both records are replaced before loading, so what a test reads afterwards comes from the
        // store or the defaults and not from memory. References to the earlier records must not be
        // used after this. ServiceData is left as it is.
        PoolData::Set<PlayerData>(std::make_unique<PlayerData>());
        PoolData::Set<GameData>(std::make_unique<GameData>());
        controller.LoadPlayerData();
        return PoolData::Get<PlayerData>();
    }
    void StoreRawRecord(const std::string& json) {
        // Writing through the secure settings enciphers the text properly, so any refusal that
        // follows is due to the JSON itself and not to a failed decipher.
        StoredSettings::Get().DataSecure().SetString(DataController::kPlayerDataKey, json);
    }
    // The record as the store holds it, enciphered.
    std::string StoredValue() {
        // The store holds the value under the key the cipher derives from the name, so the plain
        // name can't be used to read it directly.
        const std::string key =
            StoredSettings::Get().DataSecure().Cipher().StoredKey(DataController::kPlayerDataKey);
        return engine::Prefs::Store().GetString(key, "");
    }
    // The kept copies in the data folder, by name, with their bytes.
    std::map<std::string, std::string> KeptFiles() const {
        // The map sorts by file name, and the tests that compare lists rely on that order.
        std::map<std::string, std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            const std::string name = entry.path().filename().string();
            // A match at position 0 means the name starts with the prefix, which leaves out other
            // files in the folder.
            if (name.rfind("PlayerData.kept-", 0) == 0)
                kept[name] = testing::ReadFileText(entry.path());
        }
        return kept;
    }
    // The copies kept since `before` was taken.
    std::vector<std::string> KeptSince(const std::map<std::string, std::string>& before) const {
        std::vector<std::string> added;
        // Only names are compared, so a copy written over an existing file would not count as
        // added and the expecting test would fail.
        for (const auto& [name, bytes] : KeptFiles()) {
            if (!before.count(name)) added.push_back(bytes);
        }
        return added;
    }

    // The order of these members matters: the controller's initialiser uses the scene, so the
    // scene comes first, and the folder declared before both is destroyed last.
    testing::TempDir data;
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
    // Zero is saved on purpose: a loader that took zero for absent would bring back the default
    // instead.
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
    // Items 0 and 21 are put in front when the stored list lacks them: [3] becomes 0, 21, 3, a
    // list that has both stays as it is, and no list at all gives 0, 21. None of the rows holds
    // ratioBrockEffect, so it must keep its default of 30.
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

TEST_F(DataControllerTest, TheComfortOptionsLoadOffFromOlderSavesAndSurviveASave) {
    // A save from before the options existed, and one that holds them.
    StoreRawRecord(R"({"level":6,"gold":40,"sound":false})");
    PlayerData& old = Restart();
    EXPECT_FALSE(old.reducedMotion);
    EXPECT_FALSE(old.leftHanded);
    EXPECT_EQ(old.level, 6) << "the rest of the old save loads as it was";
    EXPECT_FALSE(old.sound);
    // The rows switch each option on and off again, so a stored false is shown to replace an
    // earlier true. Each pass saves over the record left by the one before.
    const struct {
        bool reducedMotion, leftHanded;
    } rows[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& row : rows) {
        PlayerData& player = PoolData::Get<PlayerData>();
        player.reducedMotion = row.reducedMotion;
        player.leftHanded = row.leftHanded;
        controller.SaveData();
        PlayerData& again = Restart();
        EXPECT_EQ(again.reducedMotion, row.reducedMotion);
        EXPECT_EQ(again.leftHanded, row.leftHanded);
        EXPECT_EQ(again.level, 6);
    }
}

TEST_F(DataControllerTest, ATamperedComfortOptionFallsBackToOffAndKeepsTheRest) {
    // A number, a text, a null and an array, none of which is taken for a boolean, not even 1.
    const char* rows[] = {"1", R"("yes")", "null", "[true]"};
    for (const char* value : rows) {
        StoreRawRecord(std::string(R"({"level":9,"gold":70,"leftHanded":true,"reducedMotion":)") +
                       value + "}");
        const auto before = KeptFiles();
        PlayerData& player = Restart();
        EXPECT_FALSE(player.reducedMotion) << value;
        EXPECT_TRUE(player.leftHanded) << value;
        EXPECT_EQ(player.level, 9) << value << ": no progress lost";
        EXPECT_EQ(player.gold, 70) << value;
        // Exactly one new copy: the record still loads, but it was changed on the way in, so its
        // original form is kept.
        EXPECT_EQ(KeptSince(before).size(), 1u) << value << ": the stored record is kept aside";
    }
}

TEST_F(DataControllerTest, StoredNegativeBoosterStocksLoadAsZero) {
    // The last stock is the smallest int, which has no positive counterpart, so it also covers the
    // far end of the range; the valid 2 between the negatives must stay.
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
    // The replacement always differs from the character it overwrites, so the stored value is
    // certain to change.
    stored[10] = stored[10] == 'A' ? 'B' : 'A';
    store.SetString(key, stored);

    PlayerData& player = Restart();
    // Gold of 0 rather than 999 shows that nothing of the damaged record was used.
    EXPECT_EQ(player.gold, 0);
    EXPECT_EQ(store.GetString(DataController::kRejectedBackupKey, ""), stored)
        << "the rejected value is kept untouched";
}

TEST_F(DataControllerTest, EveryRejectedRecordIsKeptInAFileOfItsOwnAndNoneIsReplaced) {
    std::vector<std::string> rejected;
    for (int gold : {111, 222}) {
        // In the second round this reads the defaults saved at the end of the first, which are
        // valid and so add no copy of their own.
        controller.LoadPlayerData();
        PoolData::Get<PlayerData>().gold = gold;
        controller.SaveData();
        std::string stored = StoredValue();
        stored[10] = stored[10] == 'A' ? 'B' : 'A';
        engine::Prefs::Store().SetString(
            StoredSettings::Get().DataSecure().Cipher().StoredKey("PlayerData"), stored);
        rejected.push_back(stored);
        EXPECT_EQ(Restart().gold, 0);
        controller.SaveData();  // the defaults replace the rejected record in the store
    }
    std::vector<std::string> kept;
    for (const auto& [name, bytes] : KeptFiles()) kept.push_back(bytes);
    // The files come in name order and the rejections in time order, so names must sort by age for
    // the two lists to match.
    EXPECT_EQ(kept, rejected) << "one file per rejection, oldest first, byte for byte";
    // The backup key holds one value, the latest, which is why the earlier one can be found only
    // in its file.
    EXPECT_EQ(engine::Prefs::Store().GetString(DataController::kRejectedBackupKey, ""),
              rejected.back());
}

TEST_F(DataControllerTest, ARecordThatIsNotAJsonObjectIsKeptAsStoredBeforeTheDefaults) {
    // Brackets nested 300 deep and properly closed, so depth is tested without a syntax error; it
    // is still an array and not an object.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The less obvious rows are a valid object with text after it, a string with bytes that are
    // not UTF-8, and an object followed by a zero byte. The last is built with its length, 11 + 1
    // + 4 = 16, because a plain literal would end at the zero and leave a valid object.
    const std::string rows[] = {R"({"level":7,"gold":5} x)",
                                "{",
                                "[]",
                                "null",
                                "42",
                                " \n\t ",
                                deep,
                                "{\"lastVersion\":\"\xff\xfe\",\"level\":7}",
                                std::string("{\"level\":7}\0tail", 16)};
    for (const std::string& text : rows) {
        StoreRawRecord(text);
        const std::string stored = StoredValue();
        const auto before = KeptFiles();
        PlayerData& player = Restart();
        EXPECT_EQ(player.level, 1) << text.substr(0, 40);
        // The copy must equal the enciphered bytes from the store, not the JSON text planted
        // above.
        EXPECT_EQ(KeptSince(before), std::vector<std::string>{stored}) << text.substr(0, 40);
    }
}

TEST_F(DataControllerTest, AMemberThatDoesNotReadFallsBackAloneAndTheRecordIsKept) {
    // The long number is 2 to the power 62, which fits 64 bits but not an int. It counts as
    // unreadable, unlike a value that fits an int and is merely too large, which is clamped.
    const char* rows[] = {R"("13")", "13.5", "null", "4611686018427387904", "[13]"};
    for (const char* level : rows) {
        StoreRawRecord(std::string(R"({"gold":77,"skillBoom":4,"level":)") + level + "}");
        const std::string stored = StoredValue();
        const auto before = KeptFiles();
        PlayerData& player = Restart();
        EXPECT_EQ(player.level, 1) << level;
        EXPECT_EQ(player.gold, 77) << level << ": the other members load";
        EXPECT_EQ(player.skillBoom, 4) << level;
        // The save replaces the record in the store, so from here on the original exists only in
        // the kept copy.
        controller.SaveData();
        EXPECT_EQ(KeptSince(before), std::vector<std::string>{stored})
            << level << ": kept, and still there after the save";
    }
}

TEST_F(DataControllerTest, ValuesOutOfRangeAreClampedAndTheRecordIsKept) {
    struct Row {
        const char* stored;
        // A pointer to member lets one loop check a different field in each row.
        int PlayerData::*member;
        int expected;
    };
    // Levels are held between 1 and kMaxLevel, counts between 0 and kMaxCount, and the ratio to at
    // most 100. So level 0 becomes 1, while a negative gold becomes 0.
    const Row rows[] = {
        {R"({"level":2147483647})", &PlayerData::level, PlayerData::kMaxLevel},
        {R"({"level":-5})", &PlayerData::level, 1},
        {R"({"level":0})", &PlayerData::level, 1},
        {R"({"gold":-2147483648})", &PlayerData::gold, 0},
        {R"({"gold":2147483647})", &PlayerData::gold, PlayerData::kMaxCount},
        {R"({"skill4Direction":2147483647})", &PlayerData::skill4Direction, PlayerData::kMaxCount},
        {R"({"levelHave7x7":-1})", &PlayerData::levelHave7x7, 0},
        {R"({"expGiftBox":-9})", &PlayerData::expGiftBox, 0},
        {R"({"ratioBrockEffect":250})", &PlayerData::ratioBrockEffect, 100}};
    for (const Row& row : rows) {
        StoreRawRecord(row.stored);
        const std::string stored = StoredValue();
        const auto before = KeptFiles();
        PlayerData& player = Restart();
        EXPECT_EQ(player.*row.member, row.expected) << row.stored;
        EXPECT_EQ(KeptSince(before), std::vector<std::string>{stored}) << row.stored;
    }

    // A record within its limits loads as it is and leaves no copy behind.
    StoreRawRecord(R"({"level":100000,"gold":1000000000,"skillBoom":0,"ratioBrockEffect":100})");
    // The planted values sit exactly on the limits, which belong to the range; treating a limit as
    // outside it would leave a copy here.
    const auto before = KeptFiles();
    PlayerData& player = Restart();
    EXPECT_EQ(player.level, PlayerData::kMaxLevel);
    EXPECT_EQ(player.gold, PlayerData::kMaxCount);
    EXPECT_TRUE(KeptSince(before).empty());
}

TEST_F(DataControllerTest, WithoutADataFolderEachCopyGoesUnderAKeyOfItsOwn) {
    // This folder is never created, so the copies can't be written as files and have to go to the
    // preference store.
    engine::Application::SetPersistentDataPath(data.path() / "missing");
    std::vector<std::string> stored;
    for (const char* text : {"[1]", "[2]"}) {
        StoreRawRecord(text);
        stored.push_back(StoredValue());
        Restart();
    }
    // Both land in the same second or in two; either way neither key was reused.
    engine::KeyValueStore& store = engine::Prefs::Store();
    std::vector<std::string> kept;
    const auto now = std::chrono::system_clock::now();
    // The search covers the current second and the one before, with counters 1 and 2 in each. Two
    // copies from one second differ by counter, and two from neighbouring seconds differ by time.
    // Going from older to newer keeps the list in the order of rejection.
    for (auto when : {now - std::chrono::seconds(1), now}) {
        for (int counter = 1; counter <= 2; ++counter) {
            const std::string key = KeptName("PlayerData", when, counter);
            if (store.HasKey(key)) kept.push_back(store.GetString(key, ""));
        }
    }
    EXPECT_EQ(kept, stored);
}

TEST_F(DataControllerTest, PauseSavesAndResumeDoesNot) {
    controller.LoadPlayerData();
    PoolData::Get<PlayerData>().gold = 10;
    controller.OnPauseApp(true);
    PoolData::Get<PlayerData>().gold = 20;
    controller.OnPauseApp(false);
    // 10 was saved by the pause; 20 was set after it, and a save on resume would have stored that
    // instead.
    EXPECT_EQ(Restart().gold, 10);
    PoolData::Get<PlayerData>().gold = 30;
    controller.OnQuitApp();
    EXPECT_EQ(Restart().gold, 30);
}

TEST_F(DataControllerTest, AfterADataResetNothingIsSaved) {
    controller.LoadPlayerData();
    PoolData::Get<PlayerData>().gold = 50;
    // With this flag set, neither a direct save nor the one on quit may write, or the data just
    // reset would come back.
    PoolData::Get<GameData>().isDebugReset = true;
    controller.SaveData();
    controller.OnQuitApp();
    // Nothing was stored before the flag was set either, so this also shows that a first load
    // writes no record.
    EXPECT_FALSE(StoredSettings::Get().DataSecure().HasKey("PlayerData"));
}

// Loading combines the two flags like a logical or: a stored false leaves true in place, and a
// stored true turns false into true.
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
