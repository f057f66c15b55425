// The autoplay bot inside the whole game run (RunApp in this process), where a test can time a
// stop signal to the very frame the game declares a win, which no outside signal can hit.

#include "app/autoplay_bot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/command_line.h"
#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "frame/module_controller.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;

TEST(AutoplayBotTest, AStopSignalInTheFrameOfTheWinStillCountsTheWin) {
    testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        // With the game's log open, its win message marks the frame of the win.
        auto store = engine::KeyValueStore::Open(data / "prefs.sqlite");
        store->SetInt(ModuleController::kLogEnabledKey, 1);
        ASSERT_TRUE(store->Save());
    }
    engine::Log::SetStderrEnabled(false);
    int signals = 0;
    const int listener =
        engine::Log::AddListener([&signals](engine::LogType, std::string_view text) {
            if (text == "Winnn" && signals++ == 0) std::raise(SIGTERM);
        });

    CommandLine line;
    line.headless = true;
    line.dataDir = data.string();
    line.contentDir = (fs::path(LINKFALL_SOURCE_DIR) / "content").string();
    line.seed = 9;
    line.autoplay = 3;
    // The default flags, as the binary's tests run: level 1 is then won with its one row.
    ::setenv("LINKFALL_AB_TEST_FORCE", "none", 1);
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = RunApp(line, out, err);
    ::unsetenv("LINKFALL_AB_TEST_FORCE");
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(exitCode, 0) << err.str();
    ASSERT_EQ(signals, 1) << "the first level is won with its one row: " << out.str();

    const std::vector<Json> lines = testing::JsonObjectLines(out.str());
    ASSERT_EQ(lines.size(), 2u) << "the run stops after the won level: " << out.str();
    EXPECT_EQ(lines[0]["level"], 1) << lines[0].dump();
    EXPECT_EQ(lines[0]["result"], "win") << lines[0].dump();
    EXPECT_FALSE(lines[0].contains("reason")) << lines[0].dump();
    EXPECT_EQ(lines[1]["levels"], 1) << lines[1].dump();
    EXPECT_EQ(lines[1]["wins"], 1) << lines[1].dump();
    EXPECT_EQ(lines[1]["losses"], 0) << lines[1].dump();

    // The report agrees with the save: the next run starts at the level after the win.
    const fs::path script = dir.path() / "dump.txt";
    std::ofstream(script) << "dump\n";
    const testing::RunResult next = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--data-dir", data.string(), "--script", script.string()});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(testing::LastJsonObjectLine(next.out)["level"], 2) << next.out;
}

}  // namespace
}  // namespace linkfall
