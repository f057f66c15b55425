// The report's tallies: the sessions' start-up rule, the level funnel, continues, boosters,
// gifts and revenue from the fixture, and Firebase's lines standing in for Facebook's.

#include "tools/report/analytics_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/report/fixture_dir.h"

namespace linkfall::report {
namespace {

using engine::json::Json;

// Builds a parsed line directly, so the tests below choose times and members without going through
// JSON text.
AnalyticsLine Call(const std::string& sdk, const std::string& call, long long ms,
                   std::optional<std::string> name = std::nullopt, Json params = Json::object()) {
    AnalyticsLine line;
    line.sdk = sdk;
    line.call = call;
    line.timeMs = ms;
    // The text is just the digits of ms, not a UTC time. That is enough because the tests using
    // this helper compare no time texts.
    line.time = std::to_string(ms);
    line.name = std::move(name);
    line.value = 1.0;
    line.params = std::move(params);
    return line;
}

// Lines are taken in the order given and are not sorted, so callers must pass them in time order.
// Each SDK named gets one file entry marked as present.
AnalyticsLog LogOf(std::vector<AnalyticsLine> lines, std::vector<std::string> sdks) {
    AnalyticsLog log;
    log.lines = std::move(lines);
    for (const std::string& sdk : sdks) log.files.push_back({sdk + ".jsonl", sdk, true, 1, 0});
    return log;
}

// An Init opens a session, and so does an ActivateApp that does not belong to an Init just before
// it. A game event with no session open yet starts one too, but with startSeen false.
TEST(AnalyticsSummaryTest, ASessionBeginsAtEachStartUpOfFacebook) {
    struct Case {
        const char* calls;  // I: Init, A: ActivateApp, E: a game event, a: an Adjust call
        std::size_t sessions;
        bool firstStartSeen;
    };
    // In "IAEAE" the first A joins its I, while the second follows an event and opens session two.
    // In "aIAE" the Adjust line alone opens nothing, so the session still begins at Init. In
    // "aEIAE" the event after it does open one, whose start was not seen, and the Init then makes
    // the second.
    const Case cases[] = {
        {"IAEE", 1, true},    // one start-up: Init and its ActivateApp count once
        {"IAEIAE", 2, true},  // a restart
        {"IAEAE", 2, true},   // a return to the game with the SDK already up
        {"EEIAE", 2, false},  // lines before the oldest start-up kept
        {"IEEE", 1, true},    // an Init whose ActivateApp never came
        {"aIAE", 1, true},    // another SDK's line just before Facebook's start-up
        {"aEIAE", 2, false}, {"", 0, false},
    };
    for (const Case& c : cases) {
        std::vector<AnalyticsLine> lines;
        long long ms = 0;
        // One character makes one line, a second after the last, so the times rise as 0, 1000,
        // 2000 and the log is in order.
        for (const char* k = c.calls; *k; ++k, ms += 1000) {
            if (*k == 'I') lines.push_back(Call("facebook", "Init", ms));
            if (*k == 'A') lines.push_back(Call("facebook", "ActivateApp", ms));
            if (*k == 'E') lines.push_back(Call("facebook", "LogAppEvent", ms, "setting_btn"));
            if (*k == 'a') lines.push_back(Call("adjust", "Start", ms));
        }
        const Summary summary = Summarise(LogOf(lines, {"facebook", "adjust"}));
        // Stops the test on a wrong count, because the check below reads the first session.
        ASSERT_EQ(summary.sessions.size(), c.sessions) << c.calls;
        if (c.sessions > 0) {
            EXPECT_EQ(summary.sessions[0].startSeen, c.firstStartSeen) << c.calls;
        }
    }
}

TEST(AnalyticsSummaryTest, TalliesTheFixture) {
    const Summary summary = Summarise(ReadAnalyticsLog(testing::kFixtureAnalytics));
    EXPECT_EQ(summary.eventSource, "facebook");

    // Level 9 is only in Firebase's lines, which Facebook's make redundant.
    ASSERT_EQ(summary.levels.size(), 2u);
    // Fields are in the order of the braces below: Level{2, 2, 1, 1, 1} is level 2, started twice,
    // once for the first time, won once and lost once.
    struct Level {
        long long level, started, firstTime, won, lost;
    };
    for (const Level& want : {Level{1, 1, 1, 1, 0}, Level{2, 2, 1, 1, 1}}) {
        // at() throws for a level that is missing, so a lost level fails the test instead of
        // reading as zeros.
        const LevelTally& got = summary.levels.at(want.level);
        EXPECT_EQ(got.started, want.started) << "level " << want.level;
        EXPECT_EQ(got.firstTime, want.firstTime) << "level " << want.level;
        EXPECT_EQ(got.won, want.won) << "level " << want.level;
        EXPECT_EQ(got.lost, want.lost) << "level " << want.level;
        EXPECT_EQ(got.endedUnknown, 0) << "level " << want.level;
    }
    EXPECT_EQ(summary.Count("lose_show_continue"), 2);
    EXPECT_EQ(summary.Count("add_3move_gold"), 1);
    EXPECT_EQ(summary.Count("lose_btn_Rw_Continue"), 1);
    EXPECT_EQ(summary.Count("skill_boom"), 1);
    EXPECT_EQ(summary.Count("skill_boom_videoreward"), 1);
    EXPECT_EQ(summary.Count("claim_gold_gift"), 1);
    // The name is tallied raw, exactly as it stood in the file. Escaping is left to the page, so a
    // lookup here must use the unescaped text.
    EXPECT_EQ(summary.Count("<script>alert(1)</script>"), 1);

    // Sums of doubles are compared with a small tolerance, since adding 0.0125 and 0.02 and the
    // rest need not give the exact literal. The sessions split the same total: 0.0125 + 0.021 =
    // 0.0335.
    EXPECT_DOUBLE_EQ(summary.adRevenue, 0.0335);
    ASSERT_EQ(summary.adTypes.size(), 3u);
    EXPECT_EQ(summary.adTypes.at("INTER").impressions, 1);
    EXPECT_DOUBLE_EQ(summary.adTypes.at("INTER").revenue, 0.0125);
    EXPECT_DOUBLE_EQ(summary.adTypes.at("REWARD").revenue, 0.02);
    EXPECT_DOUBLE_EQ(summary.adjustRevenue, 0.0325);
    EXPECT_EQ(summary.adjustTokens.at("rev777").events, 2);
    EXPECT_EQ(summary.adjustTokens.at("rev777").withRevenue, 2);
    // An Adjust event without revenue still has an entry under its token, so events and
    // withRevenue can differ.
    EXPECT_EQ(summary.adjustTokens.at("lvl2tk").withRevenue, 0);

    ASSERT_EQ(summary.sessions.size(), 2u);
    struct Session {
        long long levelsStarted, won, lost, adShows, gameEvents;
        double adRevenue, adjustRevenue;
    };
    // The rows must agree with the totals above: 1 + 2 levels started match levels 1 and 2
    // together, and 0.0125 + 0.02 gives Adjust's 0.0325. Ad revenue and Adjust revenue are kept as
    // separate sums, which is why the second session has 0.021 and 0.02.
    const Session sessions[] = {{1, 1, 0, 1, 7, 0.0125, 0.0125}, {2, 1, 1, 1, 16, 0.021, 0.02}};
    for (std::size_t i = 0; i < 2; ++i) {
        const SessionTally& got = summary.sessions[i];
        const Session& want = sessions[i];
        EXPECT_TRUE(got.startSeen) << "session " << i;
        EXPECT_EQ(got.levelsStarted, want.levelsStarted) << "session " << i;
        EXPECT_EQ(got.won, want.won) << "session " << i;
        EXPECT_EQ(got.lost, want.lost) << "session " << i;
        EXPECT_EQ(got.adShows, want.adShows) << "session " << i;
        EXPECT_EQ(got.gameEvents, want.gameEvents) << "session " << i;
        EXPECT_DOUBLE_EQ(got.adRevenue, want.adRevenue) << "session " << i;
        EXPECT_DOUBLE_EQ(got.adjustRevenue, want.adjustRevenue) << "session " << i;
    }
    // Both sessions touch the same instant: the older file's last line closes the first and the
    // newer file's Init opens the second. Were equal times reordered, that last event would move
    // into the second session and change both event counts.
    EXPECT_EQ(summary.sessions[0].end, "2026-12-24T10:30:00.000Z");
    EXPECT_EQ(summary.sessions[1].start, "2026-12-24T10:30:00.000Z");
}

TEST(AnalyticsSummaryTest, FirebaseStandsInWithoutFacebookAndLevelsNeedAWholeNumber) {
    // Firebase leaves the yes-or-no "isWin" out.
    const Json end = {{"level", 4}, {"time", 30}};
    // Only the number 4 is a usable level. The text "4" and the fraction 4.5 are level events
    // without a level, and they must not be rounded or converted into one.
    const std::vector<AnalyticsLine> lines = {
        Call("firebase", "LogEvent", 0, "play_level", {{"level", 4}}),
        Call("firebase", "LogEvent", 1, "game_over", end),
        Call("firebase", "LogEvent", 2, "play_level", {{"level", "4"}}),
        Call("firebase", "LogEvent", 3, "play_level", {{"level", 4.5}}),
        Call("firebase", "SetUserProperty", 4, "Level"),
    };
    const Summary summary = Summarise(LogOf(lines, {"firebase"}));
    EXPECT_EQ(summary.eventSource, "firebase");
    // The four LogEvent lines count, including the two with an unusable level. SetUserProperty is
    // a call but not a game event.
    EXPECT_EQ(summary.gameEvents, 4);
    ASSERT_EQ(summary.levels.size(), 1u);
    EXPECT_EQ(summary.levels.at(4).started, 1);
    // An end without "isWin" is neither won nor lost. Counting it as a loss would skew the funnel
    // whenever Firebase is the source.
    EXPECT_EQ(summary.levels.at(4).endedUnknown, 1);
    EXPECT_EQ(summary.levels.at(4).won, 0);
    EXPECT_EQ(summary.levelEventsWithoutLevel, 2);
}

}  // namespace
}  // namespace linkfall::report
