/*
 * Checks how level-end events and ad readiness turn into new games, ad shows and ad loads. The
 * fixture builds a scene with an event host and its child components; tests then raise events
 * through EventController or hand them straight to the ads controller, and read the outcome from a
 * fake ad service and a count of NEW_GAME. Pools, prefs, the dispatcher, tweens and the event
 * controller's statics are process-wide, so they are reset for each test. Build has to run before
 * a test uses the component pointers.
 */
#include "services/ads_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/stored_settings.h"
#include "services/ad_policy_fakes.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

class Counter : public _BaseBehaviour, public IEventReciever {
public:
    int newGames = 0;
    void OnEventReciever(std::string_view gameEvent, const EventParams&) override {
        if (gameEvent == GameEvents::NEW_GAME) ++newGames;
    }
};

class AdsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Prefs::Install(nullptr);
        StoredSettings::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
        engine::TweenManager::Reset();
        // Both statics outlast the scene of any one test; they are cleared together so that the
        // next Build starts with no controller remembered from an earlier scene.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
    }
    void TearDown() override {
        // The host narrows the log to warnings when it starts; later suites expect it whole.
        engine::Log::SetFilter(engine::LogType::Info);
        // Fixture members are destroyed after TearDown, so queued work and tweens are reset while
        // the scene they may point into still exists.
        engine::MainThreadDispatcher::Instance().Reset();
        engine::TweenManager::Reset();
        PoolData::Clear();
    }

    /// The host with the level-end rule and a counter of new games, and the services hub
    /// when asked for, on a device with a fake ad service.
    void Build(bool withHub) {
        scene.BeginLoad();
        engine::Node& host = scene.CreateNode("EventController");
        if (withHub) {
            hub = &scene.CreateNode("ServicesController", &host).AddComponent<ServicesController>();
        }
        adsController = &scene.CreateNode("AdsController", &host).AddComponent<AdsController>();
        counter = &scene.CreateNode("Counter", &host).AddComponent<Counter>();
        host.AddComponent<EventController>();
        scene.EndLoad();
        // Without a hub there is nothing to configure: `hub` and `ads` stay null, and such a test
        // must not touch them.
        if (!withHub) return;
        hub->SetIsEditor(false);
        hub->SetRealtimeClock([this] { return now; });
        auto fake = std::make_unique<testing::FakeAds>();
        // Taken before the move, because the hub owns the fake afterwards and this pointer is only
        // borrowed.
        ads = fake.get();
        hub->SetAds(std::move(fake));
        ads->loaded[AdsEnum::INTERSTITIAL] = true;
    }

    engine::Scene scene;
    ServicesController* hub = nullptr;
    AdsController* adsController = nullptr;
    Counter* counter = nullptr;
    testing::FakeAds* ads = nullptr;
    double now = 100.0;
};

// Build marks an interstitial as loaded, so zero shows means that the level holds the ad back, not
// a missing ad. The counter adds up over the loop, one new game per level.
TEST_F(AdsControllerTest, TheFirstThreeLevelsStartTheNextGameAtOnce) {
    Build(true);
    for (int level : {1, 2, 3}) {
        PoolData::Get<PlayerData>().level = level;
        EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    }
    EXPECT_EQ(counter->newGames, 3);
    EXPECT_EQ(ads->shows, 0);
}

TEST_F(AdsControllerTest, WithoutAnAdServiceTheNextGameStartsAtOnce) {
    Build(false);
    PoolData::Get<PlayerData>().level = 9;
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    EXPECT_EQ(counter->newGames, 1);
}

// The ad is shown at 100 s on the hub's clock and the second level end comes at 120 s. Those 20 s
// are less than the 30 s gap, so shows stays at 1 while newGames goes from 1 to 2.
TEST_F(AdsControllerTest, FromLevelFourTheNextGameWaitsForTheInterstitialToClose) {
    Build(true);
    PoolData::Get<PlayerData>().level = 4;
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    ASSERT_EQ(ads->shows, 1);
    EXPECT_EQ(counter->newGames, 0);
    ads->Answer(testing::kDone);
    EXPECT_EQ(counter->newGames, 1);

    // The next level end inside the gap (30 s by default) goes on at once.
    now += 20.0;
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(counter->newGames, 2);
}

TEST_F(AdsControllerTest, AdReadinessShowsTheBannerAndKeepsAdsLoaded) {
    Build(true);
    adsController->OnEventReciever(GameEvents::INIT_AD_DONE, {});
    EXPECT_EQ(ads->bannerShows, std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM});
    EXPECT_EQ(ads->loads, (std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL,
                                                AdsEnum::REWARD}));
    // The extra 0.01 s carries the step just past one loop period. The 3 loads from readiness plus
    // 2 from each of the two loops make 7.
    engine::TweenManager::Update(0.0f, AdsController::kLoadingLoopSeconds + 0.01f);
    // The hub's own loop, started when the hub came up, asks too: two loads from each.
    EXPECT_EQ(ads->loads.size(), 7u);
}

// Loads stay empty too: with the flag set, readiness does not even preload the interstitial or the
// rewarded ad.
TEST_F(AdsControllerTest, APlayerWithNoAdsGetsNoBannerOnAdReadiness) {
    Build(true);
    PoolData::Get<PlayerData>().SetIsServiceNoAds(true);
    adsController->OnEventReciever(GameEvents::INIT_AD_DONE, {});
    EXPECT_TRUE(ads->bannerShows.empty());
    EXPECT_TRUE(ads->loads.empty());
}

}  // namespace
}  // namespace linkfall
