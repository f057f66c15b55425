/*
 * Drives the AppLovin module through a fake SDK that records the calls it gets and lets the test
 * fire the listener's events. `Start` builds and initialises the module, the tests load or show
 * ads, and the results come back as named answers, analytics pushes and revenue records. Listener
 * events fired on the main thread act at once, while those from the fake's SDK thread wait in the
 * dispatcher until `Drain`. Hooks on the fake's load and show calls must be set before the call
 * they are to answer.
 */
#include "services/ads/applovin_module.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/storage/prefs.h"
#include "services/ads/ads_answers.h"
#include "services/ads/fake_ad_sdk.h"
#include "services/services_fakes.h"
#include "util/mask_secret.h"

namespace linkfall {
namespace {

using Strings = std::vector<std::string>;

// `Config` wraps this in spaces, so finding the exact text in the SDK calls proves that the key
// was trimmed.
constexpr const char* kSdkKey = "lf-demo-sdk-key-0123456789";
// The log level expected for the lines about ids, banner measures and revenue details.
constexpr engine::LogType kDiagnostic = engine::LogType::Info;

// One analytics event as the module sent it. The parameters are copied out of the pointer during
// the call, with null stored as an empty map, and `thread` tells where the handler ran.
struct Push {
    std::string name;
    float value = 0.0f;
    AnalyticParams params;
    std::thread::id thread;
};

// Holds the fake SDK, the module under test and everything the module reports. `sdk` is declared
// before `module`, so it is still there when the module is destroyed.
class ApplovinModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher.Reset();
        dispatcher.Start();
    }
    void TearDown() override {
        // The SDK thread has to finish first, or it could call a listener whose module is being
        // destroyed. Resetting the dispatcher last removes whatever is still queued.
        sdk.Join();
        module.reset();
        dispatcher.Reset();
    }

    /// The desktop uses the `ios` ids; the spaces around them are trimmed.
    static AdsConfig Config() {
        AdsConfig config;
        config.ios = {std::string("  ") + kSdkKey + " ", " inter-1 ", "banner-1 ", " reward-1"};
        config.android = {"android-key", "a-inter", "a-banner", "a-reward"};
        return config;
    }

    // Builds the module and runs `Init` with recorders for each output. Readiness depends on
    // `sdk.initializeInline`: left as it is, the module is ready on return, so SDK settings a test
    // needs at start-up must be made before this call.
    ApplovinModule& Start(const AdsConfig& config = Config(), bool consent = true) {
        module = std::make_unique<ApplovinModule>(
            sdk, [this] { return online.load(); }, [this] { return verbose; });
        module->onAdRevenueAction = [this](AdsEnum kind, double revenue) {
            revenues.emplace_back(kind, revenue);
        };
        module->Init(
            config, AmazonConfig{}, consent, true, [this](bool ok) { inits.push_back(ok); },
            [this](std::string_view name, float value, AnalyticParams* params) {
                // A push may come without parameters, so the pointer is checked before it is
                // copied.
                pushes.push_back({std::string(name), value, params ? *params : AnalyticParams{},
                                  std::this_thread::get_id()});
            });
        return *module;
    }

    engine::MainThreadDispatcher& dispatcher = engine::MainThreadDispatcher::Instance();
    testing::FakeAdSdk sdk;
    std::unique_ptr<ApplovinModule> module;
    testing::AdsAnswers answers;
    // Read by the module through the lambda at the time it asks, so a test can change the network
    // state after `Start`.
    std::atomic<bool> online{true};
    int verbose = 0;
    std::vector<bool> inits;
    std::vector<Push> pushes;
    std::vector<std::pair<AdsEnum, double>> revenues;
    testing::LogLines log;
};

// --- Start-up. ---

TEST_F(ApplovinModuleTest, InitStartsTheSdkWithTheTrimmedKeyAndLogsItMasked) {
    ApplovinModule& ads = Start();
    // Order matters here. The listener is in place before `Initialize` because the fake may report
    // readiness inside that call, and consent follows only once the SDK has reported.
    EXPECT_EQ(sdk.calls, (Strings{std::string("SetSdkKey ") + kSdkKey, "SetListener", "Initialize",
                                  "SetHasUserConsent 1"}));
    EXPECT_EQ(inits, std::vector<bool>{true});
    EXPECT_TRUE(ads.IsInit());
    EXPECT_EQ(ads.GetInfo(AdsEnum::BANNER_TOP), "banner-1");
    EXPECT_EQ(ads.GetInfo(AdsEnum::BANNER_BOTTOM), "banner-1");
    EXPECT_EQ(ads.GetInfo(AdsEnum::INTERSTITIAL), "inter-1");
    EXPECT_EQ(ads.GetInfo(AdsEnum::REWARD), "reward-1");
    // A value outside the known kinds gets the module's general name, not an ad unit id.
    EXPECT_EQ(ads.GetInfo(static_cast<AdsEnum>(7)), "ApplovinAds");
    EXPECT_EQ(ads.GetEcpm(AdsEnum::REWARD), 0.0);
    EXPECT_EQ(ads.ToString(), "ApplovinModule");

    EXPECT_TRUE(log.Mentions(kDiagnostic, "Applovin App ID:" + MaskSecret(kSdkKey)));
    // The full key must not appear in the log; only its masked form may.
    EXPECT_FALSE(log.Mentions(kSdkKey));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "Applovin Banner ID:banner-1"));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "Applovin Inter ID:inter-1"));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "Applovin Reward ID:reward-1"));
}

TEST_F(ApplovinModuleTest, VerboseLoggingFollowsTheStoredSetting) {
    // The setting is a number but the SDK gets a flag: 2 is passed on as 1.
    verbose = 2;
    Start();
    EXPECT_EQ(sdk.Count("SetVerboseLogging 1"), 1);

    // The default reader is the engine's stored settings.
    engine::Prefs::Store().SetInt(ApplovinModule::kVerboseLoggingKey, 1);
    testing::FakeAdSdk other;
    // Without a reader for the setting, the module falls back to the stored preference, which is
    // why the key is written first.
    ApplovinModule stored(other, {});
    stored.Init(Config(), {}, true, true, nullptr, nullptr);
    // Removed before the check, since the preferences are shared and this fixture does not reset
    // them.
    engine::Prefs::Store().DeleteKey(ApplovinModule::kVerboseLoggingKey);
    EXPECT_EQ(other.Count("SetVerboseLogging 1"), 1);
}

TEST_F(ApplovinModuleTest, InitialisedOnceItTellsTheSdkTheConsentGivenToInit) {
    ApplovinModule& ads = Start(Config(), /*consent=*/false);
    // The fake already reported readiness inside `Initialize`, so this is a second report. It must
    // neither send the consent again nor call the init callback again.
    sdk.listener.onInitialized();
    EXPECT_EQ(sdk.Count("SetHasUserConsent"), 1);
    EXPECT_EQ(sdk.Count("SetHasUserConsent 0"), 1);
    EXPECT_EQ(inits, std::vector<bool>{true});
    EXPECT_FALSE(ads.IsAcceptGDPR());
}

TEST_F(ApplovinModuleTest, WithoutAnSdkKeyNothingStartsAndEverythingFails) {
    AdsConfig config = Config();
    // Spaces alone trim to an empty key. The SDK is then never touched, and the init callback is
    // not called either, not even with false.
    config.ios.appID = "   ";
    ApplovinModule& ads = Start(config);
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_TRUE(inits.empty());
    ads.Load(AdsEnum::INTERSTITIAL, answers.Callback());
    EXPECT_EQ(answers.got, Strings{"FAIL"});
}

TEST_F(ApplovinModuleTest, BeforeTheSdkIsReadyEveryLoadAndShowFails) {
    // `Initialize` now goes unanswered. Both ads are marked ready, so the failures below can come
    // only from the missing start-up.
    sdk.initializeInline = false;
    sdk.interstitialReady = true;
    sdk.rewardedReady = true;
    ApplovinModule& ads = Start();
    for (AdsEnum kind :
         {AdsEnum::BANNER_TOP, AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        answers.got.clear();
        ads.Load(kind, answers.Callback());
        ads.Show(kind, answers.Callback());
        EXPECT_EQ(answers.got, (Strings{"FAIL", "FAIL"})) << static_cast<int>(kind);
        EXPECT_FALSE(ads.IsLoaded(kind)) << static_cast<int>(kind);
    }
    ads.Hide(AdsEnum::BANNER_BOTTOM);
    // The exact list shows that none of the loads, shows or the hide reached the SDK, and that no
    // consent was sent before it was ready.
    EXPECT_EQ(sdk.calls,
              (Strings{std::string("SetSdkKey ") + kSdkKey, "SetListener", "Initialize"}));
}

TEST_F(ApplovinModuleTest, EmptyAdUnitIdsFailWithoutAskingTheSdk) {
    AdsConfig config = Config();
    // A single space trims to an empty id. The SDK itself has started, so loads report the missing
    // id and not the plain `FAIL` of an SDK that is not ready.
    config.ios.bannerID = config.ios.interstitialID = config.ios.rewardID = " ";
    ApplovinModule& ads = Start(config);
    const std::size_t callsAtStart = sdk.calls.size();
    for (AdsEnum kind : {AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        answers.got.clear();
        ads.Load(kind, answers.Callback());
        EXPECT_EQ(answers.got, Strings{"FAIL_NO_ID"}) << static_cast<int>(kind);
    }
    // Showing and hiding a banner without an id must also leave the SDK alone, and a null callback
    // is accepted.
    ads.Show(AdsEnum::BANNER_BOTTOM, nullptr);
    ads.Hide(AdsEnum::BANNER_BOTTOM);
    EXPECT_EQ(sdk.calls.size(), callsAtStart);
}

// --- Banners. ---

TEST_F(ApplovinModuleTest, ABannerIsCreatedWhiteShownHiddenAndItsClickRunsTheAction) {
    ApplovinModule& ads = Start();
    // Drops the start-up calls so that the list below holds banner calls only.
    sdk.calls.clear();
    ads.Load(AdsEnum::BANNER_TOP, answers.Callback());
    ads.Show(AdsEnum::BANNER_TOP, answers.Callback());
    ads.Hide(AdsEnum::BANNER_TOP);
    ads.Load(AdsEnum::BANNER_BOTTOM, nullptr);
    // Only banners can be hidden, so this leaves no entry in the list.
    ads.Hide(AdsEnum::INTERSTITIAL);
    // 16777215 is 0xFFFFFF, white. It is set after creation and again after showing. Both
    // positions use the same ad unit, so loading the bottom banner creates it anew under
    // `banner-1`.
    EXPECT_EQ(sdk.calls,
              (Strings{"CreateBanner banner-1 top", "SetBannerBackgroundColor banner-1 16777215",
                       "ShowBanner banner-1", "SetBannerBackgroundColor banner-1 16777215",
                       "HideBanner banner-1", "CreateBanner banner-1 bottom",
                       "SetBannerBackgroundColor banner-1 16777215"}));
    // Load and show both answer at once, without waiting for the SDK to report a loaded banner.
    EXPECT_EQ(answers.got, (Strings{"DONE", "DONE"}));
    EXPECT_TRUE(ads.IsLoaded(AdsEnum::BANNER_BOTTOM));

    int clicks = 0;
    // The click action stays in place and runs on every click, unlike load and show callbacks,
    // which are used up by their first answer.
    ads.SetOnClick(AdsEnum::BANNER_BOTTOM, [&] { ++clicks; });
    sdk.listener.onBannerClicked("banner-1", {});
    sdk.listener.onBannerClicked("banner-1", {});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(log.Mentions("BannerAd_OnAdClicked"));
    sdk.listener.onBannerLoadFailed("banner-1", platform::AdErrorCode::NoFill);
    EXPECT_TRUE(log.Mentions("BannerAd_OnAdFailedToLoad:NoFill"));
}

TEST_F(ApplovinModuleTest, TheBannerHeightIsTheAdaptiveHeightTimesTheDensity) {
    sdk.adaptiveHeight = 50.0f;
    sdk.density = 3.0f;
    ApplovinModule& ads = Start();
    // 50 * 3 = 150: the SDK's height is independent of density, and the module returns pixels.
    EXPECT_FLOAT_EQ(ads.GetBannerHeight(), 150.0f);
    EXPECT_FLOAT_EQ(ads.GetScreenDensity(), 3.0f);
    EXPECT_TRUE(log.Mentions(kDiagnostic, "GetAdaptiveBannerHeight: 50"));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "GetScreenDensity: 3"));
}

// --- Loading. ---

TEST_F(ApplovinModuleTest, ShowWithNothingLoadedFailsByKind) {
    ApplovinModule& ads = Start();
    // The two kinds fail with different results, so a caller can compare them only by kind.
    ads.Show(AdsEnum::INTERSTITIAL, answers.Callback());
    ads.Show(AdsEnum::REWARD, answers.Callback());
    EXPECT_EQ(answers.got, (Strings{"FAIL", "FAIL_NOT_LOADED"}));
    EXPECT_EQ(sdk.Count("Show"), 0);
}

TEST_F(ApplovinModuleTest, ASecondInterstitialLoadReplacesThePendingCallback) {
    ApplovinModule& ads = Start();
    testing::AdsAnswers first;
    ads.Load(AdsEnum::INTERSTITIAL, first.Callback());
    // The first load is still pending, so no second SDK request is made. The newer callback takes
    // the slot and the older one never hears an answer.
    ads.Load(AdsEnum::INTERSTITIAL, answers.Callback());
    EXPECT_EQ(sdk.Count("LoadInterstitial inter-1"), 1);
    sdk.interstitialReady = true;
    sdk.listener.onInterstitialLoaded("inter-1", {});
    // The slot was emptied by the first event, so a repeated one must not answer again.
    sdk.listener.onInterstitialLoaded("inter-1", {});
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(answers.got, Strings{"DONE"});
    EXPECT_TRUE(log.Mentions("InterstitialAd_OnAdLoaded"));
}

TEST_F(ApplovinModuleTest, LoadWithAnAdLoadedAnswersDoneForInterstitialsAndNothingForRewarded) {
    sdk.interstitialReady = true;
    sdk.rewardedReady = true;
    ApplovinModule& ads = Start();
    // With an ad ready, neither kind asks the SDK, but they answer differently: the interstitial
    // caller hears `DONE`, the rewarded caller hears nothing. Code that waits for a rewarded load
    // must check `IsLoaded` first.
    ads.Load(AdsEnum::INTERSTITIAL, answers.Callback());
    EXPECT_EQ(answers.got, Strings{"DONE"});
    ads.Load(AdsEnum::REWARD, answers.Callback());
    sdk.listener.onRewardedHidden("other-unit", {});  // stray: must not reach the load callback
    EXPECT_EQ(answers.got, Strings{"DONE"});
    EXPECT_EQ(sdk.Count("Load"), 0);
}

TEST_F(ApplovinModuleTest, FailedLoadsAreRetriedAtOnceThreeTimesPerKindAndRun) {
    // The fake fails each request inside the load call itself, so the retries run nested and are
    // all done when `Load` returns.
    sdk.onLoadInterstitial = [this](const std::string& unit) {
        sdk.listener.onInterstitialLoadFailed(unit, platform::AdErrorCode::NoFill);
    };
    sdk.onLoadRewarded = [this](const std::string& unit) {
        sdk.listener.onRewardedLoadFailed(unit, platform::AdErrorCode::NetworkError);
    };
    ApplovinModule& ads = Start();
    struct Row {
        AdsEnum kind;
        const char* sdkCall;
        const char* failLog;
        const char* retryLog;
    };
    const Row rows[] = {
        {AdsEnum::INTERSTITIAL, "LoadInterstitial", "InterstitialAd_OnAdFailedToLoad : NoFill",
         "Reload full ad after failed to load:"},
        {AdsEnum::REWARD, "LoadRewardedAd", "RewardedAdsView_OnAdFailedToLoad : NetworkError",
         "Reload reward after failed to load:"},
    };
    for (const Row& row : rows) {
        answers.got.clear();
        // One request plus three retries makes four SDK calls. The second row starts with the
        // interstitial's retries used up and still gets its own three, so the count is kept per
        // kind.
        ads.Load(row.kind, answers.Callback());
        // The first failure answers the caller; three retries follow, the fourth failure ends it.
        EXPECT_EQ(sdk.Count(row.sdkCall), 4) << row.sdkCall;
        EXPECT_EQ(answers.got, Strings{"FAIL"}) << row.sdkCall;
        EXPECT_TRUE(log.Mentions(row.failLog)) << row.sdkCall;
        EXPECT_TRUE(log.Mentions(std::string(row.retryLog) + "3")) << row.sdkCall;
        EXPECT_FALSE(log.Mentions(std::string(row.retryLog) + "4")) << row.sdkCall;
        // A later load asks once more, without a retry.
        ads.Load(row.kind, nullptr);
        // 4 + 1 = 5: a new load does not refill the retries.
        EXPECT_EQ(sdk.Count(row.sdkCall), 5) << row.sdkCall;
    }
}

TEST_F(ApplovinModuleTest, WithoutANetworkNoAdCountsAsLoaded) {
    // Both ads are ready in the SDK, so only the missing network can make them count as not
    // loaded. Banners are not tied to it.
    sdk.interstitialReady = true;
    sdk.rewardedReady = true;
    online = false;
    ApplovinModule& ads = Start();
    EXPECT_FALSE(ads.IsLoaded(AdsEnum::INTERSTITIAL));
    EXPECT_FALSE(ads.IsLoaded(AdsEnum::REWARD));
    EXPECT_TRUE(ads.IsLoaded(AdsEnum::BANNER_BOTTOM));
    ads.Show(AdsEnum::INTERSTITIAL, answers.Callback());
    ads.Show(AdsEnum::REWARD, answers.Callback());
    EXPECT_EQ(answers.got, (Strings{"FAIL", "FAIL_NOT_LOADED"}));
    EXPECT_EQ(sdk.Count("Show"), 0);
    // The same ad counts again as soon as the network is back, so the state is asked for on each
    // call and not stored.
    online = true;
    EXPECT_TRUE(ads.IsLoaded(AdsEnum::INTERSTITIAL));
}

// --- Showing. ---

TEST_F(ApplovinModuleTest, AnInterstitialClosedOrFailedToDisplayAnswersAndReloads) {
    sdk.interstitialReady = true;
    ApplovinModule& ads = Start();
    sdk.onShowInterstitial = [this](const std::string& unit) {
        // Cleared before the closing event, because that event triggers a reload, and a load that
        // finds an ad ready does not ask the SDK.
        sdk.interstitialReady = false;
        sdk.listener.onInterstitialHidden(unit, {});
    };
    ads.Show(AdsEnum::INTERSTITIAL, answers.Callback());
    EXPECT_EQ(answers.got, Strings{"DONE"});
    EXPECT_EQ(sdk.Count("LoadInterstitial"), 1);
    EXPECT_TRUE(log.Mentions("InterstitialAd_OnAdClosed"));

    sdk.interstitialReady = true;
    sdk.onShowInterstitial = [this](const std::string& unit) {
        sdk.interstitialReady = false;
        sdk.listener.onInterstitialDisplayFailed(unit, platform::AdErrorCode::DisplayFailed, {});
    };
    // Completes the reload left pending by the first show. Otherwise the reload after the failed
    // display would join that request, and the count would stay at 1, not 2.
    sdk.listener.onInterstitialLoaded("inter-1", {});
    ads.Show(AdsEnum::INTERSTITIAL, answers.Callback());
    EXPECT_EQ(answers.got, (Strings{"DONE", "FAIL"}));
    EXPECT_EQ(sdk.Count("LoadInterstitial"), 2);
    EXPECT_TRUE(log.Mentions("InterstitialAd_OnAdFailedToDisplay"));
}

TEST_F(ApplovinModuleTest, ARewardedAdClosedBeforeTheRewardFailsAndReloads) {
    sdk.rewardedReady = true;
    sdk.onShowRewarded = [this](const std::string& unit) {
        sdk.rewardedReady = false;
        // Closing without an earlier reward event means the ad was not watched to the end, so the
        // caller gets `FAIL` and a new ad is requested.
        sdk.listener.onRewardedHidden(unit, {});
    };
    ApplovinModule& ads = Start();
    ads.Show(AdsEnum::REWARD, answers.Callback());
    EXPECT_EQ(answers.got, Strings{"FAIL"});
    EXPECT_EQ(sdk.Count("LoadRewardedAd reward-1"), 1);
    EXPECT_TRUE(log.Mentions("RewardedAdsView_OnAdClosed"));
}

TEST_F(ApplovinModuleTest, ARewardedAdWatchedAnswersDoneNoSkipOnceEvenWhenHiddenFollows) {
    sdk.rewardedReady = true;
    sdk.onShowRewarded = [this](const std::string& unit) {
        sdk.rewardedReady = false;
        // The reward event answers the caller and empties the slot. The closing event that follows
        // would otherwise report `FAIL`, but now it finds no callback and only starts the reload.
        sdk.listener.onRewardedReceivedReward(unit, {});
        sdk.listener.onRewardedHidden(unit, {});
    };
    ApplovinModule& ads = Start();
    ads.Show(AdsEnum::REWARD, answers.Callback());
    EXPECT_EQ(answers.got, Strings{"DONE_NO_SKIP"});
    EXPECT_EQ(sdk.Count("LoadRewardedAd reward-1"), 1);
}

TEST_F(ApplovinModuleTest, ARewardedAdThatFailsToDisplayFails) {
    sdk.rewardedReady = true;
    // No closing event comes here, so the display failure alone has to answer the caller.
    sdk.onShowRewarded = [this](const std::string& unit) {
        sdk.listener.onRewardedDisplayFailed(unit, platform::AdErrorCode::NotReady, {});
    };
    ApplovinModule& ads = Start();
    ads.Show(AdsEnum::REWARD, answers.Callback());
    EXPECT_EQ(answers.got, Strings{"FAIL"});
    EXPECT_TRUE(log.Mentions("RewardedAdsView_OnAdFailedToShow : NotReady"));
}

// --- Revenue. ---

TEST_F(ApplovinModuleTest, RevenueIsPushedUnderTheEventOfItsAdUnit) {
    ApplovinModule& ads = Start();
    struct Row {
        const char* unit;
        const char* eventName;
        AdsEnum kind;
    };
    // The ad unit decides both the event name and the kind. An unknown unit is still reported,
    // under the plain `rev` event, and its money is booked as banner revenue.
    const Row rows[] = {
        {"banner-1", "rev_banner_ad", AdsEnum::BANNER_BOTTOM},
        {"inter-1", "rev_full_ad", AdsEnum::INTERSTITIAL},
        {"reward-1", "rev_reward_ad", AdsEnum::REWARD},
        {"someone-else", "rev", AdsEnum::BANNER_BOTTOM},
    };
    // Has more digits than a float can hold, so the exact comparisons below would fail if the
    // amount went through a float on its way. Only the event's own value is narrowed.
    const double revenue = 0.0012345678901;
    for (const Row& row : rows) {
        pushes.clear();
        revenues.clear();
        EXPECT_EQ(ads.EventName(row.unit), row.eventName);
        platform::AdInfo info{row.unit, "SomeNetwork", "level_end", revenue};
        sdk.listener.onRevenuePaid(row.unit, info);
        // Each payment gives two events in a fixed order: one for the ad's own kind, then
        // `rev_all_ad`, which names that kind in `ad_type`.
        ASSERT_EQ(pushes.size(), 2u) << row.unit;
        EXPECT_EQ(pushes[0].name, row.eventName);
        EXPECT_FLOAT_EQ(pushes[0].value, static_cast<float>(revenue));
        EXPECT_EQ(pushes[0].params, (AnalyticParams{{"revenue", revenue},
                                                    {"ad_unit_id", std::string(row.unit)},
                                                    {"network_name", std::string("SomeNetwork")}}))
            << row.unit;
        EXPECT_EQ(pushes[1].name, "rev_all_ad");
        EXPECT_EQ(pushes[1].params, (AnalyticParams{{"ad_type", std::string(row.eventName)},
                                                    {"network_name", std::string("SomeNetwork")}}))
            << row.unit;
        ASSERT_EQ(revenues.size(), 1u) << row.unit;
        EXPECT_EQ(revenues[0].first, row.kind) << row.unit;
        EXPECT_EQ(revenues[0].second, revenue) << row.unit;  // a double end to end
    }
    EXPECT_TRUE(log.Mentions(kDiagnostic, "Ads Revenue Event:someone-else"));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "country code:VN"));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "network name:SomeNetwork"));
    EXPECT_TRUE(log.Mentions(kDiagnostic, "placement:level_end"));
}

TEST_F(ApplovinModuleTest, NoRevenueIsNoEvent) {
    Start();
    // NaN is listed because `revenue <= 0` is false for it, so that comparison alone would let it
    // through.
    for (double revenue : {0.0, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
        sdk.listener.onRevenuePaid("inter-1", {"inter-1", "SomeNetwork", "", revenue});
    }
    EXPECT_TRUE(pushes.empty());
    EXPECT_TRUE(revenues.empty());
}

// --- Threads. ---

TEST_F(ApplovinModuleTest, CallbacksFromTheSdkThreadReachCallersOnlyOnTheMainThreadAtDrain) {
    sdk.initializeInline = false;
    ApplovinModule& ads = Start();
    // The SDK thread has finished by the checks below, yet the module is not ready: the event is
    // only queued, and the state changes on the main thread at the drain.
    sdk.OnSdkThread([this] { sdk.listener.onInitialized(); });
    sdk.Join();
    EXPECT_FALSE(ads.IsInit());
    EXPECT_TRUE(inits.empty());
    dispatcher.Drain();
    EXPECT_TRUE(ads.IsInit());
    EXPECT_EQ(inits, std::vector<bool>{true});

    // The SDK answers the load from its thread while the main thread drains and asks.
    constexpr int kImpressions = 200;
    sdk.onLoadInterstitial = [this](const std::string& unit) {
        sdk.OnSdkThread([this, unit] {
            sdk.interstitialReady = true;
            sdk.listener.onInterstitialLoaded(unit, {});
            for (int i = 0; i < kImpressions; ++i) {
                sdk.listener.onRevenuePaid(unit, {unit, "SomeNetwork", "", 0.001});
            }
        });
    };
    ads.Load(AdsEnum::INTERSTITIAL, answers.Callback());
    // Limits the wait, so a lost callback ends in a failed check and not in an endless loop. The
    // loop needs one load answer and 400 pushes, two for each of the 200 payments.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The test's records are the module's output: touched here while the SDK thread runs, they
    // are a race unless every handler ran on this thread.
    while ((answers.got.empty() || pushes.size() < 2u * kImpressions) &&
           std::chrono::steady_clock::now() < deadline) {
        dispatcher.Drain();
        // The result is not needed. Asking while the SDK thread is still reporting puts the
        // module's state under use from both sides.
        ads.IsLoaded(AdsEnum::INTERSTITIAL);
        std::this_thread::yield();
    }
    // After the join nothing more can be queued, so one last drain takes whatever arrived after
    // the loop's final pass.
    sdk.Join();
    dispatcher.Drain();
    EXPECT_EQ(answers.got, Strings{"DONE"});
    ASSERT_EQ(pushes.size(), 2u * kImpressions);
    for (const Push& push : pushes) EXPECT_EQ(push.thread, std::this_thread::get_id());
    EXPECT_TRUE(ads.IsLoaded(AdsEnum::INTERSTITIAL));
}

TEST_F(ApplovinModuleTest, TheModuleGoneWithCallbacksStillQueuedDropsThem) {
    sdk.rewardedReady = true;
    ApplovinModule& ads = Start();
    // No show hook is set, so the callback is still waiting when the events below arrive.
    ads.Show(AdsEnum::REWARD, answers.Callback());
    sdk.OnSdkThread([this] {
        sdk.listener.onRewardedReceivedReward("reward-1", {});
        sdk.listener.onRevenuePaid("reward-1", {"reward-1", "SomeNetwork", "", 0.02});
        sdk.listener.onRewardedHidden("reward-1", {});
    });
    sdk.Join();
    // Three queued handlers and no effect yet, so the empty records at the end are due to the
    // module being gone and not to events that never arrived.
    EXPECT_EQ(dispatcher.Pending(), 3u);
    // The handlers outlive the module in the queue. Each has to notice that it is gone before
    // touching it, and the caller's callback is then dropped without an answer.
    module.reset();
    dispatcher.Drain();
    EXPECT_TRUE(answers.got.empty());
    EXPECT_TRUE(pushes.empty());
    EXPECT_TRUE(revenues.empty());
}

}  // namespace
}  // namespace linkfall
