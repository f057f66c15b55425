/*
 * Tests the content rules by taking a GameConfig that meets them all, damaging one thing and
 * comparing the text of the first problem reported. Small builders make the levels and ValidConfig
 * puts them together; each case starts from a fresh result, so a problem can come only from the
 * damage done. CheckGameConfig and MendGameConfig work on configs in memory, while CheckContent
 * and RunContentCheck read folders that SaveGameConfig wrote. When a rule is added, ValidConfig
 * has to meet it too, or the tests that count problems fail.
 */
#include "content/content_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "content/art_names.h"
#include "content/content_loader.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

constexpr PlayerType kColors[] = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                  PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                  PlayerType::PlayerYellow};

// Fills every cell with one kind and sets no goal, so the caller must set at least one for the
// level to pass. All five colours are available, which means that a goal of any colour can be met.
LevelInfo Grid(int width, int height, PlayerType kind) {
    LevelInfo level;
    level.Grid_Width = width;
    level.Grid_Height = height;
    level.moves = 20;
    level.Tiles.assign(static_cast<std::size_t>(width * height), TileData{TileType::Color, kind});
    level.AvailableColors.assign(std::begin(kColors), std::end(kColors));
    return level;
}

// The tiles are of the Random kind, so no red ball is written on the board. The goal of 10 red
// balls still passes because PlayerRed is in AvailableColors.
LevelInfo PlayLevel() {
    LevelInfo level = Grid(6, 6, PlayerType::Random);
    level.r_Balls = 10;
    return level;
}

// The goal of 36 is the highest this board allows, since 6 x 6 cells hold 36 boxes. Changing a
// single tile is therefore enough to break the rule, as one of the rows below does.
LevelInfo BossBoard() {
    LevelInfo board = Grid(6, 6, PlayerType::Box);
    board.Boxes = 36;
    return board;
}

// The pairs must be in place before CaculatorLevelDraw runs, because it derives the level's colour
// goals from them. Without that call the level would have no goal. The endpoints keep their
// default positions, which these checks accept.
LevelInfo DrawLevel() {
    LevelInfo level;
    level.moves = 10;
    level.levelDraw.listBallInfo = {DrawInfo{PlayerType::PlayerRed, {}, {}},
                                    DrawInfo{PlayerType::PlayerBlue, {}, {}}};
    level.CaculatorLevelDraw();
    return level;
}

// A configuration that meets every content rule.
GameConfig ValidConfig() {
    GameConfig c;
    c.listLevel = {PlayLevel(), PlayLevel(), PlayLevel()};
    // Two entries is the least a play list may hold, so cutting one off is enough for a problem.
    // listLevel has three, and the rows below damage entries 0, 1 and 2 of it.
    c.listLevelV2 = c.listLevelV3 = c.listLevelV5 = c.listTutorial = {PlayLevel(), PlayLevel()};
    LevelInfo big = Grid(7, 7, PlayerType::PlayerGreen);
    big.Any_Balls = 30;
    // Index 24 is row 3, column 3, as 3 * 7 + 3 = 24. A pinwheel passes only away from the edge of
    // the grid.
    big.Tiles[24].ColorTileType = PlayerType::Pinwheel;  // the centre
    c.listLevelV4_7x7 = {big, big};
    // Four boards is the minimum, so the row that cuts the list to three breaks just this rule.
    c.listBossV1.assign(4, BossBoard());
    c.listLevelDraw = c.listLevelDrawV2 = {DrawLevel(), DrawLevel()};
    for (PlayerType kind : kColors) {
        c.ballData.push_back(
            BallData{kind, MaterialNameOf(kind), BreakEffectNameOf(kind), {}, "icon"});
    }
    // The order matters to the rows below: index 3 must be PlayerRed, whose skin one row erases,
    // and index 5 is the pinwheel's, whose pictures another row clears.
    for (PlayerType kind :
         {PlayerType::PlayerBlue, PlayerType::PlayerGreen, PlayerType::PlayerPurple,
          PlayerType::PlayerRed, PlayerType::PlayerYellow, PlayerType::Pinwheel}) {
        c.skinConfig.listSkin.push_back(SkinInfo{
            kind, MaterialNameOf(kind), BreakEffectNameOf(kind), {}, {"ball"}, {ConfigColor{}}});
    }
    c.skinConfig.listBackground = {"bg41"};
    // Each of the three tables needs a row for every one of these boosters. Refresh comes last so
    // that pop_back removes exactly that one.
    for (SkillData* table : {&c.dataSkill, &c.dataSkillV2, &c.dataSkillV3}) {
        table->listDataSkill = {InfoSkill{TypeSkill::Boom, 1, 3},
                                InfoSkill{TypeSkill::Direction4, 1, 5},
                                InfoSkill{TypeSkill::Refresh, 1, 7}};
    }
    c.shopConfigV1.listItemShop =
        c.shopConfigV2.listItemShop = {InfoItemShop{NameItemShop::skinBall_2, 500, 1}};
    // The first row is a coin gift and the second gives a booster. levelGift must rise from row to
    // row, and the minimum may not be above the maximum; the damaged copies below break these
    // rules one at a time.
    c.GiftBoxConfigV1.listMilestones =
        c.GiftBoxConfigV2.listMilestones = {GiftInfo{1, 10, 50, 100, TypeSkill::Boom, true},
                                            GiftInfo{2, 20, 1, 3, TypeSkill::Refresh, false}};
    c.notificationConfig.listMgs = {"Come back"};
    c.notificationConfig.listInfo = {NotificationInfo{"", 1.0f, NotificationTimeType::Day}};
    return c;
}

// Used in failure messages, so that a wrong count also shows which problems were found.
std::string AllText(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& p : problems) text += p.Text() + "\n";
    return text;
}

TEST(ContentCheck, ValidContentHasNoProblems) {
    const std::vector<ContentProblem> problems = CheckGameConfig(ValidConfig());
    EXPECT_TRUE(problems.empty()) << AllText(problems);
}

// Each row damages a fresh valid config and states how the first problem's text must begin. In
// these texts the index counts from 0 and the level, board or entry number from 1, so listLevel[1]
// is level 2.
TEST(ContentCheck, EachProblemNamesItsListAndEntry) {
    struct Row {
        const char* what;
        std::function<void(GameConfig&)> breakIt;
        std::string expected;  // the first problem
        // Above 1 where a single change breaks further rules. A draw level that loses its pairs
        // also has two colour goals that nothing can meet, which makes 3.
        std::size_t count = 1;
    };
    // k counts along the rows of a grid six wide, so 8 is row 1, column 2 and 11 is row 1, column
    // 5, the right edge.
    const auto tile = [](GameConfig& c, int k, PlayerType kind) {
        c.listLevel[1].Tiles[static_cast<std::size_t>(k)].ColorTileType = kind;
    };
    const std::vector<Row> rows = {
        {"short play list", [](GameConfig& c) { c.listLevelV2.resize(1); },
         "listLevelV2: holds 1 entry, fewer than 2"},
        {"empty play list", [](GameConfig& c) { c.listLevelV5.clear(); },
         "listLevelV5: holds 0 entries, fewer than 2"},
        {"short boss list", [](GameConfig& c) { c.listBossV1.resize(3); },
         "listBossV1: holds 3 entries, fewer than 4"},
        {"short draw list", [](GameConfig& c) { c.listLevelDrawV2.resize(1); },
         "listLevelDrawV2: holds 1 entry, fewer than 2"},
        {"too few tiles", [](GameConfig& c) { c.listLevel[1].Tiles.pop_back(); },
         "listLevel[1] (level 2): Tiles holds 35 entries, fewer than Grid_Width x Grid_Height = "
         "36"},
        {"no colours",
         [](GameConfig& c) {
             c.listLevelV3[0].AvailableColors.clear();
             // The red goal could not be met without colours and would add a second problem. The
             // swap turns it into a goal for any colour, so the empty list is the only thing
             // reported.
             std::swap(c.listLevelV3[0].r_Balls, c.listLevelV3[0].Any_Balls);
         },
         "listLevelV3[0] (level 1): AvailableColors is empty"},
        {"a kind that is not a colour",
         [](GameConfig& c) { c.listTutorial[1].AvailableColors[2] = PlayerType::Box; },
         "listTutorial[1] (level 2): AvailableColors[2] is kind 5 (Box), not a colour"},
        {"ice tiles",
         [&](GameConfig& c) {
             // Two bad tiles in one level make one problem: the first is named by its position and
             // the other is only counted, as "1 more such tile". The count for this row therefore
             // stays 1.
             tile(c, 8, PlayerType::Ice);
             tile(c, 20, PlayerType::Ice);
         },
         "listLevel[1] (level 2): Tiles[8] (row 1, column 2) holds kind 10 (Ice), neither a colour "
         "nor a random kind; 1 more such tile"},
        {"unknown tile", [&](GameConfig& c) { tile(c, 0, PlayerType::Unknown); },
         "listLevel[1] (level 2): Tiles[0] (row 0, column 0) holds kind -1 (Unknown), neither"},
        {"no such kind", [&](GameConfig& c) { tile(c, 3, static_cast<PlayerType>(42)); },
         "listLevel[1] (level 2): Tiles[3] (row 0, column 3) holds kind 42 (no such kind)"},
        {"pinwheel on the edge", [&](GameConfig& c) { tile(c, 11, PlayerType::Pinwheel); },
         "listLevel[1] (level 2): Tiles[11] (row 1, column 5) holds kind 11 (Pinwheel), a pinwheel "
         "on the edge"},
        {"width 0", [](GameConfig& c) { c.listLevelV5[1].Grid_Width = 0; },
         "listLevelV5[1] (level 2): Grid_Width 0 is not 3 to 9"},
        {"height 12", [](GameConfig& c) { c.listLevelV5[1].Grid_Height = 12; },
         "listLevelV5[1] (level 2): Grid_Height 12 is not 3 to 9; 9 is used", 2},  // and its tiles
        {"7x7 list holds a 6x6 level", [](GameConfig& c) { c.listLevelV4_7x7[1] = PlayLevel(); },
         "listLevelV4_7x7[1] (level 2): a 7x7 level has a 6x6 grid"},
        {"no moves", [](GameConfig& c) { c.listLevel[2].moves = 0; },
         "listLevel[2] (level 3): moves 0 is not above 0"},
        {"no goal", [](GameConfig& c) { c.listLevel[2].r_Balls = 0; },
         "listLevel[2] (level 3): no goal is above 0"},
        {"negative goal", [](GameConfig& c) { c.listLevel[2].g_Balls = -3; },
         "listLevel[2] (level 3): g_Balls -3 is below 0"},
        {"box goal on a play level", [](GameConfig& c) { c.listLevel[0].Boxes = 5; },
         "listLevel[0] (level 1): Boxes goal can never be met outside a boss board"},
        {"colour goal without the colour",
         [](GameConfig& c) { c.listLevel[0].AvailableColors = {PlayerType::PlayerBlue}; },
         "listLevel[0] (level 1): r_Balls goal, but PlayerRed is neither on the board nor in "
         "AvailableColors"},
        {"boss board with more boxes to break than it holds",
         [](GameConfig& c) { c.listBossV1[2].Tiles[0].ColorTileType = PlayerType::Unknown; },
         "listBossV1[2] (board 3): Boxes goal 36 is more than the 35 boxes on the board"},
        {"boss board without moves", [](GameConfig& c) { c.listBossV1[3].moves = -1; },
         "listBossV1[3] (board 4): moves -1 is not above 0"},
        {"draw level without pairs",
         [](GameConfig& c) { c.listLevelDraw[0].levelDraw.listBallInfo.clear(); },
         "listLevelDraw[0] (level 1): levelDraw.listBallInfo is empty", 3},  // and both goals
        {"draw pair of no colour",
         [](GameConfig& c) {
             c.listLevelDraw[1].levelDraw.listBallInfo[1].typeBall = PlayerType::Random;
             // This was the only blue pair, so the blue goal has to go as well or it would be
             // reported too. The red pair and its goal remain, so the level still has a goal.
             c.listLevelDraw[1].b_Balls = 0;
         },
         "listLevelDraw[1] (level 2): levelDraw.listBallInfo[1].typeBall is kind 8 (Random), not a "
         "colour"},
        {"draw goal above its pairs", [](GameConfig& c) { c.listLevelDrawV2[1].r_Balls = 4; },
         "listLevelDrawV2[1] (level 2): r_Balls goal 4 is more than 2 per PlayerRed pair (1 pair)"},
        {"draw level with an any-colour goal",
         [](GameConfig& c) { c.listLevelDraw[0].Any_Balls = 3; },
         "listLevelDraw[0] (level 1): Any_Balls goal can never be met in draw-line mode"},
        {"no ball data", [](GameConfig& c) { c.ballData.clear(); }, "ballData: is empty"},
        {"a colour without a skin",
         [](GameConfig& c) { c.skinConfig.listSkin.erase(c.skinConfig.listSkin.begin() + 3); },
         "skinConfig.listSkin: has no skin for PlayerRed"},
        {"a skin without pictures",
         [](GameConfig& c) { c.skinConfig.listSkin[5].listSpBalls.clear(); },
         "skinConfig.listSkin[5] (entry 6): listSpBalls is empty"},
        {"no backgrounds", [](GameConfig& c) { c.skinConfig.listBackground.clear(); },
         "skinConfig.listBackground: is empty"},
        {"a booster without a row", [](GameConfig& c) { c.dataSkillV3.listDataSkill.pop_back(); },
         "dataSkillV3: has no row for Refresh"},
        {"a booster refill of nothing",
         [](GameConfig& c) { c.dataSkill.listDataSkill[1].numberSkillReward = 0; },
         "dataSkill[1] (entry 2): numberSkillReward is not above 0"},
        {"empty shop", [](GameConfig& c) { c.shopConfigV2.listItemShop.clear(); },
         "shopConfigV2: listItemShop is empty"},
        {"empty gift table", [](GameConfig& c) { c.GiftBoxConfigV2.listMilestones.clear(); },
         "GiftBoxConfigV2: listMilestones is empty"},
        {"gift range upside down",
         [](GameConfig& c) { c.GiftBoxConfigV1.listMilestones[0].numberItemMin = 101; },
         "GiftBoxConfigV1[0] (entry 1): numberItemMin is above numberItemMax"},
        {"gift rows out of order",
         [](GameConfig& c) { c.GiftBoxConfigV1.listMilestones[1].levelGift = 1; },
         "GiftBoxConfigV1[1] (entry 2): levelGift is not above the previous row's"},
        {"a gift of the level skip",
         [](GameConfig& c) {
             // This has to be the second row, which gives a booster. The first is a coin gift, and
             // its booster kind is not checked.
             c.GiftBoxConfigV1.listMilestones[1].typeSkill = TypeSkill::SkipLevel;
         },
         "GiftBoxConfigV1[1] (entry 2): typeSkill is no booster a gift can give"},
        {"notification without any message",
         [](GameConfig& c) { c.notificationConfig.listMgs.clear(); },
         "notificationConfig.listInfo[0] (entry 1): message is empty and listMgs has none to pick"},
    };
    for (const Row& row : rows) {
        GameConfig config = ValidConfig();
        row.breakIt(config);
        const std::vector<ContentProblem> problems = CheckGameConfig(config);
        // Stops the test when the count is wrong, which also protects the read of problems[0] from
        // an empty list. An exact count shows that the damage did not set off unrelated rules.
        ASSERT_EQ(problems.size(), row.count) << row.what << ":\n" << AllText(problems);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // It lets an expected text stop before the end of a long message.
        EXPECT_EQ(problems[0].Text().rfind(row.expected, 0), 0u) << row.what << ":\n"
                                                                 << problems[0].Text();
    }
}

TEST(ContentCheck, AGiftOfNoBoosterGivesTheBombItShows) {
    GameConfig config = ValidConfig();
    config.GiftBoxConfigV1.listMilestones[1].typeSkill = TypeSkill::SkipLevel;
    // Mending reports the problem and also repairs the row in place, so SkipLevel becomes Boom.
    // The later call finds nothing, which shows that the repair holds and that the same kind in
    // the coin row is accepted.
    ASSERT_EQ(MendGameConfig(config).size(), 1u);
    EXPECT_EQ(config.GiftBoxConfigV1.listMilestones[1].typeSkill, TypeSkill::Boom);
    config.GiftBoxConfigV1.listMilestones[0].typeSkill = TypeSkill::SkipLevel;
    EXPECT_TRUE(MendGameConfig(config).empty()) << "a coin gift's booster kind is never used";
}

TEST(ContentCheck, ContentFoldersAreLoadedThenChecked) {
    testing::TempDir good;
    testing::TempDir bad;
    testing::TempDir broken;
    std::string error;
    GameConfig withProblem = ValidConfig();
    // Two boards are fewer than the four required, yet the config can still be saved and loaded.
    // That makes this folder a case of broken rules, while the one without shop.json cannot be
    // loaded at all.
    withProblem.listBossV1.resize(2);
    ASSERT_TRUE(SaveGameConfig(ValidConfig(), good.path(), &error)) << error;
    ASSERT_TRUE(SaveGameConfig(withProblem, bad.path(), &error)) << error;
    ASSERT_TRUE(SaveGameConfig(ValidConfig(), broken.path(), &error)) << error;
    std::filesystem::remove(broken.path() / kGameContentFolder / "shop.json");

    EXPECT_TRUE(CheckContent(good.path()).empty());
    // A folder that cannot be loaded gives one problem with the load error as its text. The
    // content rules are not reported on, as there is no config to apply them to.
    const std::vector<ContentProblem> unreadable = CheckContent(broken.path());
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_NE(unreadable[0].Text().find("shop.json: no such file"), std::string::npos);

    struct Row {
        const std::filesystem::path& dir;
        // The code is 0 with no problems, 1 when rules are broken and 3 when the content cannot be
        // loaded, so a caller can tell the last two apart.
        int code;
        std::string output;
    };
    // Problems are printed one to a line ahead of the count, and the count line says "1 problem"
    // but "0 problems". After a failed load the output begins with the path of the file.
    const Row rows[] = {
        {good.path(), 0, "0 problems in "},
        {bad.path(), 1,
         "listBossV1: holds 2 entries, fewer than 4; its entries repeat\n1 problem in "},
        {broken.path(), 3,
         (broken.path() / kGameContentFolder / "shop.json").string() + ": no such file\n"},
    };
    for (const Row& row : rows) {
        // Each run needs a new stream, because the comparison below looks at the very start of the
        // text.
        std::ostringstream out;
        EXPECT_EQ(RunContentCheck(row.dir, out), row.code) << out.str();
        EXPECT_EQ(out.str().rfind(row.output, 0), 0u) << out.str();
    }
}

}  // namespace
}  // namespace linkfall
