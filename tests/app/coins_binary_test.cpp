// The flying coins on the real binary: the level's coins leave the win screen on Next, fly
// over the next level while the balance is already paid, and the gold ends exact.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/json_util.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;

TEST(CoinsBinary, NextFliesTheLevelsCoinsToTheShopAndTheGoldEndsExact) {
    testing::TempDir dir;
    const std::filesystem::path shot = dir.path() / "coins.png";
    const std::filesystem::path script = dir.path() / "coins.txt";
    // Seed 11's first row wins level 1 in one link (as on the end screens' test).
    std::ofstream(script) << "set game.abShop true\nset player.gold 140\nframes 120\n"
                             "drag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 240\ndump\n"
                             "tap btnNext\nframes 6\ndump\nscreenshot "
                          << shot.string() << "\nframes 120\ndump\n";
    testing::RunResult result = testing::RunBinary(
        LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                          (dir.path() / "data").string(), "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto dumps = testing::JsonObjectLines(result.out);
    ASSERT_EQ(dumps.size(), 3u) << result.out;

    const Json& won = dumps[0];
    ASSERT_EQ(won["screens"], Json::array({"ScreenLevelWin"})) << won.dump();
    EXPECT_EQ(won["coinsFlying"], 0) << "the stars have flown into the reward";
    const int expected = 140 + 25 + won["stars"].get<int>();

    const Json& flying = dumps[1];
    EXPECT_EQ(flying["screens"], Json::array({"ScreenInGame"})) << flying.dump();
    EXPECT_EQ(flying["coinsFlying"], 8) << "eight coins carry the reward";
    EXPECT_EQ(flying["gold"], expected) << "the balance is paid at once";

    const Json& landed = dumps[2];
    EXPECT_EQ(landed["coinsFlying"], 0);
    EXPECT_EQ(landed["gold"], expected);
    EXPECT_EQ(landed["player"]["gold"], expected);
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
}

}  // namespace
}  // namespace linkfall
