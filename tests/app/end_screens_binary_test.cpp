// The win and lose screens on the real binary: a finished level waits on its screen until the
// player presses the way on, as scripts and the bot do with `tap`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
using testing::ReadJson;
using testing::TripleAvoiding;

using engine::json::Json;

// Level 2 asks for blue balls; links of other colours spend moves without meeting it.
constexpr int kBlue = 0;

TEST(EndScreensBinary, AWonLevelWaitsOnTheWinScreenAndNextPaysAndStartsTheNextLevel) {
    testing::TempDir dir;
    const std::filesystem::path shot = dir.path() / "win.png";
    const std::filesystem::path script = dir.path() / "win.txt";
    // The whole run is scripted in advance, which works because the fixed seed gives the same
    // board each time. The two `dump` lines become the two JSON objects checked below: one on the
    // win screen, one after Next.
    std::ofstream(script) << "set game.abShop true\nset player.gold 140\nframes 120\n"
                             "drag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 240\ndump\n"
                          << "screenshot " << shot.string() << "\ntap btnNext\nframes 120\ndump\n";
    testing::RunResult result = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                          (dir.path() / "data").string(), "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto dumps = testing::JsonObjectLines(result.out);
    ASSERT_EQ(dumps.size(), 2u) << result.out;
    const Json& won = dumps[0];
    EXPECT_EQ(won["gameState"], 1) << won.dump();
    EXPECT_EQ(won["screens"], Json::array({"ScreenLevelWin"}));
    // The level counter advances with the win itself, so it reads 2 both here and after Next.
    EXPECT_EQ(won["level"], 2);
    EXPECT_EQ(won["gold"], 140) << "the coins are paid by Next";
    EXPECT_TRUE(IsPng(shot));

    const Json& next = dumps[1];
    EXPECT_EQ(next["gameState"], 0) << next.dump();
    EXPECT_EQ(next["boardState"], "IsPlay");
    EXPECT_EQ(next["screens"], Json::array({"ScreenInGame"}));
    EXPECT_EQ(next["level"], 2);
    // Next pays 25 coins plus one for each star of the win. With 3 stars, for example, the gold
    // would be 140 + 25 + 3 = 168.
    EXPECT_EQ(next["gold"], 140 + 25 + won["stars"].get<int>());
}

TEST(EndScreensBinary, ALostLevelIsRetriedFromTheLoseScreenAndThenWon) {
    testing::TempDir dir;
    const std::filesystem::path shot = dir.path() / "lose.png";
    // Commands go in over standard input because each link is chosen from the board that the last
    // dump showed.
    testing::InteractiveBinary game(LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                                                      dir.path().string(), "--script", "-"});
    ASSERT_TRUE(game.Started());
    game.Send("set player.level 2");
    game.Send("set game.abRemovePopupContinue true");
    game.Send("frames 120");
    Json state = Dump(game);
    ASSERT_EQ(state["boardState"], "IsPlay") << state.dump();
    const int moves = state["moves"];
    // Stops at the move budget or as soon as the game leaves the playing state, whichever comes
    // first.
    for (int spent = 0; spent < moves && state["gameState"] == 0; ++spent) {
        // Links without blue spend moves while leaving the goal unmet. Only when no such link
        // exists is blue let in, since a board with no move made would never be lost.
        std::optional<std::string> drag = TripleAvoiding(state["grid"], kBlue);
        if (!drag) drag = TripleAvoiding(state["grid"], -1);
        ASSERT_TRUE(drag) << "no link of three on " << state["grid"].dump();
        game.Send(*drag);
        // Gives the board time to settle before it is dumped, as the next link is picked from that
        // grid.
        game.Send("frames 150");
        state = Dump(game);
    }
    EXPECT_EQ(state["gameState"], 2) << "lost, with the offer on the lose screen: " << state.dump();
    EXPECT_EQ(state["screens"], Json::array({"ScreenLevelLose"}));
    game.Send("frames 60");
    game.Send("screenshot " + shot.string());
    // The offer's own retry; with no ad to be had the continue grants nothing.
    game.Send("tap btnRetryV2");
    game.Send("frames 120");
    state = Dump(game);
    EXPECT_EQ(state["gameState"], 0) << state.dump();
    EXPECT_EQ(state["level"], 2) << "a loss keeps the level";
    // Compared with the count read before the first link, so a retry that kept the spent moves
    // would fail.
    EXPECT_EQ(state["moves"], moves) << "the level starts again";
    EXPECT_EQ(state["screens"], Json::array({"ScreenInGame"}));

    game.Send("autoplay 1");
    const Json line = ReadJson(game);
    EXPECT_EQ(line["level"], 2) << line.dump();
    EXPECT_EQ(line["result"], "win") << line.dump();
    // Autoplay prints a line for the level and then a summary. Both have to be read off, or the
    // next dump would be mistaken for one of them.
    ReadJson(game);  // the summary
    state = Dump(game);
    EXPECT_EQ(state["level"], 3);
    EXPECT_EQ(state["gameState"], 0) << "the bot went on from the win screen";
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
    // Looked at only after the game has exited, when its screenshot must have been written.
    EXPECT_TRUE(IsPng(shot));
}

}  // namespace
}  // namespace linkfall
