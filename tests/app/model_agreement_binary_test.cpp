// The level analyser's tries played both ways: end to end by the game binary with the
// analyser's own script, and on the board's rules in this process. Both must come to the same
// result, links, moves left, stars and goals, or the model's report would not be the game's;
// and the analyser's report and check come out the same with --model.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/bot/model_level_player.h"
#include "content/content_loader.h"
#include "engine/base/json_util.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "support/json_lines.h"
#include "support/run_binary.h"
#include "tools/level_analyser.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using analyser::PlannedLevel;
using engine::json::Json;
using testing::ReadFileText;
using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

const fs::path kShippedContent = fs::path(LINKFALL_SOURCE_DIR) / "content";
const fs::path kAnalyser = fs::path(LINKFALL_BINARY).parent_path() / "linkfall-levels";

struct Pick {
    const char* list;
    int entry;
};

// Every main list, the larger boards (7x6, 7x7, 8x8) among them, a 7x7-list level and a boss
// board with its boxes; the sanitizer build plays a few of them.
#ifdef LINKFALL_SANITIZED
const Pick kPicks[] = {{"listLevel", 24},
                       {"listLevelV3", 31},
                       {"listLevelV5", 61},
                       {"listBossV1", 3},
                       {"listLevelDrawV2", 30}};
#else
const Pick kPicks[] = {{"listLevel", 1},      {"listLevel", 24},      {"listLevel", 69},
                       {"listLevel", 100},    {"listLevelV2", 13},    {"listLevelV2", 60},
                       {"listLevelV3", 31},   {"listLevelV3", 90},    {"listLevelV5", 61},
                       {"listLevelV5", 115},  {"listLevelV4_7x7", 5}, {"listBossV1", 3},
                       {"listLevelDraw", 40}, {"listLevelDrawV2", 30}};
#endif
constexpr int kTries = 2;

// The model's result written as the bot's line writes it.
Json ModelLine(const GameConfig& config, const PlannedLevel& level, int attempt, bool boosters,
               bot::Skill skill) {
    GameData game;
    PlayerData player;
    std::string error;
    EXPECT_TRUE(analyser::RecordsFor(level, game, player, &error, boosters)) << error;
    const bot::ModelLevelResult played = bot::PlayModelLevel(
        config, game, player, analyser::TrySeed(level, attempt), boosters, skill);
    Json line = Json::object();
    line["result"] = played.won ? "win" : "lose";
    line["moves"] = played.moves;
    line["movesLeft"] = played.movesLeft;
    line["stars"] = played.stars;
    Json goals = Json::object();
    for (const auto& [kind, count] : played.goals) goals[PlayerTypeName(kind)] = count;
    line["goals"] = goals;
    if (boosters) {
        Json used = Json::object();
        for (std::size_t k = 0; k < bot::kBoosterKinds.size(); ++k)
            used[std::string(bot::BoosterName(bot::kBoosterKinds[k]))] = played.boosters[k];
        line["boosters"] = used;
    }
    if (!played.reason.empty()) line["reason"] = played.reason;
    return line;
}

// What the game's line says of the same things.
Json GameLine(const Json& line) {
    Json kept = Json::object();
    for (const char* key :
         {"result", "moves", "movesLeft", "stars", "goals", "boosters", "reason"}) {
        if (line.contains(key)) kept[key] = line[key];
    }
    return kept;
}

// Plays the picks' tries in the game binary, one child per list and try as the analyser runs
// them, and on the model, and requires the same lines; with `boosters` both fire a new
// player's boosters; with `skill` both play as that player model. Returns the boosters the
// game's lines fired.
int ExpectTheGameAndTheModelAgree(bool boosters, bot::Skill skill = bot::Skill::Strong) {
    int fired = 0;
    std::string error;
    const std::optional<GameConfig> config = LoadGameConfig(kShippedContent, &error);
    EXPECT_TRUE(config) << error;
    if (!config) return fired;

    // One child per list and try, as the analyser runs them, all at once.
    std::map<std::string, std::vector<PlannedLevel>> byList;
    for (const Pick& pick : kPicks) {
        const std::vector<PlannedLevel> planned =
            analyser::PlanLevels(*config, {pick.list}, pick.entry, pick.entry);
        EXPECT_EQ(planned.size(), 1u) << pick.list << " " << pick.entry;
        if (planned.size() != 1u) return fired;
        byList[pick.list].push_back(planned.front());
    }
    struct Run {
        std::vector<PlannedLevel> levels;
        int attempt = 1;
        std::string script;
        testing::Child child;
    };
    TempDir work;
    std::vector<Run> runs;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        for (const auto& [list, levels] : byList) {
            Run& run = runs.emplace_back();
            run.levels = levels;
            run.attempt = attempt;
            run.script = analyser::PlayScript(levels, attempt, boosters);
            const fs::path dir = work.path() / (list + "-" + std::to_string(attempt));
            fs::create_directories(dir / "data");
            std::ofstream(dir / "script.txt") << run.script;
            std::vector<std::string> args = {"--headless",
                                             "--seed",
                                             "1",
                                             "--data-dir",
                                             (dir / "data").string(),
                                             "--script",
                                             (dir / "script.txt").string()};
            if (boosters) args.push_back("--boosters");
            if (skill != bot::Skill::Strong) {
                args.push_back("--skill");
                args.push_back(std::string(bot::SkillName(skill)));
            }
            run.child = testing::SpawnBinary(LINKFALL_BINARY, args, dir);
        }
    }

    for (const Run& run : runs) {
        bool timedOut = false;
        const int exitCode = testing::WaitChildFor(run.child, 240.0, &timedOut);
        const std::string out = testing::ReadFileText(run.child.outFile);
        EXPECT_EQ(exitCode, 0) << testing::ReadFileText(run.child.errFile);
        if (exitCode != 0) continue;
        std::vector<Json> lines;
        for (Json& line : testing::JsonObjectLines(out)) {
            if (line.contains("result") && line.contains("level")) lines.push_back(std::move(line));
        }
        EXPECT_EQ(lines.size(), run.levels.size()) << out;
        if (lines.size() != run.levels.size()) continue;
        for (std::size_t i = 0; i < run.levels.size(); ++i) {
            const PlannedLevel& level = run.levels[i];
            const std::string what = level.list + " entry " + std::to_string(level.entry) +
                                     ", try " + std::to_string(run.attempt) + " (seed " +
                                     std::to_string(analyser::TrySeed(level, run.attempt)) + ")";
            EXPECT_EQ(lines[i].value("list", std::string()), level.list) << what;
            EXPECT_EQ(lines[i].value("entry", 0), level.entry) << what;
            EXPECT_EQ(engine::json::Dump(GameLine(lines[i])),
                      engine::json::Dump(ModelLine(*config, level, run.attempt, boosters, skill)))
                << what << ": the game's line, then the model's\nscript:\n"
                << run.script;
            if (lines[i].contains("boosters")) {
                for (const auto& item : lines[i]["boosters"].items())
                    fired += item.value().get<int>();
            }
        }
    }
    return fired;
}

TEST(ModelAgreementBinaryTest, TheGameAndTheModelPlayTheAnalysersTriesAlike) {
    EXPECT_EQ(ExpectTheGameAndTheModelAgree(false), 0);
}

TEST(ModelAgreementBinaryTest, TheGameAndTheModelFireTheSameBoostersOnTheSameTries) {
    EXPECT_GT(ExpectTheGameAndTheModelAgree(true), 0) << "no try fired a booster";
}

TEST(ModelAgreementBinaryTest, TheGameAndTheModelPlayAsACasualPlayerAlike) {
    // The casual player's choices come from the rules stream's position, so both ways draw
    // the same links.
    EXPECT_EQ(ExpectTheGameAndTheModelAgree(false, bot::Skill::Casual), 0);
}

TEST(ModelAgreementBinaryTest, TheAnalysersReportOfThePlayerModelsIsTheSameWithTheModel) {
    TempDir game;
    TempDir model;
    const std::vector<std::string> args = {
        "--lists", "listLevel", "--levels", "2-3",      "--tries",       "2",    "--jobs",
        "2",       "--skill",   "careful",  "--skills", "casual,strong", "--out"};
    std::vector<std::string> gameArgs = args;
    gameArgs.push_back(game.path().string());
    std::vector<std::string> modelArgs = args;
    modelArgs.push_back(model.path().string());
    modelArgs.push_back("--model");
    const RunResult fromGame = RunBinary(kAnalyser.string(), gameArgs);
    const RunResult fromModel = RunBinary(kAnalyser.string(), modelArgs);
    ASSERT_EQ(fromGame.exitCode, 0) << fromGame.out << fromGame.err;
    ASSERT_EQ(fromModel.exitCode, 0) << fromModel.out << fromModel.err;
    const std::string csv = ReadFileText(game.path() / "levels.csv");
    EXPECT_EQ(ReadFileText(model.path() / "levels.csv"), csv);
    // Casual and strong tried every level twice; careful, the report's own player, leaves its
    // side-by-side columns empty.
    EXPECT_NE(csv.find("casual_tries,casual_wins,casual_win_rate,careful_tries"), std::string::npos)
        << csv;
    std::istringstream rows(csv);
    std::string row;
    std::getline(rows, row);
    int played = 0;
    while (std::getline(rows, row)) {
        EXPECT_NE(row.find(",,,,2,"), std::string::npos) << row;
        ++played;
    }
    EXPECT_EQ(played, 2);
    EXPECT_NE(fromModel.out.find("casual "), std::string::npos) << fromModel.out;
}

TEST(ModelAgreementBinaryTest, TheAnalysersReportIsTheSameWithTheModel) {
    TempDir game;
    TempDir model;
    const std::vector<std::string> args = {
        "--lists", "listLevel,listBossV1", "--levels", "1-2", "--tries", "2", "--jobs", "2",
        "--out"};
    std::vector<std::string> gameArgs = args;
    gameArgs.push_back(game.path().string());
    std::vector<std::string> modelArgs = args;
    modelArgs.push_back(model.path().string());
    modelArgs.push_back("--model");
    const RunResult fromGame = RunBinary(kAnalyser.string(), gameArgs);
    const RunResult fromModel = RunBinary(kAnalyser.string(), modelArgs);
    ASSERT_EQ(fromGame.exitCode, 0) << fromGame.out << fromGame.err;
    ASSERT_EQ(fromModel.exitCode, 0) << fromModel.out << fromModel.err;
    const std::string csv = ReadFileText(game.path() / "levels.csv");
    EXPECT_NE(csv.find("listBossV1,2,10,"), std::string::npos) << csv;
    EXPECT_EQ(ReadFileText(model.path() / "levels.csv"), csv);
}

TEST(ModelAgreementBinaryTest, TheModelsCheckNamesALevelThatIsNeverWonAndFails) {
    TempDir content;
    fs::copy(kShippedContent, content.path(), fs::copy_options::recursive);
    const fs::path file = content.path() / "game" / "levels_main.json";
    Json levels = engine::json::Parse(ReadFileText(file), nullptr).value_or(Json());
    ASSERT_TRUE(levels.is_array() && levels.size() >= 2);
    levels[1]["moves"] = 1;
    levels[1]["Any_Balls"] = 400;
    std::ofstream(file, std::ios::trunc) << engine::json::DumpPretty(levels);

    const RunResult result = RunBinary(
        kAnalyser.string(), {"--model", "--check", "--lists", "listLevel", "--levels", "1-2",
                             "--tries", "2", "--content", content.path().string()});
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("listLevel entry 2 (level 2): never won in 2 tries"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("listLevel entry 1 "), std::string::npos) << result.out;
}

}  // namespace
}  // namespace linkfall
