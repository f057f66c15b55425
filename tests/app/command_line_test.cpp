/*
 * Checks the command line parser by itself, without starting a game. A parse ends either with a
 * filled commandLine or with an error text, and the tests look at the one their arguments should
 * lead to. Refused input is kept in tables that pair the arguments with a piece of the expected
 * message, so a new case is one more row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkfall {
namespace {

// The vector lets callers write the arguments as a braced list. It is gone once this returns, so a
// result must not refer to it; the literals behind the views live on.
ParseResult Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(args);
}

TEST(CommandLineTest, ReadsEveryOption) {
    // The size and skill differ from the defaults tested below, so ignoring either option would be
    // noticed. The lone "-" must be taken as the script's value although it begins like an option.
    ParseResult result = Parse({"--headless", "--data-dir",   "/tmp/d", "--content",
                                "c",          "--seed",       "42",     "--size",
                                "720x1280",   "--script",     "-",      "--record",
                                "r.txt",      "--autoplay",   "3",      "--autoplay-continue",
                                "--boosters", "--screenshot", "s.png",  "--frames",
                                "10",         "--skill",      "casual"});
    // Stops the test before the next line dereferences an empty result.
    ASSERT_TRUE(result.commandLine) << result.error;
    const CommandLine& line = *result.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.dataDir, "/tmp/d");
    EXPECT_EQ(line.contentDir, "c");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.width, 720);
    EXPECT_EQ(line.height, 1280);
    EXPECT_EQ(line.script, "-");
    EXPECT_EQ(line.record, "r.txt");
    EXPECT_EQ(line.autoplay, 3);
    EXPECT_TRUE(line.autoplayContinue);
    EXPECT_TRUE(line.autoplayBoosters);
    EXPECT_EQ(line.screenshot, "s.png");
    EXPECT_EQ(line.frames, 10);
    EXPECT_EQ(line.skill, bot::Skill::Casual);
}

TEST(CommandLineTest, NoArgumentsGiveTheDefaults) {
    ParseResult result = Parse({});
    ASSERT_TRUE(result.commandLine);
    EXPECT_FALSE(result.commandLine->headless);
    EXPECT_EQ(result.commandLine->width, 540);
    EXPECT_EQ(result.commandLine->height, 960);
    EXPECT_FALSE(result.commandLine->frames);
    EXPECT_FALSE(result.commandLine->autoplayBoosters);
    EXPECT_EQ(result.commandLine->skill, bot::Skill::Strong);
}

TEST(CommandLineTest, BadOptionsAndValuesAreNamedInTheMessage) {
    struct Row {
        std::vector<std::string_view> args;
        std::string mustMention;
    };
    // Several rows sit just past a limit: 4294967296 is 2^32, one more than 32 unsigned bits hold,
    // and "10x" and "540x960x2" start well but have characters left over. "-1" must be read as the
    // value of --frames, not as another option, and skill names are case-sensitive.
    const Row rows[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames: 'ten'"},
        {{"--frames", "-1"}, "--frames: '-1'"},
        {{"--frames", "10x"}, "--frames: '10x'"},
        {{"--seed", "4294967296"}, "--seed: '4294967296'"},
        {{"--size", "540"}, "--size: '540'"},
        {{"--size", "0x960"}, "--size: '0x960'"},
        {{"--size", "540x960x2"}, "--size: '540x960x2'"},
        {{"--autoplay", "0"}, "--autoplay: '0'"},
        {{"--data-dir", ""}, "--data-dir: ''"},
        {{"headless"}, "'headless'"},
        {{"--skill", "expert"}, "--skill: 'expert' is not a skill: casual, careful or strong"},
        {{"--skill", "Casual"}, "--skill: 'Casual'"},
        {{"--skill"}, "--skill needs a value"},
    };
    for (const Row& row : rows) {
        ParseResult result = Parse(row.args);
        EXPECT_FALSE(result.commandLine) << row.mustMention;
        EXPECT_NE(result.error.find(row.mustMention), std::string::npos)
            << "message '" << result.error << "' should mention " << row.mustMention;
        // The message itself carries no newline, so whoever prints it has to end the line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

TEST(CommandLineTest, SizesAreHeldToAFewThousandPixelsASide) {
    // A larger offscreen frame takes seconds and gigabytes to draw, for a screenshot too.
    struct Row {
        std::string_view size;
        bool accepted;
    };
    // Both limits are inclusive: 64 and 4096 pass, 63 and 4097 do not, and the upper one is tried
    // on each side. 99999999999 does not fit in 32 bits, yet it must give the same range message
    // as the others.
    const Row rows[] = {{"64x64", true},         {"4096x4096", true},    {"4097x960", false},
                        {"540x4097", false},     {"16384x16384", false}, {"63x960", false},
                        {"99999999999x1", false}};
    for (const Row& row : rows) {
        ParseResult result = Parse({"--headless", "--size", row.size, "--screenshot", "s.png"});
        EXPECT_EQ(result.commandLine.has_value(), row.accepted) << row.size;
        if (row.accepted) continue;
        EXPECT_NE(result.error.find("--size: '" + std::string(row.size) + "'"), std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find("64 to 4096"), std::string::npos) << result.error;
    }
}

TEST(CommandLineTest, UsageShowsTheWholeCommandLine) {
    std::string usage(UsageText());
    // Options are listed with their value names where they take one. This also keeps "--autoplay
    // N" a check of its own, since a bare "--autoplay" would be found inside
    // "--autoplay-continue".
    for (const char* option :
         {"--headless", "--data-dir DIR", "--content DIR", "--seed N", "--size WxH",
          "--script FILE|-", "--record FILE", "--autoplay N", "--autoplay-continue", "--boosters",
          "--skill casual|careful|strong", "--screenshot FILE", "--frames N"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace linkfall
