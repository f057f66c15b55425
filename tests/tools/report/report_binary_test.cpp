// linkfall-report through its program: the exit codes of a bad command line, a folder without
// analytics and a page that cannot be written, the broken line named on stderr, and the
// report of a real headless run agreeing with what the autoplay bot printed of each level.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/game_session.h"
#include "support/json_lines.h"
#include "support/run_binary.h"
#include "tools/report/analytics_summary.h"
#include "tools/report/fixture_dir.h"

namespace linkfall::report {
namespace {

namespace fs = std::filesystem;
using linkfall::testing::ReadFileText;
using linkfall::testing::RunBinary;
using linkfall::testing::RunResult;
using linkfall::testing::TempDir;

// The report program is looked up beside the game's binary, so both have to be built into the same
// folder.
const fs::path kReport = fs::path(LINKFALL_BINARY).parent_path() / "linkfall-report";

// Code 2 is a bad command line, 1 is a folder with nothing to report on, and 3 is a page that
// can't be written. Each comes with a message on stderr.
TEST(ReportBinaryTest, ExitCodesNameWhatIsWrong) {
    TempDir scratch;
    const fs::path empty = scratch.path() / "empty";
    const fs::path noFiles = scratch.path() / "no-files";
    fs::create_directories(empty);
    // The two folders differ by one step: "empty" has no analytics folder at all, while "no-files"
    // has one with nothing in it, and each has its own message.
    fs::create_directories(noFiles / "analytics");
    const std::string fixture = testing::kFixtureDataDir.string();
    const std::string out = (scratch.path() / "page.html").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // The row with two folders also gives a writable --out, so a program that went on after the
    // error would leave a page there. The last row fails on writing because the folder "none" was
    // never created.
    const Case cases[] = {
        {{}, 2, "DATA_DIR is missing"},
        {{fixture, "--bogus"}, 2, "unknown option --bogus"},
        {{fixture, "--out"}, 2, "--out needs a file"},
        {{fixture, fixture, "--out", out}, 2, "one DATA_DIR only"},
        {{empty.string()}, 1, "no analytics folder"},
        {{noFiles.string()}, 1, "no analytics files"},
        {{fixture, "--out", (scratch.path() / "none" / "page.html").string()},
         3,
         "cannot be written"},
    };
    for (const Case& c : cases) {
        const RunResult result = RunBinary(kReport.string(), c.args);
        EXPECT_EQ(result.exitCode, c.code) << c.message << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // A refused command line must not have written anything.
    EXPECT_FALSE(fs::exists(out));
}

TEST(ReportBinaryTest, WritesThePageIntoTheAnalyticsFolderAndNamesTheBrokenLine) {
    TempDir data;
    // Without --out the page goes into the data folder, so the test works on a copy and leaves the
    // fixture in the source tree unchanged.
    fs::copy(testing::kFixtureDataDir, data.path(), fs::copy_options::recursive);
    const RunResult result = RunBinary(kReport.string(), {data.path().string()});
    // A broken line is reported but does not fail the run: the exit code stays 0 and the page is
    // still made.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("facebook.jsonl:10: not JSON"), std::string::npos) << result.err;
    const std::string page = ReadFileText(data.path() / "analytics" / "report.html");
    // rfind from position 0 can only match at the very start, so this checks the page's first
    // characters.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 80);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // No partly written file may stay beside the finished page.
    EXPECT_FALSE(fs::exists(data.path() / "analytics" / "report.html.partial"));
}

TEST(ReportBinaryTest, AHeadlessRunsReportAgreesWithTheBotsLevels) {
    TempDir data;
    const RunResult game = RunBinary(
        LINKFALL_BINARY,
        {"--headless", "--autoplay", "4", "--seed", "7", "--data-dir", data.path().string()},
        linkfall::testing::kNoAdsEnv);
    ASSERT_EQ(game.exitCode, 0) << game.err;
    // Comes after the exit code check, so a run that crashed fails the test and is not skipped.
    if (!fs::exists(data.path() / "analytics")) {
        GTEST_SKIP() << "the run wrote no analytics folder: the desktop SDKs do not write their "
                        "lines in this build yet";
    }
    // The bot's own results, read from the game's output, are the second source the report is held
    // against. Only won and lost are filled in here.
    std::map<long long, LevelTally> bot;
    int levels = 0;
    for (const auto& line : linkfall::testing::JsonObjectLines(game.out)) {
        // Other JSON lines in the output carry no level result and are passed over.
        if (!line.contains("result")) continue;
        // A level played twice adds to the same tally. Any result other than "win" counts as lost.
        LevelTally& tally = bot[line["level"].get<long long>()];
        (line["result"] == "win" ? tally.won : tally.lost) += 1;
        ++levels;
    }
    ASSERT_EQ(levels, 4) << game.out;

    const fs::path page = data.path() / "report.html";
    const RunResult report =
        RunBinary(kReport.string(), {data.path().string(), "--out", page.string()});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_TRUE(fs::exists(page));

    const AnalyticsLog log = ReadAnalyticsLog(data.path() / "analytics");
    // The message calls front(), which is valid because gtest evaluates it only when the check
    // fails, and then there is a broken line.
    EXPECT_TRUE(log.broken.empty()) << log.broken.front().file << ":" << log.broken.front().line
                                    << " " << log.broken.front().why;
    const Summary summary = Summarise(log);
    EXPECT_EQ(summary.eventSource, "facebook");
    ASSERT_EQ(summary.sessions.size(), 1u) << "one run is one session";
    EXPECT_TRUE(summary.sessions[0].startSeen);
    long long started = 0;
    for (const auto& [level, tally] : summary.levels) {
        // A level the bot printed no result for, such as one started as the run ended, gets an
        // empty tally here, so the report must show neither a win nor a loss for it.
        const LevelTally& want = bot[level];
        EXPECT_EQ(tally.won, want.won) << "level " << level;
        EXPECT_EQ(tally.lost, want.lost) << "level " << level;
        EXPECT_EQ(tally.endedUnknown, 0) << "level " << level;
        started += tally.started;
    }
    // The loop above can't notice a level that the report lacks, so this one goes the other way,
    // from the bot's levels to the report's.
    for (const auto& [level, want] : bot) {
        ASSERT_TRUE(summary.levels.contains(level)) << "level " << level;
        // Not equality: a start may have no end yet, but every end needs its start.
        EXPECT_GE(summary.levels.at(level).started, want.won + want.lost) << "level " << level;
    }
    // Every level the bot played was started, and at most the next one besides.
    EXPECT_GE(started, levels);
    // With four levels played, the sum of starts must be 4 or 5.
    EXPECT_LE(started, levels + 1);
}

}  // namespace
}  // namespace linkfall::report
