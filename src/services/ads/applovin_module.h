#pragma once
// The ad service over the mediation SDK: loads and shows banners, interstitials and rewarded
// ads, reloads after failures and after each shown ad, reports every paid impression as
// analytics events and sizes the banner.
//
// The SDK may call back on a thread of its own. Each SDK callback is posted whole to the
// main-thread dispatcher, and the module's state (flags, pending callbacks, counters) is only
// ever read and written on the main thread. Posts still queued when the module goes away are
// dropped: they hold a weak token of the module, never the module itself.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/services_config.h"
#include "frame/service_data.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "services/ads/ads_service.h"
#include "services/ads/ads_state_data.h"

namespace linkfall {

class ApplovinModule : public IAdsService {
public:
    /// Stored integer: when not 0 the SDK logs verbosely. Nothing in the game writes it.
    static constexpr std::string_view kVerboseLoggingKey = "APPLOVIN_VERBOSE_LOGGING";

    /// `sdk` must outlive the module. `isNetworkReachable` tells whether the device has a
    /// network (an empty one counts as yes). `readVerboseLogging` reads the stored
    /// kVerboseLoggingKey (empty: the engine's stored settings).
    ApplovinModule(platform::IAdMediationSdk& sdk, std::function<bool()> isNetworkReachable,
                   std::function<int()> readVerboseLogging = {});
    ~ApplovinModule() override;
    ApplovinModule(const ApplovinModule&) = delete;
    ApplovinModule& operator=(const ApplovinModule&) = delete;

    /// Chooses this platform's ids, and starts the SDK when an SDK key is configured;
    /// `afterInitCallback(true)` follows when the SDK is ready (never false). Called once.
    void Init(const AdsConfig& adsConfig, const AmazonConfig& amazonConfig, bool isAcceptConsent,
              bool isAutoReload, std::function<void(bool)> afterInitCallback,
              PushEventAction pushEventAction);

    std::string GetInfo(AdsEnum adsType) const override;
    bool IsAcceptGDPR() const override { return m_IsAcceptConsent; }
    void Load(AdsEnum adsType, AdsCallback loadCallback) override;
    void Show(AdsEnum adsType, AdsCallback showCallback) override;
    /// Keeps the action per kind; a banner click runs the banner's.
    void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) override;
    bool IsLoaded(AdsEnum adsType) const override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum) const override { return 0.0; }
    /// The SDK's adaptive banner height × GetScreenDensity().
    float GetBannerHeight() const override;
    std::string ToString() const override { return "ApplovinModule"; }

    /// Screen pixels per density-independent pixel (the SDK's density).
    float GetScreenDensity() const;
    /// The revenue event of an ad unit: "rev_banner_ad", "rev_full_ad", "rev_reward_ad" or
    /// "rev" for a unit that is none of the three.
    std::string EventName(std::string_view adUnitId) const;

    /// One paid impression's kind and revenue (USD, above 0); the hub connects it to
    /// ServiceData::OnAdRevenue.
    std::function<void(AdsEnum, double)> onAdRevenueAction;

    /// The ids in use, trimmed (empty before Init).
    const AdsPlatformConfig& Config() const { return m_Config; }
    /// Whether the SDK has finished initialising.
    bool IsInit() const { return m_IsInit; }

private:
    platform::AdListener MakeListener();
    /// A listener callback that posts the call of `handler` to the main thread, unless the
    /// module is gone by the time it runs.
    template <typename... Params>
    auto Posted(void (ApplovinModule::*handler)(Params...));
    /// Hands `args` to `callback` (clearing it); false when the call destroyed the module.
    bool Answer(AdsCallback& callback, const AdsEventArgs& args);
    /// A failed load of `kind`: its caller hears FAIL, then it is retried at once while
    /// `retries` (per kind, per run) is below three.
    void AfterFailedLoad(AdsEnum kind, AdsStateData& state, int& retries,
                         std::string_view retryLog);

    void OnSdkInitialized();
    void OnBannerClicked(const std::string& unit, const platform::AdInfo& info);
    void OnBannerLoaded(const std::string& unit, const platform::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, platform::AdErrorCode code);
    void OnBannerCollapsed(const std::string& unit, const platform::AdInfo& info);
    void OnBannerExpanded(const std::string& unit, const platform::AdInfo& info);
    void OnInterstitialLoaded(const std::string& unit, const platform::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, platform::AdErrorCode code);
    void OnInterstitialDisplayFailed(const std::string& unit, platform::AdErrorCode code,
                                     const platform::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const platform::AdInfo& info);
    void OnRewardedLoaded(const std::string& unit, const platform::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, platform::AdErrorCode code);
    void OnRewardedDisplayFailed(const std::string& unit, platform::AdErrorCode code,
                                 const platform::AdInfo& info);
    void OnRewardedReceivedReward(const std::string& unit, const platform::AdInfo& info);
    void OnRewardedHidden(const std::string& unit, const platform::AdInfo& info);
    void OnRevenuePaid(const std::string& unit, const platform::AdInfo& info);

    platform::IAdMediationSdk& m_Sdk;
    std::function<bool()> m_IsNetworkReachable;
    std::function<int()> m_ReadVerboseLogging;
    /// Alive while the module is; posted callbacks hold it weakly.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);

    AdsPlatformConfig m_Config;
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    /// Immediate reloads after failed loads; never reset during a run (at most 3 each).
    int m_LoadFullAdCount = 0;
    int m_LoadRewardCount = 0;
    AdsStateData m_BannerAdsState;  ///< only its click action is used
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    std::function<void(bool)> m_AfterInitCallback;
    PushEventAction pushEventAction;
};

}  // namespace linkfall
