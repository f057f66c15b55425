/*
 * Checks what the Adjust module hands to its SDK: the configuration it starts with, and which
 * pushed events go out with which token, revenue and currency. The module starts the SDK from its
 * constructor and takes its event table and revenue list afterwards; before the table is set, a
 * push sends nothing. It works through a pointer to the recording SDK, which is therefore declared
 * first and outlives it.
 */
#include "services/analytics/adjust_analytic_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics/fake_analytics_sdks.h"
#include "services/services_fakes.h"
#include "util/mask_secret.h"

namespace linkfall {
namespace {

using platform::AdjustConfig;
using testing::LogLines;
using testing::RecordingAdjustSdk;

TEST(AdjustAnalyticModule, StartsTheSdkWithTheOtherPlatformsTokenQuietlyAndSilently) {
    LogLines log;
    RecordingAdjustSdk sdk;
    AdjustAnalyticModule module("android-token-1", "ios-token-12345", &sdk);
    ASSERT_EQ(sdk.starts.size(), 1u);
    const AdjustConfig& config = sdk.starts[0];
    EXPECT_EQ(config.appToken, "ios-token-12345");
    EXPECT_EQ(config.environment, AdjustConfig::Environment::Production);
    EXPECT_EQ(config.logLevel, AdjustConfig::LogLevel::Suppress);
    EXPECT_TRUE(config.allowSuppressLogLevel);
    EXPECT_FALSE(config.sendInBackground);
    EXPECT_FALSE(config.eventBufferingEnabled);
    EXPECT_FALSE(config.launchDeferredDeeplink);
    EXPECT_TRUE(
        log.Mentions(engine::LogType::Info, "Adjust AppID: " + MaskSecret("ios-token-12345")));
    EXPECT_FALSE(log.Mentions("ios-token-12345")) << "the token is masked";
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "Adjust Version:5.0-test"));

    LogLines blank;
    // A token of nothing but spaces counts as missing and is logged as null instead of being
    // masked.
    AdjustAnalyticModule none("x", "  ", &sdk);
    EXPECT_TRUE(blank.Mentions("Adjust AppID: null"));
}

TEST(AdjustAnalyticModule, OnlyEventsWithATokenGoOutAndOnlyListedOnesCarryRevenue) {
    LogLines log;
    RecordingAdjustSdk sdk;
    AdjustAnalyticModule module("a", "i", &sdk);
    module.PushEvent("rev_all_ad", 0.02f, {});
    EXPECT_TRUE(sdk.events.empty()) << "no table: nothing is sent";

    module.DictEvent =
        AdjustAnalyticModule::EventTokens{{"rev_all_ad", "tokRev"}, {"play_level_5", "tokLvl"}};
    module.SetListEventRev({"rev_all_ad"});
    struct Row {
        const char* name;
        float value;
        const char* token;  // null: not sent
        std::optional<double> revenue;
    };
    // The rows cover a token with revenue, a token alone, and no token. The last also shows that
    // names match whole: play_level does not pick up the token of play_level_5.
    const Row rows[] = {
        {"rev_all_ad", 0.02f, "tokRev", 0.02},  // the number meant, not the float's binary
        {"play_level_5", 1.0f, "tokLvl", std::nullopt},
        {"play_level", 1.0f, nullptr, std::nullopt},
    };
    for (const Row& row : rows) {
        sdk.events.clear();
        module.PushEvent(row.name, row.value, {{"level", 5LL}});
        if (row.token == nullptr) {
            EXPECT_TRUE(sdk.events.empty()) << row.name;
            continue;
        }
        ASSERT_EQ(sdk.events.size(), 1u) << row.name;
        EXPECT_EQ(sdk.events[0].token, row.token);
        // Plain widening of 0.02f gives about 0.01999999955, which would fail this exact
        // comparison with 0.02.
        EXPECT_EQ(sdk.events[0].revenue, row.revenue) << row.name;
        EXPECT_EQ(sdk.events[0].currency, row.revenue ? "USD" : "") << row.name;
        EXPECT_TRUE(log.Mentions(std::string("Push Adjust Event:") + row.token));
    }
    // The table and revenue list are still in place, so the same event that went out above is now
    // stopped by the disable flag alone.
    module.SetIsDisable(true);
    sdk.events.clear();
    module.PushEvent("rev_all_ad", 0.02f, {});
    EXPECT_TRUE(sdk.events.empty());
}

}  // namespace
}  // namespace linkfall
