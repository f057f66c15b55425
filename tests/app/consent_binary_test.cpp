// The consent screen and the notification schedule on the real binary: a first run where
// consent applies waits on the screen until Accept, later runs start at once; runs that a
// script drives take consent as given unless their environment asks for the step; a quit
// leaves the reminders in the data folder's schedule.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

using engine::json::Json;
using testing::TempDir;

bool HasScreen(const Json& dump, const std::string& name) {
    for (const Json& screen : dump["screens"]) {
        if (screen == name) return true;
    }
    return false;
}

class ConsentBinaryTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return dir.path() / "data"; }
    std::vector<Json> Run(const std::string& text, const std::vector<std::string>& env) {
        const std::filesystem::path script = dir.path() / ("s" + std::to_string(runs++) + ".txt");
        std::ofstream(script) << text;
        testing::RunResult result =
            testing::RunBinary(LINKFALL_BINARY,
                               {"--headless", "--seed", "11", "--data-dir", Data().string(),
                                "--script", script.string()},
                               env);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return testing::JsonObjectLines(result.out);
    }

    TempDir dir;
    int runs = 0;
};

TEST_F(ConsentBinaryTest, WhereConsentAppliesTheGameWaitsForAcceptOnceAndThenNeverAsksAgain) {
    const std::vector<std::string> env = {"LINKFALL_CONSENT_APPLIES=1"};
    std::vector<Json> first = Run("frames 60\ndump\ntap btnAccept\nframes 90\ndump\nquit\n", env);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(HasScreen(first[0], "ScreenConsent")) << first[0]["screens"].dump();
    EXPECT_EQ(first[0]["boardState"], "Waiting") << "no level starts behind the screen";
    EXPECT_FALSE(HasScreen(first[1], "ScreenConsent"));
    EXPECT_EQ(first[1]["boardState"], "IsPlay") << first[1].dump();

    std::vector<Json> second = Run("frames 2\ndump\nquit\n", env);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(HasScreen(second[0], "ScreenConsent")) << "the accepted consent was stored";

    // The quit left the reminders of the notification table pending in the data folder.
    std::optional<Json> schedule =
        engine::json::Parse(testing::ReadFileText(Data() / "notifications.json"), nullptr);
    ASSERT_TRUE(schedule);
    EXPECT_EQ((*schedule)["pending"].size(), 4u) << schedule->dump();
}

TEST_F(ConsentBinaryTest, ScriptedRunsMeetTheScreenOnlyWhenTheirEnvironmentAsksForIt) {
    struct Row {
        const char* what;
        std::vector<std::string> env;
        bool screen;
    };
    const Row rows[] = {{"nothing set: taken as given", {}, false},
                        {"consent does not apply", {"LINKFALL_CONSENT_APPLIES=0"}, false},
                        {"consent applies", {"LINKFALL_CONSENT_APPLIES=1"}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(Data());
        std::vector<Json> dumps = Run("frames 90\ndump\n", row.env);
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(HasScreen(dumps[0], "ScreenConsent"), row.screen) << dumps[0]["screens"].dump();
        EXPECT_EQ(dumps[0]["boardState"] == "IsPlay", !row.screen) << dumps[0].dump();
    }
}

}  // namespace
}  // namespace linkfall
