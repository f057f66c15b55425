// Running out of moves: the continue offer comes, and declining it loses the level. The test
// plays like a person, reading the board before every link.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/base/json_util.h"
#include "support/game_session.h"
#include "support/interactive_binary.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::Dump;
using testing::TripleAvoiding;

// Level 2 asks for blue balls; links of other colours spend moves without meeting it.
constexpr int kBlue = 0;
constexpr int kRed = 3;

TEST(LoseBinaryTest, OutOfMovesOffersTheContinueAndDecliningLoses) {
    testing::TempDir dir;
    // Script "-" takes commands as Send delivers them, so each link can be chosen from the board
    // just dumped.
    testing::InteractiveBinary game(LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                                                      dir.path().string(), "--script", "-"});
    ASSERT_TRUE(game.Started());
    game.Send("set player.level 2");
    game.Send("frames 120");
    engine::json::Json state = Dump(game);
    ASSERT_EQ(state["boardState"], "IsPlay") << state.dump();
    // Read once, because the loop replaces state after every link; the bound must stay at the
    // opening count.
    const int moves = state["moves"];
    for (int spent = 0; spent < moves; ++spent) {
        // Links of any colour but blue come first, so that the moves run out before the goal is
        // met.
        std::optional<std::string> drag = TripleAvoiding(state["grid"], kBlue);
        if (!drag) drag = TripleAvoiding(state["grid"], -1);  // three blue cannot win 25
        ASSERT_TRUE(drag) << "no link of three on " << state["grid"].dump();
        game.Send(*drag);
        // The next drag is picked from the dumped grid, so the board needs these frames to settle
        // first.
        game.Send("frames 150");
        state = Dump(game);
    }
    EXPECT_EQ(state["moves"], 0) << state.dump();
    EXPECT_EQ(state["gameState"], 0) << "the continue offer holds the level open";

    game.Send("tap btnCloseContinue");
    game.Send("frames 20");
    state = Dump(game);
    // gameState is 0 while the level is open, 1 once won and 2 once lost.
    EXPECT_EQ(state["gameState"], 2) << "lost: " << state.dump();
    EXPECT_EQ(state["level"], 2) << "a loss keeps the level";
    game.Send("frames 120");
    game.Send("tap btnRetry");  // the lose screen's retry starts the level again
    state = Dump(game);
    EXPECT_EQ(state["gameState"], 0) << state.dump();
    EXPECT_EQ(state["level"], 2);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

TEST(LoseBinaryTest, AContinueBoughtWithCoinsGivesThreeMovesThatWinTheLevel) {
    testing::TempDir dir;
    const std::filesystem::path content = testing::ContentWithShortFirstLevel(dir.path());
    // Saved data gets its own subfolder because the altered content is made under the same
    // temporary directory.
    testing::InteractiveBinary game(LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                                                      (dir.path() / "data").string(), "--content",
                                                      content.string(), "--script", "-"});
    ASSERT_TRUE(game.Started());
    game.Send("set game.abGoldContinue true");
    game.Send("set player.gold 500");
    game.Send("frames 120");
    engine::json::Json state = Dump(game);
    ASSERT_EQ(state["level"], 1);
    // Nine reds need three links of three, and the level gives two moves, so two links reach six
    // at most and the offer must come.
    ASSERT_EQ(state["goals"], engine::json::Json({{"PlayerRed", 9}})) << state.dump();
    // Works on the test's own state by reference and stops early once gameState leaves 0. A failed
    // ASSERT here returns from the lambda alone, so the checks after each call still run.
    auto playRedTriples = [&](int links) {
        for (int link = 0; link < links && state["gameState"] == 0; ++link) {
            std::optional<std::string> drag = TripleAvoiding(state["grid"], -1, kRed);
            // With no red triple on the board, any other link spends the move and changes the
            // balls.
            if (!drag) drag = TripleAvoiding(state["grid"], -1);
            ASSERT_TRUE(drag) << "no link of three on " << state["grid"].dump();
            game.Send(*drag);
            game.Send("frames 150");
            state = Dump(game);
        }
    };
    playRedTriples(2);
    ASSERT_EQ(state["moves"], 0) << state.dump();
    ASSERT_EQ(state["gameState"], 0) << "the continue offer holds the level open";

    game.Send("tap btnGoldAdd3Moves");
    game.Send("frames 30");
    state = Dump(game);
    // 500 coins less 450 leaves 50.
    EXPECT_EQ(state["gold"], 50) << "the continue costs 450 coins";
    EXPECT_EQ(state["moves"], 3);
    EXPECT_EQ(state["boardState"], "IsPlay");
    EXPECT_EQ(state["gameState"], 0) << "a bought continue plays on";

    // Up to three links: if the first two took six reds, one more red triple makes nine and ends
    // the loop early.
    playRedTriples(3);
    EXPECT_EQ(state["gameState"], 1) << "won after the continue: " << state.dump();
    // The win screen must be the sole entry, so the continue offer may not linger in the list.
    EXPECT_EQ(state["screens"], engine::json::Json::array({"ScreenLevelWin"}));
    EXPECT_EQ(state["level"], 2);
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace linkfall
