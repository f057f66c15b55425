// Scripts run against the real binary: commands, state dumps, errors by line, and a
// recorded session replayed to the same end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/json_util.h"
#include "support/interactive_binary.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::ReadFileText;
using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

// The unnamed stream closes at the end of its statement, so the text is written out before the
// binary opens the file. A second call with the same name replaces the earlier script.
std::filesystem::path WriteScript(const TempDir& dir, const std::string& name,
                                  const std::string& text) {
    std::filesystem::path file = dir.path() / name;
    std::ofstream(file) << text;
    return file;
}

// The save lives in "data" under the given folder: two runs on one TempDir share their progress,
// and a run on another TempDir starts from nothing. No seed is passed unless the caller adds one
// in `extra`.
RunResult RunScript(const TempDir& dir, const std::filesystem::path& script,
                    std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir.path() / "data").string(),
                                     "--script", script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunBinary(LINKFALL_BINARY, args);
}

TEST(ScriptBinaryTest, CommandsChangeTheGameAndDumpReadsItBack) {
    TempDir dir;
    auto script = WriteScript(dir, "s.txt",
                              "# warm up\nframes 3\nset player.gold 120\nset game.abShop true\n"
                              "event GamePlay.LEVEL_SETTING\npause\nresume\nwait 0.25\ndump\n");
    RunResult result = RunScript(dir, script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    engine::json::Json dump = testing::LastJsonObjectLine(result.out);
    ASSERT_TRUE(dump.is_object()) << result.out;
    for (const char* key : {"gameState", "boardState", "level", "gold", "moves", "stars", "goals",
                            "grid", "screens", "player", "game"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
    EXPECT_EQ(dump["gold"], 120);
    EXPECT_EQ(dump["player"]["gold"], 120);
    EXPECT_EQ(dump["game"]["abShop"], true);
    // A wait is counted in frames at 60 a second, so 0.25 s gives 15. The set, event, pause,
    // resume and dump lines add none, which leaves 3 + 15 = 18.
    EXPECT_NE(result.out.find("ran 18 frames"), std::string::npos) << "3, then 15 for the wait\n"
                                                                   << result.out;
}

TEST(ScriptBinaryTest, ABadLineStopsTheRunWithItsNumber) {
    struct Row {
        const char* script;
        const char* mustMention;
    };
    const Row rows[] = {
        {"frames 1\nhop\n", "script line 2: unknown command 'hop'"},
        {"set player.nothing 3\n", "script line 1: set player.nothing: no field 'nothing'"},
        {"frames 1\n\nset player.level ten\n", "script line 3"},
        {"event GamePlay.NO_SUCH\n", "unknown event 'GamePlay.NO_SUCH'"},
        {"tap btnNowhere\n", "no active button named 'btnNowhere'"},
        {"drag 0,0 0,1\n", "drag"},
    };
    for (const Row& row : rows) {
        // A new folder for each row keeps one failed run's save from reaching the next.
        TempDir dir;
        RunResult result = RunScript(dir, WriteScript(dir, "bad.txt", row.script));
        EXPECT_EQ(result.exitCode, 2) << row.script;
        EXPECT_NE(result.err.find(row.mustMention), std::string::npos) << result.err;
    }
}

TEST(ScriptBinaryTest, AMissingScriptFileIsABadCommandLine) {
    TempDir dir;
    // The file is never written, so the message has to name the option, there being no script line
    // to blame.
    RunResult result = RunScript(dir, dir.path() / "absent.txt");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--script"), std::string::npos) << result.err;
}

TEST(ScriptBinaryTest, AScriptThatCannotBeReadIsABadCommandLine) {
    TempDir dir;
    // A folder passes a plain existence check and fails only when it is read, which makes this a
    // different case from the absent file.
    std::filesystem::create_directories(dir.path() / "folder");
    RunResult result = RunScript(dir, dir.path() / "folder");
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("--script " + (dir.path() / "folder").string() + ": cannot be read"),
              std::string::npos)
        << result.err;
}

TEST(ScriptBinaryTest, AnErrorQuotesAShortEscapedExcerptOfTheLine) {
    const std::string longWord(1'000'000, 'x');
    struct Row {
        const char* what;
        std::string script;
        std::string mustMention;
    };
    // An excerpt holds 80 characters and then an ellipsis. An unknown command is quoted from its
    // first letter, so "hop" leaves room for 77 of the x's; a button name is quoted alone and
    // shows 80. Control bytes and bytes that are not text appear as \x and two capital hex digits.
    // In the last row the literal is split after the mark because the "f" of "frames" is itself a
    // hex digit and would be read as part of the escape.
    const Row rows[] = {
        {"a megabyte line", "frames 1\nhop" + longWord + "\n",
         "script line 2: unknown command 'hop" + std::string(77, 'x') + "\xE2\x80\xA6'"},
        {"a long name in a command", "tap " + longWord + "\n",
         "no active button named '" + std::string(80, 'x') + "\xE2\x80\xA6'"},
        {"control bytes", "hop\x1b[2J\x01\n", "unknown command 'hop\\x1B[2J\\x01'"},
        {"bytes that are not text", "hop\xff\xfe\n", "unknown command 'hop\\xFF\\xFE'"},
        {"a byte-order mark after the start",
         "frames 1\n\xEF\xBB\xBF"
         "frames 1\n",
         "script line 2: unknown command '\\xEF\\xBB\\xBFframes'"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        RunResult result = RunScript(dir, WriteScript(dir, "bad.txt", row.script));
        EXPECT_EQ(result.exitCode, 2) << row.what;
        EXPECT_NE(result.err.find(row.mustMention), std::string::npos)
            << row.what << ": " << result.err.substr(0, 300);
        // The game's own start-up log goes to the same stream; the script's message is the
        // line that names the script.
        const std::size_t start = result.err.find("linkfall: script");
        // Without this stop, a missing message would leave `start` at npos and the length below
        // would mean nothing.
        ASSERT_NE(start, std::string::npos) << row.what;
        const std::size_t end = result.err.find('\n', start);
        // The message may be the last thing in the stream with no newline after it, in which case
        // the stream's end closes it. The limit is in bytes, far below the megabyte lines fed in.
        EXPECT_LT((end == std::string::npos ? result.err.size() : end) - start, 400u) << row.what;
        // The whole error stream is checked, start-up log included. Bytes from 0x80 up are allowed
        // because the ellipsis is made of them. The cast matters where char is signed: 0xE2 would
        // be negative there and fail the comparison with 0x20.
        for (const char c : result.err) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte != 0x7f)) << row.what << ": raw byte";
        }
    }
}

TEST(ScriptBinaryTest, AByteOrderMarkAtTheStartIsSkipped) {
    TempDir dir;
    RunResult result = RunScript(dir, WriteScript(dir, "bom.txt",
                                                  "\xEF\xBB\xBF"
                                                  "frames 2\ndump\n"));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("ran 2 frames"), std::string::npos) << result.out;
}

TEST(ScriptBinaryTest, ARecordedSessionReplaysToTheSameEnd) {
    TempDir dir;
    auto script = WriteScript(dir, "play.txt",
                              "frames 2\npress 100,200\nmove 120,220\nmove 140,260\nframes 3\n"
                              "release\nset player.gold 7\nframes 4\ndump\n");
    std::filesystem::path recording = dir.path() / "rec.txt";
    RunResult played = RunScript(dir, script, {"--seed", "42", "--record", recording.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::string recorded = ReadFileText(recording);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. The header carries the seed, which is why the replay below is given no --seed.
    EXPECT_EQ(recorded.rfind("# linkfall-record format=2 seed=42 size=540x960 level=1\n", 0), 0u)
        << recorded;
    // Each touch takes one frame of its own without a "frames" line, so only the waits between
    // touches are written as counts.
    EXPECT_NE(
        recorded.find("frames 2\npress 100,200\nmove 120,220\nmove 140,260\nframes 3\nrelease\n"),
        std::string::npos)
        << recorded;

    // The recording holds the touches, not the script's record changes (gold here), and
    // replays frame for frame: 2 + 1 + 1 + 1 + 3 + 1 + 4 frames.
    TempDir replayDir;
    // The folder is a new one, so the replay begins on level 1 as the header says and without the
    // first run's coins.
    RunResult replayed = RunScript(replayDir, recording);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    engine::json::Json a = testing::LastJsonObjectLine(played.out);
    engine::json::Json b = testing::LastJsonObjectLine(replayed.out);
    // The play time is left out of the comparison. Gold is 7 in the first run only, since the
    // recording leaves out the set line, and a dump shows it twice: at the top and under "player".
    a["player"].erase("lastPlayTime");
    b["player"].erase("lastPlayTime");
    a.erase("gold");
    b.erase("gold");
    a["player"].erase("gold");
    b["player"].erase("gold");
    EXPECT_EQ(a, b);
    EXPECT_NE(replayed.out.find("ran 13 frames"), std::string::npos) << replayed.out;
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

TEST(ScriptBinaryTest, ARecordingOfAnOlderFormatIsRefusedNamingItsFormat) {
    // The first recordings named no format; their boards came from another random stream.
    TempDir dir;
    struct Row {
        const char* header;
        const char* named;
    } rows[] = {{"# linkfall-record seed=42 size=540x960", "format 1"},
                {"# linkfall-record format=7 seed=42 size=540x960", "format 7"}};
    // A header without a format field is reported as format 1. The message must name both the
    // format found and the one that is accepted, 2.
    for (const Row& row : rows) {
        // The line after the header is a valid command, so only the header can cause the refusal.
        auto script = WriteScript(dir, "old.txt", std::string(row.header) + "\nframes 2\n");
        RunResult result = RunScript(dir, script);
        EXPECT_EQ(result.exitCode, 2) << row.header;
        EXPECT_NE(result.err.find(row.named), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("format 2"), std::string::npos) << result.err;
    }
}

TEST(ScriptBinaryTest, ProgressSurvivesARestart) {
    TempDir dir;
    // Neither script line asks for a save, so the values reach the second run only if leaving the
    // game writes them.
    RunResult first = RunScript(
        dir, WriteScript(dir, "a.txt", "frames 2\nset player.gold 77\nset player.level 3\n"));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The dump comes before any frame is asked for, so it shows the record as it was loaded.
    RunResult second = RunScript(dir, WriteScript(dir, "b.txt", "dump\n"));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    engine::json::Json dump = testing::LastJsonObjectLine(second.out);
    EXPECT_EQ(dump["gold"], 77) << "saved by the quit notification";
    EXPECT_EQ(dump["level"], 3);
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

// A recording of a short link on level 1, made with seed 42 on a folder of its own.
std::filesystem::path RecordLevelOneLink(const TempDir& dir) {
    auto script = WriteScript(dir, "play.txt",
                              "frames 2\npress 100,200\nmove 120,220\nframes 3\nrelease\n"
                              "frames 4\ndump\n");
    std::filesystem::path recording = dir.path() / "rec.txt";
    RunResult played = RunScript(dir, script, {"--seed", "42", "--record", recording.string()});
    // An ASSERT returns from its function without a value and would not compile here, so a failed
    // run is noted and the path still goes back to the caller.
    EXPECT_EQ(played.exitCode, 0) << played.err;
    return recording;
}

TEST(ScriptBinaryTest, ARecordingReplaysOnlyOnASaveAtTheLevelItBeganOn) {
    TempDir dir;
    const std::filesystem::path recording = RecordLevelOneLink(dir);
    TempDir other;
    // This run exists to leave a level 4 save in `other`, which clashes with the level=1 in the
    // recording's header.
    ASSERT_EQ(RunScript(other, WriteScript(other, "up.txt", "set player.level 4\n")).exitCode, 0);
    RunResult replayed = RunScript(other, recording);
    EXPECT_EQ(replayed.exitCode, 2);
    EXPECT_NE(replayed.err.find("began on level 1"), std::string::npos) << replayed.err;
    EXPECT_NE(replayed.err.find("is on level 4"), std::string::npos) << replayed.err;
    // The recording ends in a dump, and each dump holds the grid, so its absence shows that the
    // run was refused before it got that far.
    EXPECT_EQ(replayed.out.find("\"grid\""), std::string::npos) << "no touch was played";
}

TEST(ScriptBinaryTest, ARecordingPipedInReplaysWithItsSeedAsAFileDoes) {
    TempDir dir;
    const std::filesystem::path recording = RecordLevelOneLink(dir);
    TempDir fromFile;
    RunResult file = RunScript(fromFile, recording);
    ASSERT_EQ(file.exitCode, 0) << file.err;

    TempDir piped;
    // With "-" the script comes from standard input. No seed is given on the command line, so the
    // board can match only if the header line sent first is obeyed.
    testing::InteractiveBinary game(
        LINKFALL_BINARY,
        {"--headless", "--data-dir", (piped.path() / "data").string(), "--script", "-"});
    ASSERT_TRUE(game.Started());
    std::istringstream lines(ReadFileText(recording));
    for (std::string line; std::getline(lines, line);) game.Send(line);
    std::string out;
    // An empty line ends the reading and is tested before front(), which is undefined on an empty
    // string. Otherwise the first line that opens with a brace is the dump, and nothing after it
    // is needed.
    for (std::string line = game.ReadLine(); !line.empty(); line = game.ReadLine()) {
        out += line + "\n";
        if (line.front() == '{') break;
    }
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_EQ(testing::LastJsonObjectLine(out)["grid"],
              testing::LastJsonObjectLine(file.out)["grid"])
        << "the board of seed 42 both ways";
}

TEST(ScriptBinaryTest, AScriptWithoutADataFolderNeverTouchesThePlayersSave) {
    TempDir dir;
    const std::filesystem::path home = dir.path() / "home";
    const std::filesystem::path scratch = dir.path() / "tmp";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(scratch);
    // Home, data and temporary folders all point into the test's own folder, so whatever the game
    // writes to its default places can be seen afterwards.
    const std::vector<std::string> env = {"HOME=" + home.string(),
                                          "XDG_DATA_HOME=" + (home / "data").string(),
                                          "TMPDIR=" + scratch.string()};
    auto script = WriteScript(dir, "s.txt", "set player.gold 99\nset player.level 6\ndump\n");
    for (int run = 0; run < 2; ++run) {
        RunResult result =
            RunBinary(LINKFALL_BINARY, {"--headless", "--script", script.string()}, env);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(testing::LastJsonObjectLine(result.out)["level"], 6);
    }
    // This run shares the environment of the two before it. Had their level 6 been kept anywhere,
    // it would start there instead of on level 1. The comma in the searched text keeps levels such
    // as 10 from matching.
    RunResult bot = RunBinary(LINKFALL_BINARY, {"--headless", "--autoplay", "1"}, env);
    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    EXPECT_NE(bot.out.find("\"level\":1,"), std::string::npos) << "a fresh save each run";
    EXPECT_FALSE(std::filesystem::exists(home / "data" / "linkfall")) << "the player's folder";
    EXPECT_TRUE(std::filesystem::is_empty(scratch)) << "each run's folder is removed";
}

}  // namespace
}  // namespace linkfall
