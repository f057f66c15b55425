/*
 * Saves a whole game configuration into a temporary content folder, damages it, and checks what
 * LoadGameConfig makes of the result. The ContentLoader fixture saves either SampleConfig or
 * CleanConfig, then a test removes a file, overwrites it with raw text through Write, or alters
 * its JSON through Edit before loading. Malformed files must fail with one message, while bad
 * values in well-formed files are either mended with one logged line or refused. Tests that count
 * log lines start from CleanConfig, since leftover content problems would add lines. Saving comes
 * first because it creates the folder that Write and Edit need.
 */
#include "content/content_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "engine/base/log.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;

// Something in every file, nested records and enumerations included, held to the content
// rules so that it loads as it was saved.
GameConfig SampleConfig() {
    GameConfig config;
    config.prefabRocket = "fx_rocket";
    config.prefabBoom = "fx_boom";
    config.goldBuySkill = 250;
    LevelInfo level;
    // A 2 by 1 grid lies below the smallest allowed size. MendGameConfig at the end grows it to 3
    // by 3 and fills the missing cells with random balls, which is why the saved cells later read
    // NrN/NNN/NNN.
    level.Grid_Width = 2;
    level.Grid_Height = 1;
    level.moves = 9;
    level.r_Balls = 4;
    level.Tiles = {TileData{TileType::RandomColor, PlayerType::Random},
                   TileData{TileType::Color, PlayerType::PlayerRed}};
    level.AvailableColors = {PlayerType::PlayerRed, PlayerType::PlayerGreen};
    // The coordinates here, like the 0.5 colour channel and the 3.0 time below, are exact in
    // binary floating point, so going through JSON text cannot change them by rounding.
    level.levelDraw.listBallInfo = {
        DrawInfo{PlayerType::PlayerBlue, {{1.5f, 2, 0}}, {{-1, 0.25f, 3}}}};
    // The move count rises by one per list, from 9 for listLevel to 17 for listLevelDrawV2, so two
    // level files swapped by the saver or loader would show up in a comparison. The order matters
    // to the tests: listBossV1 comes sixth and gets 9 + 5 = 14 moves.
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
    // The three skill tables get different skills and numbers, as the two shop and the two gift
    // tables below do, so that a table read into its neighbour's place cannot pass as equal.
    config.dataSkill.listDataSkill = {InfoSkill{TypeSkill::Refresh, 2, 3}};
    config.dataSkillV2.listDataSkill = {InfoSkill{TypeSkill::Boom, 1, 4}};
    config.dataSkillV3.listDataSkill = {InfoSkill{TypeSkill::Direction4, 5, 6}};
    config.shopConfigV1.listItemShop = {InfoItemShop{NameItemShop::Background_3, 300, 43}};
    config.shopConfigV2.listItemShop = {InfoItemShop{NameItemShop::skinLine_2, 200, 22}};
    config.GiftBoxConfigV1.listMilestones = {GiftInfo{1, 10, 20, 40, TypeSkill::Boom, true}};
    config.GiftBoxConfigV2.listMilestones = {GiftInfo{2, 15, 1, 3, TypeSkill::Refresh, false}};
    config.notificationConfig.listMgs = {"Come back"};
    config.notificationConfig.listInfo = {NotificationInfo{"", 3.0f, NotificationTimeType::Day}};
    // The event table is optional. It has to be created before listData is assigned through it,
    // and without it the save writes no analytics_events.json.
    config.servicesConfig.adjustEventConfig.emplace();
    config.servicesConfig.adjustEventConfig->listData = {
        Param{"rev_all_ad", {"abcdef", true, true}, {"ghijkl", false, true}}};
    // Loading mends bad values, so the sample is mended before it is returned. Otherwise the
    // loaded copy would differ from the saved one and the round trip could not compare equal.
    MendGameConfig(config);
    return config;
}

// SampleConfig with no content problem left: long enough lists, a 7x7 grid where one is
// wanted, every booster, so a load logs only what a test breaks.
GameConfig CleanConfig() {
    GameConfig config = SampleConfig();
    // listTutorial is not among the lists lengthened here and keeps its single entry, so tests
    // that edit the tutorial file can address entry 0 only.
    for (auto* list : {&config.listLevel, &config.listLevelV2, &config.listLevelV3,
                       &config.listLevelV5, &config.listLevelV4_7x7, &config.listBossV1,
                       &config.listLevelDraw, &config.listLevelDrawV2}) {
        // Copies of the first entry fill each list up. Four bosses and two main levels are the
        // minimums named in the refusal messages further down; the other lists here get two
        // entries as well.
        list->resize(list == &config.listBossV1 ? 4 : 2, list->front());
    }
    for (LevelInfo& level : config.listLevelV4_7x7) {
        // The cell count has to follow the new size: 7 x 7 = 49, with copies of the last cell
        // making up the difference from the mended 3 by 3 grid. A count that disagreed with the
        // grid would be a content problem of its own.
        level.Grid_Width = level.Grid_Height = 7;
        level.Tiles.resize(49, level.Tiles.back());
    }
    for (SkillData* table : {&config.dataSkill, &config.dataSkillV2, &config.dataSkillV3}) {
        // The sample tables hold one booster each, so they are replaced here by tables that hold
        // all three.
        table->listDataSkill = {InfoSkill{TypeSkill::Boom, 1, 3},
                                InfoSkill{TypeSkill::Direction4, 1, 5},
                                InfoSkill{TypeSkill::Refresh, 1, 7}};
    }
    return config;
}

// Gives each test its own temporary folder and the helpers to fill and damage it. A test calls
// SaveSample or SaveClean first, then Write or Edit, then LoadGameConfig on m_dir.path(), which is
// the root above kGameContentFolder. Calling a save helper again rewrites the content, which lets
// the table-driven tests reuse one folder for many rows.
class ContentLoader : public ::testing::Test {
protected:
    fs::path File(const char* name) const { return m_dir.path() / kGameContentFolder / name; }
    // Replaces the whole file. Binary mode keeps line ends as given on every platform, and the
    // temporary stream is flushed and closed at the end of the statement, so the file is complete
    // before the next read. A stream does not create folders, hence the need for an earlier save.
    void Write(const char* name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << text;
    }
    void SaveSample() const {
        std::string error;
        // ASSERT_TRUE returns from the function it stands in, which therefore has to return void.
        // A failure here ends this helper and marks the test failed, but the test body itself goes
        // on.
        ASSERT_TRUE(SaveGameConfig(SampleConfig(), m_dir.path(), &error)) << error;
    }
    void SaveClean() const {
        const GameConfig config = CleanConfig();
        // Guards the premise of the log-counting tests: a new content rule that CleanConfig breaks
        // is reported here by its text. The message after << is evaluated only on failure, so
        // element 0 is not touched when the list of problems is empty.
        ASSERT_TRUE(CheckGameConfig(config).empty()) << CheckGameConfig(config)[0].Text();
        std::string error;
        ASSERT_TRUE(SaveGameConfig(config, m_dir.path(), &error)) << error;
    }

    // Rewrites one saved file through its JSON.
    void Edit(const char* name, const std::function<void(engine::json::Json&)>& edit) const {
        // The file must hold valid JSON at this point, as a freshly saved one does. Tests that
        // need broken JSON use Write instead.
        engine::json::Json json =
            engine::json::Parse(testing::ReadFileText(File(name)), nullptr).value();
        edit(json);
        // The pretty form no longer keeps one level to a line, so checks on the saved layout have
        // to run before an edit.
        Write(name, engine::json::DumpPretty(json));
    }

    // Googletest builds a new fixture object for each test, so no test sees files left by another.
    testing::TempDir m_dir;
};

// Rewrites the cells of every level of a level file as the list of cell records, the form
// that level files written before the cell text still hold.
void CellsAsLists(engine::json::Json& levels) {
    for (engine::json::Json& level : levels) {
        // A fresh record for each level keeps cells from carrying over from the level before.
        LevelInfo read;
        engine::json::FromJson(level, read);
        // Only the Tiles value is replaced; the other fields keep the JSON they had. Tests also
        // call this before changing a single cell, since a cell text offers no records to index
        // into.
        level["Tiles"] = engine::json::ToJson(read.Tiles);
    }
}

// The lines the engine log receives while it lives; stderr stays quiet.
class LogLines {
public:
    LogLines() {
        engine::Log::SetStderrEnabled(false);
        // The text arrives as a view, so a string copy is stored that stays valid after the
        // callback returns.
        m_id = engine::Log::AddListener(
            [this](engine::LogType, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogLines() {
        // The listener holds a pointer to this object, so it is removed before the lines vector is
        // destroyed. Stderr is then switched on outright, not put back to an earlier setting, so
        // these objects should not be nested.
        engine::Log::RemoveListener(m_id);
        engine::Log::SetStderrEnabled(true);
    }
    // A copy would share the listener id and remove it twice, while the listener kept writing to
    // the first object.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;

private:
    int m_id = 0;
};

TEST_F(ContentLoader, SavedContentLoadsBackUnchanged) {
    SaveSample();
    std::string error;
    const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(loaded) << error;
    // Comparing the JSON text covers nested records without an equality operator on each type.
    // SampleConfig builds the same values on every call, so a second call serves as the expected
    // side.
    EXPECT_EQ(engine::json::ToJsonText(*loaded), engine::json::ToJsonText(SampleConfig()));
    // Spot checks on known values guard against both sides of the text comparison being wrong in
    // the same way. 14 is the move count the sample gave to the sixth list.
    EXPECT_EQ(loaded->listBossV1[0].moves, 14);
    EXPECT_EQ(loaded->listLevel[0].Tiles[1].ColorTileType, PlayerType::PlayerRed);
    ASSERT_TRUE(loaded->servicesConfig.adjustEventConfig);
    EXPECT_EQ(engine::json::ToJsonText(*loaded->servicesConfig.adjustEventConfig),
              engine::json::ToJsonText(*SampleConfig().servicesConfig.adjustEventConfig));
}

// Level files hold a level a line with its cells as one text; a file whose cells are lists
// of cell records, as older files are, reads the same.
TEST_F(ContentLoader, LevelFilesHoldALevelALineAndTheirCellsListedReadTheSame) {
    SaveClean();
    const std::string text = testing::ReadFileText(File("levels_main.json"));
    EXPECT_EQ(text.substr(0, 2), "[\n");
    // The search starts at 2 to step over the newline of the opening bracket, so it finds the end
    // of the first level's line.
    const std::size_t line = text.find('\n', 2);
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(text.substr(line + 1, 1), "{") << "the second level starts the second line";
    // Four newlines account for the opening bracket, two levels and the closing bracket.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    // Rows are split by a slash and the second cell is the red one from the sample, the rest being
    // random balls.
    EXPECT_NE(text.find(R"("Tiles":"NrN/NNN/NNN")"), std::string::npos) << text;
    std::string error;
    const std::optional<GameConfig> dense = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(dense) << error;

    for (const char* name : {"levels_main.json", "levels_v2.json", "levels_v3.json",
                             "levels_v5.json", "levels_v4_7x7.json", "bosses.json", "tutorial.json",
                             "draw_levels.json", "draw_levels_v2.json"}) {
        Edit(name, CellsAsLists);
    }
    EXPECT_EQ(testing::ReadFileText(File("levels_main.json")).find(R"("Tiles":")"),
              std::string::npos);
    const std::optional<GameConfig> listed = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(listed) << error;
    // Both sides come from the loader, so this compares the two cell forms directly, whatever else
    // loading does to the content.
    EXPECT_EQ(engine::json::ToJsonText(*listed), engine::json::ToJsonText(*dense));
    EXPECT_EQ(listed->listLevelV4_7x7[1].Tiles.size(), 49u);
}

TEST_F(ContentLoader, TheBossDrawFileMayBeLeftOut) {
    SaveSample();
    fs::remove(File("boss_draw_levels.json"));
    std::string error;
    const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(loaded->listLevelBossDraw.empty());
}

TEST_F(ContentLoader, WithoutTheAnalyticsEventFileThereIsNoEventTable) {
    SaveSample();
    fs::remove(File("analytics_events.json"));
    std::string error;
    const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(loaded) << error;
    // A missing table must stay distinct from an empty one, so the optional itself is checked and
    // not its list.
    EXPECT_FALSE(loaded->servicesConfig.adjustEventConfig.has_value());

    // Saving a configuration without a table writes no file, so it loads back the same.
    testing::TempDir again;
    ASSERT_TRUE(SaveGameConfig(*loaded, again.path(), &error)) << error;
    EXPECT_FALSE(fs::exists(again.path() / kGameContentFolder / "analytics_events.json"));
}

TEST_F(ContentLoader, ABadFileGivesOneMessageNamingTheFileAndTheField) {
    // One way to damage a file and a piece of the message expected for it. The indexes in the
    // expected paths count from 0, so [1].Tiles is in the second level.
    struct Row {
        const char* file;
        const char* text;  // null: the file is missing
        // Matched anywhere in the message, so a row can stop short where the rest is not pinned
        // down, such as the parser's own wording for the cut-off levels_main.json or the integer
        // range for 1e12.
        const char* expected;
    };
    // Types are held strictly: 1.5 does not pass for an integer, 1 does not pass for true, and the
    // text TRUE does not either. Rows that start with an empty level {} put the fault in the
    // second entry to show that the path counts correctly. In the cell text rrr/rr, row 0 has the
    // 3 cells that Grid_Width asks for and row 1 has 2.
    const Row rows[] = {
        {"bosses.json", nullptr, "bosses.json: no such file"},
        {"levels_main.json", "[{\"Grid_Width\": 6,", "levels_main.json: "},
        {"levels_v2.json", "[{\"Grid_Width\": \"six\"}]",
         "levels_v2.json: [0].Grid_Width: expected an integer"},
        {"levels_v4_7x7.json", "[{}, {\"Tiles\": [{\"ColorTileType\": \"red\"}]}]",
         "levels_v4_7x7.json: [1].Tiles[0].ColorTileType: expected an integer"},
        {"levels_v3.json", "[{}, {\"Grid_Width\": 3, \"Tiles\": \"rrr/rr\"}]",
         "levels_v3.json: [1].Tiles: row 1 holds 2 cells, not Grid_Width 3"},
        {"bosses.json", "[{\"Grid_Width\": 2, \"Tiles\": \"ex/eq\"}]",
         "bosses.json: [0].Tiles: row 1, column 1: 'q' is not a cell letter"},
        {"levels_v5.json", "[{\"Grid_Width\": 2, \"Tiles\": 5}]",
         "levels_v5.json: [0].Tiles: expected an array"},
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
        {"analytics_events.json", "{\"listData\": [{\"android\": {\"isAdjustRev\": \"TRUE\"}}]}",
         "analytics_events.json: listData[0].android.isAdjustRev: expected true or false"},
    };
    for (const Row& row : rows) {
        // Saving again restores the file that the row before had broken or removed, so each row
        // loads with a single fault.
        SaveSample();
        if (row.text) {
            Write(row.file, row.text);
        } else {
            fs::remove(File(row.file));
        }
        std::string error;
        EXPECT_FALSE(LoadGameConfig(m_dir.path(), &error)) << row.file;
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
        // rfind with position 0 can match at the very start only, which makes it a starts-with
        // test.
        EXPECT_EQ(error.rfind(File(row.file).string(), 0), 0u)
            << "starts with the full path: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one message: " << error;
    }
}

TEST_F(ContentLoader, BadValuesAreMendedOnceOrRefusedNamingTheFileEntryAndField) {
    using engine::json::Json;
    // One value to break in otherwise clean content, with the outcome expected. In the messages
    // the bracketed index counts from 0 and the number in parentheses from 1, so listLevel[1] is
    // level 2.
    struct Row {
        const char* file;
        std::function<void(Json&)> breakIt;
        const char* expected;  // after the file's path
        // Null when the load must fail; else what must hold of the loaded configuration.
        std::function<bool(const GameConfig&)> mended;
    };
    const Row rows[] = {
        {"levels_main.json", [](Json& j) { j[0]["moves"] = 0; },
         "listLevel[0] (level 1): moves 0 is not above 0; 20 is used",
         [](const GameConfig& c) { return c.listLevel[0].moves == 20; }},
        {"levels_v2.json", [](Json& j) { j[0]["moves"] = -1; },
         "listLevelV2[0] (level 1): moves -1 is not above 0; 20 is used",
         [](const GameConfig& c) { return c.listLevelV2[0].moves == 20; }},
        {"levels_v3.json", [](Json& j) { j[0]["g_Balls"] = -4; },
         "listLevelV3[0] (level 1): g_Balls -4 is below 0; 0 is used",
         [](const GameConfig& c) { return c.listLevelV3[0].g_Balls == 0; }},
        {"bosses.json", [](Json& j) { j[0]["Boxes"] = -2; },
         "listBossV1[0] (board 1): Boxes -2 is below 0; 0 is used",
         [](const GameConfig& c) { return c.listBossV1[0].Boxes == 0; }},
        {"levels_v5.json",
         [](Json& j) {
             // The saved cells are one text, so they are turned into records first. With 3 cells
             // to a row, Tiles[4] lies at row 4 / 3 = 1 and column 4 % 3 = 1, as the message says.
             CellsAsLists(j);
             j[0]["Tiles"][4]["ColorTileType"] = 999;
         },
         "listLevelV5[0] (level 1): Tiles[4] (row 1, column 1) holds kind 999 (no such kind), "
         "neither a colour nor a random kind; such tiles are random balls",
         [](const GameConfig& c) {
             return c.listLevelV5[0].Tiles[4].ColorTileType == PlayerType::Random;
         }},
        {"tutorial.json",
         [](Json& j) {
             // Cell 1 is the red cell of the sample. Its kind is still a colour when the type is
             // broken, so the mended type must come out as Color and the kind must stay red.
             CellsAsLists(j);
             j[0]["Tiles"][1]["TileType"] = 999;
         },
         "listTutorial[0] (level 1): Tiles[1] (row 0, column 1) has TileType 999, neither 0 "
         "(Color) nor 1 (RandomColor); the type follows the kind",
         [](const GameConfig& c) {
             const TileData& tile = c.listTutorial[0].Tiles[1];
             return tile.TileType == TileType::Color && tile.ColorTileType == PlayerType::PlayerRed;
         }},
        {"levels_main.json", [](Json& j) { j[1]["Grid_Height"] = 1; },
         "listLevel[1] (level 2): Grid_Height 1 is not 3 to 9; 3 is used",
         [](const GameConfig& c) { return c.listLevel[1].Grid_Height == 3; }},
        {"ball_data.json", [](Json& j) { j[0]["marterialBall"] = "velvet"; },
         "ballData[0] (entry 1): marterialBall \"velvet\" is not a material we draw; "
         "\"mat_green\" is used",
         [](const GameConfig& c) { return c.ballData[0].marterialBall == "mat_green"; }},
        {"skins.json", [](Json& j) { j["listSkin"][0]["ballEffect"] = "fx_sparkle"; },
         "skinConfig.listSkin[0] (entry 1): ballEffect \"fx_sparkle\" is not an effect we draw; "
         "\"fx_break_pinwheel\" is used",
         [](const GameConfig& c) {
             return c.skinConfig.listSkin[0].ballEffect == "fx_break_pinwheel";
         }},
        {"levels_main.json", [](Json& j) { j = Json::array(); },
         "listLevel: holds 0 entries, fewer than 2; the game cannot start with it", nullptr},
        {"bosses.json", [](Json& j) { j = Json::array(); },
         "listBossV1: holds 0 entries, fewer than 4; the game cannot start with it", nullptr},
        {"ball_data.json", [](Json& j) { j = Json::array(); },
         "ballData: is empty; the game cannot start with it", nullptr},
        {"skins.json", [](Json& j) { j["listSkin"] = Json::array(); },
         "skinConfig.listSkin: is empty; the game cannot start with it", nullptr},
        {"draw_levels.json", [](Json& j) { j[0]["levelDraw"]["listBallInfo"] = Json::array(); },
         "listLevelDraw[0] (level 1): levelDraw.listBallInfo is empty; the game cannot start "
         "with it",
         nullptr},
    };
    for (const Row& row : rows) {
        SaveClean();
        Edit(row.file, row.breakIt);
        // The full path is included, so the comparison also proves that the problem is blamed on
        // the file that was edited.
        const std::string expected = File(row.file).string() + ": " + row.expected;
        // Capture starts after the save and the edit, so the lines counted come from the load
        // alone.
        LogLines log;
        std::string error;
        const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
        // An empty std::function tests as false and marks a row whose content must be refused. The
        // refusal goes to the error text, compared in full, and the log must stay empty.
        if (!row.mended) {
            EXPECT_FALSE(loaded) << row.expected;
            EXPECT_EQ(error, expected);
            EXPECT_TRUE(log.lines.empty()) << "refused content logs nothing: " << log.lines[0];
            continue;
        }
        ASSERT_TRUE(loaded) << error;
        EXPECT_TRUE(row.mended(*loaded)) << row.expected;
        // Exactly one line shows that a mend is not reported twice and sets off no second problem.
        // Height 1, for example, goes back to 3, which again fits the nine cells of the level. The
        // size check also has to pass before lines[0] is read.
        ASSERT_EQ(log.lines.size(), 1u) << row.expected << ::testing::PrintToString(log.lines);
        // A search is used here, not equality, so text that the logger puts around the message
        // does no harm.
        EXPECT_NE(log.lines[0].find(expected), std::string::npos) << log.lines[0];
    }
}

TEST_F(ContentLoader, TilesBeyondTheGridAreDroppedAtLoad) {
    SaveClean();
    Edit("levels_main.json", [](engine::json::Json& levels) {
        // The cells must be a list before any can be appended, and the reference to Tiles is taken
        // afterwards because this call replaces that value. Only the first level is overfilled, so
        // one log line is expected.
        CellsAsLists(levels);
        auto& tiles = levels[0]["Tiles"];
        while (tiles.size() < 108000) tiles.push_back(tiles[0]);
    });
    LogLines log;
    std::string error;
    const std::optional<GameConfig> loaded = LoadGameConfig(m_dir.path(), &error);
    ASSERT_TRUE(loaded) << error;
    // The mended grid is 3 by 3, so 9 cells stay and 108000 - 9 = 107991 are dropped.
    EXPECT_EQ(loaded->listLevel[0].Tiles.size(), 9u);
    // Capacity is checked as well, since shortening a vector does not by itself give back its
    // memory.
    EXPECT_EQ(loaded->listLevel[0].Tiles.capacity(), 9u) << "no copy carries the rest";
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_NE(log.lines[0].find(File("levels_main.json").string() +
                                ": listLevel[0] (level 1): Tiles holds 108000 entries, more than "
                                "Grid_Width x Grid_Height = 9; the 107991 beyond the grid are "
                                "dropped"),
              std::string::npos)
        << log.lines[0];
}

TEST_F(ContentLoader, AContentFolderWithoutTheGameFolderNamesTheFirstFile) {
    // Nothing is saved here, so the content folder does not exist. The error is compared in full,
    // which ties game.json to being the first file the loader asks for.
    std::string error;
    EXPECT_FALSE(LoadGameConfig(m_dir.path(), &error));
    EXPECT_EQ(error, File("game.json").string() + ": no such file");
}

}  // namespace
}  // namespace linkfall
