// The level analyser (build/linkfall-levels) on tiny runs: the CSV has one row per level
// played with its tries counted, plain and with boosters, and the check names a level the bot
// can never win, a flag turned on for every try plays the levels it changes, and the draw-line
// lists are played at their schedules' levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/json_util.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileText;
using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

// The analyser is looked up beside the game binary, so both have to be built into the same folder.
const fs::path kAnalyser = fs::path(LINKFALL_BINARY).parent_path() / "linkfall-levels";
const fs::path kShippedContent = fs::path(LINKFALL_SOURCE_DIR) / "content";

// Splits at every comma and knows nothing of quoting, so it suits only tables whose fields contain
// no commas. The header comes back as row 0.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The reference stays valid while the cells are added, because `rows` grows only at the
        // start of the next line.
        std::vector<std::string>& row = rows.emplace_back();
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) row.push_back(cell);
        // A last field left empty is a field too.
        if (!line.empty() && line.back() == ',') row.emplace_back();
    }
    return rows;
}

TEST(LevelAnalyserBinaryTest, ATinyRunWritesOneCsvRowPerLevelWithItsTries) {
    TempDir out;
    // Two lists with two levels each give four rows, and the header makes five. Two jobs share the
    // work, yet the rows are still expected in list and entry order.
    const RunResult result = RunBinary(
        kAnalyser.string(), {"--lists", "listLevel,listBossV1", "--levels", "1-2", "--tries", "2",
                             "--jobs", "2", "--out", out.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const auto rows = CsvRows(ReadFileText(out.path() / "levels.csv"));
    ASSERT_EQ(rows.size(), 5u) << ReadFileText(out.path() / "levels.csv");
    // The tests read columns by position, so these checks pin the places that the row checks below
    // depend on.
    const std::vector<std::string>& header = rows[0];
    ASSERT_GE(header.size(), 8u);
    EXPECT_EQ(header[0], "list");
    EXPECT_EQ(header[1], "entry");
    EXPECT_EQ(header[5], "tries");
    EXPECT_EQ(header[6], "wins");
    // The player models' columns and the target come after the older ones, which keep their
    // places.
    ASSERT_EQ(header.size(), 27u);
    EXPECT_EQ(header[13], "booster_tries");
    EXPECT_EQ(header[14], "booster_wins");
    EXPECT_EQ(header[15], "booster_win_rate");
    EXPECT_EQ(header[16], "mean_boosters_used");
    // Each player model takes three columns: casual 17 to 19, careful 20 to 22 and strong 23 to
    // 25. The target rate follows in column 26, which is why the header has 27.
    EXPECT_EQ(header[17], "casual_tries");
    EXPECT_EQ(header[20], "careful_tries");
    EXPECT_EQ(header[23], "strong_tries");
    EXPECT_EQ(header[26], "target_casual_win_rate");
    // List, entry and the level at which the entry is played. A main list entry plays at its own
    // number, while these boss entries play at five times theirs: entry 2 at level 10.
    const char* expected[][3] = {{"listLevel", "1", "1"},
                                 {"listLevel", "2", "2"},
                                 {"listBossV1", "1", "5"},
                                 {"listBossV1", "2", "10"}};
    // Data rows start after the header, hence the `i + 1`.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::vector<std::string>& row = rows[i + 1];
        ASSERT_EQ(row.size(), header.size()) << "row " << i + 1;
        EXPECT_EQ(row[0], expected[i][0]) << "row " << i + 1;
        EXPECT_EQ(row[1], expected[i][1]) << "row " << i + 1;
        EXPECT_EQ(row[2], expected[i][2]) << "row " << i + 1 << ": the level that plays it";
        EXPECT_EQ(row[5], "2") << "row " << i + 1;
        // Only an upper bound, since the number of wins depends on how the bot fares. A field that
        // holds no number makes the conversion throw and fails the test.
        EXPECT_LE(std::stoi(row[6]), 2) << "row " << i + 1;
        EXPECT_EQ(row[12], "0") << "row " << i + 1 << ": every try gave a line";
        EXPECT_EQ(row[13], "2") << "row " << i + 1 << ": the same tries with boosters";
        EXPECT_LE(std::stoi(row[14]), 2) << "row " << i + 1;
        // No --skills: the side-by-side columns stay empty.
        for (std::size_t k = 17; k < 26; ++k) EXPECT_EQ(row[k], "") << "row " << i + 1;
        // The generator's curve covers its ball lists and the boss boards alike.
        ASSERT_FALSE(row[26].empty()) << "row " << i + 1;
        // The target is a fraction, not a percentage: above 0 and at most 1.
        EXPECT_GT(std::stod(row[26]), 0.0) << "row " << i + 1;
        EXPECT_LE(std::stod(row[26]), 1.0) << "row " << i + 1;
    }
    EXPECT_EQ(rows[1][6], "2") << "level 1 is won with its one row";
    EXPECT_EQ(rows[1][14], "2");
    EXPECT_EQ(rows[1][16], "0.00") << "level 1 unlocks no booster";
    // Both levels have to be won in both tries, with and without boosters, for the two means to
    // reach 100%.
    EXPECT_NE(result.out.find("listLevel: 2 levels, mean win rate 100%, with boosters 100%"),
              std::string::npos)
        << result.out;
    const std::string html = ReadFileText(out.path() / "levels.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("mean win rate with boosters"), std::string::npos);
    // A page without script tags still has to draw its chart, which the inline SVG checked above
    // provides.
    EXPECT_EQ(html.find("<script"), std::string::npos) << "the page is self-contained";
}

TEST(LevelAnalyserBinaryTest, TheDrawLineListsArePlayedAtTheirSchedulesLevelsBothWays) {
    // Entry e of the first list plays at level 10 + 3 (e - 1), of the second at 7 + 9 (e - 1).
    const char* expected[][3] = {{"listLevelDraw", "1", "10"},
                                 {"listLevelDraw", "2", "13"},
                                 {"listLevelDrawV2", "1", "7"},
                                 {"listLevelDrawV2", "2", "16"}};
    // The same expectations hold for the real game and for the model, so a difference between the
    // two ways of playing shows up here.
    for (const bool model : {false, true}) {
        const std::string how = model ? "on the model" : "in the game";
        TempDir out;
        std::vector<std::string> args = {"--lists",  "listLevelDraw,listLevelDrawV2",
                                         "--levels", "1-2",
                                         "--tries",  "2",
                                         "--jobs",   "2",
                                         "--out",    out.path().string()};
        if (model) args.push_back("--model");
        const RunResult result = RunBinary(kAnalyser.string(), args);
        ASSERT_EQ(result.exitCode, 0) << how << ": " << result.out << result.err;
        // This message would mean that an entry was left out, so it must not appear for either
        // list.
        EXPECT_EQ(result.err.find("is not played"), std::string::npos) << how << ": " << result.err;
        const auto rows = CsvRows(ReadFileText(out.path() / "levels.csv"));
        ASSERT_EQ(rows.size(), 5u) << how << ": " << ReadFileText(out.path() / "levels.csv");
        for (std::size_t i = 0; i < 4; ++i) {
            const std::vector<std::string>& row = rows[i + 1];
            ASSERT_GE(row.size(), 13u) << how << ", row " << i + 1;
            EXPECT_EQ(row[0], expected[i][0]) << how << ", row " << i + 1;
            EXPECT_EQ(row[1], expected[i][1]) << how << ", row " << i + 1;
            EXPECT_EQ(row[2], expected[i][2]) << how << ", row " << i + 1;
            EXPECT_EQ(row[3], "draw") << how << ", row " << i + 1;
            // Unlike the plain lists above, an exact number of wins is required here: the bot is
            // expected to solve each of these puzzles every time.
            EXPECT_EQ(row[6], "2") << how << ", row " << i + 1 << ": both tries won";
            EXPECT_EQ(row[11], "0") << how << ", row " << i + 1 << ": none given up";
        }
        EXPECT_NE(result.out.find("listLevelDraw: 2 levels, mean win rate 100%"), std::string::npos)
            << how << ": " << result.out;
    }
}

TEST(LevelAnalyserBinaryTest, TheCheckNamesALevelThatIsNeverWonAndFails) {
    TempDir content;
    fs::copy(kShippedContent, content.path(), fs::copy_options::recursive);
    const fs::path file = content.path() / "game" / "levels_main.json";
    // A parse failure turns into a null value, so the assertion below reports it before any level
    // is indexed.
    engine::json::Json levels =
        engine::json::Parse(ReadFileText(file), nullptr).value_or(engine::json::Json());
    ASSERT_TRUE(levels.is_array() && levels.size() >= 2);
    // One move against a goal of 400 balls puts the second level out of reach, while the first
    // stays as shipped. The check must therefore name exactly one of the two.
    levels[1]["moves"] = 1;
    levels[1]["Any_Balls"] = 400;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the analyser opens it.
    std::ofstream(file, std::ios::trunc) << engine::json::DumpPretty(levels);

    const RunResult result =
        RunBinary(kAnalyser.string(), {"--check", "--lists", "listLevel", "--levels", "1-2",
                                       "--tries", "2", "--content", content.path().string()});
    // Exit code 1 reports a failed check; bad options give 2, as the last test shows.
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("listLevel entry 2"), std::string::npos) << result.out;
    // The space after the number keeps the search from matching entries such as 10 or 11.
    EXPECT_EQ(result.out.find("listLevel entry 1 "), std::string::npos) << result.out;
}

TEST(LevelAnalyserBinaryTest, ARequiredWinRateFailsTheListsBelowItByName) {
    TempDir content;
    fs::copy(kShippedContent, content.path(), fs::copy_options::recursive);
    const fs::path file = content.path() / "game" / "levels_main.json";
    engine::json::Json levels =
        engine::json::Parse(ReadFileText(file), nullptr).value_or(engine::json::Json());
    ASSERT_TRUE(levels.is_array() && levels.size() >= 2);
    // The same unwinnable second level as in the check test. The list's rate becomes (100 + 0) / 2
    // = 50%, which is under the 90% asked for below.
    levels[1]["moves"] = 1;
    levels[1]["Any_Balls"] = 400;
    std::ofstream(file, std::ios::trunc) << engine::json::DumpPretty(levels);
    struct Row {
        const char* content;
        const char* percent;
        int exitCode;
    };
    // Level 2 can never be won in the changed content: half the list's tries are lost.
    const Row rows[] = {{"shipped", "100", 0}, {"changed", "90", 1}};
    // The shipped content must win every try to satisfy 100%, so the pass is tested at the
    // strictest limit and the failure at a looser one.
    for (const Row& row : rows) {
        TempDir out;
        const std::string dir = std::string(row.content) == "shipped" ? kShippedContent.string()
                                                                      : content.path().string();
        const RunResult result =
            RunBinary(kAnalyser.string(), {"--model", "--lists", "listLevel", "--levels", "1-2",
                                           "--tries", "2", "--require-win-rate", row.percent,
                                           "--content", dir, "--out", out.path().string()});
        EXPECT_EQ(result.exitCode, row.exitCode) << row.content << ": " << result.out << result.err;
        // Ties the message to the exit code both ways: it must appear on failure and stay away on
        // success.
        EXPECT_EQ(result.out.find("is below the") != std::string::npos, row.exitCode == 1)
            << row.content << ": " << result.out;
    }
    // A check stops at the first win, so it measures no rate.
    const RunResult check =
        RunBinary(kAnalyser.string(), {"--model", "--check", "--skills", "casual"});
    // Asking for player models together with a check is refused as a usage error, with code 2
    // instead of the 1 of a failed check.
    EXPECT_EQ(check.exitCode, 2);
    EXPECT_NE(check.err.find("--check"), std::string::npos) << check.err;
}

// With the boss flag on, level 5 of a main list plays boss board 1's moves and goals: its row
// says so, and its tries are counted (the bot's line names the boss board), in the game and
// on the model alike.
TEST(LevelAnalyserBinaryTest, AFlagTurnedOnPlaysTheLevelsItChanges) {
    const engine::json::Json bosses =
        engine::json::Parse(ReadFileText(kShippedContent / "game" / "bosses.json"), nullptr)
            .value_or(engine::json::Json());
    const engine::json::Json levels =
        engine::json::Parse(ReadFileText(kShippedContent / "game" / "levels_main.json"), nullptr)
            .value_or(engine::json::Json());
    ASSERT_TRUE(bosses.is_array() && !bosses.empty() && levels.is_array() && levels.size() >= 5);
    // Expected moves are read from the content itself, so rebalancing a board does not break the
    // test.
    const int bossMoves = bosses[0]["moves"].get<int>();
    // If both boards had the same number of moves, the moves column could not show which one was
    // played.
    ASSERT_NE(bossMoves, levels[4]["moves"].get<int>()) << "the rows would not tell them apart";
    struct Row {
        const char* how;
        std::vector<std::string> args;
        const char* kind;
        int moves;
    };
    // The last row is the control: without the flag, the same level has to show its own moves and
    // the normal kind.
    const Row rows[] = {
        {"on the model, boss flag", {"--model", "--flag", "abLevelBoss"}, "boss", bossMoves},
        {"in the game, boss flag", {"--jobs", "2", "--flag", "abLevelBoss"}, "boss", bossMoves},
        {"on the model, no flag", {"--model"}, "normal", levels[4]["moves"].get<int>()},
    };
    for (const Row& row : rows) {
        TempDir out;
        // A copy, because the row is const and the shared options and output folder are added for
        // each run.
        std::vector<std::string> args = row.args;
        for (const char* arg : {"--lists", "listLevel", "--levels", "4-5", "--tries", "2"})
            args.emplace_back(arg);
        args.emplace_back("--out");
        args.push_back(out.path().string());
        const RunResult result = RunBinary(kAnalyser.string(), args);
        EXPECT_EQ(result.exitCode, 0) << row.how << ": " << result.out << result.err;
        const auto csv = CsvRows(ReadFileText(out.path() / "levels.csv"));
        // The header plus levels 4 and 5, so index 2 below is level 5 and index 1 is level 4.
        ASSERT_EQ(csv.size(), 3u) << row.how;
        const std::vector<std::string>& five = csv[2];
        ASSERT_GE(five.size(), 14u) << row.how;
        EXPECT_EQ(five[0], "listLevel") << row.how;
        EXPECT_EQ(five[1], "5") << row.how;
        EXPECT_EQ(five[3], row.kind) << row.how;
        EXPECT_EQ(five[4], std::to_string(row.moves)) << row.how;
        EXPECT_EQ(five[5], "2") << row.how;
        // Tries whose result line did not match the expected level would be counted in this
        // column.
        EXPECT_EQ(five[12], "0") << row.how << ": every try's line was the level's";
        // Level 4 runs under the same flag, so this shows that the flag changes the boss level and
        // leaves its neighbour alone.
        EXPECT_EQ(csv[1][3], "normal") << row.how << ": level 4 is no boss level";
    }
}

TEST(LevelAnalyserBinaryTest, BadOptionsAreNamed) {
    // Each row is an option and a value it must refuse: a zero count, a range that runs backwards,
    // unknown names, or a percentage above 100.
    const char* rows[][2] = {{"--tries", "0"},           {"--levels", "5-2"},
                             {"--lists", "listNothing"}, {"--skill", "expert"},
                             {"--skills", "expert"},     {"--require-win-rate", "101"},
                             {"--flag", "abNothing"},    {"--flag", "level"}};
    for (const auto& row : rows) {
        const RunResult result = RunBinary(kAnalyser.string(), {row[0], row[1]});
        // Each option is passed alone, so the refusal can only come from that option and its
        // value.
        EXPECT_EQ(result.exitCode, 2) << row[0];
        // The message has to repeat the refused value, so that a user with several options can
        // tell which one was wrong.
        EXPECT_NE(result.err.find(row[1]), std::string::npos) << row[0] << ": " << result.err;
    }
}

}  // namespace
}  // namespace linkfall
