#include "content/content_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/json_record.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;

// Something in every file, nested records and enumerations included.
GameConfig SampleConfig() {
    GameConfig config;
    config.prefabRocket = "fx_rocket";
    config.prefabBoom = "fx_boom";
    config.goldBuySkill = 250;
    LevelInfo level;
    level.Grid_Width = 2;
    level.Grid_Height = 1;
    level.moves = 9;
    level.r_Balls = 4;
    level.Tiles = {TileData{TileType::RandomColor, PlayerType::Random},
                   TileData{TileType::Color, PlayerType::PlayerRed}};
    level.AvailableColors = {PlayerType::PlayerRed, PlayerType::PlayerGreen};
    level.levelDraw.listBallInfo = {
        DrawInfo{PlayerType::PlayerBlue, {{1.5f, 2, 0}}, {{-1, 0.25f, 3}}}};
    for (auto* list : {&config.listLevel, &config.listLevelV2, &config.listLevelV3,
                       &config.listLevelV5, &config.listLevelV4_7x7, &config.listBossV1,
                       &config.listTutorial, &config.listLevelDraw, &config.listLevelDrawV2}) {
        list->push_back(level);
        level.moves += 1;
    }
    config.listLevelBossDraw = {level.levelDraw};
    BallData ball;
    ball.typeBall = PlayerType::PlayerGreen;
    ball.marterialBall = "mat_green";
    ball.color.g = 0.5f;
    config.ballData = {ball};
    SkinInfo skin;
    skin.typeBall = PlayerType::Pinwheel;
    skin.listSpBalls = {"pin0"};
    skin.listColorLine = {ConfigColor{}};
    config.skinConfig.listSkin = {skin};
    config.skinConfig.listBackground = {"bg41"};
    config.skinConfig.iconPinwheel = "pinwheel";
    config.dataSkill.listDataSkill = {InfoSkill{TypeSkill::Refresh, 2, 3}};
    config.dataSkillV2.listDataSkill = {InfoSkill{TypeSkill::Boom, 1, 4}};
    config.dataSkillV3.listDataSkill = {InfoSkill{TypeSkill::Direction4, 5, 6}};
    config.shopConfigV1.listItemShop = {InfoItemShop{NameItemShop::Background_3, 300, 43}};
    config.shopConfigV2.listItemShop = {InfoItemShop{NameItemShop::skinLine_2, 200, 22}};
    config.GiftBoxConfigV1.listMilestones = {GiftInfo{1, 10, 20, 40, TypeSkill::Boom, true}};
    config.GiftBoxConfigV2.listMilestones = {GiftInfo{2, 15, 1, 3, TypeSkill::Refresh, false}};
    config.notificationConfig.listMgs = {"Come back"};
    config.notificationConfig.listInfo = {NotificationInfo{"", 3.0f, NotificationTimeType::Day}};
    return config;
}

class ContentLoader : public ::testing::Test {
protected:
    fs::path File(const char* name) const { return m_dir.path() / kGameContentFolder / name; }
    void Write(const char* name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
    }
    void SaveSample() const {
        std::string error;
        ASSERT_TRUE(SaveGameConfig(SampleConfig(), m_dir.path(), &error)) << error;
    }

    testing::TempDir m_dir;
};

TEST_F(ContentLoader, SavedContentLoadsBackUnchanged) {
    SaveSample();
    std::string error;
    const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(engine::json::ToJsonText(*loaded), engine::json::ToJsonText(SampleConfig()));
    EXPECT_EQ(loaded->listBossV1[0].moves, 14);
    EXPECT_EQ(loaded->listLevel[0].Tiles[1].ColorTileType, PlayerType::PlayerRed);
}

TEST_F(ContentLoader, TheBossDrawFileMayBeLeftOut) {
    SaveSample();
    fs::remove(File("boss_draw_levels.json"));
    std::string error;
    const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(loaded->listLevelBossDraw.empty());
}

TEST_F(ContentLoader, ABadFileGivesOneMessageNamingTheFileAndTheField) {
    struct Row {
        const char* file;
        const char* text;  // null: the file is missing
        const char* expected;
    };
    const Row rows[] = {
        {"bosses.json", nullptr, "bosses.json: no such file"},
        {"levels_main.json", "[{\"Grid_Width\": 6,", "levels_main.json: "},
        {"levels_v2.json", "[{\"Grid_Width\": \"six\"}]",
         "levels_v2.json: [0].Grid_Width: expected an integer"},
        {"levels_v4_7x7.json", "[{}, {\"Tiles\": [{\"ColorTileType\": \"red\"}]}]",
         "levels_v4_7x7.json: [1].Tiles[0].ColorTileType: expected an integer"},
        {"tutorial.json", "{\"listTutorial\": []}", "tutorial.json: expected an array"},
        {"draw_levels.json",
         "[{\"levelDraw\": {\"listBallInfo\": [{\"position01\": {\"x\": true}}]}}]",
         "draw_levels.json: [0].levelDraw.listBallInfo[0].position01.x: expected a number"},
        {"skills.json", "{\"dataSkillV3\": {\"listDataSkill\": [{\"levelUnlock\": 1.5}]}}",
         "skills.json: dataSkillV3.listDataSkill[0].levelUnlock: expected an integer"},
        {"skins.json", "{\"listBackground\": [\"bg\", 3]}",
         "skins.json: listBackground[1]: expected a text"},
        {"gifts.json", "{\"GiftBoxConfigV2\": {\"listMilestones\": [{\"isGold\": 1}]}}",
         "gifts.json: GiftBoxConfigV2.listMilestones[0].isGold: expected true or false"},
        {"game.json", "{\"goldBuySkill\": 1e12}",
         "game.json: goldBuySkill: expected an integer from"},
        {"notifications.json", "[]", "notifications.json: expected an object"},
    };
    for (const Row& row : rows) {
        SaveSample();
        if (row.text) {
            Write(row.file, row.text);
        } else {
            fs::remove(File(row.file));
        }
        std::string error;
        EXPECT_FALSE(LoadGameConfig(m_dir.path(), &error)) << row.file;
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
        EXPECT_EQ(error.rfind(File(row.file).string(), 0), 0u)
            << "starts with the full path: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one message: " << error;
    }
}

TEST_F(ContentLoader, AContentFolderWithoutTheGameFolderNamesTheFirstFile) {
    std::string error;
    EXPECT_FALSE(LoadGameConfig(m_dir.path(), &error));
    EXPECT_EQ(error, File("game.json").string() + ": no such file");
}

}  // namespace
}  // namespace linkfall
