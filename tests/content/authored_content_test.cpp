// The shipped content under content/game/: it loads, meets every content rule, is exactly
// what the level generator writes, and holds what the board relies on beyond those rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/content_check.h"
#include "content/content_loader.h"
#include "content/level_kind.h"
#include "engine/base/log.h"
#include "support/run_binary.h"
#include "tools/level_generator.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = fs::path(LINKFALL_SOURCE_DIR) / "content";

const GameConfig& Shipped() {
    static const GameConfig config = [] {
        std::string error;
        std::optional<GameConfig> loaded = LoadGameConfig(kShippedContent, &error);
        EXPECT_TRUE(loaded.has_value()) << error;
        return loaded.value_or(GameConfig{});
    }();
    return config;
}

// File name -> text of every file of <dir>/game/.
std::vector<std::pair<std::string, std::string>> GameFiles(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(dir / kGameContentFolder)) {
        files.emplace_back(entry.path().filename().string(), testing::ReadFileText(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

void ExpectSameFiles(const fs::path& expected, const fs::path& actual, const char* hint) {
    const auto want = GameFiles(expected);
    const auto got = GameFiles(actual);
    ASSERT_EQ(want.size(), got.size()) << hint;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].first, got[i].first) << hint;
        EXPECT_TRUE(want[i].second == got[i].second) << want[i].first << " differs; " << hint;
    }
}

TEST(AuthoredContent, ShippedContentLoadsSilentlyAndMeetsEveryContentRule) {
    std::vector<std::string> logged;
    const int listener = engine::Log::AddListener(
        [&](engine::LogType, std::string_view text) { logged.emplace_back(text); });
    std::string error;
    const std::optional<GameConfig> config = LoadGameConfig(kShippedContent, &error);
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(config.has_value()) << error;
    for (const std::string& line : logged) ADD_FAILURE() << "logged at load: " << line;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(LoadGameConfig(kShippedContent, &error, &problems)) << error;
    for (const ContentProblem& problem : problems) ADD_FAILURE() << problem.Text();
    EXPECT_GE(config->listLevel.size(), 120u);
    EXPECT_GE(config->listBossV1.size(), 10u);
}

TEST(AuthoredContent, ShippedFilesAreExactlyWhatTheGeneratorWrites) {
    testing::TempDir out;
    std::string error;
    ASSERT_TRUE(SaveGameConfig(content::GenerateGameConfig(), out.path(), &error)) << error;
    ExpectSameFiles(kShippedContent, out.path(),
                    "rerun build/tools/linkfall_level_generator content and commit the files");
}

TEST(AuthoredContent, GeneratorMakesTheSameFilesOnEveryRun) {
    testing::TempDir first;
    testing::TempDir second;
    std::string error;
    ASSERT_TRUE(SaveGameConfig(content::GenerateGameConfig(), first.path(), &error)) << error;
    ASSERT_TRUE(SaveGameConfig(content::GenerateGameConfig(), second.path(), &error)) << error;
    ExpectSameFiles(first.path(), second.path(), "the generator is not deterministic");
}

// A boss level takes its balls from the main-list entry and its box overlays from the boss
// board, cell by cell, so both must have the same shape; and the board's colour goals must
// be colours that the entry's balls can have.
TEST(AuthoredContent, BossLevelsPutSixBySixBoardsOverMatchingLevels) {
    const GameConfig& config = Shipped();
    engine::Log::SetStderrEnabled(false);  // every boss lookup logs its board number
    const PlayerData player;
    for (const bool spaced : {false, true}) {
        for (const int list : {1, 2, 3, 5}) {
            GameData game;
            game.abLevelBoss = true;
            game.abSpaceLevelBossV2 = spaced;
            game.abDataV2 = list == 2;
            game.abDataV3 = list == 3;
            game.abDataV5 = list == 5;
            for (int level = 1; level <= 600; ++level) {
                if (!isLevelBoss(game, level)) continue;
                const LevelInfo& balls = config.GetLevelInfo(level, game, player);
                const LevelInfo& board = config.GetLevelBoss(boardLevel(game, level));
                const std::string where = "list V" + std::to_string(list) + " level " +
                                          std::to_string(level) + (spaced ? " (every 3)" : "");
                EXPECT_EQ(balls.Grid_Width, board.Grid_Width) << where;
                EXPECT_EQ(balls.Grid_Height, board.Grid_Height) << where;
                for (PlayerType color :
                     {PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
                      PlayerType::PlayerYellow, PlayerType::PlayerPurple}) {
                    if (board.GetGoal(color) == 0) continue;
                    const auto& colors = balls.AvailableColors;
                    EXPECT_NE(std::find(colors.begin(), colors.end(), color), colors.end())
                        << where << ": boss goal colour " << static_cast<int>(color);
                }
            }
        }
    }
    engine::Log::SetStderrEnabled(true);
}

// The first-level guide leaves only row 0 touchable, and a removal refills row 0 with balls
// from the locked rows, so the guided level must be won by linking its first row once.
TEST(AuthoredContent, GuidedFirstLevelIsWonByLinkingTheFirstRow) {
    const GameConfig& config = Shipped();
    for (const auto* list : {&config.listTutorial, &config.listLevel, &config.listLevelV2,
                             &config.listLevelV3, &config.listLevelV5}) {
        ASSERT_FALSE(list->empty());
        const LevelInfo& level = list->front();
        ASSERT_EQ(level.Grid_Width, 6);  // the guide's hand slides to the sixth ball
        const PlayerType color = level.GetTileKind(0);
        ASSERT_TRUE(IsBallColor(color));
        for (int c = 1; c < level.Grid_Width; ++c) EXPECT_EQ(level.GetTileKind(c), color);
        EXPECT_GT(level.GetGoal(color), 0);
        EXPECT_LE(level.GetGoal(color), level.Grid_Width);
        EXPECT_EQ(level.Any_Balls, 0);
        int otherGoals = 0;
        for (PlayerType other :
             {PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
              PlayerType::PlayerYellow, PlayerType::PlayerPurple}) {
            if (other != color) otherGoals += level.GetGoal(other);
        }
        EXPECT_EQ(otherGoals, 0);
    }
}

// The board places a pinwheel itself (on 6x6 pinwheel levels); a pinwheel written into a
// level's tiles would only become a ball of a random colour, with a warning at every start.
TEST(AuthoredContent, NoBallLevelWritesAPinwheelIntoItsTiles) {
    const GameConfig& config = Shipped();
    const std::pair<const char*, const std::vector<LevelInfo>*> lists[] = {
        {"listLevel", &config.listLevel},
        {"listLevelV2", &config.listLevelV2},
        {"listLevelV3", &config.listLevelV3},
        {"listLevelV5", &config.listLevelV5},
        {"listLevelV4_7x7", &config.listLevelV4_7x7},
        {"listTutorial", &config.listTutorial},
        {"listBossV1", &config.listBossV1}};
    for (const auto& [name, list] : lists) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            for (const TileData& tile : (*list)[i].Tiles) {
                EXPECT_NE(tile.ColorTileType, PlayerType::Pinwheel) << name << " entry " << i + 1;
            }
        }
    }
}

// A stroke ends on any endpoint of its own colour, so two pairs of one colour could be
// joined crosswise; and two endpoints on one spot could not both be reached.
TEST(AuthoredContent, DrawLevelsGiveEveryPairItsOwnColourAndEveryEndpointItsOwnPlace) {
    const GameConfig& config = Shipped();
    for (const auto& [name, list] : {std::pair{"listLevelDraw", &config.listLevelDraw},
                                     std::pair{"listLevelDrawV2", &config.listLevelDrawV2}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& pairs = (*list)[i].levelDraw.listBallInfo;
            std::set<int> colors;
            std::set<std::pair<float, float>> places;
            for (const DrawInfo& pair : pairs) {
                colors.insert(static_cast<int>(pair.typeBall));
                places.insert({pair.position01.x, pair.position01.y});
                places.insert({pair.position02.x, pair.position02.y});
            }
            EXPECT_EQ(colors.size(), pairs.size()) << name << "[" << i << "]";
            EXPECT_EQ(places.size(), 2 * pairs.size()) << name << "[" << i << "]";
            EXPECT_GT((*list)[i].moves, static_cast<int>(pairs.size())) << name << "[" << i << "]";
        }
    }
}

}  // namespace
}  // namespace linkfall
