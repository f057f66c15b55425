// The bot plays many levels on one data folder while the process is paused, resumed, quit
// mid-level and killed at random moments. No run may crash, leak (the sanitizer build exits
// non-zero on a leak), hang, or find the saved level lower than the one before.
//
// LINKFALL_SOAK_LEVELS sets how many levels are played (default 50; `make soak` plays
// 2,000 in the sanitizer build), LINKFALL_SOAK_SEED the random choices.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// One process of the soak: how it ended and what it printed.
struct SoakRun {
    int exitCode = -1;
    bool timedOut = false;
    bool killed = false;
    std::vector<Json> lines;
    std::string err;

    int LevelsPlayed() const {
        int played = 0;
        for (const Json& line : lines) played += line.contains("result") ? 1 : 0;
        return played;
    }
    // The level of the run's first dump (where it began) or last dump (where it ended).
    int DumpLevel(bool first) const {
        int level = -1;
        for (const Json& line : lines) {
            if (!line.contains("gameState")) continue;
            level = line["level"].get<int>();
            if (first) break;
        }
        return level;
    }
};

class SoakTest : public ::testing::Test {
protected:
    SoakRun Run(const std::string& script, bool kill, std::mt19937& random) {
        const std::filesystem::path scriptFile = dir.path() / "soak.txt";
        std::ofstream(scriptFile) << script;
        testing::Child child =
            testing::SpawnBinary(LINKFALL_BINARY,
                                 {"--headless", "--seed", std::to_string(random()), "--data-dir",
                                  (dir.path() / "data").string(), "--script", scriptFile.string()},
                                 dir.path());
        SoakRun run;
        if (kill) {
            // Killed once the bot is under way, at a random moment of its play.
            const auto start = std::chrono::steady_clock::now();
            while (testing::ReadFileText(child.outFile).find("\"result\"") == std::string::npos &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(random)));
            ::kill(child.pid, SIGKILL);
            run.killed = true;
        }
        run.exitCode = testing::WaitChildFor(child, 600.0, &run.timedOut);
        run.lines = testing::JsonObjectLines(testing::ReadFileText(child.outFile));
        run.err = testing::ReadFileText(child.errFile);
        return run;
    }

    testing::TempDir dir;
};

TEST_F(SoakTest, ManyLevelsWithPausesQuitsAndKillsNeverLoseTheSavedLevel) {
    const int target = EnvInt("LINKFALL_SOAK_LEVELS", 50);
    std::mt19937 random(static_cast<std::uint32_t>(EnvInt("LINKFALL_SOAK_SEED", 20261223)));
    int played = 0;
    int lastStart = 1;
    int expectedStart = 1;  // known exactly after a clean end; a lower bound after a kill
    bool exact = true;
    int kills = 0;
    int round = 0;
    for (; played < target; ++round) {
        const int levels = std::uniform_int_distribution<int>(1, 6)(random);
        const int shape = std::uniform_int_distribution<int>(0, 3)(random);
        std::string script = "frames 1\ndump\n";
        if (shape == 0) {
            script += "autoplay " + std::to_string(levels) + "\n";
        } else if (shape == 1) {
            // Paused and resumed between levels and in the middle of one.
            script += "autoplay 1\npause\nwait 0.5\nresume\nframes 40\npause\nresume\nautoplay " +
                      std::to_string(levels) + "\n";
        } else if (shape == 2) {
            // Quit in the middle of the next level, which the bot has not touched.
            script += "autoplay " + std::to_string(levels) + "\nframes " +
                      std::to_string(std::uniform_int_distribution<int>(1, 200)(random)) +
                      "\ndump\nquit\n";
        } else {
            script += "autoplay 40\n";
        }
        if (shape != 2) script += "dump\n";
        SoakRun run = Run(script, shape == 3, random);
        const std::string where = "round " + std::to_string(round) + " after " +
                                  std::to_string(played) + " levels\n" + run.err;

        ASSERT_FALSE(run.timedOut) << "stuck: " << where;
        if (!run.killed) {
            ASSERT_EQ(run.exitCode, 0) << where;
        }
        const int start = run.DumpLevel(true);
        ASSERT_GT(start, 0) << "no first dump: " << where;
        EXPECT_GE(start, lastStart) << "the saved level went back: " << where;
        if (exact) {
            EXPECT_EQ(start, expectedStart) << "a clean end lost progress: " << where;
        }
        if (!run.killed) {
            exact = true;
            expectedStart = run.DumpLevel(false);
        } else {
            exact = false;
        }
        lastStart = start;
        played += run.LevelsPlayed();
        kills += run.killed ? 1 : 0;
        if (::testing::Test::HasFailure()) return;
    }
    std::cout << "soak: " << played << " levels in " << round << " runs, " << kills
              << " killed, saved level " << lastStart << "\n";
}

}  // namespace
}  // namespace linkfall
