// The player's stored record with the real binary on a real data folder: whatever the game
// cannot use as it was stored is kept, byte for byte, in a file of its own that no later run
// replaces.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "engine/storage/prefs.h"
#include "frame/data_controller.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

constexpr const char* kPassPhraseVariable = "LINKFALL_SECURE_PASS_PHRASE_VALUE";

class RecordsBinaryTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return dir.path() / "data"; }

    // Runs a script to its end with the extra environment; the last dump it printed.
    Json Run(const std::string& text, const std::vector<std::string>& env = {}) {
        const std::filesystem::path script = dir.path() / ("script" + std::to_string(scripts++));
        std::ofstream(script) << text;
        testing::RunResult result =
            testing::RunBinary(LINKFALL_BINARY,
                               {"--headless", "--seed", "11", "--data-dir", Data().string(),
                                "--script", script.string()},
                               env);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return testing::LastJsonObjectLine(result.out);
    }
    Json Restart(const std::vector<std::string>& env = {}) { return Run("frames 1\ndump\n", env); }

    // Opens the data folder's store as the game does, with the shipped settings, and hands
    // `use` the store and the name the record is stored under.
    template <class Use>
    void WithStore(Use use) {
        std::string error;
        std::optional<Settings> settings = LoadSettings(LINKFALL_SOURCE_DIR "/content", &error);
        ASSERT_TRUE(settings) << error;
        PoolData::Clear();
        PoolData::Set<Settings>(std::make_unique<Settings>(*settings));
        engine::Prefs::Install(engine::KeyValueStore::Open(Data() / "prefs.sqlite"));
        StoredSettings::Reset();
        engine::KeyValueStore& store = engine::Prefs::Store();
        use(store,
            StoredSettings::Get().DataSecure().Cipher().StoredKey(DataController::kPlayerDataKey));
        ASSERT_TRUE(store.Save());
        StoredSettings::Reset();
        engine::Prefs::Install(nullptr);
        PoolData::Clear();
    }
    // The record exactly as the store holds it.
    std::string StoredRecord() {
        std::string stored;
        WithStore([&](engine::KeyValueStore& store, const std::string& key) {
            stored = store.GetString(key, "");
        });
        return stored;
    }
    // The kept copies in the data folder, oldest first.
    std::vector<std::string> KeptFiles() const {
        std::map<std::string, std::string> byName;
        for (const auto& entry : std::filesystem::directory_iterator(Data())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(std::string(DataController::kKeptName) + ".kept-", 0) == 0)
                byName[name] = testing::ReadFileText(entry.path());
        }
        std::vector<std::string> kept;
        for (auto& [name, bytes] : byName) kept.push_back(std::move(bytes));
        return kept;
    }

    TempDir dir;
    int scripts = 0;
};

TEST_F(RecordsBinaryTest, RunsWithMistypedPassPhrasesLeaveEveryRecordRecoverableByteForByte) {
    ASSERT_EQ(Run("set player.gold 4242\nset player.level 9\nevent SAVE_DATA\ndump\n")["level"], 9);
    std::vector<std::string> stored{StoredRecord()};

    // Each run cannot read the record before it and saves the defaults over it; then the
    // right pass phrase cannot read the last of those either.
    for (const char* phrase : {"mistyped once", "mistyped twice"}) {
        EXPECT_EQ(Restart({std::string(kPassPhraseVariable) + "=" + phrase})["level"], 1);
        stored.push_back(StoredRecord());
    }
    EXPECT_EQ(Restart()["level"], 1);
    ASSERT_NE(stored[0], stored[1]);
    ASSERT_NE(stored[1], stored[2]);
    ASSERT_EQ(KeptFiles(), stored) << "three rejections, three files, none replaced";

    // The first copy is the player's progress: put back, it reads as it was.
    const std::string first = KeptFiles().front();
    WithStore(
        [&](engine::KeyValueStore& store, const std::string& key) { store.SetString(key, first); });
    Json recovered = Restart();
    EXPECT_EQ(recovered["level"], 9);
    EXPECT_EQ(recovered["gold"], 4242);
}

TEST_F(RecordsBinaryTest, AStoredLevelPastItsLimitLoadsClampedPlaysAndSavesASaneLevel) {
    ASSERT_EQ(Restart()["level"], 1);  // a data folder the game made
    WithStore([](engine::KeyValueStore&, const std::string&) {
        StoredSettings::Get().DataSecure().SetString(DataController::kPlayerDataKey,
                                                     R"({"level":2147483647,"gold":50})");
    });
    const std::string stored = StoredRecord();

    std::vector<Json> lines = testing::JsonObjectLines(
        testing::RunBinary(LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                                             Data().string(), "--autoplay", "1"})
            .out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["level"], PlayerData::kMaxLevel) << lines.front().dump();
    EXPECT_EQ(lines.front()["result"], "win") << "the level plays";

    Json again = Restart();
    EXPECT_EQ(again["level"], PlayerData::kMaxLevel) << "saved within its limit, not wrapped";
    EXPECT_EQ(again["gold"], 50);
    EXPECT_EQ(KeptFiles(), std::vector<std::string>{stored}) << "the original is kept as stored";
}

}  // namespace
}  // namespace linkfall
