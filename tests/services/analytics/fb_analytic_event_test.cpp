/*
 * Drives FBAnalyticEvent against a recording SDK whose initialized flag the tests flip by hand. An
 * event pushed while the flag is up reaches sdk.events at once; one pushed while it is down joins
 * the module's cache, and a later PushCachedEvents sends it. The cases pin what must survive that
 * detour: the order, the parameters as they were when pushed, and the events a broken-off replay
 * leaves behind.
 */
#include "services/analytics/fb_analytic_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics/fake_analytics_sdks.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::LogLines;
using testing::RecordingFacebookSdk;

int Count(const LogLines& log, engine::LogType type, std::string_view text) {
    int count = 0;
    for (const auto& line : log.lines) {
        if (line.type == type && line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

TEST(FBAnalyticEvent, SendsEveryParameterWhateverItsTypeAndTheValueToSum) {
    LogLines log;
    RecordingFacebookSdk sdk;
    FBAnalyticEvent module(&sdk);
    module.PushEvent("game over-now", 0.5f,
                     {{"level", 4LL}, {"isWin", true}, {"rate", 0.25}, {"net", std::string("x")}});
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "game over-now") << "the name goes out unchanged";
    // 0.5 has an exact binary form, so the pushed float equals the double literal; 0.1f would not
    // equal 0.1.
    EXPECT_EQ(sdk.events[0].valueToSum, 0.5);
    // The expected parameters stand in name order, not in the order of the call, and each keeps
    // its type: 4LL stays an integer and true a bool.
    const platform::SdkParams expected = {
        {"isWin", true}, {"level", 4LL}, {"net", std::string("x")}, {"rate", 0.25}};
    EXPECT_EQ(sdk.events[0].params, expected);
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "Push Facebook Event: game over-now, 0.5"));
}

TEST(FBAnalyticEvent, EventsBeforeTheSdkIsUpWaitAsPushedAndGoOutInOrder) {
    LogLines log;
    RecordingFacebookSdk sdk;
    sdk.initialized = false;
    FBAnalyticEvent module(&sdk);
    // The hub hands every push the same map and changes it before the next one.
    AnalyticParams shared;
    for (long long count = 1; count <= 3; ++count) {
        shared["count"] = count;
        module.PushEvent("e" + std::to_string(count), 1.0f, shared);
    }
    // Emptying the map before the replay proves that each cached event holds its own copy of the
    // parameters.
    shared.clear();
    module.PushCachedEvents();  // not up yet: nothing moves
    EXPECT_TRUE(sdk.events.empty());
    // Three pushes give three lines, so the idle replay above must not add one of its own.
    EXPECT_EQ(Count(log, engine::LogType::Info, "Push Facebook Event Failed: e"), 3);

    sdk.initialized = true;
    module.PushCachedEvents();
    EXPECT_EQ(sdk.Names(), (std::vector<std::string>{"e1", "e2", "e3"}));
    for (long long i = 0; i < 3; ++i) {
        // Event 0 must carry count 1, the value at its push, and not the 3 that the shared map
        // held last.
        EXPECT_EQ(sdk.events[i].params, (platform::SdkParams{{"count", i + 1}}));
    }
    EXPECT_TRUE(log.Mentions("Push Facebook CachedEvents: 3"));
    EXPECT_TRUE(module.CachedEvents().empty());
    module.PushCachedEvents();
    EXPECT_EQ(sdk.events.size(), 3u) << "each event goes out once";
}

TEST(FBAnalyticEvent, AReplayThatLosesTheSdkHalfWayKeepsTheRestInOrder) {
    LogLines log;
    RecordingFacebookSdk sdk;
    sdk.initialized = false;
    FBAnalyticEvent module(&sdk);
    for (const char* name : {"a", "b", "c", "d", "e"}) module.PushEvent(name, 1.0f, {});
    sdk.initialized = true;
    // The hook drops the SDK once "b" is recorded, so the replay has to look at the flag before
    // each event and not just once at its start.
    sdk.onEvent = [&sdk] {
        if (sdk.events.size() == 2) sdk.initialized = false;
    };
    module.PushCachedEvents();
    EXPECT_EQ(sdk.Names(), (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> left;
    for (const AnalyticEventData& event : module.CachedEvents()) left.push_back(event.eventName);
    // "c" is the event at which the replay stops; it must still be in the cache, at the front.
    EXPECT_EQ(left, (std::vector<std::string>{"c", "d", "e"}));
}

TEST(FBAnalyticEvent, TheCacheKeepsTheNewestEventsWithOneWarning) {
    LogLines log;
    FBAnalyticEvent module(nullptr);  // no SDK at all: it never comes up
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < FBAnalyticEvent::kMaxCachedEvents + extra; ++i) {
        module.PushEvent("e" + std::to_string(i), 1.0f, {});
    }
    ASSERT_EQ(module.CachedEvents().size(), FBAnalyticEvent::kMaxCachedEvents);
    // With 5 events too many, e0 to e4 are dropped and e5 becomes the oldest one kept.
    EXPECT_EQ(module.CachedEvents().front().eventName, "e" + std::to_string(extra));
    EXPECT_EQ(Count(log, engine::LogType::Warning, "Facebook event cache is full"), 1);
}

TEST(FBAnalyticEvent, ADisabledModuleIgnoresEveryCall) {
    RecordingFacebookSdk sdk;
    sdk.initialized = false;
    FBAnalyticEvent module(&sdk);
    module.PushEvent("kept", 1.0f, {});
    module.SetIsDisable(true);
    module.PushEvent("ignored", 1.0f, {});
    EXPECT_EQ(module.CachedEvents().size(), 1u);
    sdk.initialized = true;
    // The SDK is up and "kept" is still cached, so only the disabled flag can hold this replay
    // back.
    module.PushCachedEvents();
    module.PushEvent("ignored", 1.0f, {});
    EXPECT_TRUE(sdk.events.empty());
}

}  // namespace
}  // namespace linkfall
