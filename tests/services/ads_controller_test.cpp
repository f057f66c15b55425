#include "services/ads_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scene.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "services/full_ads_port.h"

namespace linkfall {
namespace {

struct FakeAds : IFullAds {
    float gap = -1.0f;
    std::function<void()> close;
    void ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                             std::function<void()>) override {
        gap = timeCondition;
        close = std::move(closeCallback);
    }
};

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
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        scene.BeginLoad();
        engine::Node& host = scene.CreateNode("EventController");
        scene.CreateNode("AdsController", &host).AddComponent<AdsController>();
        counter = &scene.CreateNode("Counter", &host).AddComponent<Counter>();
        host.AddComponent<EventController>();
        scene.EndLoad();
    }
    void TearDown() override { PoolData::Clear(); }

    engine::Scene scene;
    Counter* counter = nullptr;
};

TEST_F(AdsControllerTest, TheFirstThreeLevelsStartTheNextGameAtOnce) {
    FakeAds ads;
    PoolData::Add<IFullAds>(&ads);
    for (int level : {1, 2, 3}) {
        PoolData::Get<PlayerData>().level = level;
        EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    }
    EXPECT_EQ(counter->newGames, 3);
    EXPECT_LT(ads.gap, 0.0f) << "no interstitial asked for";
}

TEST_F(AdsControllerTest, LaterLevelsWaitForTheInterstitialToClose) {
    FakeAds ads;
    PoolData::Add<IFullAds>(&ads);
    PoolData::Get<PlayerData>().level = 4;
    PoolData::Get<GameData>().timeDelayFullAds = 60.0f;
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    EXPECT_EQ(counter->newGames, 0);
    EXPECT_FLOAT_EQ(ads.gap, 60.0f);
    ads.close();
    EXPECT_EQ(counter->newGames, 1);
}

TEST_F(AdsControllerTest, WithoutAnAdServiceTheNextGameStartsAtOnce) {
    PoolData::Get<PlayerData>().level = 9;
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    EXPECT_EQ(counter->newGames, 1);
}

}  // namespace
}  // namespace linkfall
