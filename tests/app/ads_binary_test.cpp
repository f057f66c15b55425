// Ads on the real binary, through the desktop's ad network: a continue paid with a rewarded
// ad, and the interstitial between levels, each closed with its button as a player would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_util.h"
#include "support/game_session.h"
#include "support/interactive_binary.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::Dump;
using testing::TripleAvoiding;

constexpr int kRed = 3;

// Every request finds an ad, half a second after it was asked for.
const std::vector<std::string> kReliableAds = {"LINKFALL_AD_NETWORK_FILL_RATE=1",
                                               "LINKFALL_AD_NETWORK_LOAD_SECONDS=0.5"};

TEST(AdsBinary, ARewardedAdWatchedToItsEndPaysTheContinue) {
    testing::TempDir dir;
    const std::filesystem::path content = testing::ContentWithShortFirstLevel(dir.path());
    const std::filesystem::path shot = dir.path() / "rewarded.png";
    // With "-" as the script the commands arrive through Send while the game runs, so the test can
    // read a dump and choose its next command from it.
    testing::InteractiveBinary game(
        LINKFALL_BINARY,
        {"--headless", "--seed", "11", "--data-dir", (dir.path() / "data").string(), "--content",
         content.string(), "--script", "-"},
        kReliableAds);
    ASSERT_TRUE(game.Started());
    game.Send("frames 180");  // the network starts and loads its first ads
    Json state = Dump(game);
    ASSERT_EQ(state["level"], 1);
    // The two links use up the short level's moves. The state is read again after each one because
    // the next drag must fit the grid that the last one left.
    for (int link = 0; link < 2; ++link) {
        std::optional<std::string> drag = TripleAvoiding(state["grid"], -1, kRed);
        // The search with kRed may find nothing, so it is repeated without that argument before
        // the test gives up.
        if (!drag) drag = TripleAvoiding(state["grid"], -1);
        ASSERT_TRUE(drag) << state["grid"].dump();
        game.Send(*drag);
        game.Send("frames 150");
        state = Dump(game);
    }
    // Fatal, because the continue offer tapped next depends on the moves having run out.
    ASSERT_EQ(state["moves"], 0) << state.dump();

    game.Send("tap btnFree3Moves");
    game.Send("frames 60");
    state = Dump(game);
    EXPECT_EQ(state["ads"]["showing"], "rewarded") << state.dump();
    EXPECT_EQ(state["moves"], 0) << "nothing is paid before the ad is watched";
    game.Send("screenshot " + shot.string());

    game.Send("wait 5");
    state = Dump(game);
    // The ad is still open at this point: the reward and the three moves arrive before AdClose is
    // tapped, so closing is not what pays.
    EXPECT_EQ(state["ads"]["rewardEarned"], true) << state["ads"].dump();
    EXPECT_EQ(state["moves"], 3) << "the reward is the continue's three moves";
    game.Send("tap AdClose");
    game.Send("frames 30");
    state = Dump(game);
    EXPECT_EQ(state["ads"]["showing"], "") << state["ads"].dump();
    EXPECT_EQ(state["boardState"], "IsPlay");
    EXPECT_EQ(state["gameState"], 0);
    EXPECT_TRUE(testing::IsPng(shot));
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

TEST(AdsBinary, AnInterstitialAfterALevelHoldsTheNextOneUntilItsCloseIsTapped) {
    testing::TempDir dir;
    const std::filesystem::path shot = dir.path() / "interstitial.png";
    testing::InteractiveBinary game(LINKFALL_BINARY,
                                    {"--headless", "--seed", "11", "--data-dir",
                                     (dir.path() / "data").string(), "--script", "-"},
                                    kReliableAds);
    ASSERT_TRUE(game.Started());
    // The level is set before NEW_GAME so that the game started by the event is level 5. LEVEL_WIN
    // then ends it without playing a link, and the level expected after the ad is 5 + 1 = 6.
    game.Send("set player.level 5");
    game.Send("event GamePlay.NEW_GAME");
    game.Send("frames 180");
    game.Send("event GamePlay.LEVEL_WIN");
    game.Send("frames 150");
    Json state = Dump(game);
    // In these dumps gameState is 1 once the level is won and 0 again when play resumes.
    ASSERT_EQ(state["gameState"], 1) << state.dump();
    EXPECT_EQ(state["ads"]["banner"], true) << "the banner shows during play";

    // Asking for the next level brings up the ad first. The checks run in two steps, before and
    // after the wait, because the close button has to be seen hidden and then visible before it
    // can be tapped.
    game.Send("tap btnNext");
    game.Send("frames 120");
    state = Dump(game);
    EXPECT_EQ(state["ads"]["showing"], "interstitial") << state.dump();
    EXPECT_EQ(state["ads"]["closeVisible"], false) << "the close button waits";
    EXPECT_EQ(state["gameState"], 1) << "the next level waits for the ad";

    game.Send("wait 3");
    state = Dump(game);
    EXPECT_EQ(state["ads"]["closeVisible"], true) << state["ads"].dump();
    game.Send("screenshot " + shot.string());
    game.Send("tap AdClose");
    game.Send("frames 60");
    state = Dump(game);
    EXPECT_EQ(state["ads"]["showing"], "") << state["ads"].dump();
    EXPECT_EQ(state["gameState"], 0) << state.dump();
    EXPECT_EQ(state["level"], 6);
    EXPECT_EQ(state["boardState"], "IsPlay");
    EXPECT_TRUE(testing::IsPng(shot));
    game.Send("quit");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace linkfall
