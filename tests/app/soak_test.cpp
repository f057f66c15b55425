// The bot plays many levels on one data folder while the process is paused, resumed, quit
// mid-level and killed at random moments. No run may crash, leak (the sanitizer build exits
// non-zero on a leak), hang, or find the saved level lower than the one before.
//
// LINKFALL_SOAK_LEVELS sets how many levels are played (default 50; `make soak` plays
// 2,000 in the sanitizer build), LINKFALL_SOAK_SEED the random choices.
//
// The kill campaign kills far more often: LINKFALL_SOAK_KILLS runs (default 8; `make soak
// SOAK_KILLS=10000`) are SIGKILLed a short random time into their start-up or play, spread
// over LINKFALL_SOAK_JOBS data folders played at once (default 2). After every kill the next
// run must read the record back cleanly as the last save the bot confirmed or the one after it.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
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

// What one data folder of the kill campaign went through.
struct KillTally {
    int runs = 0;
    int kills = 0;
    int killsInPlay = 0;  ///< kills after the run had read its record and the bot had begun
    int levels = 0;
    int savedLevel = 1;
    std::string failure;  ///< the first thing that went wrong, with the run's story
};

// The first line of `err` that the game wrote as a warning or an error: a clean read of the
// record and a clean run print none.
std::string FirstProblemLine(const std::string& err) {
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        if (end == std::string::npos) end = err.size();
        const std::string line = err.substr(start, end - start);
        if (!line.empty()) return line;
        start = end + 1;
    }
    return {};
}

// A file the game set aside as unusable: a store that was no database, or a player record
// that did not read as it was.
std::string SetAsideFile(const fs::path& data) {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(data, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt") != std::string::npos || name.find(".kept") != std::string::npos)
            return name;
    }
    return {};
}

// Runs on one data folder until it has been killed `kills` times. Most runs play without end
// and are killed a short random time after they have read the record (some during start-up);
// one in ten plays a level or two and ends cleanly, after which the next start is exact.
void KillCampaign(const fs::path& folder, int kills, std::uint32_t seed, KillTally& tally) {
    std::mt19937 random(seed);
    const fs::path data = folder / "data";
    const fs::path scriptFile = folder / "kill.txt";
    int confirmed = 1;  // the level of the last save the bot's report confirmed
    bool exact = true;  // after a clean end the next start is exactly `confirmed`
    int lastStart = 1;
    while (tally.kills < kills) {
        const bool kill = std::uniform_int_distribution<int>(0, 9)(random) != 0;
        const bool duringStart = kill && std::uniform_int_distribution<int>(0, 9)(random) == 0;
        std::string script = "frames 1\ndump\n";
        script += kill ? "autoplay 1000000\n"
                       : "autoplay " +
                             std::to_string(std::uniform_int_distribution<int>(1, 2)(random)) +
                             "\ndump\n";
        std::ofstream(scriptFile, std::ios::trunc) << script;
        const testing::Child child =
            testing::SpawnBinary(LINKFALL_BINARY,
                                 {"--headless", "--seed", std::to_string(random()), "--data-dir",
                                  data.string(), "--script", scriptFile.string()},
                                 folder);
        bool killedInPlay = false;
        if (kill) {
            if (!duringStart) {
                // The first dump says the record has been read and the bot is about to play.
                const auto start = std::chrono::steady_clock::now();
                while (testing::ReadFileText(child.outFile).find("\"gameState\"") ==
                           std::string::npos &&
                       std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                killedInPlay = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::uniform_int_distribution<int>(0, duringStart ? 100 : 250)(random)));
            ::kill(child.pid, SIGKILL);
        }
        bool timedOut = false;
        const int exitCode = testing::WaitChildFor(child, 120.0, &timedOut);
        SoakRun run;
        run.lines = testing::JsonObjectLines(testing::ReadFileText(child.outFile));
        run.err = testing::ReadFileText(child.errFile);
        ++tally.runs;
        const std::string where = "run " + std::to_string(tally.runs) + " after " +
                                  std::to_string(tally.kills) + " kills, last confirmed level " +
                                  std::to_string(confirmed) + "\n" + run.err;
        auto fail = [&tally, &where](const std::string& what) {
            tally.failure = what + ": " + where;
        };

        if (timedOut) return fail("stuck");
        if (!kill && exitCode != 0) return fail("exit " + std::to_string(exitCode));
        if (const std::string problem = FirstProblemLine(run.err); !problem.empty())
            return fail("the game complained: " + problem);
        if (const std::string kept = SetAsideFile(data); !kept.empty())
            return fail("a stored record was set aside as " + kept);
        const int start = run.DumpLevel(true);
        if (start < 0 && !kill) return fail("no first dump");
        if (start >= 0) {
            // A kill may have cut off the report of one more save, never more, and never one
            // that came through.
            if (start < lastStart)
                return fail("the saved level went back to " + std::to_string(start));
            if (start < confirmed || start > confirmed + 1 || (exact && start != confirmed))
                return fail("the record read back at level " + std::to_string(start));
            lastStart = start;
            confirmed = start;
        }
        for (const Json& line : run.lines) {
            if (!line.contains("result")) continue;
            confirmed = line["level"].get<int>() + (line["result"] == "win" ? 1 : 0);
            ++tally.levels;
        }
        exact = !kill;
        if (!kill) {
            confirmed = run.DumpLevel(false);
        } else {
            ++tally.kills;
            tally.killsInPlay += killedInPlay ? 1 : 0;
        }
        tally.savedLevel = std::max(tally.savedLevel, lastStart);
    }
}

TEST_F(SoakTest, KillsAtAnyMomentKeepTheLastConfirmedSave) {
    const int kills = std::max(1, EnvInt("LINKFALL_SOAK_KILLS", 8));
    const int jobs = std::clamp(EnvInt("LINKFALL_SOAK_JOBS", 2), 1, kills);
    const auto seed = static_cast<std::uint32_t>(EnvInt("LINKFALL_SOAK_SEED", 20261223));
    std::vector<KillTally> tallies(static_cast<std::size_t>(jobs));
    std::vector<std::thread> workers;
    const auto began = std::chrono::steady_clock::now();
    for (int j = 0; j < jobs; ++j) {
        const fs::path folder = dir.path() / ("folder" + std::to_string(j));
        fs::create_directories(folder);
        const int share = kills / jobs + (j < kills % jobs ? 1 : 0);
        workers.emplace_back(KillCampaign, folder, share, seed + static_cast<std::uint32_t>(j),
                             std::ref(tallies[static_cast<std::size_t>(j)]));
    }
    for (std::thread& worker : workers) worker.join();
    KillTally total;
    total.savedLevel = 0;
    for (std::size_t j = 0; j < tallies.size(); ++j) {
        const KillTally& tally = tallies[j];
        EXPECT_EQ(tally.failure, "") << "data folder " << j;
        total.runs += tally.runs;
        total.kills += tally.kills;
        total.killsInPlay += tally.killsInPlay;
        total.levels += tally.levels;
        total.savedLevel = std::max(total.savedLevel, tally.savedLevel);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "soak kills: " << total.kills << " kills (" << total.killsInPlay
              << " during play) in " << total.runs << " runs on " << jobs << " data folders, "
              << total.levels << " levels reported, highest saved level " << total.savedLevel
              << ", " << static_cast<int>(seconds) << " s\n";
}

}  // namespace
}  // namespace linkfall
