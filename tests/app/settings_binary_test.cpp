// The settings screen on the real binary: opened from the in-game screen's button, its
// switches take effect at once, are kept across restarts (and a kill), and closing it gives
// the board back.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

// Level 1 with seed 11 is won by this one link.
constexpr const char* kWinningLink = "drag 0,0 0,1 0,2 0,3 0,4 0,5\n";

// A test gets its own temporary folder, and its runs share the data folder inside it. A second Run
// in the same test is therefore a restart on whatever the first process saved.
class SettingsBinaryTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return dir.path() / "data"; }
    std::filesystem::path Script(const std::string& text) {
        // The counter gives every script its own file (script0.txt, script1.txt and so on), so a
        // later run does not overwrite the script of an earlier one.
        std::filesystem::path file = dir.path() / ("script" + std::to_string(scripts++) + ".txt");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the binary opens the file.
        std::ofstream(file) << text;
        return file;
    }
    // The seed stays at 11 because the scripted drags, kWinningLink above all, fit only the boards
    // this seed deals.
    std::vector<std::string> Args(const std::filesystem::path& script) const {
        return {"--headless",    "--seed",   "11",           "--data-dir",
                Data().string(), "--script", script.string()};
    }
    // Every dump a script printed, run to its end.
    std::vector<Json> Run(const std::string& text) {
        testing::RunResult result = testing::RunBinary(LINKFALL_BINARY, Args(Script(text)));
        // A bad exit is recorded but does not stop the test, so callers assert the number of dumps
        // before they index into them.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return testing::JsonObjectLines(result.out);
    }

    TempDir dir;
    int scripts = 0;
};

TEST_F(SettingsBinaryTest,
       SoundSwitchedOffIsStillOffAfterARestartInTheRecordTheOutputAndTheSwitch) {
    // Two dumps around one tap: the first shows the open screen with sound still on, the second
    // the state after the switch.
    std::vector<Json> first =
        Run("frames 60\ntap btnSetting\nframes 30\ndump\ntap btnSound\nframes 30\ndump\nquit\n");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["gameState"], 3) << first[0].dump();
    EXPECT_EQ(first[0]["screens"], Json::array({"ScreenInGame", "ScreenSetting"}));
    EXPECT_EQ(first[0]["setting"]["sound"], "ON");
    EXPECT_EQ(first[0]["muted"], false);
    EXPECT_EQ(first[1]["player"]["sound"], false);
    EXPECT_EQ(first[1]["game"]["numberSoundClick"], 1);
    EXPECT_EQ(first[1]["muted"], true) << "muted at once";
    EXPECT_EQ(first[1]["setting"]["sound"], "OFF");
    EXPECT_EQ(first[1]["setting"]["vibration"], "ON");

    const std::filesystem::path shot = dir.path() / "settings-off.png";
    std::vector<Json> again =
        Run("frames 60\ndump\ntap btnSetting\nframes 30\nscreenshot " + shot.string() + "\ndump\n");
    // The first dump comes before the settings are opened, so its muted state can only come from
    // the stored record and not from the screen setting it again.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]["player"]["sound"], false);
    EXPECT_EQ(again[0]["muted"], true) << "muted from start-up";
    EXPECT_EQ(again[0]["game"]["numberSoundClick"], 0) << "a run's count starts at 0";
    EXPECT_EQ(again[1]["screens"], Json::array({"ScreenInGame", "ScreenSetting"}));
    EXPECT_EQ(again[1]["setting"]["sound"], "OFF");
    // file_size throws when the file does not exist, so a screenshot that was never written fails
    // the test as well as an empty one.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
}

TEST_F(SettingsBinaryTest, ASwitchIsKeptWhenTheProcessIsKilledRightAfterIt) {
    // The huge frame count after the dump keeps the process busy, so it is still running when the
    // signal arrives and gets no orderly quit in which to save.
    testing::Child child = testing::SpawnBinary(
        LINKFALL_BINARY,
        Args(Script("frames 60\ntap btnSetting\nframes 30\ntap btnVibration\ndump\n"
                    "frames 100000000\n")),
        dir.path());
    const auto start = std::chrono::steady_clock::now();
    // The dump follows the tap in the script, so the first brace in the output shows that the
    // press was already handled. The one-minute limit keeps a silent process from hanging the
    // test.
    while (testing::ReadFileText(child.outFile).find('{') == std::string::npos &&
           std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child.pid, SIGKILL);
    // Collects the dead child before the next process starts, so two processes never use the data
    // folder at once.
    testing::WaitChild(child);
    const Json pressed = testing::LastJsonObjectLine(testing::ReadFileText(child.outFile));
    ASSERT_EQ(pressed["player"]["vibration"], false) << pressed.dump();

    const Json again = testing::LastJsonObjectLine(
        testing::RunBinary(LINKFALL_BINARY, Args(Script("frames 1\ndump\n"))).out);
    // This run only plays one frame and dumps, with no tap of its own, so the value must have been
    // on disk before the kill.
    EXPECT_EQ(again["player"]["vibration"], false) << "saved with the press, not at quit";
    EXPECT_EQ(again["player"]["sound"], true);
}

TEST_F(SettingsBinaryTest, TheBoardTakesNoTouchWhileTheScreenIsOpenAndPlaysOnOnceItIsClosed) {
    // The same winning link is sent twice, first with the settings open and then after closing
    // them. The second drag shows that the first was blocked by the screen and not simply a link
    // the board refuses.
    std::vector<Json> dumps = Run(std::string("frames 60\ndump\ntap btnSetting\nframes 30\n") +
                                  kWinningLink + "frames 120\ndump\ntap btnClose\nframes 30\n" +
                                  "dump\n" + kWinningLink + "frames 240\ndump\n");
    ASSERT_EQ(dumps.size(), 4u);
    const Json& before = dumps[0];
    const Json& blocked = dumps[1];
    EXPECT_EQ(blocked["moves"], before["moves"]) << "the link went to the screen's cover";
    EXPECT_EQ(blocked["grid"], before["grid"]);
    EXPECT_EQ(blocked["gameState"], 3);

    const Json& closed = dumps[2];
    EXPECT_EQ(closed["screens"], Json::array({"ScreenInGame"}));
    EXPECT_EQ(closed["gameState"], 3) << "closing leaves the state as it is";
    const Json& won = dumps[3];
    EXPECT_EQ(won["gameState"], 1) << "the same link wins once the screen is closed";
    EXPECT_EQ(won["screens"], Json::array({"ScreenLevelWin"}));
}

TEST_F(SettingsBinaryTest, RestartFromTheSettingsCountsAndPlaysTheLevelAgainFromItsStart) {
    std::vector<Json> dumps =
        Run("frames 60\ndrag 2,1 2,2 2,3\nframes 120\ndump\ntap btnSetting\nframes 30\n"
            "tap btnRestart\nframes 60\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    // Asserted because the restart check depends on it: the drag takes the count from 10 to 9, and
    // only then does a count of 10 afterwards show that the level began again.
    ASSERT_EQ(dumps[0]["moves"], 9) << "one move played: " << dumps[0].dump();
    const Json& restarted = dumps[1];
    EXPECT_EQ(restarted["game"]["numberRestartClick"], 1) << "the settings' restart, on top";
    EXPECT_EQ(restarted["gameState"], 0);
    EXPECT_EQ(restarted["screens"], Json::array({"ScreenInGame"}));
    EXPECT_EQ(restarted["level"], 1);
    EXPECT_EQ(restarted["moves"], 10);
}

TEST_F(SettingsBinaryTest, TheBotPlaysOnAfterTheSettingsWereOpenedWhetherOrNotTheyWereClosed) {
    // Closing the screen leaves the state at Setting, which the bot once took for a board that
    // never opens; a screen left open covers the board until the bot closes it.
    const struct {
        const char* name;
        const char* before;
    } rows[] = {
        {"closed", "tap btnSetting\nframes 30\ntap btnClose\nframes 30\n"},
        {"left open", "tap btnSetting\nframes 30\n"},
    };
    // Both rows use one data folder, so the second starts on the level the first one reached. That
    // is why the level below is compared with the one just reported and not with a fixed number.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Json> lines =
            Run(std::string("frames 60\n") + row.before + "autoplay 1\ndump\n");
        // The first line reports the level the bot played and the last is the script's dump; the
        // line between them is not checked.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["result"], "win") << lines[0].dump();
        EXPECT_EQ(lines[2]["level"], lines[0]["level"].get<int>() + 1);
        EXPECT_EQ(lines[2]["screens"], Json::array({"ScreenInGame"}));
    }
}

TEST_F(SettingsBinaryTest, TheComfortOptionsSwitchedOnAreStillOnAfterARestartAndTheLayoutMirrored) {
    std::vector<Json> first =
        Run("frames 60\ntap btnSetting\nframes 30\ntap btnReducedMotion\ntap btnLeftHanded\n"
            "tap btnSound\nframes 30\ndump\nquit\n");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["player"]["reducedMotion"], true) << first[0].dump();
    EXPECT_EQ(first[0]["player"]["leftHanded"], true);
    EXPECT_EQ(first[0]["setting"]["reducedMotion"], "ON");
    EXPECT_EQ(first[0]["setting"]["leftHanded"], "ON");
    // Vibration was not tapped, so it shows that a press changes its own switch and leaves the
    // others alone.
    EXPECT_EQ(first[0]["player"]["vibration"], true) << "the other switches untouched";

    // At 540x960 the settings button's middle is 42 points in from the top-left corner; a
    // left hand finds it as far in from the top-right one, and the old place is empty.
    std::vector<Json> again =
        Run("frames 60\ndump\npress 42,41\nframes 2\nrelease\nframes 30\ndump\n"
            "press 498,41\nframes 2\nrelease\nframes 30\ndump\nquit\n");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0]["player"]["reducedMotion"], true) << again[0].dump();
    EXPECT_EQ(again[0]["player"]["leftHanded"], true);
    EXPECT_EQ(again[0]["setting"]["reducedMotion"], "ON");
    EXPECT_EQ(again[0]["setting"]["leftHanded"], "ON");
    EXPECT_EQ(again[0]["setting"]["sound"], "OFF") << "drawn from the record before any opening";
    // The presses go by coordinates and not by button name, so they test the layout itself.
    // Mirrored across a width of 540, x = 42 becomes 540 - 42 = 498, while y stays at 41.
    EXPECT_EQ(again[1]["screens"], Json::array({"ScreenInGame"})) << "nothing at the old place";
    EXPECT_EQ(again[2]["screens"], Json::array({"ScreenInGame", "ScreenSetting"}))
        << "the settings button answers on the right";
    EXPECT_EQ(again[2]["gameState"], 3);
}

}  // namespace
}  // namespace linkfall
