#include "services/ads_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scene.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"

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
    for (int level : {1, 2, 3}) {
        PoolData::Get<PlayerData>().level = level;
        EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    }
    EXPECT_EQ(counter->newGames, 3);
}

TEST_F(AdsControllerTest, WithoutAnAdServiceTheNextGameStartsAtOnce) {
    PoolData::Get<PlayerData>().level = 9;
    EventController::CallEvent(GameEvents::END_LEVEL_ADS);
    EXPECT_EQ(counter->newGames, 1);
}

}  // namespace
}  // namespace linkfall
