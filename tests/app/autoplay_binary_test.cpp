// The autoplay bot through the real binary on temporary data folders: a seeded run prints
// the same lines twice, a second run goes on from the save, levels that cannot be won end as
// lost instead of hanging the run, draw-line levels among ball boards are won stroke by
// stroke, and with --boosters the boosters fired are counted and paid.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/json_util.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;
using testing::ReadFileText;
using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

// Tests that need other levels edit a copy of this folder, so the source tree stays as it is.
const fs::path kShippedContent = fs::path(LINKFALL_SOURCE_DIR) / "content";

// Runs the game with a fixed seed on the given data folder, with the extra options last. It does
// not add --autoplay itself, so SavedStocks can use it for a run that only dumps. Passing the same
// folder twice continues from the save.
RunResult Autoplay(const fs::path& data, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--seed", "9", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunBinary(LINKFALL_BINARY, args);
}

// A copy of the shipped content whose first main level is `level` (the rest unchanged).
void ContentWithFirstLevel(const fs::path& dir, const Json& level) {
    fs::copy(kShippedContent, dir, fs::copy_options::recursive);
    const fs::path file = dir / "game" / "levels_main.json";
    // A file that does not parse becomes a null value, which the array check below reports.
    Json levels = engine::json::Parse(ReadFileText(file), nullptr).value_or(Json());
    ASSERT_TRUE(levels.is_array() && !levels.empty()) << file;
    // Only the keys given are replaced and the others keep their shipped values, so a change of
    // three keys still leaves a complete level.
    for (auto [key, value] : level.items()) levels[0][key] = value;
    std::ofstream(file, std::ios::trunc) << engine::json::DumpPretty(levels);
}

// Builds one plain tile for each number, which becomes its colour. The list needs an entry for
// each cell, so a 3 by 3 board takes nine.
Json Tiles(const std::vector<int>& kinds) {
    Json tiles = Json::array();
    for (int kind : kinds) tiles.push_back(Json{{"TileType", 0}, {"ColorTileType", kind}});
    return tiles;
}

TEST(AutoplayBinaryTest, ASeededRunPrintsTheSameLinesTwice) {
    // Two folders, because a second run in the first one would go on from its save and print other
    // levels.
    TempDir first;
    TempDir second;
    const RunResult a = Autoplay(first.path(), {"--autoplay", "4"});
    const RunResult b = Autoplay(second.path(), {"--autoplay", "4"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, b.out);

    const std::vector<Json> lines = testing::JsonObjectLines(a.out);
    // Four played levels and the summary line.
    ASSERT_EQ(lines.size(), 5u) << a.out;
    // Wins are counted from the level lines and then compared with the summary, so the test does
    // not fix how many of the four the bot must win. With three wins the summary must say 3 and 1.
    int wins = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Json& line = lines[i];
        for (const char* field : {"level", "list", "entry", "kind", "result", "moves", "movesLeft",
                                  "stars", "goals", "seconds", "continues"}) {
            EXPECT_TRUE(line.contains(field)) << field << " in " << line.dump();
        }
        EXPECT_FALSE(line.contains("boosters"))
            << "only --boosters adds the field: " << line.dump();
        EXPECT_EQ(line["list"], "listLevel") << line.dump();
        EXPECT_EQ(line["entry"], line["level"]) << line.dump();
        if (line["result"] == "win") ++wins;
    }
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[0]["result"], "win") << "the first level is won with its one row";
    const Json& summary = lines[4];
    EXPECT_EQ(summary["summary"], "autoplay") << summary.dump();
    EXPECT_EQ(summary["levels"], 4);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_EQ(summary["losses"], 4 - wins);
}

// Checks that a skill is as repeatable as the plain bot, that the casual player's level lines name
// it, that "strong" prints the same as no option at all, and that an unknown skill is refused. The
// runs use separate folders so that none continues another's save.
TEST(AutoplayBinaryTest, APlayerModelPlaysTheSameLinesForTheSameSeedAndNamesItself) {
    TempDir first;
    TempDir second;
    TempDir strong;
    const RunResult a = Autoplay(first.path(), {"--autoplay", "3", "--skill", "casual"});
    const RunResult b = Autoplay(second.path(), {"--autoplay", "3", "--skill", "casual"});
    const RunResult c = Autoplay(strong.path(), {"--autoplay", "3", "--skill", "strong"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(a.out, b.out);
    const std::vector<Json> lines = testing::JsonObjectLines(a.out);
    ASSERT_EQ(lines.size(), 4u) << a.out;
    // value() gives an empty string when the field is absent, so a line without a skill fails as a
    // mismatch.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].value("skill", std::string()), "casual") << lines[i].dump();
    // The strong player is the bot as it always was: its lines stay as they were.
    TempDir plain;
    const RunResult d = Autoplay(plain.path(), {"--autoplay", "3"});
    ASSERT_EQ(d.exitCode, 0) << d.err;
    // Together with the next check this shows that the strong player's lines carry no skill field
    // either.
    EXPECT_EQ(c.out, d.out);
    EXPECT_EQ(d.out.find("\"skill\""), std::string::npos) << d.out;

    TempDir bad;
    const RunResult refused = Autoplay(bad.path(), {"--autoplay", "1", "--skill", "expert"});
    // A bad option ends the run with exit code 2 and a message that quotes the value given.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--skill: 'expert'"), std::string::npos) << refused.err;
}

TEST(AutoplayBinaryTest, ASecondRunGoesOnFromTheSavedLevel) {
    TempDir data;
    const std::vector<Json> first =
        testing::JsonObjectLines(Autoplay(data.path(), {"--autoplay", "3"}).out);
    ASSERT_EQ(first.size(), 4u);
    // The last of the three levels; the line after it is the summary.
    const Json& last = first[2];
    // A win moves the save on by one level and a loss keeps it: level 3 won means the next run
    // starts at 4, and level 3 lost means it starts at 3 again.
    const int next = last["level"].get<int>() + (last["result"] == "win" ? 1 : 0);

    // The same data folder as before, which is what carries the level over.
    const std::vector<Json> second =
        testing::JsonObjectLines(Autoplay(data.path(), {"--autoplay", "1"}).out);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["level"], next) << second[0].dump();
}

TEST(AutoplayBinaryTest, LevelsThatCannotBeWonEndAsLost) {
    // No two same-coloured balls touch: there is never a link to make.
    const Json noLink = {{"Grid_Width", 3},
                         {"Grid_Height", 3},
                         {"moves", 5},
                         {"r_Balls", 5},
                         {"Tiles", Tiles({3, 1, 3, 0, 4, 0, 3, 1, 3})},
                         {"AvailableColors", Json::array({0, 1, 2, 3, 4})}};
    // Far more balls than two moves can remove.
    const Json tooFew = {{"moves", 2}, {"r_Balls", 0}, {"Any_Balls", 500}};
    // One way to lose. hasReason tells whether the level lines must explain the ending, and
    // continues is how many times the offer is taken in the first attempt.
    struct Row {
        const char* what;
        Json level;
        std::string script;  // run before the bot
        std::vector<std::string> options;
        bool hasReason;
        int continues;
    };
    // The last two rows share a level that runs out of moves. They differ in the coins and the
    // flag set by the script and in the option that lets the bot accept the offer.
    const Row rows[] = {
        {"no link on the board", noLink, "", {}, true, 0},
        {"out of moves, offer declined", tooFew, "", {}, false, 0},
        {"out of moves, offer taken with coins",
         tooFew,
         "set game.abGoldContinue true\nset player.gold 5000\n",
         {"--autoplay-continue"},
         false,
         1},
    };
    for (const Row& row : rows) {
        TempDir content;
        TempDir data;
        ContentWithFirstLevel(content.path(), row.level);
        // Two levels are asked for, but a loss does not advance the player, so both lines are
        // attempts at level 1.
        std::vector<std::string> options = {"--content", content.path().string(), "--autoplay",
                                            "2"};
        options.insert(options.end(), row.options.begin(), row.options.end());
        if (!row.script.empty()) {
            // The script sits beside the save folder, not in it, so the game still starts on a
            // data folder of its own.
            const fs::path script = data.path() / "before.txt";
            std::ofstream(script) << row.script;
            options.insert(options.end(), {"--script", script.string()});
        }
        const RunResult result = Autoplay(data.path() / "data", options);
        ASSERT_EQ(result.exitCode, 0) << row.what << ": " << result.err;
        const std::vector<Json> lines = testing::JsonObjectLines(result.out);
        ASSERT_EQ(lines.size(), 3u) << row.what << ": " << result.out;
        for (std::size_t i = 0; i < 2; ++i) {
            const Json& line = lines[i];
            EXPECT_EQ(line["level"], 1) << row.what << ": a loss keeps the level";
            EXPECT_EQ(line["result"], "lose") << row.what << ": " << line.dump();
            EXPECT_EQ(line.contains("reason"), row.hasReason) << row.what << ": " << line.dump();
        }
        EXPECT_EQ(lines[0]["continues"], row.continues) << row.what << ": " << lines[0].dump();
        // Without a reason the level ended by running out of moves, so the counts are exact: 2
        // when the offer is declined, and 2 + 3 * 1 = 5 when it is taken once.
        if (!row.hasReason) {
            EXPECT_EQ(lines[0]["movesLeft"], 0) << row.what << ": " << lines[0].dump();
            EXPECT_EQ(lines[0]["moves"], 2 + 3 * row.continues)
                << row.what << ": " << lines[0].dump();
        }
        EXPECT_EQ(lines[2]["losses"], 2) << row.what;
    }
}

// Plays three levels with a draw-line level in the middle, so the bot has to change from links to
// strokes and back again within one run.
TEST(AutoplayBinaryTest, DrawLineLevelsAreWonStrokeByStrokeAmongBallBoards) {
    struct Row {
        const char* what;
        std::string flags;  // set before the bot plays
        int level;          // where it starts, a ball board before the draw-line level
        int drawLevel;
        const char* list;
        bool countsMoves;
    };
    // Each row starts one level below its draw-line level: 9 before 10, and 6 before 7. The flags
    // choose which schedule and which list the puzzle comes from.
    const Row rows[] = {
        {"first schedule", "set game.abGamePlayTwoDot true\n", 9, 10, "listLevelDraw", false},
        {"second schedule, moves counted",
         "set game.abGamePlayTwoDot true\nset game.abGamePlayTwoDotV2 true\n"
         "set game.abDataTwoDotV2 true\n",
         6, 7, "listLevelDrawV2", true},
    };
    for (const Row& row : rows) {
        TempDir data;
        // The flags and the level are written before NEW_GAME, so the game that the event starts
        // already follows the schedule under test.
        const fs::path script = data.path() / "flags.txt";
        std::ofstream(script) << row.flags << "set player.level " << row.level
                              << "\nevent GamePlay.NEW_GAME\n";
        const RunResult result =
            Autoplay(data.path() / "data", {"--script", script.string(), "--autoplay", "3"});
        ASSERT_EQ(result.exitCode, 0) << row.what << ": " << result.err;
        const std::vector<Json> lines = testing::JsonObjectLines(result.out);
        ASSERT_EQ(lines.size(), 4u) << row.what << ": " << result.out;
        for (std::size_t i = 0; i < 3; ++i) {
            // The level rises only after a win, so 9, 10, 11 in the first row also shows that no
            // level was repeated.
            EXPECT_EQ(lines[i]["level"], row.level + static_cast<int>(i)) << row.what;
            EXPECT_EQ(lines[i]["result"], "win") << row.what << ": " << lines[i].dump();
            EXPECT_FALSE(lines[i].contains("reason")) << row.what << ": " << lines[i].dump();
        }
        const Json& draw = lines[1];
        EXPECT_EQ(draw["level"], row.drawLevel) << row.what;
        EXPECT_EQ(draw["kind"], "draw") << row.what << ": " << draw.dump();
        EXPECT_EQ(draw["list"], row.list) << row.what << ": " << draw.dump();
        // The entry counts within the draw list, so level 10 is entry 1 here; on the main list's
        // first levels, entry and level are equal.
        EXPECT_EQ(draw["entry"], 1) << row.what;
        // The first puzzle has three pairs: one stroke each, and nothing drawn twice.
        EXPECT_EQ(draw["moves"], 3) << row.what << ": " << draw.dump();
        // What is left of each colour must be zero, so the win comes from joined pairs.
        for (const auto& [colour, left] : draw["goals"].items())
            EXPECT_EQ(left, 0) << row.what << ": " << colour;
        if (row.countsMoves) {
            EXPECT_EQ(draw["movesLeft"], 3) << row.what << ": six moves, one a join";
        }
        EXPECT_EQ(lines[3]["wins"], 3) << row.what;
    }
}

TEST(AutoplayBinaryTest, ALineDrawnBeforeTheBotInAnotherPairsWayIsErasedAndTheLevelWon) {
    // Red joins across the top row, green along the middle one. A script draws red down
    // through the middle row instead, where green's shortest way runs.
    const auto end = [](int row, int column) {
        return Json{{"x", column - 2}, {"y", 1 - row}, {"z", 0}};
    };
    const Json puzzle = {
        {"Grid_Width", 5},
        {"Grid_Height", 3},
        {"moves", 6},
        {"r_Balls", 2},
        {"g_Balls", 2},
        {"AvailableColors", Json::array({3, 1})},
        {"levelDraw",
         {{"listBallInfo",
           Json::array(
               {Json{{"typeBall", 3}, {"position01", end(0, 1)}, {"position02", end(0, 3)}},
                Json{{"typeBall", 1}, {"position01", end(1, 0)}, {"position02", end(1, 4)}}})}}}};
    TempDir content;
    TempDir data;
    fs::copy(kShippedContent, content.path(), fs::copy_options::recursive);
    const fs::path file = content.path() / "game" / "draw_levels.json";
    Json levels = engine::json::Parse(ReadFileText(file), nullptr).value_or(Json());
    ASSERT_TRUE(levels.is_array() && !levels.empty()) << file;
    // Only the first entry of the draw list is changed. Level 10 with abGamePlayTwoDot set plays
    // that entry.
    for (auto [key, value] : puzzle.items()) levels[0][key] = value;
    std::ofstream(file, std::ios::trunc) << engine::json::DumpPretty(levels);
    const fs::path script = data.path() / "detour.txt";
    // The drag leaves red's end at 0,1, runs through columns 1 to 3 of the middle row and comes up
    // at 0,3. That joins red but cuts green's straight way from 1,0 to 1,4, so the bot cannot win
    // without removing it. The 150 frames before it give the new board time to be ready.
    std::ofstream(script) << "set game.abGamePlayTwoDot true\nset player.level 10\n"
                             "event GamePlay.NEW_GAME\nframes 150\n"
                             "drag 0,1 1,1 1,2 1,3 0,3\nframes 10\n";
    const RunResult result = Autoplay(
        data.path() / "data",
        {"--content", content.path().string(), "--script", script.string(), "--autoplay", "1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Json> lines = testing::JsonObjectLines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_EQ(lines[0]["kind"], "draw") << lines[0].dump();
    EXPECT_EQ(lines[0]["result"], "win") << lines[0].dump();
    EXPECT_FALSE(lines[0].contains("reason")) << lines[0].dump();
    // The script's own stroke is not part of the count, which covers only what the bot drew.
    EXPECT_EQ(lines[0]["moves"], 2)
        << "red redrawn on its own row, then green: " << lines[0].dump();
}

// The stocks of the saved record, read back by a second run.
Json SavedStocks(const fs::path& data) {
    // The script gets a folder of its own, so nothing is added to the data folder being read.
    TempDir scripts;
    const fs::path dump = scripts.path() / "dump.txt";
    std::ofstream(dump) << "dump\n";
    // No --autoplay is passed, so this run plays no levels that could change the stocks before the
    // dump.
    const RunResult result = Autoplay(data, {"--script", dump.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Json> lines = testing::JsonObjectLines(result.out);
    // A run that printed no dump gives a null value, which then fails the caller's comparison.
    return lines.empty() ? Json() : lines.front()["boosters"];
}

TEST(AutoplayBinaryTest, WithBoostersEachLineCountsTheBoostersFiredAndTheSaveHasPaidForThem) {
    struct Row {
        const char* what;
        std::string script;  // run before the bot, from level 8 where all three are unlocked
        int stock;           // of each booster, before
    };
    // The first row pays from stock, so its result can be worked out exactly. The second starts
    // with nothing, so a booster can be fired only after coins have bought it.
    const Row rows[] = {
        {"two of each in stock",
         "set player.skillBoom 2\nset player.skill4Direction 2\nset player.skillRefresh 2\n", 2},
        {"none in stock, coins to buy refills",
         "set player.skillBoom 0\nset player.skill4Direction 0\nset player.skillRefresh 0\n"
         "set game.abClaimX3V2 true\nset player.gold 1000\n",
         0},
    };
    for (const Row& row : rows) {
        TempDir data;
        const fs::path script = data.path() / "before.txt";
        std::ofstream(script) << "set player.level 8\n"
                              << row.script << "event GamePlay.NEW_GAME\n";
        const RunResult result = Autoplay(
            data.path() / "data", {"--script", script.string(), "--autoplay", "3", "--boosters"});
        ASSERT_EQ(result.exitCode, 0) << row.what << ": " << result.err;
        const std::vector<Json> lines = testing::JsonObjectLines(result.out);
        ASSERT_EQ(lines.size(), 4u) << row.what << ": " << result.out;
        EXPECT_EQ(lines[3]["summary"], "autoplay") << row.what;
        // Missing keys start at zero, so the counts can be added up, and later read, without
        // setting up the three kinds.
        std::map<std::string, int> fired;
        for (std::size_t i = 0; i < 3; ++i) {
            const Json& used = lines[i]["boosters"];
            // Fatal, since the counts below can only be read from an object that has these fields.
            ASSERT_TRUE(used.is_object()) << row.what << ": " << lines[i].dump();
            EXPECT_EQ(used.size(), 3u) << row.what << ": " << lines[i].dump();
            for (const char* kind : {"Boom", "Direction4", "Refresh"}) {
                ASSERT_TRUE(used.contains(kind)) << row.what << ": " << lines[i].dump();
                fired[kind] += used[kind].get<int>();
            }
        }
        // If nothing had been fired, an untouched save would satisfy the stock checks below and
        // they would prove nothing.
        EXPECT_GT(fired["Boom"] + fired["Direction4"] + fired["Refresh"], 0)
            << row.what << ": the seed's levels fired no booster; pick another seed";
        const Json saved = SavedStocks(data.path() / "data");
        if (row.stock > 0) {
            for (const char* kind : {"Boom", "Direction4", "Refresh"}) {
                // With 2 in stock and 1 bomb fired over the three levels, the save must hold 1.
                EXPECT_EQ(saved[kind], row.stock - fired[kind])
                    << row.what << ": " << kind << " in " << saved.dump();
            }
        } else {
            // Only the rocket is checked in this row. It cannot be refilled, so it must stay at
            // zero both in use and in the save, while the other two stocks also depend on how many
            // refills were bought.
            EXPECT_EQ(fired["Direction4"], 0) << row.what << ": coins never buy the rocket";
            EXPECT_EQ(saved["Direction4"], 0) << row.what;
        }
    }
}

TEST(AutoplayBinaryTest, ABoosterLeftArmedBeforeTheBotPlaysIsDisarmedNotSpent) {
    // Runs once without and once with --boosters, because the armed bomb must be put away both
    // when the bot may use boosters and when it may not.
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{}, std::vector<std::string>{"--boosters"}}) {
        const std::string what = flags.empty() ? "plain" : "with boosters";
        TempDir data;
        const fs::path script = data.path() / "arm.txt";
        // Level 5 unlocks the bomb; the script arms it and leaves the board to the bot.
        std::ofstream(script)
            << "set player.level 5\nset player.skillBoom 1\n"
               "event GamePlay.NEW_GAME\nframes 120\ntap btnSkillBoom\nframes 2\n";
        std::vector<std::string> options = {"--script", script.string(), "--autoplay", "1"};
        options.insert(options.end(), flags.begin(), flags.end());
        const RunResult result = Autoplay(data.path() / "data", options);
        ASSERT_EQ(result.exitCode, 0) << what << ": " << result.err;
        const std::vector<Json> lines = testing::JsonObjectLines(result.out);
        ASSERT_EQ(lines.size(), 2u) << what << ": " << result.out;
        // Plain runs print no boosters field, so their count is taken as zero without reading it.
        const int fired = flags.empty() ? 0 : lines[0]["boosters"]["Boom"].get<int>();
        // The single bomb must still be in the save if the bot fired none, 1 - 0 = 1, and be gone
        // if it fired one, 1 - 1 = 0.
        EXPECT_EQ(SavedStocks(data.path() / "data")["Boom"], 1 - fired)
            << what << ": only a bomb the bot fired is spent; " << lines[0].dump();
    }
}

}  // namespace
}  // namespace linkfall
