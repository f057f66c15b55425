/*
 * Checks which level, board, material or table GameConfig hands out for given flags and numbers,
 * including numbers past the end of a list and empty lists. Level lists are built with a mark in
 * each entry that tells the list and position, so one integer comparison identifies the choice.
 * Most tests pass the run-time and player records in directly; the registry test at the end puts
 * them in PoolData and uses the overloads without those arguments. LogCapture collects messages
 * where a fallback or a chosen index must be reported.
 */
#include "content/game_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json_record.h"
#include "engine/base/log.h"
#include "frame/pool_data.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

// Levels carry their list and 1-based entry number in IceBoard, which the game never reads.
constexpr int kMain = 1, kV2 = 2, kV3 = 3, kV4 = 4, kV5 = 5, kTutorial = 6, kDraw = 7, kDrawV2 = 8,
              kBoss = 9;

// Packs both parts into one number: entry 3 of kV2 becomes 2003. Entry numbers must stay below
// 1000 to keep marks apart; the longest list built here has 100. Lists start at 1, so no mark is
// 0, which the empty-list test uses to mean the built-in level.
int Mark(int list, int number) {
    return list * 1000 + number;
}

std::vector<LevelInfo> MakeList(int list, int n) {
    std::vector<LevelInfo> levels(static_cast<std::size_t>(n));
    // Entry numbers count from 1 like the level numbers of the game, so vector index 0 is marked
    // as entry 1.
    for (int i = 0; i < n; ++i) levels[static_cast<std::size_t>(i)].IceBoard = Mark(list, i + 1);
    return levels;
}

// The lengths are part of the expected results below, because wrapping depends on them: 20 for the
// ordinary lists, 4 for the tutorial, and 10 for the draw and boss lists. Other tables, such as
// ballData, stay empty.
GameConfig MakeConfig() {
    GameConfig config;
    config.listLevel = MakeList(kMain, 20);
    config.listLevelV2 = MakeList(kV2, 20);
    config.listLevelV3 = MakeList(kV3, 20);
    config.listLevelV4_7x7 = MakeList(kV4, 20);
    config.listLevelV5 = MakeList(kV5, 20);
    config.listTutorial = MakeList(kTutorial, 4);
    config.listLevelDraw = MakeList(kDraw, 10);
    config.listLevelDrawV2 = MakeList(kDrawV2, 10);
    config.listBossV1 = MakeList(kBoss, 10);
    return config;
}

// Collects log messages of one test; the stderr echo stays quiet meanwhile.
class LogCapture {
public:
    // The old filter is read in the initializer list, before the body changes it, so the
    // destructor can put it back.
    LogCapture() : m_filter(engine::Log::Filter()) {
        // Info must pass the filter, since the boss test expects index messages of that level.
        engine::Log::SetFilter(engine::LogType::Info);
        engine::Log::SetStderrEnabled(false);
        // Anything that is not an error lands in infos. The message is a view, so emplace_back
        // copies it into a string.
        m_id = engine::Log::AddListener([this](engine::LogType type, std::string_view message) {
            (type == engine::LogType::Error ? errors : infos).emplace_back(message);
        });
    }
    ~LogCapture() {
        // Removed first because the listener writes into this object's vectors through a captured
        // pointer.
        engine::Log::RemoveListener(m_id);
        engine::Log::SetStderrEnabled(true);
        engine::Log::SetFilter(m_filter);
    }
    std::vector<std::string> errors;
    std::vector<std::string> infos;

private:
    engine::LogType m_filter;
    int m_id = 0;
};

// The run-time record with the flags of a JSON text such as {"abDataV2": true}.
GameData Flags(const char* json) {
    // Flags that the text leaves out keep their defaults, so {} gives a plain record. A misspelt
    // text fails the calling test and is printed.
    GameData game;
    EXPECT_TRUE(engine::json::FromJsonText(json, game)) << json;
    return game;
}

TEST(GameConfig, GetLevelInfoChoosesTheListAndEntryByTheFlags) {
    struct Row {
        const char* what;
        const char* flags;
        // Level at which the 7x7 list comes in, copied into the player record. The V4 rows use it
        // at the anchor and five levels later, 7 and 12, but not at 8.
        int anchor7x7;
        int level;
        int list;
        int number;
    };
    // Besides single flags, the rows fix the order between them: the draw-line list wins over V5,
    // V5 over V4 and V2, and V2 over V3. On the first draw-line schedule the entry is (level - 7)
    // / 3, so levels 10, 13 and 16 give entries 1, 2 and 3, and level 43 gives 12 before wrapping.
    // Under the second schedule level 16 is entry 2.
    const Row rows[] = {
        {"main list", "{}", 7, 3, kMain, 3},
        {"tutorial first level", R"({"abTutorial": true})", 7, 1, kTutorial, 1},
        {"tutorial last level", R"({"abTutorial": true})", 7, 4, kTutorial, 4},
        {"after the tutorial", R"({"abTutorial": true})", 7, 5, kMain, 5},
        {"V2", R"({"abDataV2": true})", 7, 3, kV2, 3},
        {"V3", R"({"abDataV3": true})", 7, 3, kV3, 3},
        {"V2 before V3", R"({"abDataV2": true, "abDataV3": true})", 7, 3, kV2, 3},
        {"V5 over V2", R"({"abDataV2": true, "abDataV5": true})", 7, 3, kV5, 3},
        {"V4 at the 7x7 anchor", R"({"abDataV4": true})", 7, 7, kV4, 7},
        {"V4 one past the anchor", R"({"abDataV4": true})", 7, 8, kMain, 8},
        {"V4 five past the anchor", R"({"abDataV4": true})", 7, 12, kV4, 12},
        {"V4 follows the anchor", R"({"abDataV4": true})", 9, 9, kV4, 9},
        {"V4 on a boss level", R"({"abDataV4": true, "abLevelBoss": true})", 10, 10, kMain, 10},
        {"V5 over V4", R"({"abDataV4": true, "abDataV5": true})", 7, 7, kV5, 7},
        {"first draw-line level", R"({"abGamePlayTwoDot": true})", 7, 10, kDraw, 1},
        {"second draw-line level", R"({"abGamePlayTwoDot": true})", 7, 13, kDraw, 2},
        {"third draw-line level", R"({"abGamePlayTwoDot": true})", 7, 16, kDraw, 3},
        // Level 43 is draw-line number 12, which wraps in ten entries to 12 % 10 + 5.
        {"draw-line numbers wrap", R"({"abGamePlayTwoDot": true})", 7, 43, kDraw, 7},
        {"second draw-line list", R"({"abGamePlayTwoDot": true, "abGamePlayTwoDotV2": true})", 7,
         13, kDrawV2, 2},
        {"second schedule", R"({"abGamePlayTwoDot": true, "abDataTwoDotV2": true})", 7, 16, kDraw,
         2},
        {"draw-line over V5", R"({"abGamePlayTwoDot": true, "abDataV5": true})", 7, 10, kDraw, 1},
        {"schedule without draw-line play", R"({"abDataV5": true})", 7, 10, kV5, 10},
        {"level 0 plays as level 1", "{}", 7, 0, kMain, 1},
        {"negative level plays as level 1", "{}", 7, -7, kMain, 1},
        {"negative level with the tutorial", R"({"abTutorial": true})", 7, -7, kTutorial, 1},
    };
    const GameConfig config = MakeConfig();
    for (const Row& row : rows) {
        PlayerData player;
        // The anchor and the flags go in as arguments, so the rows need nothing registered in
        // PoolData.
        player.levelHave7x7 = row.anchor7x7;
        EXPECT_EQ(config.GetLevelInfo(row.level, Flags(row.flags), player).IceBoard,
                  Mark(row.list, row.number))
            << row.what;
    }
}

TEST(GameConfig, LongLevelNumbersWrapPastTheFirstLevelsOfTheList) {
    struct Row {
        int n;
        int level;
        int number;
    };
    // The wrapped rows fit level % n + off, where off is n / 2 for up to 30 entries and 30 for the
    // lists of 31 and 100. For 20 entries, level 25 gives 5 + 10 = 15; for 100, level 150 gives 50
    // + 30 = 80. Skipping ahead by off keeps the opening levels from coming straight back. Level
    // 20 of 20 still fits and is not wrapped.
    const Row rows[] = {
        {20, 20, 20},
        {20, 21, 11},
        {20, 25, 15},
        {20, 40, 10},
        {100, 101, 31},
        {100, 150, 80},
        {100, 200, 30},
        {31, 62, 30},
        {30, 31, 16},
        {3, 4, 2},
        {2, 3, 2},
        {2, 1000, 1},
        // One entry has off = 0, which would wrap onto entry 0.
        {1, 5, 1},
    };
    for (const Row& row : rows) {
        GameConfig config;
        config.listLevel = MakeList(kMain, row.n);
        EXPECT_EQ(config.GetLevelInfo(row.level, GameData{}, PlayerData{}).IceBoard,
                  Mark(kMain, row.number))
            << row.n << " levels, level " << row.level;
    }
}

TEST(GameConfig, BossBoardsWrapWithThreeAndLogTheChosenIndex) {
    struct Row {
        int n;
        int board;
        int number;
        // Whether an info line with the chosen number is expected. Choosing the last board through
        // a wrap, or the first for a number below 1, logs nothing, while board 10 of 10 asked for
        // directly does.
        bool logged;
    };
    // A number above n becomes board % n + 3, repeated while it is still too large. With ten
    // boards, 11 gives 1 + 3 = 4 and 20 gives 0 + 3 = 3. With four, 6 gives 2 + 3 = 5, which is
    // too large again and gives 1 + 3 = 4.
    const Row rows[] = {
        {10, 1, 1, true},    {10, 10, 10, true}, {10, 11, 4, true}, {10, 20, 3, true},
        {10, 17, 10, false},  // the wrap ends on the last board
        {10, 0, 1, false},   {10, -2, 1, false}, {4, 6, 4, false},  {4, 8, 3, true},
    };
    for (const Row& row : rows) {
        GameConfig config;
        config.listBossV1 = MakeList(kBoss, row.n);
        // Created anew for each row, so the messages compared below belong to one lookup.
        LogCapture log;
        EXPECT_EQ(config.GetLevelBoss(row.board).IceBoard, Mark(kBoss, row.number))
            << row.n << " boards, board " << row.board;
        const std::vector<std::string> expected =
            row.logged ? std::vector<std::string>{"index:" + std::to_string(row.number)}
                       : std::vector<std::string>{};
        // Comparing the whole vector also catches a message that was logged twice or not expected.
        EXPECT_EQ(log.infos, expected) << row.n << " boards, board " << row.board;
        EXPECT_TRUE(log.errors.empty());
    }
}

TEST(GameConfig, DrawLevelsWrapLikeBossBoards) {
    const GameConfig config = MakeConfig();
    // A number below 1 plays the first entry. Past the end, 11 gives 11 % 10 + 3 = 4 and 20 gives
    // 3, the same sums as for boss boards.
    EXPECT_EQ(config.GetLevelDraw(0).IceBoard, Mark(kDraw, 1));
    EXPECT_EQ(config.GetLevelDraw(7).IceBoard, Mark(kDraw, 7));
    EXPECT_EQ(config.GetLevelDraw(11).IceBoard, Mark(kDraw, 4));
    EXPECT_EQ(config.GetLevelDraw(20).IceBoard, Mark(kDraw, 3));
}

TEST(GameConfig, ShortBoardListsRepeatFromTheFirstInsteadOfLoopingForever) {
    // With three boards the +3 wrap maps board 4 onto itself for ever.
    for (int n = 1; n <= 3; ++n) {
        // With n boards, n + 1 must give board 1 again and n + 2 board 2, except that a single
        // board can only repeat itself. For three boards the usual sum would be 4 % 3 + 3 = 4,
        // which never drops into range.
        GameConfig config;
        config.listBossV1 = MakeList(kBoss, n);
        config.listLevelDraw = MakeList(kDraw, n);
        LogCapture log;
        EXPECT_EQ(config.GetLevelBoss(n + 1).IceBoard, Mark(kBoss, 1)) << n << " boards";
        EXPECT_EQ(config.GetLevelDraw(n + 2).IceBoard, Mark(kDraw, n == 1 ? 1 : 2)) << n;
        // One error for each lookup, in call order: the boss list first, then the draw list. The
        // assertion also protects the two index accesses that follow.
        ASSERT_EQ(log.errors.size(), 2u) << n;
        EXPECT_NE(log.errors[0].find("listBossV1 holds " + std::to_string(n)), std::string::npos)
            << log.errors[0];
        EXPECT_NE(log.errors[1].find("listLevelDraw"), std::string::npos) << log.errors[1];
    }
}

TEST(GameConfig, EmptyListsFallBackAndNameTheListInTheLog) {
    using Lookup = std::function<const LevelInfo&(const GameConfig&, const GameData&)>;
    // Describes which list to empty, how to look a level up, and the mark expected back.
    // errorsNaming holds the list names in the order they are tried, so emptying V5 and the main
    // list must log V5 first.
    struct Row {
        const char* what;
        std::function<void(GameConfig&)> empty;
        const char* flags;
        Lookup lookup;
        int expected;  // 0: the built-in level
        std::vector<std::string> errorsNaming;
    };
    const auto level = [](int n) -> Lookup {
        // The explicit reference return type matters: a lambda without it would return a copy,
        // leaving the std::function with a reference to a dead temporary and making the address
        // check below meaningless. The number is captured by value because the outer lambda's
        // parameter is gone by the time of the call.
        return [n](const GameConfig& c, const GameData& g) -> const LevelInfo& {
            return c.GetLevelInfo(n, g, PlayerData{});
        };
    };
    const Lookup boss = [](const GameConfig& c, const GameData&) -> const LevelInfo& {
        return c.GetLevelBoss(2);
    };
    const Lookup draw = [](const GameConfig& c, const GameData&) -> const LevelInfo& {
        return c.GetLevelDraw(0);
    };
    // A fallback keeps the level number asked for: level 13 with an empty draw list plays entry 13
    // of the main list, not entry 2, its draw-line number. When the main list is empty too, the
    // built-in level is the last resort.
    const std::vector<Row> rows = {
        {"empty V2 plays the main list",
         [](GameConfig& c) { c.listLevelV2.clear(); },
         R"({"abDataV2": true})",
         level(3),
         Mark(kMain, 3),
         {"listLevelV2"}},
        {"empty draw list plays the main list's level",
         [](GameConfig& c) { c.listLevelDraw.clear(); },
         R"({"abGamePlayTwoDot": true})",
         level(13),
         Mark(kMain, 13),
         {"listLevelDraw"}},
        {"empty main list plays a built-in level",
         [](GameConfig& c) { c.listLevel.clear(); },
         "{}",
         level(5),
         0,
         {"listLevel"}},
        {"empty V5 and main lists",
         [](GameConfig& c) {
             c.listLevelV5.clear();
             c.listLevel.clear();
         },
         R"({"abDataV5": true})",
         level(5),
         0,
         {"listLevelV5", "listLevel"}},
        {"empty boss boards",
         [](GameConfig& c) { c.listBossV1.clear(); },
         "{}",
         boss,
         0,
         {"listBossV1"}},
        {"empty draw list for GetLevelDraw",
         [](GameConfig& c) { c.listLevelDraw.clear(); },
         "{}",
         draw,
         0,
         {"listLevelDraw"}},
    };
    for (const Row& row : rows) {
        // Each row empties lists in a copy of its own, so the damage does not add up across rows.
        GameConfig config = MakeConfig();
        row.empty(config);
        const GameData game = Flags(row.flags);
        LogCapture log;
        const LevelInfo& chosen = row.lookup(config, game);
        if (row.expected == 0) {
            // Compares addresses, so the lookup has to return the built-in object itself, and
            // BuiltInLevel the same object on each call.
            EXPECT_EQ(&chosen, &GameConfig::BuiltInLevel()) << row.what;
        } else {
            EXPECT_EQ(chosen.IceBoard, row.expected) << row.what;
        }
        // Must hold before the loop, which uses one index for both vectors.
        ASSERT_EQ(log.errors.size(), row.errorsNaming.size()) << row.what;
        for (std::size_t i = 0; i < log.errors.size(); ++i) {
            // Matching from the start and including the words after the name tells listLevel apart
            // from listLevelV5, whose name begins the same way.
            EXPECT_EQ(log.errors[i].rfind(row.errorsNaming[i] + " is empty", 0), 0u)
                << row.what << ": " << log.errors[i];
        }
    }
    const LevelInfo& builtIn = GameConfig::BuiltInLevel();
    // The last resort has to be playable by itself, so it needs cells, colours, moves and a goal
    // above 0.
    EXPECT_EQ(builtIn.Tiles.size(), 36u);
    EXPECT_EQ(builtIn.AvailableColors.size(), 5u);
    EXPECT_GT(builtIn.moves, 0);
    EXPECT_GT(builtIn.Any_Balls, 0);
}

TEST(GameConfig, GetMaterialTakesTheFirstMatchElseAUniformlyRandomEntry) {
    GameConfig config;
    for (PlayerType kind : {PlayerType::PlayerRed, PlayerType::PlayerBlue, PlayerType::PlayerRed}) {
        BallData data;
        data.typeBall = kind;
        // The size is read before push_back, so the icons are ball0, ball1 and ball2. Red appears
        // as both ball0 and ball2, which lets the test tell the first match from the last.
        data.iconBall = "ball" + std::to_string(config.ballData.size());
        config.ballData.push_back(data);
    }
    EXPECT_EQ(config.GetMaterial(PlayerType::PlayerRed).iconBall, "ball0");
    EXPECT_EQ(config.GetMaterial(PlayerType::PlayerBlue).iconBall, "ball1");

    // A fixed seed makes the draws repeatable. No entry has the kind Ice, so each call falls
    // through to the random choice.
    GlobalRandom::Seed(1234);
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[config.GetMaterial(PlayerType::Ice).iconBall];
    ASSERT_EQ(counts.size(), 3u) << "every entry can be drawn";
    // 3000 draws over three entries average 1000 each with a spread of about 26, so 800 leaves
    // ample room for chance yet still catches a clearly uneven choice.
    for (const auto& [icon, count] : counts) EXPECT_GT(count, 800) << icon;

    config.ballData.clear();
    LogCapture log;
    // With nothing to draw from, a record of unknown kind comes back along with one error, and the
    // random pick over an empty list is avoided.
    EXPECT_EQ(config.GetMaterial(PlayerType::PlayerRed).typeBall, PlayerType::Unknown);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("ballData is empty"), std::string::npos);
}

TEST(GameConfig, TableChoicesFollowTheirFlags) {
    GameConfig config;
    // Tables of a kind differ in a single number, such as rewards of 1, 2 and 3 for the skill
    // versions, so that number alone tells which table was returned.
    config.dataSkill.listDataSkill = {InfoSkill{TypeSkill::Boom, 1, 0}};
    config.dataSkillV2.listDataSkill = {InfoSkill{TypeSkill::Boom, 2, 0}};
    config.dataSkillV3.listDataSkill = {InfoSkill{TypeSkill::Boom, 3, 0}};
    config.shopConfigV1.listItemShop = {InfoItemShop{NameItemShop::skinBall_2, 100, 1}};
    config.shopConfigV2.listItemShop = {InfoItemShop{NameItemShop::skinBall_2, 200, 1}};
    config.GiftBoxConfigV1.listMilestones = {GiftInfo{1, 10, 1, 2, TypeSkill::Boom, true}};
    config.GiftBoxConfigV2.listMilestones = {GiftInfo{1, 20, 1, 2, TypeSkill::Boom, true}};
    const auto skill = [&](const GameData& g) {
        return config.GetVersionSkill(g).listDataSkill[0].numberSkillReward;
    };
    // The flags pile up on this one record and are not reset between checks. V3 is therefore still
    // on when V2 is set, which is what shows that V2 goes first.
    GameData game;
    EXPECT_EQ(skill(game), 1);
    EXPECT_EQ(config.shopConfig(game).listItemShop[0].price, 100);
    EXPECT_EQ(config.GiftBoxConfig(game).listMilestones[0].requiredStar, 10);
    game.abSkillV3 = true;
    EXPECT_EQ(skill(game), 3);
    game.abSkillV2 = true;
    EXPECT_EQ(skill(game), 2) << "V2 before V3";
    game.abClaimX3 = true;
    EXPECT_EQ(config.shopConfig(game).listItemShop[0].price, 200);
    game.abProgressRewardV2 = true;
    EXPECT_EQ(config.GiftBoxConfig(game).listMilestones[0].requiredStar, 20);
}

// PoolData is shared by the whole process, so it is emptied before and after each test. Records
// left by another test cannot change a lookup, and none of these leak out.
class GameConfigRegistry : public ::testing::Test {
protected:
    void SetUp() override { PoolData::Clear(); }
    void TearDown() override { PoolData::Clear(); }
};

TEST_F(GameConfigRegistry, LookupsReadTheRegisteredRecordsOnEveryCall) {
    PoolData::Add(std::make_unique<GameConfig>(MakeConfig()));
    // This reference stays good through the test, because later only the GameData record is
    // replaced, not the GameConfig.
    const GameConfig& config = PoolData::Get<GameConfig>();
    // No GameData was added, so the test relies on Get supplying a default record that can be
    // written to.
    PoolData::Get<GameData>().abDataV2 = true;
    PoolData::Get<GameData>().abClaimX3 = true;
    EXPECT_EQ(config.GetLevelInfo(3).IceBoard, Mark(kV2, 3));
    // Comparing addresses shows which table was chosen without filling either one.
    EXPECT_EQ(&config.shopConfig(), &config.shopConfigV2);

    // The A/B tests replace the run-time record; the next lookup must see the new one.
    PoolData::Set(std::make_unique<GameData>());
    // The new record has its flags at their defaults, so the main list and the first shop table
    // return. The record is fetched again for each change, since a reference kept from before Set
    // would point to the replaced one.
    EXPECT_EQ(config.GetLevelInfo(3).IceBoard, Mark(kMain, 3));
    EXPECT_EQ(&config.shopConfig(), &config.shopConfigV1);
    PoolData::Get<GameData>().abSkillV3 = true;
    PoolData::Get<GameData>().abProgressRewardV2 = true;
    EXPECT_EQ(&config.GetVersionSkill(), &config.dataSkillV3);
    EXPECT_EQ(&config.GiftBoxConfig(), &config.GiftBoxConfigV2);

    PoolData::Get<GameData>().abDataV4 = true;
    // 9 is not the 7 used in most rows above, so a match shows that the anchor is read from the
    // registered player record.
    PoolData::Get<PlayerData>().levelHave7x7 = 9;
    EXPECT_EQ(config.GetLevelInfo(9).IceBoard, Mark(kV4, 9)) << "anchor from the player record";
}

}  // namespace
}  // namespace linkfall
