/*
 * Pins down the behaviour of the simulated ad network: how loads end, when ads may be shown and
 * closed, what each impression pays and which thread reports it. Requests only queue work; the
 * outcome arrives from the network's worker when a pump reaches the due time, so tests request,
 * pump and then read the recorded calls. Fullscreen ads go through load, show and close and must
 * be loaded again for each show, while a banner loads and refreshes by itself once created. Rates
 * of 0 and 1 take chance out of the tests, except where seeded draws are the subject.
 */
#include "platform/ads/desktop_ad_network.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "platform/ads/ad_network_fixture.h"

namespace platform {
namespace {

using testing::AdNetworkFixture;
using testing::SureConfig;

// Lets one test body run over both fullscreen formats through the helpers below, which pick the
// matching network call.
enum class Kind { Interstitial, Rewarded };

const char* NameOf(Kind kind) {
    return kind == Kind::Rewarded ? "rewarded" : "interstitial";
}

void Load(DesktopAdNetwork& network, Kind kind, const std::string& unit) {
    if (kind == Kind::Rewarded) {
        network.LoadRewardedAd(unit);
    } else {
        network.LoadInterstitial(unit);
    }
}

bool Ready(const DesktopAdNetwork& network, Kind kind, const std::string& unit) {
    return kind == Kind::Rewarded ? network.IsRewardedAdReady(unit)
                                  : network.IsInterstitialReady(unit);
}

void Show(DesktopAdNetwork& network, Kind kind, const std::string& unit) {
    if (kind == Kind::Rewarded) {
        network.ShowRewardedAd(unit);
    } else {
        network.ShowInterstitial(unit);
    }
}

// Builds a callback name from its kind and ending: Rewarded with "Hidden" gives
// "onRewardedHidden".
std::string Prefixed(Kind kind, const char* event) {
    return std::string(kind == Kind::Rewarded ? "onRewarded" : "onInterstitial") + event;
}

using DesktopAdNetworkTest = AdNetworkFixture;

TEST_F(DesktopAdNetworkTest, LoadsFillFindNothingOrFailAsTheRatesSay) {
    struct Row {
        double fillRate;
        double loadFailRate;
        const char* expected;  // the callback after "on<Kind>"
        AdErrorCode code;
        bool ready;
    };
    // The failure rate takes precedence over the fill rate: with loadFailRate at 1 the error is
    // NetworkError whether the fill rate is 1 or 0. NoFill needs a load that went through but
    // found nothing.
    const Row rows[] = {
        {1.0, 0.0, "Loaded", AdErrorCode::Unspecified, true},
        {0.0, 0.0, "LoadFailed", AdErrorCode::NoFill, false},
        {1.0, 1.0, "LoadFailed", AdErrorCode::NetworkError, false},
        {0.0, 1.0, "LoadFailed", AdErrorCode::NetworkError, false},
    };
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " fill " + std::to_string(row.fillRate) +
                         " fail " + std::to_string(row.loadFailRate));
            DesktopAdNetworkConfig config = SureConfig();
            config.fillRate = row.fillRate;
            config.loadFailRate = row.loadFailRate;
            DesktopAdNetwork& ads = Start(config);
            Load(ads, kind, "unit-1");
            Wait(1.5);
            const auto all = calls.All();
            // Exactly one callback per load; a failed fullscreen load is not retried by the
            // network itself.
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0].name, Prefixed(kind, row.expected));
            EXPECT_EQ(all[0].unit, "unit-1");
            EXPECT_EQ(all[0].code, row.code);
            if (row.ready) {
                EXPECT_EQ(all[0].info.networkName, DesktopAdNetwork::kNetworkName);
                EXPECT_EQ(all[0].info.adUnitIdentifier, "unit-1");
            }
            EXPECT_EQ(Ready(ads, kind, "unit-1"), row.ready);
        }
    }
}

TEST_F(DesktopAdNetworkTest, NothingArrivesBeforeTheLoadIsDueAndAllOfItAtThePumpThatReachesIt) {
    DesktopAdNetwork& ads = Start();
    // Pump takes an absolute time, so the due time is worked out from the clock before the load is
    // requested. Reaching it exactly is enough; 0.01 seconds earlier is not.
    const double due = ads.Now() + 1.5;
    ads.LoadInterstitial("inter");
    ads.Pump(due - 0.01);
    EXPECT_TRUE(calls.All().empty());
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));
    ads.Pump(due);
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"onInterstitialLoaded"});
    EXPECT_TRUE(ads.IsInterstitialReady("inter"));
}

TEST_F(DesktopAdNetworkTest, CallbacksComeFromTheNetworksOwnThread) {
    DesktopAdNetwork& ads = Start();
    ads.LoadRewardedAd("reward");
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    Wait(1.5);
    ads.ShowRewardedAd("reward");
    Wait(5.0);
    ads.Close();
    Wait(0.0);
    const auto all = calls.All();
    // The five are the two loads and, for the rewarded ad, its payment, reward and hiding. The
    // banner is never shown and so pays nothing.
    ASSERT_GE(all.size(), 5u);
    std::set<std::thread::id> threads;
    for (const auto& call : all) threads.insert(call.thread);
    EXPECT_EQ(threads.size(), 1u) << "every callback from the one worker";
    // The one thread must also not be the test's own, which would pass the check above if
    // callbacks ran directly inside Pump.
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST_F(DesktopAdNetworkTest, ASecondLoadWhileOneRunsIsIgnored) {
    DesktopAdNetwork& ads = Start();
    ads.LoadInterstitial("inter");
    Wait(1.0);
    ads.LoadInterstitial("inter");
    // Reaches 6.0 seconds after the first load. A second load would have landed by 2.5 if started
    // at once, or by 3.0 if queued behind the first, so either would be counted.
    Wait(5.0);
    EXPECT_EQ(calls.Count("onInterstitialLoaded"), 1);
}

TEST_F(DesktopAdNetworkTest, ARewardedAdWatchedToTheEndPaysItsRewardThenHidesOnClose) {
    DesktopAdNetwork& ads = Start();
    ads.LoadRewardedAd("reward");
    Wait(1.5);
    calls.Clear();
    const double shown = ads.Now();
    ads.ShowRewardedAd("reward");
    EXPECT_FALSE(ads.IsRewardedAdReady("reward")) << "a shown ad is used up";
    EXPECT_EQ(ads.View().showing, "rewarded");
    EXPECT_TRUE(ads.View().closeVisible) << "a rewarded ad may be closed at any time";
    ads.Pump(shown + 4.9);
    // The impression is paid when the ad shows, not when it has been watched; 0.1 seconds before
    // the end there is still no reward.
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"onRevenuePaid"});
    EXPECT_FALSE(ads.View().rewardEarned);
    ads.Pump(shown + 5.0);
    EXPECT_TRUE(ads.View().rewardEarned);
    EXPECT_EQ(ads.View().showing, "rewarded") << "still showing until closed";
    EXPECT_TRUE(ads.Close());
    // The view changes as soon as Close returns, while the hidden callback waits for the pump
    // below.
    EXPECT_EQ(ads.View().showing, "");
    Wait(0.0);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"onRevenuePaid", "onRewardedReceivedReward",
                                                       "onRewardedHidden"}));
}

TEST_F(DesktopAdNetworkTest, ARewardedAdClosedEarlyIsHiddenWithoutReward) {
    DesktopAdNetwork& ads = Start();
    ads.LoadRewardedAd("reward");
    Wait(1.5);
    calls.Clear();
    ads.ShowRewardedAd("reward");
    Wait(2.0);
    EXPECT_TRUE(ads.Close());
    // Runs well past the fifth second, when the reward would have been due, to show that closing
    // at 2.0 cancelled it for good.
    Wait(10.0);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"onRevenuePaid", "onRewardedHidden"}));
}

TEST_F(DesktopAdNetworkTest, AnInterstitialClosesOnlyOnceItsCloseButtonShows) {
    DesktopAdNetwork& ads = Start();
    ads.LoadInterstitial("inter");
    Wait(1.5);
    calls.Clear();
    const double shown = ads.Now();
    ads.ShowInterstitial("inter");
    EXPECT_FALSE(ads.View().closeVisible);
    EXPECT_DOUBLE_EQ(ads.View().secondsLeft, 3.0);
    // A refused close must leave no trace: the list at the end holds a single onInterstitialHidden
    // although Close is called four times.
    EXPECT_FALSE(ads.Close());
    ads.Pump(shown + 2.9);
    EXPECT_FALSE(ads.Close());
    // The button appears exactly at interstitialCloseSeconds, three seconds after the show.
    ads.Pump(shown + 3.0);
    EXPECT_TRUE(ads.View().closeVisible);
    EXPECT_TRUE(ads.Close());
    Wait(0.0);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"onRevenuePaid", "onInterstitialHidden"}));
    EXPECT_FALSE(ads.Close()) << "nothing left to close";
}

TEST_F(DesktopAdNetworkTest, ShowsThatCannotDisplayReportWhy) {
    struct Row {
        const char* name;
        bool load;
        double displayFailRate;
        bool otherShowing;
        AdErrorCode code;
    };
    // NotReady is kept for a unit with nothing loaded. An ad that is loaded but cannot appear, by
    // the failure rate or because the screen is taken, gives DisplayFailed.
    const Row rows[] = {
        {"nothing loaded", false, 0.0, false, AdErrorCode::NotReady},
        {"display failure", true, 1.0, false, AdErrorCode::DisplayFailed},
        {"another ad showing", true, 0.0, true, AdErrorCode::DisplayFailed},
    };
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(NameOf(kind)) + ": " + row.name);
            DesktopAdNetworkConfig config = SureConfig();
            config.displayFailRate = row.displayFailRate;
            DesktopAdNetwork& ads = Start(config);
            if (row.load) Load(ads, kind, "unit");
            // A second unit of the same or the other kind; ads are kept for each unit, so "unit"
            // stays loaded while "other" shows.
            if (row.otherShowing) ads.LoadInterstitial("other");
            Wait(1.5);
            if (row.otherShowing) ads.ShowInterstitial("other");
            Wait(0.0);
            // Removes the load callbacks and the payment for the other ad, so the single callback
            // expected below belongs to the refused show.
            calls.Clear();
            Show(ads, kind, "unit");
            EXPECT_TRUE(calls.All().empty()) << "answers come from the worker, at the pump";
            Wait(0.0);
            const auto all = calls.All();
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0].name, Prefixed(kind, "DisplayFailed"));
            EXPECT_EQ(all[0].code, row.code);
            // A refused show must not disturb the ad already on screen.
            EXPECT_EQ(ads.View().showing, row.otherShowing ? "interstitial" : "");
        }
    }
}

TEST_F(DesktopAdNetworkTest, EveryShownAdPaysOneImpressionOfItsKind) {
    struct Row {
        Kind kind;
        double revenue;
    };
    const Row rows[] = {{Kind::Interstitial, 0.008}, {Kind::Rewarded, 0.015}};
    for (const Row& row : rows) {
        SCOPED_TRACE(NameOf(row.kind));
        DesktopAdNetworkConfig config = SureConfig();
        config.revenueInterstitial = 0.008;
        config.revenueRewarded = 0.015;
        DesktopAdNetwork& ads = Start(config);
        for (int shown = 1; shown <= 2; ++shown) {
            Load(ads, row.kind, "unit");
            Wait(1.5);
            calls.Clear();
            Show(ads, row.kind, "unit");
            // Long enough for both kinds: the interstitial's close button needs 3 seconds and the
            // reward 5, so the Close below succeeds either way and frees the screen for the second
            // round.
            Wait(5.0);
            ads.Close();
            Wait(0.0);
            const auto all = calls.All();
            ASSERT_GE(all.size(), 1u);
            EXPECT_EQ(all[0].name, "onRevenuePaid");
            EXPECT_EQ(all[0].unit, "unit");
            EXPECT_EQ(all[0].info.adUnitIdentifier, "unit");
            EXPECT_EQ(all[0].info.networkName, DesktopAdNetwork::kNetworkName);
            EXPECT_EQ(all[0].info.placement, "");
            EXPECT_DOUBLE_EQ(all[0].info.revenue, row.revenue);
            // The record is cleared in each round, so this counts one show, whereas the totals in
            // the view run on over both rounds.
            EXPECT_EQ(calls.Count("onRevenuePaid"), 1);
            EXPECT_EQ(ads.View().impressions, shown);
            // The total is a sum of doubles, for example 0.008 + 0.008 = 0.016, so it is compared
            // with a small tolerance.
            EXPECT_NEAR(ads.View().revenuePaid, row.revenue * shown, 1e-12);
        }
    }
}

// Steps of one banner's life: what is done at which time, and how many impressions it has
// paid by then.
TEST_F(DesktopAdNetworkTest, ABannerPaysWhenItShowsAndEveryRefreshPeriodWhileShown) {
    enum class Act { None, Show, Hide };
    struct Step {
        double at;  // seconds after the network initialised
        Act act;
        int impressions;
        bool visible;
    };
    // The period is 30 seconds and runs from the last payment. Paid at 1.5, the banner is due
    // again at 31.5. The next payment would fall at 61.5, but the banner is hidden then, so it
    // pays on being shown at 90. Shown again at 105, only 15 seconds later, it waits until 120.
    const Step steps[] = {
        {0.0, Act::Show, 0, false},   // asked to show before it loaded
        {1.5, Act::None, 1, true},    // the load lands: shown and paid
        {31.4, Act::None, 1, true},   // not yet a period
        {31.5, Act::None, 2, true},   // refreshed
        {40.0, Act::Hide, 2, false},  // hidden: no refreshes
        {90.0, Act::None, 2, false},  //
        {90.0, Act::Show, 3, true},   // shown again more than a period after the last: paid
        {100.0, Act::Hide, 3, false},
        {105.0, Act::Show, 3, true},  // again within the period: waits for its end
        {119.9, Act::None, 3, true},
        {120.0, Act::None, 4, true},
    };
    DesktopAdNetworkConfig config = SureConfig();
    config.revenueBanner = 0.0004;
    DesktopAdNetwork& ads = Start(config);
    const double start = ads.Now();
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.at));
        // Brings everything due by this time into effect before the step acts, so a load or
        // refresh at the same moment comes first.
        ads.Pump(start + step.at);
        if (step.act == Act::Show) ads.ShowBanner("banner");
        if (step.act == Act::Hide) ads.HideBanner("banner");
        // Pumps the same time again, so the callbacks caused by the step itself are delivered
        // before the counts are read.
        ads.Pump(start + step.at);
        EXPECT_EQ(calls.Count("onRevenuePaid"), step.impressions);
        EXPECT_EQ(ads.View().bannerVisible, step.visible);
    }
    // Refreshes pay but do not announce another load.
    EXPECT_EQ(calls.Count("onBannerLoaded"), 1);
    EXPECT_NEAR(ads.View().revenuePaid, 4 * 0.0004, 1e-12);
    for (const auto& call : calls.All()) {
        if (call.name == "onRevenuePaid") {
            EXPECT_DOUBLE_EQ(call.info.revenue, 0.0004);
        }
    }
}

TEST_F(DesktopAdNetworkTest, ABannerThatFindsNoAdTriesAgainAfterTheRefreshPeriod) {
    DesktopAdNetworkConfig config = SureConfig();
    config.fillRate = 0.0;
    DesktopAdNetwork& ads = Start(config);
    const double start = ads.Now();
    ads.CreateBanner("banner", BannerPosition::TopCenter);
    ads.ShowBanner("banner");
    ads.Pump(start + 1.5);
    ASSERT_EQ(calls.Names(), std::vector<std::string>{"onBannerLoadFailed"});
    EXPECT_EQ(calls.All()[0].code, AdErrorCode::NoFill);
    // The failure lands at 1.5, the retry starts at 31.5 and takes its own 1.5 seconds to fail,
    // which makes 33.0. At 32.9 it is still running.
    ads.Pump(start + 32.9);  // the next load starts a period after the failure
    EXPECT_EQ(calls.Count("onBannerLoadFailed"), 1);
    ads.Pump(start + 33.0);
    EXPECT_EQ(calls.Count("onBannerLoadFailed"), 2);
    EXPECT_FALSE(ads.View().bannerVisible);
}

TEST_F(DesktopAdNetworkTest, WithoutAnSdkKeyTheNetworkNeverInitialises) {
    // Built by hand, because Start would supply a key.
    network = std::make_unique<DesktopAdNetwork>(SureConfig());
    network->SetListener(calls.Listener());
    network->Initialize();
    network->Initialize();
    network->Pump(100.0);
    EXPECT_FALSE(network->IsInitialized());
    EXPECT_EQ(LogLines(engine::LogType::Error).size(), 1u) << "the missing key is told once";
    // A load on a network that never initialised is answered with a failure and not dropped, so a
    // caller waiting for a callback does not hang. The list also shows that onInitialized never
    // came.
    network->LoadInterstitial("inter");
    network->Pump(200.0);
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"onInterstitialLoadFailed"});
    EXPECT_FALSE(network->IsInterstitialReady("inter"));
}

TEST_F(DesktopAdNetworkTest, TheSdkKeyNeverReachesTheLog) {
    network = std::make_unique<DesktopAdNetwork>(SureConfig());
    // Switched on before the key is set, so that anything logged about the key itself is caught as
    // well.
    network->SetVerboseLogging(true);
    network->SetSdkKey("lf-secret-5c1e0a7b");
    network->SetListener(calls.Listener());
    network->Initialize();
    network->Pump(1.0);
    network->LoadInterstitial("inter");
    network->Pump(3.0);
    // Proves that the key was accepted and a load went through, so the log covers the steps where
    // the key is in use.
    ASSERT_TRUE(network->IsInterstitialReady("inter"));
    const auto lines = AllLogLines();
    // With no lines at all the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    // Looks for the tail of the key only, so a line that quotes just part of it, end included,
    // fails too.
    for (const std::string& line : lines) EXPECT_EQ(line.find("5c1e0a7b"), std::string::npos);
}

// The outcomes of a long run of requests over every random draw there is.
std::vector<std::string> Outcomes(DesktopAdNetworkConfig config) {
    // Declared before the network so that it is destroyed after it; the listener points into it.
    testing::CallbackLog log;
    DesktopAdNetwork ads(std::move(config));
    ads.SetSdkKey("key");
    ads.SetListener(log.Listener());
    ads.Initialize();
    double now = 1.0;
    ads.Pump(now);
    // Each round takes 6 seconds: 2.0 cover the 1.5 second load and 4.0 the 3 second wait for the
    // close button. After a failed load the show reports a display failure and Close finds nothing
    // to close, so the rounds stay in step.
    for (int i = 0; i < 40; ++i) {
        ads.LoadInterstitial("inter");
        ads.Pump(now += 2.0);
        ads.ShowInterstitial("inter");
        ads.Pump(now += 4.0);
        ads.Close();
        ads.Pump(now);
    }
    std::vector<std::string> outcomes;
    for (const auto& call : log.All()) {
        outcomes.push_back(call.name + ":" + AdErrorCodeName(call.code));
    }
    return outcomes;
}

TEST_F(DesktopAdNetworkTest, TheSameSeedGivesTheSameOutcomes) {
    DesktopAdNetworkConfig config = SureConfig();
    config.fillRate = 0.6;
    config.loadFailRate = 0.2;
    config.displayFailRate = 0.3;
    config.seed = 7;
    // Each call builds a new network from a copy of the config, so both runs start drawing from
    // the same point.
    const auto first = Outcomes(config);
    EXPECT_EQ(Outcomes(config), first);
    config.seed = 8;
    // A different seed must change the list; otherwise the equality above would also hold for a
    // network that ignores its seed.
    EXPECT_NE(Outcomes(config), first);
    // Every kind of outcome shows up, so the comparison means something.
    for (const char* expected :
         {"onInterstitialLoaded:Unspecified", "onInterstitialLoadFailed:NoFill",
          "onInterstitialLoadFailed:NetworkError", "onInterstitialDisplayFailed:DisplayFailed",
          "onInterstitialHidden:Unspecified"}) {
        EXPECT_NE(std::find(first.begin(), first.end(), expected), first.end()) << expected;
    }
}

TEST_F(DesktopAdNetworkTest, AListenerMayCallTheNetworkBackFromItsThread) {
    DesktopAdNetworkConfig config = SureConfig();
    config.fillRate = 0.0;
    network = std::make_unique<DesktopAdNetwork>(config);
    int failures = 0;
    AdListener listener;
    // As the ad module does: reload at once after a failed load, at most three times.
    listener.onInterstitialLoadFailed = [&](const std::string& unit, AdErrorCode) {
        // Calls into the network from within its own callback, while the test thread is still
        // inside Pump. A network that held a plain mutex during callbacks would deadlock here.
        if (++failures <= 3) network->LoadInterstitial(unit);
    };
    network->SetSdkKey("key");
    network->SetListener(listener);
    network->Initialize();
    network->Pump(0.5);
    network->LoadInterstitial("inter");
    // The pumps fall at 2.0, 3.5, 5.0, 6.5 and 8.0, one load time apart, since a reload starts
    // when the failure is reported. The first load and three reloads fail at the first four; the
    // fifth shows that nothing follows.
    for (int i = 1; i <= 5; ++i) network->Pump(0.5 + 1.5 * i);
    EXPECT_EQ(failures, 4);
}

TEST_F(DesktopAdNetworkTest, NoCallbackComesAfterTheNetworkIsGone) {
    DesktopAdNetwork& ads = Start();
    ads.LoadInterstitial("inter");
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    // Both loads are still pending at this point. The record outlives the network, so a late
    // callback would be caught by the check below.
    network.reset();
    EXPECT_TRUE(calls.All().empty());
}

TEST_F(DesktopAdNetworkTest, AsAFrameStageItRunsOnTheUnscaledClock) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    DesktopAdNetwork& ads = Start();
    loop.SetStage(engine::StagePoint::Devices, &ads);
    engine::Time::SetTimeScale(0.0f);  // the game is paused; ads still load
    ads.LoadInterstitial("inter");
    // Start left the network's clock at 0.5 seconds, so the load is due at 2.0. At 60 frames a
    // second, 121 frames come to about 2.02 seconds.
    for (int frame = 0; frame < 60 * 2 + 1; ++frame) loop.StepHeadless();
    EXPECT_TRUE(ads.IsInterstitialReady("inter"));
    EXPECT_EQ(calls.Count("onInterstitialLoaded"), 1);
    // Takes the network off the loop again while both still exist.
    loop.SetStage(engine::StagePoint::Devices, nullptr);
}

TEST_F(DesktopAdNetworkTest, BannerSizeDensityAndCountryComeFromTheConfigOrTheScreen) {
    struct Row {
        int width;
        int height;
        float density;  // configured
        float expected;
    };
    // A configured density of 0 means that it follows the screen: 2.625 at 1080x1920, half of that
    // at half the size, double at double. For 1440x1920 the width would give 3.5, but the height,
    // unchanged at 1920, decides. A value above 0 is used as it stands, whatever the screen.
    const Row rows[] = {
        {1080, 1920, 0.0f, 2.625f}, {540, 960, 0.0f, 1.3125f}, {2160, 3840, 0.0f, 5.25f},
        {1440, 1920, 0.0f, 2.625f},  // a wide screen matches the reference height
        {540, 960, 3.0f, 3.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        engine::Screen::SetSize(row.width, row.height);
        DesktopAdNetworkConfig config = SureConfig();
        config.density = row.density;
        config.countryCode = "vn";
        // Neither keyed nor initialised: these answers are available from construction on.
        DesktopAdNetwork ads(config);
        EXPECT_FLOAT_EQ(ads.ScreenDensity(), row.expected);
        // Given in dp, so it stays at 50 whatever the density.
        EXPECT_FLOAT_EQ(ads.AdaptiveBannerHeight(), 50.0f);
        EXPECT_EQ(ads.CountryCode(), "vn");
    }
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace platform
