/*
 * Checks the exact log text the mock analytics module writes for an event and for a user property.
 */
#include "services/analytics/analytic_event_mock.h"

#include <gtest/gtest.h>

#include "services/services_fakes.h"

namespace linkfall {
namespace {

TEST(AnalyticEventMock, WritesEventsAndPropertiesToTheLog) {
    testing::LogLines log;
    AnalyticEventMock mock;
    // Level is passed before isWin, but the expected JSON has its keys in alphabetical order.
    mock.PushEvent("game_over", 1.0f,
                   {{"level", 3LL}, {"isWin", true}, {"net", std::string("a")}, {"r", 0.5}});
    mock.SetUserProperty("Level", "3");
    EXPECT_TRUE(
        log.Mentions(engine::LogType::Info,
                     R"(AnalyticMockEvent game_over: {"isWin":true,"level":3,"net":"a","r":0.5})"));
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "AnalyticMock SetUserProperty: Level; 3"));
}

}  // namespace
}  // namespace linkfall
