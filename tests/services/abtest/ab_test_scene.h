/*
 * Lets a test start the game's A/B setup repeatedly and look at the outcome. Run reads `tests`,
 * `force`, `editor` and `analytics`, so they must be set before it. It discards the previous
 * scene, builds the new one and steps a frame. NewProcess drops the state in memory but leaves the
 * installed store, while Crash also reopens that store from its file. The controller, hub and
 * recorder pointers belong to the current scene, so a pointer copied before a Run must not be used
 * after it.
 */
#pragma once
// One start of the game with the A/B controller, the services hub and a recorder under the
// host, over a store on file, with the game's 21 tests as records "t_<date>".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/frame_loop.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/abtest/ab_test_actions.h"
#include "services/abtest/ab_test_controller.h"
#include "services/analytics/analytic_event.h"
#include "services/services_controller.h"
#include "support/run_binary.h"

namespace linkfall::testing {

/// After the hub: the events, and the run-time record as "GamePlay.APPLY_AB_TEST" found it.
class ABRecorder : public _BaseBehaviour, public IEventReciever {
public:
    void OnEventReciever(std::string_view gameEvent, const EventParams&) override {
        if (gameEvent != GameEvents::APPLY_AB_TEST) return;
        ++applied;
        // Taken as a copy, so changes made after the event do not alter what the test compares.
        // Later values have to be read from PoolData.
        game = PoolData::Get<GameData>();
    }
    int applied = 0;
    GameData game;
};

class ABAnalytics : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    // Keeps just the events that carry a "version" parameter, which must hold a string. An event
    // "e" with version "1" is stored as "e 1".
    void PushEvent(std::string_view eventName, float, const AnalyticParams& param) override {
        const auto version = param.find("version");
        if (version != param.end())
            events.push_back(std::string(eventName) + " " + std::get<std::string>(version->second));
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        properties.push_back(std::string(name) + "=" + std::string(property));
    }
    std::vector<std::string> events;
    std::vector<std::string> properties;
};

/// "t_<date>" for the built-in test at `index`.
inline std::string TestKey(std::size_t index) {
    return "t_" + std::to_string(BuiltInABTests()[index].date);
}
// An unknown date gives 0, which is also the index of the first test, so callers must pass a date
// from the built-in table.
inline std::size_t IndexOf(int date) {
    for (std::size_t i = 0; i < BuiltInABTests().size(); ++i) {
        if (BuiltInABTests()[i].date == date) return i;
    }
    return 0;
}

/// Six variants each, all weights 1, nothing drawn unless a test switches a record on.
inline std::vector<ABTestConfig> GameTests() {
    std::vector<ABTestConfig> tests;
    for (std::size_t i = 0; i < BuiltInABTests().size(); ++i) {
        ABTestConfig test;
        test.KeyName = TestKey(i);
        // The length of this list is what gives the tests their six variants, the number the
        // panel's dropdown is expected to show.
        test.ListEventsAB.assign(6, test.KeyName + "_v0");
        test.SetupAB();
        tests.push_back(test);
    }
    return tests;
}

class ABTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Application::SetPersistentDataPath(dataDir.path());
        engine::Application::ResetQuit();
        platform::InstallAdSdk(nullptr);
        platform::InstallFacebookSdk(nullptr);
        platform::InstallFirebaseSdk(nullptr);
        // Also serves as the first start: it clears the global state and opens a store in this
        // test's own directory.
        Crash();
    }
    void TearDown() override {
        // The scene has to be gone before the store is uninstalled below, since its components may
        // still use it.
        NewProcess();
        engine::Prefs::Install(nullptr);
        engine::Application::SetPersistentDataPath({});
        engine::Application::ResetQuit();
        engine::Log::SetStderrEnabled(true);
    }
    void NewProcess() {
        // The loop was built on the scene, so it goes first. The scene goes before the pools are
        // cleared, so components being destroyed can still reach them.
        loop.reset();
        scene.reset();
        PoolData::Clear();
        StoredSettings::Reset();
        // These statics outlive the scene. Left alone, the instance would point at a destroyed
        // component and the next start would not begin as a first one.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
    }
    /// A restart that keeps only what was saved to the store's file.
    void Crash() {
        NewProcess();
        engine::Prefs::Install(engine::KeyValueStore::Open(dataDir.path() / "prefs.db"));
    }
    IDataService& Plain() { return StoredSettings::Get().DataNormal(); }

    /// Loads the scene (creation calls) and, unless told not to, runs the first frame.
    void Run(bool firstFrame = true) {
        NewProcess();
        auto settings = std::make_unique<Settings>();
        settings->abTestForce = force;
        // Published before any node exists, because creation calls may already read the settings.
        PoolData::Set<Settings>(std::move(settings));
        scene = std::make_unique<engine::Scene>();
        scene->BeginLoad();
        engine::Node& host = scene->CreateNode("EventController");
        controller = &scene->CreateNode("ABTestController", &host).AddComponent<ABTestController>();
        hub = &scene->CreateNode("ServicesController", &host).AddComponent<ServicesController>();
        recorder = &scene->CreateNode("Recorder", &host).AddComponent<ABRecorder>();
        // The hub is configured while the scene is still loading, so everything is in place before
        // EndLoad and the first frame.
        hub->config.abTestConfigs = tests;
        hub->AddAnalyticModule(analytics);
        if (editor) hub->SetIsEditor(*editor);
        host.AddComponent<EventController>();
        scene->EndLoad();
        loop = std::make_unique<engine::FrameLoop>(*scene);
        // The flags are applied in this frame. Skipping it gives a test the moment between loading
        // and applying.
        if (firstFrame) loop->StepHeadless();
    }

    // Declared first and so destroyed last, which keeps the directory in place while the other
    // members are torn down.
    TempDir dataDir;
    std::vector<ABTestConfig> tests = GameTests();
    std::string force;
    // Left empty, the hub keeps its own idea of whether it runs in the editor.
    std::optional<bool> editor;
    // Shared by all the starts in one test, so events pile up over several Run calls.
    std::shared_ptr<ABAnalytics> analytics = std::make_shared<ABAnalytics>();
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
    ABTestController* controller = nullptr;
    ServicesController* hub = nullptr;
    ABRecorder* recorder = nullptr;
};

}  // namespace linkfall::testing
