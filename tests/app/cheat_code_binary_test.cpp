// The developer panel on the real binary: the taps at the left edge do nothing until
// developer mode is on, then ask for the password; a wrong one is refused, the right one opens
// the panel, whose commands set the level and add coins. The password shows up nowhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/crypto.h"
#include "frame/settings.h"
#include "support/game_session.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

// Written in lower case without spaces because the hash is taken from this very text, and the leak
// check searches lower-cased output for it.
constexpr const char* kPassword = "river42";

// The inner cast is needed because std::tolower is undefined for negative values other than EOF,
// which a plain char above 127 can be.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Each test writes its steps as a script, has Run play them in the binary under the environment
// from Env, and reads the printed dumps. The fixture, and with it dir, is new for each test, but
// several calls of Run inside one test share the script file and the data folder.
class CheatCodeBinaryTest : public ::testing::Test {
protected:
    // The panel's password for these runs, as a setting: its hash under the shipped salt.
    std::vector<std::string> Env() const {
        const Settings defaults;
        // The 50 rounds here must equal the iteration count handed to the game below; if only one
        // of them changes, the right password is refused too.
        const std::string hash = engine::ToHex(
            engine::Pbkdf2HmacSha1(kPassword, defaults.CheatPasswordSaltBytes(), 50, 20));
        std::vector<std::string> env = testing::kNoAdsEnv;
        env.push_back("LINKFALL_CHEAT_PASSWORD_HASH=" + hash);
        env.push_back("LINKFALL_CHEAT_PASSWORD_ITERATIONS=50");
        return env;
    }
    // Overwrites the script of an earlier call and leaves the exit code to the caller, since some
    // tests expect a failing run. The size has to be the one given to Taps, or the taps land
    // elsewhere on the screen.
    testing::RunResult Run(const std::string& text, int width = 540, int height = 960,
                           std::vector<std::string> extraEnv = {}) {
        const std::filesystem::path script = dir.path() / "script.txt";
        std::ofstream(script) << text;
        return testing::RunBinary(
            LINKFALL_BINARY,
            {"--headless", "--seed", "11", "--size",
             std::to_string(width) + "x" + std::to_string(height), "--data-dir",
             (dir.path() / "data").string(), "--script", script.string()},
            [&] {
                std::vector<std::string> env = Env();
                env.insert(env.end(), extraEnv.begin(), extraEnv.end());
                return env;
            }());
    }
    // Enough uninterrupted taps in the band at the left edge to ask for the password.
    static std::string Taps(int width, int height) {
        std::string taps;
        // The point scales with the screen: 540x960 gives 27,480 and 1080x1920 gives 54,960.
        const std::string at = std::to_string(width / 20) + "," + std::to_string(height / 2);
        for (int i = 0; i < Settings{}.cheatTapLongCount; ++i) {
            taps += "press " + at + "\nrelease\n";
        }
        return taps;
    }

    TempDir dir;
};

TEST_F(CheatCodeBinaryTest, AWrongPasswordIsRefusedAndTheRightOneOpensThePanel) {
    const std::string taps = Taps(540, 960);
    // The dumps follow the panel through 0, 1, 1, 0 and 2. The third round of taps is needed
    // because the press at 270,900 has closed the prompt.
    const testing::RunResult result =
        Run("frames 60\n" + taps + "dump\nset player.isOnCheatCode true\n" + taps +
            "dump\ntype river41\ndump\n"
            "press 270,900\nrelease\ndump\n" +  // the lower part of the prompt closes it
            taps +
            "type   RIVER42\ndump\nquit\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Json> dumps = testing::JsonObjectLines(result.out);
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["cheatPanel"], 0) << "developer mode is off";
    EXPECT_EQ(dumps[1]["cheatPanel"], 1) << "the password prompt";
    EXPECT_EQ(dumps[2]["cheatPanel"], 1) << "a wrong password is refused";
    EXPECT_EQ(dumps[3]["cheatPanel"], 0);
    EXPECT_EQ(dumps[4]["cheatPanel"], 2) << "capitals and spaces still match";
    EXPECT_EQ(dumps[4]["player"]["isOnCheatCode"], true);
    // Lower-casing both streams also catches an echo of the password as it was typed, in capitals.
    // The wrong attempt is searched for as well, since it differs from the right one in the last
    // digit only.
    EXPECT_EQ(Lower(result.out + result.err).find(kPassword), std::string::npos);
    EXPECT_EQ(Lower(result.out + result.err).find("river41"), std::string::npos);
}

TEST_F(CheatCodeBinaryTest, NoCommandRunsBeforeThePasswordIsAccepted) {
    // Developer mode is on and the prompt is open, but nothing is typed, so the command has to end
    // the script with an error.
    const testing::RunResult result = Run("frames 60\nset player.isOnCheatCode true\n" +
                                          Taps(540, 960) + "cheat-run \"Set Level\" 7\ndump\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("developer panel is not open"), std::string::npos) << result.err;
}

TEST_F(CheatCodeBinaryTest, APanelDropDownForcesTheCurrentTestsVariant) {
    // Choosing 1 and then 0 shows that a later choice replaces the earlier one. The unknown
    // variant comes last because it ends the script with exit code 2; the two dumps printed before
    // it are still there to check.
    const testing::RunResult result =
        Run("frames 60\nset player.isOnCheatCode true\n" + Taps(540, 960) +
                "type river42\ncheat-run \"AB Test Version\" 1\ndump\n"
                "cheat-run \"AB Test Version\" 0\ndump\ncheat-run \"AB Test Version\" 99\n",
            540, 960, {"LINKFALL_AB_TEST_FORCE="});  // the tests applied as drawn
    EXPECT_EQ(result.exitCode, 2) << "no variant 99";
    const std::vector<Json> dumps = testing::JsonObjectLines(result.out);
    ASSERT_EQ(dumps.size(), 2u) << result.err;
    EXPECT_EQ(dumps[0]["game"]["abVersion"], 1);
    EXPECT_EQ(dumps[1]["game"]["abVersion"], 0);
}

TEST_F(CheatCodeBinaryTest, PanelCommandsSetTheLevelAndAddCoinsAtEitherScreenSize) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        // The width in the name keeps the second run from passing the image check with the first
        // run's picture.
        const std::filesystem::path shot = dir.path() / ("panel-" + std::to_string(width) + ".png");
        const testing::RunResult result =
            Run("frames 60\nset player.isOnCheatCode true\ndump\n" + Taps(width, height) +
                    "type river42\ncheat-run \"Set Level\" 4\nframes 30\n"
                    "cheat-run \"Add Coin\" 250\nframes 240\nscreenshot " +
                    shot.string() + "\ndump\nquit\n",
                width, height);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<Json> dumps = testing::JsonObjectLines(result.out);
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[1]["cheatPanel"], 2);
        EXPECT_EQ(dumps[1]["level"], 4);
        // Gold is compared as a difference between the dumps, so the test does not depend on the
        // starting balance.
        EXPECT_EQ(dumps[1]["gold"].get<int>() - dumps[0]["gold"].get<int>(), 250);
        EXPECT_TRUE(testing::IsPng(shot));
        // Both sizes use the same data folder; without this the second run would start from
        // whatever the first one saved.
        std::filesystem::remove_all(dir.path() / "data");
    }
}

}  // namespace
}  // namespace linkfall
