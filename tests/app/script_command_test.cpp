/*
 * Pins down the grammar of a single script line. ParseScriptLine gives back a command, or an error
 * text, or neither when the line holds nothing to do, and the three tests take these outcomes in
 * turn. No game runs here: field values and button names are only split off as text, so whether
 * they exist is not decided at this stage.
 */
#include "app/script_command.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

TEST(ScriptCommandTest, ReadsEveryCommand) {
    auto frames = ParseScriptLine("frames 10");
    // An ASSERT, because reading through an empty command would be undefined; the test stops here
    // instead.
    ASSERT_TRUE(frames.command);
    EXPECT_EQ(frames.command->op, ScriptOp::Frames);
    EXPECT_EQ(frames.command->count, 10);

    // Blanks around the line are ignored, and a tab separates cells as well as a space does.
    auto drag = ParseScriptLine("  drag 0,0 0,1\t1,2  ");
    ASSERT_TRUE(drag.command) << drag.error;
    EXPECT_EQ(drag.command->cells, (std::vector<GridCell>{{0, 0}, {0, 1}, {1, 2}}));

    auto press = ParseScriptLine("press 540.5,960");
    ASSERT_TRUE(press.command);
    EXPECT_FLOAT_EQ(press.command->x, 540.5f);
    EXPECT_FLOAT_EQ(press.command->y, 960.0f);

    auto event = ParseScriptLine("event GamePlay.ADDCOIN -300");
    ASSERT_TRUE(event.command);
    EXPECT_EQ(event.command->name, "GamePlay.ADDCOIN");
    EXPECT_EQ(event.command->param, -300);

    // The target is split at its dot into name and field. Everything after it stays one text,
    // spaces included, so a list survives whole.
    auto set = ParseScriptLine("set player.listItemUnlock [0, 21, 3]");
    ASSERT_TRUE(set.command);
    EXPECT_EQ(set.command->name, "player");
    EXPECT_EQ(set.command->field, "listItemUnlock");
    EXPECT_EQ(set.command->value, "[0, 21, 3]");

    auto autoplay = ParseScriptLine("autoplay 3");
    ASSERT_TRUE(autoplay.command) << autoplay.error;
    EXPECT_EQ(autoplay.command->op, ScriptOp::Autoplay);
    EXPECT_EQ(autoplay.command->count, 3);

    // The largest seed, 2^32 - 1, does not fit a signed 32-bit int, so the count has to be wider.
    // One more is refused in the table of bad lines.
    auto seed = ParseScriptLine("seed 4294967295");
    ASSERT_TRUE(seed.command) << seed.error;
    EXPECT_EQ(seed.command->op, ScriptOp::Seed);
    EXPECT_EQ(seed.command->count, 4294967295LL);

    auto type = ParseScriptLine("type   two words ");
    ASSERT_TRUE(type.command) << type.error;
    EXPECT_EQ(type.command->op, ScriptOp::Type);
    EXPECT_EQ(type.command->value, "two words");

    struct CheatRun {
        const char* line;
        const char* label;
        bool hasValue;
        const char* value;
    };
    // Quotes let a label contain spaces and mark where the value begins. The flag tells a command
    // given no value from one with text. The last row shows the value trimmed outside but not
    // inside.
    for (const CheatRun& c :
         {CheatRun{"cheat-run \"Set Level\" 12", "Set Level", true, "12"},
          CheatRun{"cheat-run \"Rate\"", "Rate", false, ""},
          CheatRun{"cheat-run \"AB Test Version\"  B two ", "AB Test Version", true, "B two"}}) {
        auto run = ParseScriptLine(c.line);
        ASSERT_TRUE(run.command) << c.line << ": " << run.error;
        EXPECT_EQ(run.command->op, ScriptOp::CheatRun);
        EXPECT_EQ(run.command->name, c.label);
        EXPECT_EQ(run.command->hasValue, c.hasValue);
        EXPECT_EQ(run.command->value, c.value);
    }

    // For these only acceptance is checked, not what was read.
    for (const char* line : {"release", "pause", "resume", "quit", "dump", "tap btnNext",
                             "wait 0.5", "move 1,2", "screenshot out.png"}) {
        EXPECT_TRUE(ParseScriptLine(line).command) << line;
    }
}

TEST(ScriptCommandTest, BlankLinesAndCommentsAreNothing) {
    // A lone "\r" is what an empty line of a file with Windows line ends leaves once split at
    // "\n". A caller must look at the error as well, since a missing command alone does not mean
    // failure.
    for (const char* line : {"", "   ", "# a comment", "\r"}) {
        ScriptParse parse = ParseScriptLine(line);
        EXPECT_FALSE(parse.command) << "'" << line << "'";
        EXPECT_TRUE(parse.error.empty()) << line;
    }
}

TEST(ScriptCommandTest, BadLinesSayWhatIsWrong) {
    struct Row {
        const char* line;
        const char* mustMention;
    };
    // Most rows expect the usage text of the command. Counts are plain digits, so "1e3" is
    // refused, and "nan" and "inf" are refused although common number parsers read them. A word
    // too many is an error too, as in "release now". A label needs both quotes and at least one
    // character.
    const Row rows[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "frames N"},
        {"frames -1", "frames N"},
        {"frames 1e3", "frames N"},
        {"wait forever", "wait SECONDS"},
        {"wait nan", "wait SECONDS"},
        {"drag", "drag R,C"},
        {"drag 0,0 x,1", "'x,1' is not a cell"},
        {"drag 0,-1", "'0,-1' is not a cell"},
        {"press 10", "press X,Y"},
        {"press inf,2", "press X,Y"},
        {"release now", "release"},
        {"tap", "tap NAME"},
        {"event", "event NAME"},
        {"event GamePlay.ADDCOIN lots", "'lots' is not an int"},
        {"set coins 5", "'coins' is not player.FIELD"},
        {"set world.gold 5", "'world.gold'"},
        {"set player.gold", "set player.FIELD VALUE"},
        {"screenshot", "screenshot FILE"},
        {"autoplay 0", "autoplay N"},
        {"autoplay many", "autoplay N"},
        {"seed -1", "seed N"},
        {"seed 4294967296", "seed N"},
        {"type", "type TEXT"},
        {"cheat-run", "cheat-run \"LABEL\""},
        {"cheat-run Set Level 3", "cheat-run \"LABEL\""},
        {"cheat-run \"Set Level 3", "cheat-run \"LABEL\""},
        {"cheat-run \"\" 3", "cheat-run \"LABEL\""},
    };
    for (const Row& row : rows) {
        ScriptParse parse = ParseScriptLine(row.line);
        EXPECT_FALSE(parse.command) << row.line;
        EXPECT_NE(parse.error.find(row.mustMention), std::string::npos)
            << row.line << " -> " << parse.error;
    }
}

}  // namespace
}  // namespace linkfall
