// The shop and the theme trial on the real binary: items bought and selected are kept across
// a restart, too few coins buy nothing, and a trial lasts one level and gives the player's own
// selection back, also in the next run.

#include <gtest/gtest.h>

#include <algorithm>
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

// Level 3 shows the shop button; a fresh start of it gives the shop a board to redraw.
constexpr const char* kShopLevel =
    "set game.abShop true\nset player.level 3\nevent GamePlay.NEW_GAME\nframes 120\n";

// Runs of one test share a data folder, so what a later run dumps without setting it was saved by
// an earlier one.
class ShopBinaryTest : public ::testing::Test {
protected:
    std::vector<Json> Run(const std::string& text) {
        const std::filesystem::path file =
            dir.path() / ("script" + std::to_string(scripts++) + ".txt");
        std::ofstream(file) << text;
        testing::RunResult result = testing::RunBinary(
            LINKFALL_BINARY, {"--headless", "--seed", "11", "--data-dir",
                              (dir.path() / "data").string(), "--script", file.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return testing::JsonObjectLines(result.out);
    }
    // Finds an item by its number, not its position, and gives null when the list lacks it. The
    // dump must be taken with the shop open, since a closed shop is dumped as null.
    static Json Row(const Json& dump, int item) {
        for (const Json& row : dump["shop"]["items"]) {
            if (row["item"] == item) return row;
        }
        return nullptr;
    }
    // Reads the player's record and not the shop's rows, so it also works on dumps taken with the
    // shop closed, as after a restart.
    static bool Owns(const Json& dump, int item) {
        const Json& owned = dump["player"]["listItemUnlock"];
        return std::find(owned.begin(), owned.end(), Json(item)) != owned.end();
    }

    TempDir dir;
    int scripts = 0;
};

TEST_F(ShopBinaryTest, PurchasesAndSelectionsAreKeptAcrossARestartAndTooFewCoinsBuyNothing) {
    std::vector<Json> first = Run(std::string(kShopLevel) +
                                  "set player.gold 1000\ntap btnShop\nframes 30\ndump\n"
                                  "tap btnShopTabLine\ntap btnShopBuy23\ntap btnShopTabBall\n"
                                  "tap btnShopBuy1\nframes 10\ndump\n"
                                  "tap btnShopTabLine\ntap btnShopBuy26\nframes 10\ndump\n"
                                  "tap btnShopClose\nframes 30\ndump\n");
    // The dumps are, in order: the shop just opened, after two purchases, after the purchase that
    // cannot be paid for, and after closing.
    ASSERT_EQ(first.size(), 4u);
    const Json& open = first[0];
    EXPECT_EQ(open["screens"], Json::array({"ScreenInGame", "ScreenShop"})) << open.dump();
    EXPECT_EQ(open["shop"]["tab"], "Ball");
    EXPECT_EQ(open["shop"]["coins"], "1000");
    EXPECT_EQ(Row(open, 0)["selected"], true);
    EXPECT_EQ(Row(open, 23)["buy"], true);
    EXPECT_EQ(Row(open, 23)["price"], 500);

    const Json& bought = first[1];
    // Of the 1000 coins, item 23 takes 500 and item 1 the next 300, which leaves 200.
    EXPECT_EQ(bought["player"]["gold"], 200);
    // The script taps only the buy buttons, so these two selections show that buying an item also
    // selects it.
    EXPECT_EQ(bought["player"]["indexLineSelect"], 23);
    EXPECT_EQ(bought["player"]["indexSkinSelect"], 1);
    EXPECT_EQ(Row(bought, 1)["selected"], true);
    // Item 0 was selected before the purchase; now it is owned but not in use, so its row offers
    // to select it again.
    EXPECT_EQ(Row(bought, 0)["select"], true);

    const Json& refused = first[2];
    EXPECT_EQ(refused["shop"]["tab"], "Line");
    EXPECT_EQ(refused["player"]["gold"], 200) << "1200 coins are more than 200";
    EXPECT_FALSE(Owns(refused, 26));
    // A refused purchase must leave the earlier selection in place as well as the coins.
    EXPECT_EQ(refused["player"]["indexLineSelect"], 23);
    EXPECT_EQ(first[3]["shop"], nullptr) << "closed";
    EXPECT_EQ(first[3]["screens"], Json::array({"ScreenInGame"}));

    // Killed or not, the selections were saved with the presses.
    std::vector<Json> again = Run("frames 60\ndump\n");
    // This run sets nothing and opens no shop, so the values below come from the stored record.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["player"]["indexLineSelect"], 23);
    EXPECT_EQ(again[0]["player"]["indexSkinSelect"], 1);
    EXPECT_EQ(again[0]["player"]["gold"], 200);
    EXPECT_TRUE(Owns(again[0], 1));
    EXPECT_TRUE(Owns(again[0], 23));
}

TEST_F(ShopBinaryTest, ATrialLastsItsLevelAndTheOwnSelectionIsBackForTheNextAndAfterARestart) {
    const std::filesystem::path shot = dir.path() / "trial.png";
    // The offer's level is set to 3 before kShopLevel starts level 3, because the offer has to be
    // due by the time the level begins.
    std::vector<Json> dumps =
        Run("set game.abShop true\nset game.abTryTheme true\nset player.levelShowTryTheme 3\n"
            "set player.indexSkinSelect 0\n" +
            std::string(kShopLevel) + "frames 120\ndump\nscreenshot " + shot.string() +
            "\ntap btnTryTheme\nframes 10\ndump\n"
            "event GamePlay.LEVEL_LOSE\nframes 60\ndump\ntap btnRetry\nframes 240\ndump\n");
    ASSERT_EQ(dumps.size(), 4u);
    const Json& offered = dumps[0];
    ASSERT_NE(offered["tryTheme"], nullptr) << offered.dump();
    // The offered items are read from the dump, so the test does not depend on which theme is
    // picked.
    const int ball = offered["tryTheme"]["ball"];
    const int line = offered["tryTheme"]["line"];
    const int background = offered["tryTheme"]["background"];
    EXPECT_FALSE(Owns(offered, ball));
    // The next offer has already moved from level 3 to 10 here, before the player has accepted
    // anything.
    EXPECT_EQ(offered["player"]["levelShowTryTheme"], 10);

    const Json& trying = dumps[1];
    EXPECT_EQ(trying["tryTheme"], nullptr);
    EXPECT_EQ(trying["player"]["isTryTheme"], true);
    EXPECT_EQ(trying["player"]["indexSkinSelect"], ball);
    EXPECT_EQ(trying["player"]["indexLineSelect"], line);
    EXPECT_EQ(trying["player"]["indexBackgroundSelect"], background);

    // One dump is taken after the loss and one after the retry, so the own selection must be back
    // as soon as the level ends, not only when the next one starts.
    for (const Json* after : {&dumps[2], &dumps[3]}) {
        EXPECT_EQ((*after)["player"]["isTryTheme"], false);
        EXPECT_EQ((*after)["player"]["indexSkinSelect"], 0);
        // The script sets only the skin; 21 and 41 are the line and background a fresh record
        // holds.
        EXPECT_EQ((*after)["player"]["indexLineSelect"], 21);
        EXPECT_EQ((*after)["player"]["indexBackgroundSelect"], 41);
    }
    EXPECT_EQ(dumps[3]["gameState"], 0) << "the next level is being played";
    EXPECT_EQ(dumps[3]["tryTheme"], nullptr) << "no second offer on the retry";

    std::vector<Json> again = Run("frames 60\ndump\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["player"]["isTryTheme"], false);
    EXPECT_EQ(again[0]["player"]["indexLineSelect"], 21);
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
}

}  // namespace
}  // namespace linkfall
