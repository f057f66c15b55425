/*
 * Checks the Firebase module between two fakes: setUp.state says how far the SDK's start has got,
 * and sdk records what reaches it. In the Initialized state events and user properties go straight
 * out; while the SDK is still starting they are cached until PushCachedEvents finds it ready;
 * after FailInit cached and later events are dropped. The table test pins how an event's name,
 * value and parameters are converted on the way.
 */
#include "services/analytics/firebase_analytic_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics/fake_analytics_sdks.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using platform::FirebaseParam;
using testing::FakeSetUpSdk;
using testing::LogLines;
using testing::RecordingFirebaseSdk;

// "name=value" per parameter, the value written with its type: 5L, 0.5D, "text".
std::vector<std::string> Texts(const std::vector<FirebaseParam>& params) {
    std::vector<std::string> texts;
    for (const FirebaseParam& param : params) {
        std::string value;
        // The suffix keeps the types apart: 5LL becomes 5L and 5.0 becomes 5D, where both would
        // otherwise read 5. A variant holds one alternative at a time, so at most one of the three
        // branches sets the text.
        if (const auto* n = std::get_if<long long>(&param.value)) value = std::to_string(*n) + "L";
        if (const auto* d = std::get_if<double>(&param.value)) {
            char text[32];
            // %g writes 5.0 as 5 and 0.25 as 0.25, with at most six significant digits, so 32
            // bytes are enough for any double.
            std::snprintf(text, sizeof text, "%gD", *d);
            value = text;
        }
        if (const auto* s = std::get_if<std::string>(&param.value)) value = '"' + *s + '"';
        texts.push_back(param.name + "=" + value);
    }
    return texts;
}

// Counts matching lines so that a test can pin how often something is logged. An empty text is
// found in every line, which turns this into a count of all lines of the type.
int Count(const LogLines& log, engine::LogType type, std::string_view text) {
    int count = 0;
    for (const auto& line : log.lines) {
        if (line.type == type && line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

// A fresh fixture behaves as an SDK that is still starting; tests that need another state set
// setUp.state. The module comes last because it is built from the two fakes and must be destroyed
// before them.
class FirebaseAnalyticModuleTest : public ::testing::Test {
protected:
    FakeSetUpSdk setUp;
    RecordingFirebaseSdk sdk;
    FirebaseAnalyticModule module{setUp, &sdk};
};

TEST_F(FirebaseAnalyticModuleTest, NamesValuesAndParametersAsTheSdkTakesThem) {
    setUp.state = SdkState::Initialized;
    struct Row {
        const char* name;
        float value;
        AnalyticParams params;
        // The name as the SDK must receive it: spaces and hyphens become underscores, so "rev
        // full-ad 2" goes out as "rev_full_ad_2".
        const char* sent;
        // The parameters in sending order: value and currency first, then the event's own in byte
        // order of their names. Capitals sort before small letters, hence Dx, Dy, Gold, count,
        // level.
        std::vector<std::string> expected;
    };
    // A whole-number level replaces the pushed value: play_level is pushed with 1.0 but sends
    // value=5D because its level is 5, while the revenue row has no level and keeps 0.5. The bool
    // isWin of game_over is not among the parameters sent.
    const Row rows[] = {
        {"play_level",
         1.0f,
         {{"level", 5LL}, {"Gold", 120LL}, {"count", 3LL}, {"Dx", 1LL}, {"Dy", 2LL}},
         "play_level",
         {"value=5D", "currency=\"USD\"", "Dx=1L", "Dy=2L", "Gold=120L", "count=3L", "level=5L"}},
        {"game_over",
         1.0f,
         {{"level", 9LL}, {"time", 42LL}, {"isWin", true}},
         "game_over",
         {"value=9D", "currency=\"USD\"", "level=9L", "time=42L"}},
        {"rev full-ad 2",
         0.5f,
         {{"revenue", 0.25}, {"network_name", std::string("net")}},
         "rev_full_ad_2",
         {"value=0.5D", "currency=\"USD\"", "network_name=\"net\"", "revenue=0.25D"}},
        // Only a whole-number level stands for the value.
        {"odd",
         2.0f,
         {{"level", std::string("7")}},
         "odd",
         {"value=2D", "currency=\"USD\"", "level=\"7\""}},
    };
    for (const Row& row : rows) {
        // The rows share one SDK, so the list is emptied to make events[0] this row's event.
        sdk.events.clear();
        module.PushEvent(row.name, row.value, row.params);
        ASSERT_EQ(sdk.events.size(), 1u) << row.name;
        EXPECT_EQ(sdk.events[0].name, row.sent);
        EXPECT_EQ(Texts(sdk.events[0].params), row.expected) << row.name;
    }
}

TEST_F(FirebaseAnalyticModuleTest, TheLogNamesEachTypeQuietlyAndTheEventWithItsValue) {
    LogLines log;
    setUp.state = SdkState::Initialized;
    module.PushEvent("game_over", 1.0f, {{"level", 9LL}, {"isWin", true}});
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "isWin: bool"));
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "level: long"));
    // The logged value is the 9 taken from level, not the pushed 1.0.
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "Push Firebase Event: game_over, 9"));
    // The empty text counts every warning: leaving out the bool must not cause one.
    EXPECT_EQ(Count(log, engine::LogType::Warning, ""), 0);
}

TEST_F(FirebaseAnalyticModuleTest, EventsWhileStartingGoOutInOrderOnceReady) {
    LogLines log;
    AnalyticParams shared;
    for (long long i = 1; i <= 5; ++i) {
        shared["count"] = i;
        module.PushEvent("e" + std::to_string(i), 1.0f, shared);
        // The hub replays before every push: a replay while starting keeps them as they were.
        module.PushCachedEvents();
    }
    EXPECT_TRUE(sdk.events.empty());
    ASSERT_EQ(module.CachedEvents().size(), 5u);

    setUp.state = SdkState::Initialized;
    module.PushCachedEvents();
    EXPECT_EQ(sdk.Names(), (std::vector<std::string>{"e1", "e2", "e3", "e4", "e5"}));
    for (std::size_t i = 0; i < 5; ++i) {
        // The event's own parameter is the last one, after value and currency. The first event
        // must read count=1L, not the 5L that the shared map ended with.
        EXPECT_EQ(Texts(sdk.events[i].params).back(), "count=" + std::to_string(i + 1) + "L");
    }
    EXPECT_TRUE(log.Mentions("Push Firebase Cached Events: 5"));
    EXPECT_TRUE(module.CachedEvents().empty());
}

TEST_F(FirebaseAnalyticModuleTest, AUserPropertySetWhileStartingGoesOutOnceWithItsLastValue) {
    LogLines log;
    module.SetUserProperty("Level", "4");
    module.SetUserProperty("AB_Version", "b");
    // The second Level replaces the first while both wait, so two properties are left to send, not
    // three.
    module.SetUserProperty("Level", "5");
    module.PushCachedEvents();
    EXPECT_TRUE(sdk.properties.empty());

    setUp.state = SdkState::Initialized;
    module.PushCachedEvents();
    // The cached properties go out in name order, although Level was set first.
    EXPECT_EQ(sdk.properties, (std::vector<std::string>{"AB_Version=b", "Level=5"}));
    EXPECT_TRUE(log.Mentions("Set Firebase Cached Property: 2"));
    module.SetUserProperty("Level", "6");
    // Once the SDK is ready a property goes out directly, with no replay in between.
    EXPECT_EQ(sdk.properties.back(), "Level=6");
}

TEST_F(FirebaseAnalyticModuleTest, AFailedStartDropsTheCacheAndEveryLaterEventWithOneWarning) {
    LogLines log;
    module.PushEvent("early", 1.0f, {});
    setUp.state = SdkState::FailInit;
    // The first round drops "early" and warns; the other two show that further replays and pushes
    // stay silent at warning level while each "late" still gets its info line.
    for (int i = 0; i < 3; ++i) {
        module.PushCachedEvents();
        module.PushEvent("late", 1.0f, {});
    }
    EXPECT_TRUE(module.CachedEvents().empty());
    EXPECT_EQ(Count(log, engine::LogType::Warning, "Firebase did not start"), 1);
    EXPECT_EQ(Count(log, engine::LogType::Info, "Push Firebase Event Failed: late"), 3);
    EXPECT_TRUE(sdk.events.empty());
}

TEST_F(FirebaseAnalyticModuleTest, ADisabledModuleIgnoresEveryCall) {
    module.SetIsDisable(true);
    module.PushEvent("e", 1.0f, {});
    module.SetUserProperty("Level", "1");
    // The same calls are made again in the ready state, because there an enabled module would send
    // them instead of caching them.
    setUp.state = SdkState::Initialized;
    module.PushEvent("e", 1.0f, {});
    module.SetUserProperty("Level", "1");
    EXPECT_TRUE(module.CachedEvents().empty());
    EXPECT_TRUE(module.CachedProperties().empty());
    EXPECT_TRUE(sdk.events.empty());
    EXPECT_TRUE(sdk.properties.empty());
}

}  // namespace
}  // namespace linkfall
