// The tutorial through the real binary on one data folder: the first level is followed step
// by step by script (a drag off the guided row is ignored), the booster hint shows at the
// bomb's level until the bomb is fired, and after a restart neither comes back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/level_info.h"
#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

// Runs one script to its end and returns the JSON lines it printed. The caller passes the folder,
// so several calls can share one data folder and act as restarts, with a different name for each
// script file.
std::vector<Json> RunScript(const TempDir& dir, const std::string& name, const std::string& lines) {
    const std::filesystem::path script = dir.path() / name;
    // The temporary stream closes here, which puts the whole script on disk before the binary
    // reads it.
    std::ofstream(script) << lines;
    const testing::RunResult run = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                          (dir.path() / "data").string(), "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return testing::JsonObjectLines(run.out);
}

TEST(TutorialBinary, TheFirstLevelAndTheFirstBombAreGuidedOnceAndNeverAgainAfterARestart) {
    TempDir dir;
    // The tutorial's flag is a run-time one: every run sets it and starts the level again.
    const std::string on = "set game.abTutorial true\nevent GamePlay.NEW_GAME\nframes 200\n";
    // Row 1 of this seed's first board holds a red link (1,2)-(1,4) that the guide locks.
    const std::vector<Json> first =
        RunScript(dir, "first.txt",
                  on + "dump\ndrag 1,2 1,3 1,4\nframes 60\ndump\n"
                       "drag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 200\ndump\n");
    // Three dumps: the guided board, the board after a drag outside the guided row, and the board
    // after the guided drag.
    ASSERT_EQ(first.size(), 3u);
    const Json& guided = first[0];
    ASSERT_EQ(guided["level"], 1) << guided.dump();
    EXPECT_EQ(guided["tutorial"]["step"], "firstLink");
    EXPECT_EQ(guided["tutorial"]["allowed"], Json::parse("[[0,0],[0,1],[0,2],[0,3],[0,4],[0,5]]"));
    // The cells shown to the player and the cells that accept a touch must be the same, or the
    // guide would point at a link the board refuses.
    EXPECT_EQ(guided["tutorial"]["guide"], guided["tutorial"]["allowed"]);
    // The three cells hold the same value, so the drag across them would be a valid link on an
    // open board. Without this check an ignored drag could just mean that there was nothing to
    // link.
    ASSERT_EQ(guided["grid"][1][2], 3) << "the seed's board changed; pick another locked link";
    ASSERT_EQ(guided["grid"][1][3], 3);
    ASSERT_EQ(guided["grid"][1][4], 3);

    const Json& ignored = first[1];
    EXPECT_EQ(ignored["grid"], guided["grid"]) << "the drag off the guided row took nothing";
    EXPECT_EQ(ignored["moves"], guided["moves"]);
    EXPECT_EQ(ignored["tutorial"]["step"], "firstLink");

    const Json& won = first[2];
    EXPECT_EQ(won["screens"], Json::parse("[\"ScreenLevelWin\"]")) << won.dump();
    // The win moves the record on to level 2, which is where the second run has to begin.
    EXPECT_EQ(won["player"]["level"], 2);
    EXPECT_EQ(won["tutorial"]["step"], "none");

    // A restart on the same folder, the tutorial on: level 2 has no guide. At level 5 the
    // bomb's first arming shows the hint; the bomb fired, it is remembered.
    const std::vector<Json> second =
        RunScript(dir, "second.txt",
                  on + "dump\nset player.level 5\nevent GamePlay.NEW_GAME\nframes 200\n"
                       "tap btnSkillBoom\nframes 30\ndump\ndrag 2,2\nframes 150\ndump\nquit\n");
    ASSERT_EQ(second.size(), 3u);
    // The script sets a level only after this dump, so the 2 was read from the stored record.
    EXPECT_EQ(second[0]["level"], 2);
    EXPECT_EQ(second[0]["tutorial"]["step"], "none");
    EXPECT_EQ(second[0]["tutorial"]["allowed"], "all");
    EXPECT_EQ(second[1]["tutorial"]["step"], "booster") << second[1].dump();
    // Arming the bomb shows the hint but does not count as using it; the flag changes only once
    // the one-cell drag on 2,2 has fired it.
    EXPECT_FALSE(second[1]["player"]["isUsedSkillBoom"].get<bool>());
    EXPECT_EQ(second[2]["tutorial"]["step"], "none");
    EXPECT_TRUE(second[2]["player"]["isUsedSkillBoom"].get<bool>());
    EXPECT_EQ(second[2]["boosters"]["Boom"], 0) << "the bomb was fired";

    // And again: the bomb arms with no hint.
    const std::vector<Json> third =
        RunScript(dir, "third.txt",
                  "set game.abTutorial true\nset player.skillBoom 1\nevent GamePlay.NEW_GAME\n"
                  "frames 200\ntap btnSkillBoom\nframes 30\ndump\n");
    ASSERT_EQ(third.size(), 1u);
    // The third script sets no level, so 5 is what the second run stored. It does hand out one
    // bomb, because firing the last one left the count at 0.
    EXPECT_EQ(third[0]["level"], 5);
    EXPECT_EQ(third[0]["tutorial"]["step"], "none");
    EXPECT_TRUE(third[0]["player"]["isUsedSkillBoom"].get<bool>());
}

TEST(TutorialBinary, TheDrawLineGuideRunsOnlyWhenItsLevelReallyIsADrawLineLevel) {
    struct Row {
        const char* flags;
        const char* step;
        bool drawLine;
        const char* label;
    };
    // Both rows start level 7, so the flags alone decide whether it is a draw-line level and
    // whether its guide runs.
    const Row rows[] = {
        {"set game.abGamePlayTwoDot true\nset game.abGamePlayTwoDotV2 true\n"
         "set game.abDataTwoDotV2 true\n",
         "drawLine", true, "level 7 of the second schedule"},
        {"set game.abGamePlayTwoDotV2 true\n", "none", false,
         "level 7 is a ball board without the draw-line flag: no guide, no locked row"},
    };
    for (const Row& row : rows) {
        // A new folder for each row keeps anything the first row stored away from the second.
        TempDir dir;
        const std::vector<Json> dumps =
            RunScript(dir, "drawline.txt",
                      std::string(row.flags) +
                          "set player.level 7\nevent GamePlay.NEW_GAME\nframes 200\ndump\n");
        ASSERT_EQ(dumps.size(), 1u) << row.label;
        EXPECT_EQ(dumps[0]["tutorial"]["step"], row.step) << row.label;
        // Even the running draw-line guide locks no cells, unlike the first-link guide, which
        // allows only its own row.
        EXPECT_EQ(dumps[0]["tutorial"]["allowed"], "all") << row.label;
        EXPECT_EQ(dumps[0]["drawLine"].is_null(), !row.drawLine) << row.label;
    }
}

TEST(TutorialBinary, AFirstTutorialLevelWithoutALinkAlongRowZeroIsNamedAndPlayedOpen) {
    TempDir dir;
    const std::filesystem::path content = dir.path() / "content";
    // The level is changed in a copy under the temporary folder, so the source tree's own content
    // stays as it is for other tests.
    std::filesystem::copy(std::filesystem::path(LINKFALL_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "game" / "tutorial.json";
    // A file that does not parse becomes a null value, which the assertion below turns into a
    // failure that names the file.
    Json levels = engine::json::Parse(testing::ReadFileText(file), nullptr).value_or(Json());
    ASSERT_TRUE(levels.is_array() && !levels.empty()) << file;
    // Red and green by turns along row 0: nothing there for the guide to show.
    LevelInfo first;
    // Reads the level into the game's own type and writes it back from there, so the edit touches
    // tile colours through named fields and not raw JSON keys.
    engine::json::FromJson(levels[0], first);
    // The loop below writes tiles 0 to 5, so the level must have at least that many.
    ASSERT_GE(first.Tiles.size(), 6u);
    for (std::size_t c = 0; c < 6; ++c) {
        // Even columns become red and odd ones green, so row 0 reads red, green, red, green, red,
        // green and no two neighbours match.
        first.Tiles[c].ColorTileType = c % 2 == 0 ? PlayerType::PlayerRed : PlayerType::PlayerGreen;
    }
    levels[0] = engine::json::ToJson(first);
    std::ofstream(file, std::ios::trunc) << engine::json::DumpPretty(levels);
    const std::filesystem::path script = dir.path() / "on.txt";
    std::ofstream(script)
        << "set game.abTutorial true\nevent GamePlay.NEW_GAME\nframes 200\ndump\n";
    // The content option points the binary at the changed copy; the bot then plays one level after
    // the script's dump.
    const testing::RunResult run = testing::RunBinary(
        LINKFALL_BINARY,
        {"--headless", "--seed", "11", "--data-dir", (dir.path() / "data").string(), "--content",
         content.string(), "--script", script.string(), "--autoplay", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The message goes to the error output while the exit code stays 0: a level that cannot carry
    // its guide is reported but does not stop the game.
    EXPECT_NE(run.err.find("tutorial: level 1 (listTutorial entry 1, content/game/tutorial.json) "
                           "cannot carry the first-link guide: row 0 holds no three"),
              std::string::npos)
        << run.err;
    const std::vector<Json> lines = testing::JsonObjectLines(run.out);
    // The script's dump comes first, then the bot's report on the level, so the two checks below
    // read different kinds of line.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["tutorial"]["step"], "none");
    EXPECT_EQ(lines[0]["tutorial"]["allowed"], "all");
    EXPECT_EQ(lines[1]["result"], "win") << "the level is played open: " << lines[1].dump();
}

TEST(TutorialBinary, TheBotWinsTheFirstLevelAlongTheGuide) {
    TempDir dir;
    const std::filesystem::path script = dir.path() / "on.txt";
    std::ofstream(script) << "set game.abTutorial true\nevent GamePlay.NEW_GAME\n";
    const testing::RunResult run = testing::RunBinary(
        LINKFALL_BINARY,
        {"--headless", "--seed", "11", "--data-dir", (dir.path() / "data").string(), "--script",
         script.string(), "--autoplay", "1", "--skill", "casual"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> lines = testing::JsonObjectLines(run.out);
    // This script has no dump of its own, so there is one line fewer than in the test above and
    // the level's report comes first.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["kind"], "tutorial");
    EXPECT_EQ(lines[0]["result"], "win") << lines[0].dump();
}

}  // namespace
}  // namespace linkfall
