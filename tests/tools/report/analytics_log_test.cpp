// Reading the SDK stand-ins' lines: the time stamps, the form of a call, and the files of a
// folder read over their rotation in time order, with broken lines kept aside by place.

#include "tools/report/analytics_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "support/run_binary.h"
#include "tools/report/fixture_dir.h"

namespace linkfall::report {
namespace {

// The rows pin the accepted form: a full date, a "T", a time to the second, an optional fraction
// of at least one digit, then "Z" as the last character. Anything else must come back empty, not
// as a near guess.
TEST(AnalyticsLogTest, ReadsUtcTimesAndRefusesOthers) {
    struct Case {
        const char* text;
        // nullopt stands for a refused text. It keeps a refusal apart from the epoch itself, whose
        // right answer is 0.
        std::optional<long long> ms;
    };
    // The fraction counts by decimal place, so ".5" is 500 ms, and digits past the third are cut:
    // ".123456" gives 123 ms. The row of 2000-03-01 crosses a leap day: 11017 days of 86400 s make
    // 951868800 s.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1970-01-01T00:00:01.5Z", 1500},
        {"2000-03-01T00:00:00.000Z", 951868800000LL},
        {"2024-02-29T23:59:59.999Z", 1709251199999LL},
        {"2026-12-24T15:04:05.123456Z", 1798124645123LL},
        {"2026-02-29T00:00:00.000Z", std::nullopt},  // not a leap year
        {"2026-13-01T00:00:00.000Z", std::nullopt},
        {"2026-12-24T24:00:00.000Z", std::nullopt},
        {"2026-12-24 15:04:05.123Z", std::nullopt},
        {"2026-12-24T15:04:05.123", std::nullopt},  // no zone
        {"2026-12-24T15:04:05.Z", std::nullopt},
        {"2026-12-24T15:04:05.123Z ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseUtcTime(c.text), c.ms) << c.text;
}

TEST(AnalyticsLogTest, ACallNeedsItsTimeSdkAndCallAndTypedMembers) {
    // The adjacent raw strings join into one line of text, because each record takes exactly one
    // line.
    const std::string good =
        R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"LogAppEvent",)"
        R"("name":"game_over","value":1,"params":{"level":3,"isWin":true}})";
    std::string why;
    const std::optional<AnalyticsLine> line = ParseLine(good, "facebook", &why);
    // ASSERT rather than EXPECT, since the checks below dereference the result.
    ASSERT_TRUE(line) << why;
    EXPECT_EQ(line->call, "LogAppEvent");
    EXPECT_EQ(line->name, "game_over");
    EXPECT_EQ(line->value, 1.0);
    EXPECT_EQ(line->params["level"], 3);
    EXPECT_EQ(line->timeMs, 1798124645123LL);

    // A null "name" or "value" counts as absent, not as a wrong type, so a call that has neither
    // still parses.
    const std::string nulls =
        R"({"time":"2026-12-24T15:04:05.123Z","sdk":"adjust","call":"Start","name":null,)"
        R"("value":null,"params":{}})";
    const std::optional<AnalyticsLine> start = ParseLine(nulls, "adjust", &why);
    ASSERT_TRUE(start) << why;
    EXPECT_FALSE(start->name);
    EXPECT_FALSE(start->value);

    struct Case {
        const char* text;
        // Only a part of the reason is compared, so its wording may change as long as it still
        // names the member at fault.
        const char* why;
    };
    // Each row breaks one rule, so the reason can be tied to it. The first is cut off in the
    // middle of a string, and the firebase row is well formed but is read as a line of the
    // facebook file, so its "sdk" disagrees with the second argument.
    const Case broken[] = {
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"Log)", "not JSON"},
        {R"([1,2])", "not a JSON object"},
        {R"({"sdk":"facebook","call":"Init"})", "\"time\""},
        {R"({"time":"yesterday","sdk":"facebook","call":"Init"})", "\"time\""},
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"firebase","call":"Init"})", "\"sdk\""},
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":""})", "\"call\""},
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"X","name":5})", "\"name\""},
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"X","value":"1"})",
         "\"value\""},
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"X","value":1e999})",
         "not JSON"},  // a number past a double's range would spoil every sum
        {R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"X","params":[]})",
         "\"params\""},
    };
    for (const Case& c : broken) {
        // One string serves all rows. Without the clear, a reason left by the row before could
        // satisfy the search below.
        why.clear();
        EXPECT_FALSE(ParseLine(c.text, "facebook", &why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
    }
}

TEST(AnalyticsLogTest, ReadsTheRotatedFileFirstAndKeepsBrokenLinesAsideByPlace) {
    const AnalyticsLog log = ReadAnalyticsLog(testing::kFixtureAnalytics);
    // front() on an empty vector is undefined, so the test stops here if nothing was read.
    ASSERT_FALSE(log.lines.empty());
    // The oldest line is the rotated file's start-up, and time order holds over all files.
    EXPECT_EQ(log.lines.front().sdk, "facebook");
    EXPECT_EQ(log.lines.front().call, "Init");
    EXPECT_EQ(log.lines.front().time, "2026-12-24T10:00:00.000Z");
    // Starts at 1 because each line is compared with the one before. Equal times are allowed, as
    // the fixture holds two lines of one instant.
    for (std::size_t i = 1; i < log.lines.size(); ++i)
        EXPECT_LE(log.lines[i - 1].timeMs, log.lines[i].timeMs) << i;
    // Two lines of one instant, the older file's last and the newer's first, keep that order.
    const auto same = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& l) {
        return l.time == "2026-12-24T10:30:00.000Z";
    });
    // Must hold before the iterator is dereferenced and advanced.
    ASSERT_NE(same, log.lines.end());
    EXPECT_EQ(same->name, "show_popup_gift");
    // Comparing by time alone can't settle this pair, so the merge has to keep the order of
    // reading for equal times.
    EXPECT_EQ(std::next(same)->call, "Init");

    ASSERT_EQ(log.broken.size(), 1u);
    EXPECT_EQ(log.broken[0].file, "facebook.jsonl");
    // The place is kept as file and line number, which the report program prints as
    // "facebook.jsonl:10".
    EXPECT_EQ(log.broken[0].line, 10);
    EXPECT_NE(log.broken[0].why.find("not JSON"), std::string::npos) << log.broken[0].why;

    struct Expected {
        const char* file;
        bool present;
        long long lines;
    };
    // The order is part of the check: each SDK's rotated file comes before its current one. A file
    // that does not exist still has an entry, with present false and no lines.
    const Expected files[] = {{"facebook.jsonl.1", true, 9},  {"facebook.jsonl", true, 18},
                              {"firebase.jsonl.1", false, 0}, {"firebase.jsonl", true, 3},
                              {"adjust.jsonl.1", false, 0},   {"adjust.jsonl", true, 5}};
    ASSERT_EQ(log.files.size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_EQ(log.files[i].file, files[i].file);
        EXPECT_EQ(log.files[i].present, files[i].present) << files[i].file;
        EXPECT_EQ(log.files[i].lines, files[i].lines) << files[i].file;
    }
    // The files' counts add up to the same number, 9 + 18 + 0 + 3 + 0 + 5 = 35, so the broken line
    // is in neither the counts nor the merged lines.
    EXPECT_EQ(log.lines.size(), 35u);
}

// An empty result is a normal answer here: no exception, no broken lines, and AnyFile() tells the
// caller that there was nothing to read.
TEST(AnalyticsLogTest, AFolderWithoutFilesHasNone) {
    linkfall::testing::TempDir dir;
    // A folder where a file should be is not a file.
    std::filesystem::create_directory(dir.path() / "adjust.jsonl");
    const AnalyticsLog log = ReadAnalyticsLog(dir.path());
    EXPECT_FALSE(log.AnyFile());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(log.broken.empty());
}

}  // namespace
}  // namespace linkfall::report
