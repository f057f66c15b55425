// Art is painted when first drawn, on the real binary: a headless run that shows every screen
// paints nothing, and a screen or popup first drawn long after start-up looks exactly as it
// does with everything painted as it is registered (LINKFALL_PAINT_AT_START).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

constexpr const char* kPaintAtStart = "LINKFALL_PAINT_AT_START=1";
// Level 1 with seed 11 is won by this one link.
constexpr const char* kWin = "frames 120\ndrag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 240\n";
// The flag and the player's values come before NEW_GAME, so the game that it starts already has
// them when the gift box is tapped.
constexpr const char* kGift =
    "set game.abProgressReward true\nset player.level 3\nset player.expGiftBox 10\n"
    "event GamePlay.NEW_GAME\nframes 120\ntap btnGiftBox\nframes 30\n";
constexpr const char* kShop =
    "set game.abShop true\nset player.level 3\nevent GamePlay.NEW_GAME\nframes 120\n"
    "tap btnShop\nframes 30\n";

// Runs scripts in numbered folders under one temporary folder. The seed is the same each time, so
// two runs of one script differ only in the environment passed to them.
class ArtBinaryTest : public ::testing::Test {
protected:
    // A fresh data folder each run, so two runs start alike.
    testing::RunResult Run(const std::string& text, std::vector<std::string> env) {
        const std::filesystem::path base = dir.path() / std::to_string(runs++);
        // The folder must exist first, since opening an ofstream does not create it.
        std::filesystem::create_directories(base);
        std::ofstream(base / "script.txt") << text;
        testing::RunResult result = testing::RunBinary(
            LINKFALL_BINARY,
            {"--headless", "--seed", "11", "--data-dir", (base / "data").string(), "--script",
             (base / "script.txt").string()},
            env);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result;
    }
    // Pictures lie beside the run folders, because their paths go into the script before Run picks
    // the next folder.
    std::string Shot(const std::string& name) { return (dir.path() / name).string(); }

    TempDir dir;
    int runs = 0;
};

TEST_F(ArtBinaryTest, AHeadlessRunThroughTheScreensPaintsNothingUnlessAskedToPaintAtStart) {
    // The second script closes the shop but leaves the settings open, hence its two expected
    // screens.
    const struct {
        std::string script;
        Json screens;
    } rows[] = {
        {std::string(kWin) + "dump\n", Json::array({"ScreenLevelWin"})},
        {"set game.abShop true\n" + std::string(kGift) +
             "tap btnGet\nframes 30\ntap btnShop\nframes 30\ntap btnShopClose\nframes 30\n"
             "tap btnSetting\nframes 30\ndump\n",
         Json::array({"ScreenInGame", "ScreenSetting"})},
    };
    for (const auto& row : rows) {
        std::vector<Json> lazy = testing::JsonObjectLines(Run(row.script, {}).out);
        ASSERT_EQ(lazy.size(), 1u);
        EXPECT_EQ(lazy[0]["screens"], row.screens) << lazy[0].dump();
        EXPECT_EQ(lazy[0]["texturesPainted"], 0) << "the null renderer reads no pixels";
    }
    // The same script painted at start must raise the counter; without this check, a counter stuck
    // at zero would pass the rows above.
    std::vector<Json> eager = testing::JsonObjectLines(Run(rows[1].script, {kPaintAtStart}).out);
    ASSERT_EQ(eager.size(), 1u);
    EXPECT_GT(eager[0]["texturesPainted"].get<int>(), 50) << "every picture, painted at start";
}

TEST_F(ArtBinaryTest, ScreensAndPopupsFirstDrawnLateLookAsWhenEverythingWasPaintedAtStart) {
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> env;
    } rows[] = {
        {"settings", "frames 60\ntap btnSetting\nframes 30\n", {}},
        {"win", kWin, {}},
        {"gift", kGift, {}},
        {"shop", kShop, {}},
        {"consent", "frames 30\n", {"LINKFALL_CONSENT_APPLIES=1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string later = Shot(std::string(row.name) + "-later.png");
        const std::string atStart = Shot(std::string(row.name) + "-at-start.png");
        // The screenshot follows the same commands in both runs, so both pictures show the same
        // moment.
        Run(row.script + "screenshot " + later + "\n", row.env);
        // The row's own variables are kept and the paint switch is added, so the consent row still
        // shows its popup in the second run.
        std::vector<std::string> env = row.env;
        env.push_back(kPaintAtStart);
        Run(row.script + "screenshot " + atStart + "\n", env);
        const std::string first = testing::ReadFileText(later);
        // Two empty files would also compare equal, so the size is checked first.
        ASSERT_GT(first.size(), 1000u);
        // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two PNGs.
        EXPECT_TRUE(first == testing::ReadFileText(atStart)) << "the PNGs differ";
    }
}

}  // namespace
}  // namespace linkfall
