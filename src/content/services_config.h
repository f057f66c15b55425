#pragma once
// The services' authored configuration: ad-mediation ids per platform, the attribution app
// token and the switches the hub reads at start.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/ab_test_config.h"
#include "content/analytics_event_config.h"
#include "engine/base/json_record.h"

namespace linkfall {

/// One text per platform: `androidID` on Android, `iosID` elsewhere.
struct PlatformConfig {
    std::string androidID;
    std::string iosID;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("androidID", &PlatformConfig::androidID),
                               Field("iosID", &PlatformConfig::iosID));
    }
};

/// The mediation SDK key and the ad-unit ids of one platform. The SDK key is a setting
/// (`adSdkKey`); the hub fills `appID` from it when the record leaves it empty.
struct AdsPlatformConfig {
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;

    static auto JsonFields() {
        using engine::json::Field;
        using A = AdsPlatformConfig;
        return std::make_tuple(Field("appID", &A::appID),
                               Field("interstitialID", &A::interstitialID),
                               Field("bannerID", &A::bannerID), Field("rewardID", &A::rewardID));
    }
};

/// Android uses `android`, every other platform `ios`.
struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("android", &AdsConfig::android),
                               Field("ios", &AdsConfig::ios));
    }
};

/// Passed to the mediation module, which does not read it.
struct AmazonConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("android", &AmazonConfig::android),
                               Field("ios", &AmazonConfig::ios));
    }
};

struct ServicesConfig {
    PlatformConfig adjustConfig;  ///< attribution app token
    /// Interstitials are never shown and rewarded ads grant without an ad; banners stay.
    bool IsNoAds = false;
    AdsConfig ApplovinConfig;
    ::linkfall::AmazonConfig AmazonConfig;
    std::string firebaseSDKVersion;  ///< only written to the log
    /// The analytics event table, from a file of its own (analytics_events.json); absent when
    /// the content has none.
    std::optional<AdjustAnalyticEventConfig> adjustEventConfig;
    /// The A/B tests to set up at start, oldest first, from a file of their own (ab_tests.json);
    /// none when the content has no such file.
    std::vector<ABTestConfig> abTestConfigs;

    static auto JsonFields() {
        using engine::json::Field;
        using S = ServicesConfig;
        return std::make_tuple(
            Field("adjustConfig", &S::adjustConfig), Field("IsNoAds", &S::IsNoAds),
            Field("ApplovinConfig", &S::ApplovinConfig), Field("AmazonConfig", &S::AmazonConfig),
            Field("firebaseSDKVersion", &S::firebaseSDKVersion));
    }
};

}  // namespace linkfall
