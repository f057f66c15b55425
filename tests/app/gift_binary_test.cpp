// The gift popup and the rating prompt on the real binary: a full gift bar opens the gift,
// its claim lands in the record at once (a kill right after cannot lose it), and the rating
// prompt that a win into level 15 brings up goes away with "Later" and comes back.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/json_util.h"
#include "support/game_session.h"
#include "support/interactive_binary.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::Dump;
using testing::IsPng;

using engine::json::Json;

TEST(GiftBinary, AFullGiftBarOpensTheGiftAndItsClaimIsSavedAtOnce) {
    testing::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::filesystem::path shot = dir.path() / "gift.png";
    testing::InteractiveBinary game(
        LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir", data, "--script", "-"});
    ASSERT_TRUE(game.Started());
    // The gift bar of gift level 1 full, on a fresh level so the button shows it.
    game.Send("set game.abProgressReward true");
    game.Send("set player.level 3");
    game.Send("set player.expGiftBox 10");
    game.Send("event GamePlay.NEW_GAME");
    game.Send("frames 120");
    Json state = Dump(game);
    ASSERT_EQ(state["gift"]["claimable"], true) << state.dump();
    EXPECT_EQ(state["gift"]["shownReward"], nullptr);

    game.Send("tap btnGiftBox");
    game.Send("frames 30");
    state = Dump(game);
    EXPECT_EQ(state["screens"], Json::array({"ScreenInGame", "PopupRewardGift"})) << state.dump();
    const Json reward = state["gift"]["shownReward"];
    ASSERT_TRUE(reward.is_object()) << state.dump();
    EXPECT_EQ(reward["kind"], "Gold");
    const int amount = reward["amount"];
    // Gift level 1 pays 100 to 150 coins, in tens.
    EXPECT_GE(amount, 100);
    EXPECT_LE(amount, 150);
    EXPECT_EQ(amount % 10, 0);
    game.Send("screenshot " + shot.string());

    game.Send("tap btnGet");
    game.Send("frames 10");
    state = Dump(game);
    EXPECT_EQ(state["gold"], amount) << state.dump();
    EXPECT_EQ(state["gift"]["level"], 2);
    EXPECT_EQ(state["gift"]["progress"], 0);
    EXPECT_EQ(state["gift"]["claimable"], false);
    EXPECT_EQ(state["gift"]["shownReward"], nullptr);
    EXPECT_EQ(state["screens"], Json::array({"ScreenInGame"}));
    EXPECT_TRUE(IsPng(shot));

    // Killed right after the claim: the record read back holds it.
    kill(game.Pid(), SIGKILL);
    game.Finish();
    const std::filesystem::path read = dir.path() / "read.txt";
    std::ofstream(read) << "dump\n";
    testing::RunResult after = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--data-dir", data, "--script", read.string()});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const Json saved = testing::LastJsonObjectLine(after.out);
    EXPECT_EQ(saved["gold"], amount) << saved.dump();
    EXPECT_EQ(saved["gift"]["level"], 2);
    EXPECT_EQ(saved["gift"]["progress"], 0);
}

TEST(GiftBinary, TheRatingPromptAfterAWinIntoLevel15GoesWithLaterAndNotAfterNever) {
    testing::TempDir dir;
    const std::filesystem::path shot = dir.path() / "rating.png";
    const std::filesystem::path script = dir.path() / "rating.txt";
    // A win from `level` and its Next, then a dump.
    auto win = [](int level) {
        return "set player.level " + std::to_string(level) +
               "\nevent GamePlay.NEW_GAME\nframes 120\nevent GamePlay.LEVEL_WIN\nframes 150\n"
               "tap btnNext\nframes 30\ndump\n";
    };
    std::ofstream(script) << win(14) << "screenshot " << shot.string()
                          << "\ntap btnLater\nframes 5\ndump\n"
                          << win(19) << "tap btnNever\nframes 5\ndump\n"
                          << win(24);
    testing::RunResult result =
        testing::RunBinary(LINKFALL_BINARY,
                           {"--headless", "--seed", "11", "--data-dir",
                            (dir.path() / "data").string(), "--script", script.string()},
                           testing::kNoAdsEnv);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto dumps = testing::JsonObjectLines(result.out);
    ASSERT_EQ(dumps.size(), 5u) << result.out;
    const Json rating = Json::array({"ScreenInGame", "PopupRating"});
    const Json inGame = Json::array({"ScreenInGame"});
    // Over the next level, which has started under it.
    EXPECT_EQ(dumps[0]["level"], 15);
    EXPECT_EQ(dumps[0]["gameState"], 0);
    EXPECT_EQ(dumps[0]["screens"], rating) << dumps[0].dump();
    EXPECT_TRUE(IsPng(shot));
    EXPECT_EQ(dumps[1]["screens"], inGame);
    EXPECT_EQ(dumps[1]["player"]["isRate"], false);
    // "Later" lets it come back at level 20; "Never" keeps it away at 25.
    EXPECT_EQ(dumps[2]["screens"], rating) << dumps[2].dump();
    EXPECT_EQ(dumps[3]["player"]["isRate"], true);
    EXPECT_EQ(dumps[4]["level"], 25);
    EXPECT_EQ(dumps[4]["screens"], inGame) << dumps[4].dump();
}

TEST(GiftBinary, TheBotAnswersTheRatingPromptAndPlaysTheLevelUnderIt) {
    testing::TempDir dir;
    const std::filesystem::path script = dir.path() / "bot.txt";
    std::ofstream(script)
        << "set player.level 14\nevent GamePlay.NEW_GAME\nframes 60\nautoplay 2\n";
    testing::RunResult result = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                          (dir.path() / "data").string(), "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = testing::JsonObjectLines(result.out);
    ASSERT_EQ(lines.size(), 3u) << result.out;
    ASSERT_EQ(lines[0]["result"], "win") << lines[0].dump();
    // Level 15 opens under the rating prompt; the bot plays it rather than finding no link.
    EXPECT_EQ(lines[1]["level"], 15);
    EXPECT_FALSE(lines[1].contains("reason")) << lines[1].dump();
    EXPECT_GT(lines[1]["moves"].get<int>(), 0) << lines[1].dump();
}

}  // namespace
}  // namespace linkfall
