// The bot playing whole levels on the rules: the level the flags pick, moves that add up with
// the level's, a board without links given up, a draw-line level solved stroke by stroke, and the
// same result for the same seed.

#include "board/bot/model_level_player.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "board/rules/level_setup.h"
#include "content/content_loader.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall::bot {
namespace {

// Loaded once per process and shared by the tests that ask for it, so they must treat it as
// read-only. A failed load is recorded as a test failure with its message, and an empty default
// config is returned, so expect further failures from tests that then look for levels in it.
const GameConfig& ShippedContent() {
    static const GameConfig config = [] {
        std::string error;
        std::optional<GameConfig> loaded =
            LoadGameConfig(std::string(LINKFALL_SOURCE_DIR) + "/content", &error);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns a GameConfig.
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(GameConfig{});
    }();
    return config;
}

PlayerData AtLevel(int level) {
    PlayerData player;
    player.level = level;
    return player;
}

// A level of `moves` moves whose every cell is authored, in `kinds` taken in turn.
LevelInfo AuthoredLevel(int columns, int rows, int moves, int anyBalls,
                        std::vector<PlayerType> kinds) {
    LevelInfo level;
    level.Grid_Width = columns;
    level.Grid_Height = rows;
    level.moves = moves;
    level.Any_Balls = anyBalls;
    level.AvailableColors = {PlayerType::PlayerRed, PlayerType::PlayerBlue};
    for (int k = 0; k < columns * rows; ++k) {
        TileData tile;
        // Cells are filled in index order, k = row * columns + column, and `kinds` repeats when it
        // is shorter than the board. One kind gives a board of a single colour; a list of columns
        // * rows kinds sets each cell by itself. An empty list would divide by zero.
        tile.ColorTileType = kinds[static_cast<std::size_t>(k) % kinds.size()];
        level.Tiles.push_back(tile);
    }
    return level;
}

// The moves the level starts with, as the board's start plans them.
int StartMoves(const GameConfig& config, const GameData& game, const PlayerData& player) {
    // The plan gets the flags and player as arguments, and the process-wide records are set to
    // match for the length of the call, so a rule that reads the records sees the same level.
    PoolData::Get<GameData>() = game;
    PoolData::Get<PlayerData>() = player;
    const int moves = rules::PlanLevelStart(config, game, player).setup.moves;
    // Both records go back to defaults, not to what they held before, so a test that keeps values
    // of its own there would lose them by calling this.
    PoolData::Get<GameData>() = GameData{};
    PoolData::Get<PlayerData>() = PlayerData{};
    return moves;
}

TEST(ModelLevelPlayerTest, EveryLevelKindEndsByItsRulesWithMovesThatAddUp) {
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*flags)(GameData&, PlayerData&);
        int level;
    };
    const Row rows[] = {
        {"listLevel 1", [](GameData&, PlayerData&) {}, 1},
        {"listLevel 69, an 8x8 board", [](GameData&, PlayerData&) {}, 69},
        {"listLevelV2 25", [](GameData& g, PlayerData&) { g.abDataV2 = true; }, 25},
        {"listLevelV3 70", [](GameData& g, PlayerData&) { g.abDataV3 = true; }, 70},
        {"listLevelV5 100", [](GameData& g, PlayerData&) { g.abDataV5 = true; }, 100},
        {"a 7x7 level",
         [](GameData& g, PlayerData& p) {
             g.abDataV4 = true;
             p.levelHave7x7 = 12;
         },
         12},
        {"boss board 2", [](GameData& g, PlayerData&) { g.abLevelBoss = true; }, 10},
        {"a tutorial level", [](GameData& g, PlayerData&) { g.abTutorial = true; }, 2},
    };
    const GameConfig& config = ShippedContent();
    for (const Row& row : rows) {
        for (std::uint32_t seed : {11u, 12u}) {
            GameData game;
            PlayerData player = AtLevel(row.level);
            // Runs after the level is set, so a row can still change the player, and before the
            // planning and the play, so both start from the same flags.
            row.flags(game, player);
            const int moves = StartMoves(config, game, player);
            const ModelLevelResult result = PlayModelLevel(config, game, player, seed);
            const std::string what = std::string(row.what) + ", seed " + std::to_string(seed);
            EXPECT_EQ(result.reason, "") << what;
            // Fatal because an empty list would add up to 0 below and let a won level pass without
            // showing that any goal was met.
            ASSERT_FALSE(result.goals.empty()) << what;
            int left = 0;
            for (const auto& [kind, count] : result.goals) left += count;
            if (result.won) {
                EXPECT_EQ(left, 0) << what;
                // The winning link costs no move.
                EXPECT_EQ(result.moves - 1 + result.movesLeft, moves) << what;
            } else {
                EXPECT_GT(left, 0) << what;
                // A lost level has paid for each link, so the links played equal the starting
                // moves and none are left.
                EXPECT_EQ(result.moves, moves) << what;
                EXPECT_EQ(result.movesLeft, 0) << what;
            }
        }
    }
}

TEST(ModelLevelPlayerTest, TheFlagsGivenPickTheListAndTheProcessRecordsStayAsTheyWere) {
    // listLevel's first level cannot be won, listLevelV2's is won with the first link.
    GameConfig config;
    // The board has 25 balls and there is one move, far short of the goal of 400.
    config.listLevel = {AuthoredLevel(5, 5, 1, 400, {PlayerType::PlayerRed})};
    // Three balls of any colour are wanted on an all-red board, so one link meets the goal and all
    // 10 moves remain.
    config.listLevelV2 = {AuthoredLevel(5, 5, 10, 3, {PlayerType::PlayerRed})};
    // A marker value in the process record: finding 77 again after both levels shows that playing
    // did not overwrite it.
    PoolData::Get<PlayerData>().gold = 77;
    GameData v2;
    v2.abDataV2 = true;

    const ModelLevelResult onV2 = PlayModelLevel(config, v2, AtLevel(1), 1);
    EXPECT_TRUE(onV2.won);
    EXPECT_EQ(onV2.moves, 1);
    EXPECT_EQ(onV2.movesLeft, 10);
    const ModelLevelResult onMain = PlayModelLevel(config, GameData{}, AtLevel(1), 1);
    EXPECT_FALSE(onMain.won);
    EXPECT_EQ(onMain.moves, 1);
    EXPECT_FALSE(PoolData::Get<GameData>().abDataV2);
    EXPECT_EQ(PoolData::Get<PlayerData>().gold, 77);
    EXPECT_EQ(PoolData::Get<PlayerData>().level, 1);
    // Clears the marker so that later tests in the same process start from a default player.
    PoolData::Get<PlayerData>() = PlayerData{};
}

TEST(ModelLevelPlayerTest, ABoardWithoutALinkIsGivenUpAndADrawLineLevelIsSolvedStrokeByStroke) {
    // Colour (column + 2 row) mod 5: no two neighbours, sideways or diagonal, share one.
    const std::vector<PlayerType> five = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                          PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                          PlayerType::PlayerYellow};
    std::vector<PlayerType> noLink;
    // Rows start 0 1 2 3 4, then 2 3 4 0 1, then 4 0 1 2 3. A neighbour sideways differs by 1, one
    // below by 2, the diagonals below by 3 and 1, and none of these is 0 mod 5. The loop bounds
    // must match the 5 x 6 level built from the list.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column)
            noLink.push_back(five[static_cast<std::size_t>((column + 2 * row) % 5)]);
    }
    GameConfig config;
    config.listLevel = {AuthoredLevel(5, 6, 12, 30, noLink)};
    config.listLevelDraw = {AuthoredLevel(5, 5, 8, 4, {PlayerType::PlayerRed})};
    GameData drawLine;
    drawLine.abGamePlayTwoDot = true;

    const ModelLevelResult stuck = PlayModelLevel(config, GameData{}, AtLevel(1), 3);
    EXPECT_EQ(stuck.reason, "no legal link on the board");
    EXPECT_FALSE(stuck.won);
    // Given up before the first link, so the 12 moves and the goal of 30 come back untouched.
    EXPECT_EQ(stuck.moves, 0);
    EXPECT_EQ(stuck.movesLeft, 12);
    ASSERT_EQ(stuck.goals.size(), 1u);
    EXPECT_EQ(stuck.goals[0], std::make_pair(PlayerType::AllBall, 30));

    // The first draw-line schedule starts at level 10. The record has no pairs, so the stand-in
    // puzzle of three pairs is played: one stroke each, no move counted.
    const ModelLevelResult draw = PlayModelLevel(config, drawLine, AtLevel(10), 3);
    EXPECT_EQ(draw.reason, "");
    EXPECT_TRUE(draw.won);
    EXPECT_EQ(draw.moves, 3);
    EXPECT_EQ(draw.movesLeft, 8);
    // The comparison covers order as well as counts: a met goal stays in the list at 0 instead of
    // being dropped.
    const std::vector<std::pair<PlayerType, int>> met = {
        {PlayerType::PlayerRed, 0}, {PlayerType::PlayerGreen, 0}, {PlayerType::PlayerBlue, 0}};
    EXPECT_EQ(draw.goals, met);
    // Counted: each join costs a move.
    drawLine.abGamePlayTwoDotV2 = true;
    // The draw-line flag set earlier stays on; these flags are added to it.
    drawLine.abDataTwoDotV2 = true;
    config.listLevelDrawV2 = config.listLevelDraw;
    const ModelLevelResult counted = PlayModelLevel(config, drawLine, AtLevel(7), 3);
    EXPECT_TRUE(counted.won) << counted.reason;
    EXPECT_EQ(counted.moves, 3);
    // 8 - 3 = 5: here the join that wins is paid for too, unlike the winning link of a link level.
    EXPECT_EQ(counted.movesLeft, 5);
}

TEST(ModelLevelPlayerTest, TheSameSeedGivesTheSameLevelAndOtherSeedsOtherBoards) {
    const GameConfig& config = ShippedContent();
    std::set<std::tuple<bool, int, int, int>> outcomes;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const ModelLevelResult first = PlayModelLevel(config, GameData{}, AtLevel(20), seed);
        const ModelLevelResult again = PlayModelLevel(config, GameData{}, AtLevel(20), seed);
        EXPECT_EQ(std::tie(first.won, first.moves, first.movesLeft, first.stars, first.goals),
                  std::tie(again.won, again.moves, again.movesLeft, again.stars, again.goals))
            << "seed " << seed;
        // The goals are left out, so two seeds count as different only when the win, links, moves
        // left or stars differ.
        outcomes.insert({first.won, first.moves, first.movesLeft, first.stars});
    }
    EXPECT_GT(outcomes.size(), 1u) << "every seed played the same level";
}

TEST(ModelLevelPlayerTest, EverySkillPlaysTheSameLevelForTheSameSeedAndPeopleNeedMoreLinks) {
    const GameConfig& config = ShippedContent();
    std::map<Skill, int> links;
    for (Skill skill : kSkills) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const ModelLevelResult first =
                PlayModelLevel(config, GameData{}, AtLevel(40), seed, false, skill);
            const ModelLevelResult again =
                PlayModelLevel(config, GameData{}, AtLevel(40), seed, false, skill);
            EXPECT_EQ(std::tie(first.won, first.moves, first.movesLeft, first.stars, first.goals),
                      std::tie(again.won, again.moves, again.movesLeft, again.stars, again.goals))
                << SkillName(skill) << " seed " << seed;
            EXPECT_TRUE(first.reason.empty()) << SkillName(skill) << ": " << first.reason;
            // Sums the links over six seeds, since a single seed could favour the weaker player.
            // The repeat run is not added.
            links[skill] += first.moves;
        }
    }
    // The bot meets the goals in fewer links than a careful player, and that one in fewer
    // than a casual one.
    EXPECT_LT(links[Skill::Strong], links[Skill::Careful]);
    EXPECT_LT(links[Skill::Careful], links[Skill::Casual]);
    // Without a skill the level is the strong planner's.
    const ModelLevelResult plain = PlayModelLevel(config, GameData{}, AtLevel(40), 1);
    const ModelLevelResult strong =
        PlayModelLevel(config, GameData{}, AtLevel(40), 1, false, Skill::Strong);
    EXPECT_EQ(std::tie(plain.moves, plain.movesLeft, plain.goals),
              std::tie(strong.moves, strong.movesLeft, strong.goals));
}

}  // namespace
}  // namespace linkfall::bot
