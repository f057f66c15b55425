// Progress through restarts, pauses, kills and tampering, with the real binary on a real data
// folder: the player's record is only ever the one of a completed save point.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "engine/storage/prefs.h"
#include "frame/data_controller.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

class SavingBinaryTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return dir.path() / "data"; }

    std::filesystem::path Script(const std::string& text) {
        std::filesystem::path file = dir.path() / ("script" + std::to_string(scripts++) + ".txt");
        std::ofstream(file) << text;
        return file;
    }
    std::vector<std::string> Args(const std::filesystem::path& script) const {
        return {"--headless",    "--seed",   "11",           "--data-dir",
                Data().string(), "--script", script.string()};
    }
    // Runs a script to its end; the last dump it printed.
    Json Run(const std::string& text) {
        testing::RunResult result = testing::RunBinary(LINKFALL_BINARY, Args(Script(text)));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return testing::LastJsonObjectLine(result.out);
    }
    // What a fresh start reads from the store.
    Json Restart() { return Run("frames 1\ndump\n"); }

    // Starts a script, waits until its output satisfies `ready` (at most a minute), then
    // lets it run for `extra` more and SIGKILLs it; what it printed.
    std::string RunAndKill(const std::string& text, bool (*ready)(const std::string&),
                           std::chrono::milliseconds extra = {}) {
        testing::Child child =
            testing::SpawnBinary(LINKFALL_BINARY, Args(Script(text)), dir.path());
        const auto start = std::chrono::steady_clock::now();
        while (!ready(testing::ReadFileText(child.outFile)) &&
               std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(extra);
        kill(child.pid, SIGKILL);
        testing::WaitChild(child);
        return testing::ReadFileText(child.outFile);
    }

    TempDir dir;
    int scripts = 0;
};

TEST_F(SavingBinaryTest, AWonLevelIsStillWonAfterARestartWithTheSameCoins) {
    Json won =
        Run("set player.gold 150\nframes 120\ndrag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 240\n"
            "tap btnNext\nframes 120\ndump\n");
    ASSERT_EQ(won["level"], 2) << won.dump();
    ASSERT_EQ(won["boardState"], "IsPlay") << "level 2 is on";

    Json again = Restart();
    EXPECT_EQ(again["level"], 2);
    EXPECT_EQ(again["gold"], won["gold"]);
    EXPECT_EQ(again["player"]["skillBoom"], won["player"]["skillBoom"]);
}

TEST_F(SavingBinaryTest, APauseMidLevelSavesTheCoinsAndBoostersOfThatMoment) {
    // Changes after the pause are not saved: the process dies before any later save point.
    std::string out = RunAndKill(
        "frames 60\nset player.gold 321\nset player.skillBoom 4\nset player.skillRefresh 0\n"
        "pause\nresume\nset player.gold 999\ndump\nframes 100000000\n",
        [](const std::string& text) { return text.find("\"gold\":999") != std::string::npos; });
    ASSERT_EQ(testing::LastJsonObjectLine(out)["gold"], 999)
        << "the script reached its end: " << out;

    Json again = Restart();
    EXPECT_EQ(again["gold"], 321);
    EXPECT_EQ(again["player"]["skillBoom"], 4);
    EXPECT_EQ(again["player"]["skillRefresh"], 0);
}

TEST_F(SavingBinaryTest, AKillDuringSavePointsLeavesTheRecordBeforeOrAfterTheInterruptedSave) {
    Json first = Run("set player.gold 1000\nset player.level 5\nevent SAVE_DATA\ndump\n");
    int saved = first["gold"].get<int>();
    ASSERT_EQ(saved, 1000);

    std::mt19937 random(20261223);
    int killedMidway = 0;
    for (int round = 0; round < 10; ++round) {
        // Each save point raises the coins by one and prints them once the save is done.
        std::string script = "frames 2\n";
        for (int i = 1; i <= 400; ++i) {
            script += "set player.gold " + std::to_string(saved + i) + "\nevent SAVE_DATA\ndump\n";
        }
        // Killed at a random moment once the saves are under way (a few run before it).
        std::chrono::milliseconds extra(std::uniform_int_distribution<int>(0, 400)(random));
        std::vector<Json> dumps = testing::JsonObjectLines(RunAndKill(
            script, [](const std::string& text) { return text.find('{') != std::string::npos; },
            extra));
        const int confirmed = dumps.empty() ? saved : dumps.back()["gold"].get<int>();
        if (confirmed < saved + 400) ++killedMidway;

        Json again = Restart();
        const int read = again["gold"].get<int>();
        EXPECT_TRUE(read == confirmed || read == confirmed + 1)
            << "round " << round << ": read " << read << ", last confirmed save " << confirmed;
        EXPECT_EQ(again["level"], 5) << "round " << round << " read the default record";
        saved = read;
    }
    EXPECT_GT(killedMidway, 5) << "most kills land among the save points";
}

TEST_F(SavingBinaryTest, AFlippedByteInTheStoredRecordReadsAsDefaultAndTheOldValueIsKept) {
    ASSERT_EQ(Run("set player.gold 4242\nset player.level 9\nevent SAVE_DATA\ndump\n")["level"], 9);

    // Flip one character of the enciphered record in the file, as a bad disk or a curious
    // player would.
    std::string tampered;
    {
        std::string error;
        std::optional<Settings> settings = LoadSettings(LINKFALL_SOURCE_DIR "/content", &error);
        ASSERT_TRUE(settings) << error;
        PoolData::Clear();
        PoolData::Set<Settings>(std::make_unique<Settings>(*settings));
        engine::Prefs::Install(engine::KeyValueStore::Open(Data() / "prefs.sqlite"));
        StoredSettings::Reset();
        engine::KeyValueStore& store = engine::Prefs::Store();
        const std::string key = StoredSettings::Get().DataSecure().Cipher().StoredKey("PlayerData");
        tampered = store.GetString(key, "");
        ASSERT_GT(tampered.size(), 40u);
        char& byte = tampered[tampered.size() / 2];
        byte = byte == 'Q' ? 'R' : 'Q';
        store.SetString(key, tampered);
        ASSERT_TRUE(store.Save());
        StoredSettings::Reset();
        engine::Prefs::Install(nullptr);
        PoolData::Clear();
    }

    Json again = Restart();
    EXPECT_EQ(again["level"], 1);
    EXPECT_EQ(again["gold"], 0);

    std::unique_ptr<engine::KeyValueStore> store =
        engine::KeyValueStore::Open(Data() / "prefs.sqlite");
    EXPECT_EQ(store->GetString(DataController::kRejectedBackupKey, ""), tampered)
        << "the rejected record is kept as it was stored";
}

}  // namespace
}  // namespace linkfall
