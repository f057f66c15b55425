// The hub's side of the game's analytics events, reached through the screens' port.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_config.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/player_data.h"
#include "frame/stored_settings.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/services_controller.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

// An analytics module that keeps whatever the hub hands it, in order of arrival, so a test can
// compare it afterwards. Properties are flattened to one "name=value" string, which lets a whole
// list be checked in a single comparison.
class RecordingModule : public IAnalyticEvent {
public:
    // Holds its own copies, because the name arrives as a view and the parameters by reference,
    // and neither has to outlive the call.
    struct Pushed {
        std::string name;
        float value;
        AnalyticParams params;
    };
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override {
        pushed.push_back({std::string(eventName), value, param});
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        properties.push_back(std::string(name) + "=" + std::string(property));
    }
    std::vector<Pushed> pushed;
    std::vector<std::string> properties;
};

class ServicesEvents : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Application::SetPersistentDataPath(dataDir.path());
        platform::InstallAdSdk(nullptr);
        platform::InstallFacebookSdk(nullptr);
        platform::InstallFirebaseSdk(nullptr);
        engine::Prefs::Install(nullptr);
        Reset();
    }
    // The scene goes before Reset, so the hub and its host are destroyed before the shared state
    // they were built on is cleared.
    void TearDown() override {
        scene.reset();
        Reset();
        engine::Application::SetPersistentDataPath({});
        engine::Log::SetFilter(engine::LogType::Info);  // the hub's start narrows it
        engine::Log::SetStderrEnabled(true);
    }
    // Everything cleared here is process-wide and outlives a scene, so it has to be cleared
    // between tests and also between two Start calls in one test.
    void Reset() {
        PoolData::Clear();
        StoredSettings::Reset();
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
    }
    // The hub under a host, created with the content's configuration `content`.
    IScreenServices& Start(const GameConfig& content) {
        // The configuration goes into the pool before any node exists, so it is there when the hub
        // starts.
        PoolData::Set<GameConfig>(std::make_unique<GameConfig>(content));
        scene = std::make_unique<engine::Scene>();
        scene->BeginLoad();
        engine::Node& host = scene->CreateNode("EventController");
        ServicesController& hub =
            scene->CreateNode("ServicesController", &host).AddComponent<ServicesController>();
        // The recorder is added before the host's component and before EndLoad, so the hub already
        // has it when loading ends.
        hub.AddAnalyticModule(module);
        host.AddComponent<EventController>();
        scene->EndLoad();
        // The pool must hold an IScreenServices once loading has ended, as the pointer is
        // dereferenced directly.
        return *PoolData::TryGet<IScreenServices>();
    }

    testing::TempDir dataDir;
    std::shared_ptr<RecordingModule> module = std::make_shared<RecordingModule>();
    // Declared last, so even without TearDown it would be destroyed before the other members.
    std::unique_ptr<engine::Scene> scene;
};

// The player's fields are set after the hub has started, so finding 12 and 480 in the event shows
// that they are read when the event is pushed.
TEST_F(ServicesEvents, AGameEventArrivesWithItsNameValueAndParametersEnriched) {
    IScreenServices& services = Start(GameConfig{});
    PlayerData& player = PoolData::Get<PlayerData>();
    player.levelTracking = 12;
    player.gold = 480;
    services.PushEvent(BuyItemInShop("skinLine_2"));
    services.PushEvent(PlayLevelWithIndex(12));
    services.SetUserProperty("Level", "12");

    ASSERT_EQ(module->pushed.size(), 2u);
    const RecordingModule::Pushed& bought = module->pushed[0];
    EXPECT_EQ(bought.name, "BuyItem");
    EXPECT_EQ(bought.value, 1.0f);
    EXPECT_EQ(bought.params.at("level"), AnalyticValue(12LL));
    EXPECT_EQ(bought.params.at("Gold"), AnalyticValue(480LL));
    EXPECT_EQ(bought.params.at("nameItem"), AnalyticValue(std::string("skinLine_2")));
    EXPECT_EQ(bought.params.at("count"), AnalyticValue(1LL));
    EXPECT_TRUE(bought.params.contains("Dx"));
    EXPECT_TRUE(bought.params.contains("Dy"));
    EXPECT_EQ(module->pushed[1].name, "play_level_12");
    // Enrichment depends on the event: this one carries its level in its name and gets no "level"
    // parameter.
    EXPECT_FALSE(module->pushed[1].params.contains("level"));
    EXPECT_EQ(module->properties, std::vector<std::string>{"Level=12"});
}

// The lists are built from the names in the table: "play_level_3" gives 3 and "play_level_10"
// gives 10. "play_level_first_time_4" begins with "play_level_" too, yet its 4 must land in the
// first-time list alone.
TEST_F(ServicesEvents, TheLevelListsComeFromTheEventTableWhenThereIsOne) {
    EXPECT_FALSE(Start(GameConfig{}).AnalyticsLevelLists().has_value());

    // A second hub in the same test needs the teardown order: first the scene, then the shared
    // state.
    scene.reset();
    Reset();
    GameConfig content;
    // The table is optional, and emplace makes it present; its presence is what turns the result
    // from nullopt into lists.
    AdjustAnalyticEventConfig& table = content.servicesConfig.adjustEventConfig.emplace();
    for (const char* name : {"play_level_3", "play_level_first_time_4", "play_level_10"}) {
        table.listData.push_back(Param{name, {}, {}});
    }
    const std::optional<AnalyticLevelLists> lists = Start(content).AnalyticsLevelLists();
    ASSERT_TRUE(lists.has_value());
    EXPECT_EQ(lists->playLevel, (std::vector<int>{3, 10}));
    EXPECT_EQ(lists->playLevelFirstTime, std::vector<int>{4});
}

}  // namespace
}  // namespace linkfall
