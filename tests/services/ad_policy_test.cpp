// The hub's ad policy on a device (an ad SDK present), over a fake ad service that answers
// when the test says, a clock the test sets, and an analytics module that records.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/main_thread_dispatcher.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "frame/game_events.h"
#include "frame/pool_data.h"
#include "frame/service_data.h"
#include "frame/stored_settings.h"
#include "services/ad_policy_fakes.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

using testing::FakeAds;
using testing::RecordingAnalytics;
using testing::RecordingFacebook;

// Each test gets a hub on a fresh scene node, wired to a fake ad service, a recording analytics
// module and a clock that reads `now`. Requests go through the hub, the fake holds their callbacks
// until the test answers, and the counters show which follow-ups ran. The hub owns the fake, so
// `ads` is valid only until another service is set.
class AdPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool, preferences, settings, dispatcher and tweens are reached through static calls
        // and outlive a test. They are cleared before the hub exists, so no count, saved value or
        // queued call from an earlier test reaches it.
        PoolData::Clear();
        engine::Prefs::Install(nullptr);
        StoredSettings::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
        engine::TweenManager::Reset();
        hub = &scene.CreateNode("Services").AddComponent<ServicesController>();
        // In editor mode a reward is ready with no ad loaded, which would hide the device rules
        // tested here.
        hub->SetIsEditor(false);
        hub->DataNormal();  // the record and counters exist before a test touches them
        // The lambda reads the member on each call, so assigning `now` moves the hub's time
        // without waiting.
        hub->SetRealtimeClock([this] { return now; });
        auto fake = std::make_unique<FakeAds>();
        // The raw pointer is taken before the move, because `fake` is null afterwards.
        ads = fake.get();
        hub->SetAds(std::move(fake));
        // The fake leaves these flags alone when an ad is shown, so a test can show any number of
        // ads without loading again.
        ads->loaded = {{AdsEnum::INTERSTITIAL, true}, {AdsEnum::REWARD, true}};
        analytics = std::make_shared<RecordingAnalytics>();
        hub->AddAnalyticModule(analytics);
    }
    void TearDown() override {
        // Only the purchase test installs an SDK, but it is removed here so that a failed
        // assertion there cannot leave it for later tests.
        platform::InstallFacebookSdk(nullptr);
        engine::MainThreadDispatcher::Instance().Reset();
        engine::TweenManager::Reset();
        PoolData::Clear();
    }

    // Returns the pooled record itself, so revenue added through it is what the hub sees at its
    // next report.
    ServiceData& Record() { return PoolData::Get<ServiceData>(); }

    /// One interstitial request; the fake answers it with `result` when it was shown.
    void Interstitial(const AdsEventArgs& result = testing::kDone) {
        // A rise in `shows` tells a request that reached the service from one the hub settled
        // alone. Without the check, a refused request would answer an older show still waiting.
        const int before = ads->shows;
        hub->ShowFullAds([this] { ++closed; }, [this] { ++shown; }, [this] { ++notShown; });
        if (ads->shows > before) ads->Answer(result);
    }
    /// One rewarded request, answered with `result` when it was shown.
    void Rewarded(const AdsEventArgs& result = testing::kDoneNoSkip) {
        // The default answer is a success that is not a skip, the one kind that grants the reward.
        const int before = ads->shows;
        hub->ShowRewardAds([this] { ++granted; }, [this] { ++skipped; }, true);
        if (ads->shows > before) ads->Answer(result);
    }

    engine::Scene scene;
    // Both pointers only observe: the node holds the hub and the hub holds the fake.
    ServicesController* hub = nullptr;
    FakeAds* ads = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics;
    // Seconds, moved only by the test.
    double now = 0.0;
    // Raised by the callbacks the helpers pass in. They add up over a test, so table-driven tests
    // set them back to zero for each row.
    int closed = 0, shown = 0, notShown = 0, granted = 0, skipped = 0;
};

// Every interstitial request must close exactly once: at once when the gap holds the ad back, or
// after the answer when it is shown. The gap is measured from the last ad shown, not the last
// request. The refusal at 25 leaves the base at 5, so 35 - 5 = 30 passes, and exactly 30 is
// enough. At 119.5 only 29.5 s have gone by since 90.
TEST_F(AdPolicyTest, InterstitialsKeepTheGapOnTheRealTimeClock) {
    // Gap 30: the first of a run is never held back; a rewarded ad restarts the gap.
    const struct {
        double at;
        bool isReward;
        bool shows;
    } rows[] = {
        {5.0, false, true},     // first of the run, though only 5 s in
        {25.0, false, false},   // 20 s later
        {35.0, false, true},    // 30 s after the first
        {60.0, true, true},     // a rewarded ad watched to the end
        {70.0, false, false},   // 10 s after it
        {90.0, false, true},    // 30 s after it
        {119.5, false, false},  // just short of 30 s
    };
    for (const auto& row : rows) {
        now = row.at;
        const int showsBefore = ads->shows, closedBefore = closed;
        // The rewarded row only moves the base to 60. Its effect shows in the next two rows: 70 is
        // refused and 90 is allowed.
        if (row.isReward) {
            Rewarded();
            continue;
        }
        hub->ShowFullAdsWithTime(
            30.0f, [this] { ++closed; }, nullptr);
        SCOPED_TRACE("at " + std::to_string(row.at));
        EXPECT_EQ(ads->shows - showsBefore, row.shows ? 1 : 0);
        if (row.shows) {
            EXPECT_EQ(closed, closedBefore) << "waits for the ad to close";
            ads->Answer(testing::kDone);
        }
        EXPECT_EQ(closed, closedBefore + 1);
    }
}

TEST_F(AdPolicyTest, APlayerWithNoAdsSeesNoBannerNorInterstitialButCanWatchRewards) {
    // This switch removes banners and interstitials only; the rewarded request further down still
    // reaches the service and is granted.
    hub->ActiveNoAds(true);
    EXPECT_EQ(ads->hides, std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM});
    // Two routes could bring the banner back, a direct request and the ad-ready event, and both
    // must respect the switch.
    hub->SetActiveBanner(AdsEnum::BANNER_BOTTOM, true);
    hub->OnEventReciever(GameEvents::INIT_AD_DONE, {});
    EXPECT_TRUE(ads->bannerShows.empty());

    // The close callback runs even though nothing is shown, because the caller's flow continues
    // from there.
    Interstitial();
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shown + notShown, 0) << "neither follow-up runs when nothing is shown";

    Rewarded();
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(granted, 1);

    // Lifting the switch shows the banner without a new request. The single entry also proves that
    // neither earlier attempt got through.
    hub->ActiveNoAds(false);
    EXPECT_EQ(ads->bannerShows, std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM});
}

TEST_F(AdPolicyTest, WithTheConfigurationSwitchRewardsAreGrantedWithoutAnyAd) {
    // Unlike `ActiveNoAds`, this switch covers rewarded ads too: the reward is given without a
    // show. The loaded flags are cleared so that readiness can come only from the switch.
    hub->config.IsNoAds = true;
    ads->loaded.clear();
    EXPECT_TRUE(hub->IsRewardReady());
    Rewarded();
    Interstitial();
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(analytics->events.empty()) << "no show was counted";
}

TEST_F(AdPolicyTest, RewardReadinessFollowsTheLoadedAd) {
    EXPECT_TRUE(hub->IsRewardReady());
    ads->loaded[AdsEnum::REWARD] = false;
    EXPECT_FALSE(hub->IsRewardReady());
    // `shows` stays at 0, so the skip comes from the hub itself and the player is told at once
    // that there is no reward.
    Rewarded();
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(skipped, 1);
    // The rewarded ad is still marked as not loaded, so the change to ready is due to editor mode
    // alone.
    hub->SetIsEditor(true);
    EXPECT_TRUE(hub->IsRewardReady()) << "development grants at once";
}

// A grant needs success without a skip. An ad shown but skipped still counts as a show, so its row
// expects one `show_reward_ad` event and no grant, while a failed display expects neither.
TEST_F(AdPolicyTest, ARewardIsGrantedAtMostOncePerRequest) {
    const struct {
        const char* name;
        const AdsEventArgs& result;
        bool twice;
        int granted;
        int skipped;
        int counted;
    } rows[] = {
        {"earned", testing::kDoneNoSkip, false, 1, 0, 1},
        {"earned, answered twice", testing::kDoneNoSkip, true, 1, 0, 1},
        {"shown but skipped", testing::kDoneSkip, false, 0, 1, 1},
        {"display failed", testing::kFail, false, 0, 1, 0},
    };
    for (const auto& row : rows) {
        granted = skipped = 0;
        analytics->events.clear();
        hub->ShowRewardAds([this] { ++granted; }, [this] { ++skipped; }, true);
        // With `twice` set the fake calls the same callback again, and the second call must not
        // change any counter.
        ads->Answer(row.result, row.twice);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(granted, row.granted);
        EXPECT_EQ(skipped, row.skipped);
        int counted = 0;
        // The comparison adds 1 for a match and 0 otherwise, so other events such as milestones do
        // not affect the count.
        for (const std::string& name : analytics->Names()) counted += name == "show_reward_ad";
        EXPECT_EQ(counted, row.counted);
    }

    // A request the service threw away unanswered is not granted, and says so.
    granted = skipped = 0;
    hub->ShowRewardAds([this] { ++granted; }, [this] { ++skipped; }, true);
    // The fake just destroys the callback, and that is the only sign the hub gets. The skip then
    // waits in the dispatcher, so it runs at the drain and not in the middle of the service's own
    // code.
    ads->Drop();
    EXPECT_EQ(skipped, 0) << "not inside the service's own call";
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(skipped, 1);

    // An answer to a request that a newer one replaced grants nothing.
    granted = skipped = 0;
    hub->ShowRewardAds([this] { ++granted; }, nullptr, true);
    // The copy keeps the first request's callback usable after the second request has replaced it.
    AdsCallback stale = ads->waiting.front().second;
    hub->ShowRewardAds([this] { ++granted; }, nullptr, true);
    stale(testing::kDoneNoSkip);
    EXPECT_EQ(granted, 0);
    // Two shows are waiting, oldest first. The failure goes to the replaced request and must not
    // end the live one, which then gets its grant from the next answer.
    ads->Answer(testing::kFail);
    ads->Answer(testing::kDoneNoSkip);
    EXPECT_EQ(granted, 1);
}

// Whatever goes wrong with the ad, `closed` must end at 1, or the level end would hang or run
// twice. `shown` and `notShown` exclude each other, and both stay at 0 when no ad was loaded and
// so none was tried.
TEST_F(AdPolicyTest, TheLevelEndFlowAlwaysClosesExactlyOnce) {
    enum class Fault { NotLoaded, DisplayFails, ClosedEarly, AnsweredTwice, Dropped, Replaced };
    const struct {
        const char* name;
        Fault fault;
        int shown;
        int notShown;
    } rows[] = {
        {"no interstitial loaded", Fault::NotLoaded, 0, 0},
        {"display failure", Fault::DisplayFails, 0, 1},
        {"closed early", Fault::ClosedEarly, 1, 0},
        {"answered twice", Fault::AnsweredTwice, 1, 0},
        {"callback thrown away", Fault::Dropped, 0, 1},
        {"service replaced while showing", Fault::Replaced, 0, 1},
    };
    for (const auto& row : rows) {
        closed = shown = notShown = 0;
        ads->loaded[AdsEnum::INTERSTITIAL] = row.fault != Fault::NotLoaded;
        hub->ShowFullAds([this] { ++closed; }, [this] { ++shown; }, [this] { ++notShown; });
        switch (row.fault) {
            case Fault::NotLoaded:
                break;
            case Fault::DisplayFails:
                ads->Answer(testing::kFail);
                break;
            case Fault::ClosedEarly:
                ads->Answer(testing::kDoneSkip);
                break;
            case Fault::AnsweredTwice:
                ads->Answer(testing::kDone, true);
                break;
            case Fault::Dropped:
                ads->Drop();
                break;
            case Fault::Replaced: {
                auto fresh = std::make_unique<FakeAds>();
                FakeAds* next = fresh.get();
                // The hub now holds the new fake, so `ads` has to move to it before the next use.
                // The old show never gets an answer and must still end as not shown.
                hub->SetAds(std::move(fresh));
                ads = next;
                break;
            }
        }
        // Dropped callbacks are settled through the dispatcher. The second drain also runs work
        // queued during the first, so a repeated close would be counted.
        engine::MainThreadDispatcher::Instance().Drain();
        engine::MainThreadDispatcher::Instance().Drain();
        SCOPED_TRACE(row.name);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(notShown, row.notShown);
    }
}

TEST_F(AdPolicyTest, AnInterstitialThatNeverAnswersIsClosedByTheNextLevelEnd) {
    hub->ShowFullAds([this] { ++closed; }, nullptr, [this] { ++notShown; });
    // Kept to play an ad that answers long after its request was given up.
    AdsCallback late = ads->waiting.front().second;
    EXPECT_EQ(closed, 0);

    int secondClosed = 0;
    // The new request settles the stuck one before its own ad is answered: the old caller hears
    // not shown and closed, and only then can the new flow go on.
    hub->ShowFullAds([&] { ++secondClosed; }, nullptr, nullptr);
    EXPECT_EQ(closed, 1) << "the stuck request is closed first";
    EXPECT_EQ(notShown, 1);
    // The waiting list is now the stuck show followed by the second. The failure lands on the
    // first and is ignored, the success closes the second, and the late copy changes nothing.
    ads->Answer(testing::kFail);  // the stuck one's slot
    ads->Answer(testing::kDone);  // the second request
    late(testing::kDone);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(secondClosed, 1);
}

// Interstitials give an event at every tenth show and rewarded ads at every fifth, both ending
// below 100. That makes 9 events (10 to 90) and 19 events (5 to 95).
TEST_F(AdPolicyTest, ShowCountsPushTheirMilestoneEventsBelowAHundred) {
    std::vector<std::string> inter;
    for (int n = 1; n <= 100; ++n) {
        analytics->events.clear();
        // The clock stays at 0 for all hundred shows, so `ShowFullAds` does not apply the gap that
        // `ShowFullAdsWithTime` does.
        Interstitial();
        for (const std::string& name : analytics->Names()) {
            // `rfind` with position 0 can match only at the start, so this is a prefix test.
            if (name.rfind("inter_", 0) == 0) inter.push_back(name);
        }
        if (n == 10) {
            EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"show_full_ad", "inter_10"}));
        }
        // Show 100 still sends its plain event but no `inter_100`.
        if (n == 100) {
            EXPECT_EQ(analytics->Names(), std::vector<std::string>{"show_full_ad"});
        }
    }
    EXPECT_EQ(inter,
              (std::vector<std::string>{"inter_10", "inter_20", "inter_30", "inter_40", "inter_50",
                                        "inter_60", "inter_70", "inter_80", "inter_90"}));

    std::vector<std::string> reward;
    for (int n = 1; n <= 100; ++n) {
        analytics->events.clear();
        Rewarded();
        for (const std::string& name : analytics->Names()) {
            if (name.rfind("reward_", 0) == 0) reward.push_back(name);
        }
    }
    ASSERT_EQ(reward.size(), 19u);
    EXPECT_EQ(reward.front(), "reward_5");
    EXPECT_EQ(reward[1], "reward_10");
    EXPECT_EQ(reward.back(), "reward_95");
    EXPECT_EQ(granted, 100);
}

// The result is the largest power of ten not above the number, except that 1 to 9 give 10 and
// anything below 1 gives 0. So 99 gives 10 and 100 gives 100. With a 32-bit int, INT_MAX is
// 2147483647 and gives 1000000000, since the next power no longer fits.
TEST_F(AdPolicyTest, MilestoneStepsGrowTenfoldAndNothingBelowOne) {
    const struct {
        int number;
        int milestone;
    } rows[] = {{-5, 0},
                {0, 0},
                {1, 10},
                {99, 10},
                {100, 100},
                {999, 100},
                {1000, 1000},
                {123456789, 100000000},
                {INT_MAX, 1000000000}};
    for (const auto& row : rows) {
        EXPECT_EQ(ServicesController::GetMilestone(row.number), row.milestone) << row.number;
    }
}

TEST_F(AdPolicyTest, TheTenthShowReportsTheRevenueSinceTheLastReportAsAPurchase) {
    auto facebook = std::make_shared<RecordingFacebook>();
    platform::InstallFacebookSdk(facebook);
    // Seven interstitials and three rewarded ads, mixed, each paying one cent.
    const char order[] = "IIRIIRIIRI";
    // The view stops before the string's closing null. Looping over the array itself would add an
    // eleventh pass, and it would count as a rewarded ad.
    for (const char kind : std::string_view(order)) {
        EXPECT_TRUE(facebook->purchases.empty());
        // Revenue is booked before the show because the tenth show sends the report. Ten payments
        // of 0.01 give the 0.1 expected below; booked afterwards, the last cent would be missing.
        Record().OnAdRevenue(kind == 'I' ? AdsEnum::INTERSTITIAL : AdsEnum::REWARD, 0.01);
        if (kind == 'I') {
            Interstitial();
        } else {
            Rewarded();
        }
    }
    ASSERT_EQ(facebook->purchases.size(), 1u);
    EXPECT_NEAR(facebook->purchases[0].first, 0.1, 1e-6);
    EXPECT_EQ(facebook->purchases[0].second, "USD");

    // The next ten report only what came after.
    Record().OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.05);
    // These shows pay nothing, so the second report holds only the banner's 0.05. It also shows
    // that banner revenue is included although banners are not among the counted shows.
    for (int n = 0; n < 10; ++n) Interstitial();
    ASSERT_EQ(facebook->purchases.size(), 2u);
    EXPECT_NEAR(facebook->purchases[1].first, 0.05, 1e-6);

    facebook->initialized = false;
    for (int n = 0; n < 10; ++n) Interstitial();
    EXPECT_EQ(facebook->purchases.size(), 2u) << "an SDK not started gets no report";
}

TEST_F(AdPolicyTest, AnOlderInstallationsLastReportedRevenueIsUsedOnceAndDeleted) {
    constexpr std::string_view key = "ServicesController.LAST_TOTAL_REV";
    // The older value acts as the starting point: 0.4 - 0.25 = 0.15 on the first call.
    engine::Prefs::Store().SetFloat(key, 0.25f);
    Record().OnAdRevenue(AdsEnum::INTERSTITIAL, 0.4);
    EXPECT_NEAR(hub->GetValueToSum(), 0.15, 1e-6);
    EXPECT_FALSE(engine::Prefs::Store().HasKey(key));
    // Each call to `GetValueToSum` moves the starting point to the current total. The second call
    // therefore returns only the new 0.1, so calling it just to look would lose revenue from the
    // next report.
    Record().OnAdRevenue(AdsEnum::INTERSTITIAL, 0.1);
    EXPECT_NEAR(hub->GetValueToSum(), 0.1, 1e-6);
}

TEST_F(AdPolicyTest, CountMilestonesPushTheKindsRevenueSinceEachLastFired) {
    // An entry fires at every multiple of itself and keeps its own starting revenue. Show 10 fires
    // the 10 entry with 0.1. Show 20 fires it again with the 0.1 earned since, and fires the 20
    // entry with 0.2, all that was earned from the start.
    hub->SetDictListMilestoneAd({{RevAdType::INTER, {10, 20}}});
    std::vector<std::pair<std::string, float>> milestones;
    for (int n = 1; n <= 20; ++n) {
        Record().OnAdRevenue(AdsEnum::INTERSTITIAL, 0.01);
        analytics->events.clear();
        Interstitial();
        for (const auto& event : analytics->events) {
            if (event.first.rfind("rev_inter_", 0) == 0) milestones.push_back(event);
        }
    }
    ASSERT_EQ(milestones.size(), 3u) << "none for the combined kind without a list";
    EXPECT_EQ(milestones[0].first, "rev_inter_10");
    EXPECT_NEAR(milestones[0].second, 0.1f, 1e-6);
    EXPECT_EQ(milestones[1].first, "rev_inter_10");
    EXPECT_NEAR(milestones[1].second, 0.1f, 1e-6);
    EXPECT_EQ(milestones[2].first, "rev_inter_20");
    EXPECT_NEAR(milestones[2].second, 0.2f, 1e-6);

    // A broken list entry is skipped, not divided by.
    hub->SetDictListMilestoneAd({{RevAdType::REWARD, {0, -3, 1}}});
    analytics->events.clear();
    Rewarded();
    EXPECT_EQ(analytics->Names().back(), "rev_reward_1");
}

TEST_F(AdPolicyTest, AdReadinessShowsTheBannerAndKeepsAdsLoadedEveryThreeSeconds) {
    hub->OnEventReciever(GameEvents::INIT_AD_DONE, {});
    EXPECT_EQ(ads->bannerShows, std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM});
    const std::vector<AdsEnum> once = {AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL,
                                       AdsEnum::REWARD};
    EXPECT_EQ(ads->loads, once);
    // The first argument is game time and the second real time. Real time reaches 2.9 s here and
    // 3.1 s after the next update, which brings two more loads; a further 3 s brings another two.
    engine::TweenManager::Update(3.0f, 2.9f);
    EXPECT_EQ(ads->loads.size(), 3u) << "game time does not count";
    engine::TweenManager::Update(0.0f, 0.2f);
    EXPECT_EQ(ads->loads.size(), 5u);
    engine::TweenManager::Update(0.0f, 3.0f);
    EXPECT_EQ(ads->loads.size(), 7u);
}

// The height in pixels is divided by the canvas scale, then raised by a fifth when height / width
// is above 2. With 100 pixels and scale 2 that is 50; 2400 / 1080 is about 2.22, so the result is
// 60.
TEST_F(AdPolicyTest, BannerHeightIsInCanvasUnitsAndTallerOnLongScreens) {
    ads->bannerHeight = 100.0f;
    const struct {
        int width, height;
        float scale;
        float expected;
    } rows[] = {
        {1080, 1920, 2.0f, 50.0f},
        {1080, 2400, 2.0f, 60.0f},   // height / width above 2
        {1080, 2160, 2.0f, 50.0f},   // exactly 2
        {1080, 1920, 0.0f, 100.0f},  // a broken scale counts as 1
    };
    for (const auto& row : rows) {
        engine::Screen::SetSize(row.width, row.height);
        EXPECT_FLOAT_EQ(hub->GetBannerHeight(row.scale), row.expected) << row.height;
    }
    // The screen size is static and `SetUp` does not reset it, so the usual portrait size is put
    // back for later tests.
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace linkfall
