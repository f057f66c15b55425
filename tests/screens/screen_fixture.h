/*
 * Gives each screen test a fresh world. SetUp empties the global pool and the engine's shared
 * state, registers the fakes, loads the scene and then builds the in-game screen on the board.
 * Tests change the game through the records behind Player, Game and Config and read the results
 * from log and services. A derived SetUp has to call this one first, because it clears whatever
 * was pooled before.
 */
#pragma once
// A scene with an event host (whose listener writes down every event), a screen canvas, a
// board and the in-game screen built on it, with fake services. Tweens are stepped by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/scene/game_play_group.h"
#include "content/game_config.h"
#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_canvas.h"
#include "frame/analytics/game_play_analytic_event.h"
#include "frame/base_behaviour.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/in_game_layout.h"
#include "screens/screen_in_game.h"
#include "screens/screen_ports.h"

namespace linkfall::testing {

struct RecordedEvent {
    std::string name;
    EventParams param;
};

class EventLog : public _BaseBehaviour, public IEventReciever {
public:
    std::vector<RecordedEvent> events;
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override {
        // The name is copied into a string of its own, since a string_view need not outlive the
        // call.
        events.push_back({std::string(gameEvent), param});
    }
    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(),
                          [name](const RecordedEvent& e) { return e.name == name; }));
    }
};

/// Records analytics; grants a rewarded ad at once when `adReady`, else nothing runs.
class FakeServices : public IScreenServices {
public:
    bool adReady = true;
    std::vector<std::string> pushed;
    std::vector<AnalyticParams> pushedParams;  ///< each push's own parameters
    int adRequests = 0;
    // Holds one reward only: a second deferred request replaces the first, so a test that needs
    // both must copy this in between.
    std::function<void()> pendingReward;
    bool deferReward = false;  ///< keep the reward to grant it later

    void PushEvent(const GamePlayAnalyticEvent& event) override {
        pushed.push_back(event.Name);
        pushedParams.push_back(event.GetParams());
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    // Requests are counted even when no ad comes. The second callback is ignored, so a missing ad
    // is never reported to the caller, and adReady is checked before deferReward.
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()>, bool) override {
        ++adRequests;
        if (!adReady) return;
        if (deferReward) {
            pendingReward = std::move(closeCallback);
            return;
        }
        closeCallback();
    }
    bool Pushed(std::string_view name) const {
        return std::find(pushed.begin(), pushed.end(), name) != pushed.end();
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::Screen::SetSize(1080, 1920);
        // Statics survive from one test to the next, and the old instance belonged to a scene that
        // is already gone.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        PoolData::Add<IScreenServices>(&services);

        scene.BeginLoad();
        engine::Node& host = scene.CreateNode("EventController");
        // The log sits below the host and is added before the controller, so the listener already
        // exists when the controller arrives.
        log = &scene.CreateNode("EventLog", &host).AddComponent<EventLog>();
        host.AddComponent<EventController>();
        canvasNode = &scene.CreateNode("Canvas");
        canvasNode->AddComponent<engine::Canvas>();
        board = &scene.CreateNode("GamePlayGroup").AddComponent<GamePlayGroup>();
        scene.EndLoad();

        screen = &BuildScreenInGame(scene, *canvasNode);
        // Pooled before the screen is attached, so the board can already be found through the pool
        // at that point.
        PoolData::Add<GamePlayGroup>(board);
        screen->AttachToBoard(*board);
    }
    void TearDown() override {
        // The scene is destroyed only after TearDown, so the tweens are dropped while the nodes
        // they move still exist.
        engine::TweenManager::Reset();
        PoolData::Clear();
    }

    /// Advances every tween by `seconds` of game time in 60 Hz steps.
    static void Run(float seconds) {
        // Rounded to the nearest frame, so 1 second gives 60 steps even if the product falls
        // slightly short.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }

    /// The first node of that name below `from`, depth first, inactive ones included.
    static engine::Node* FindNamed(engine::Node& from, std::string_view name) {
        // The starting node is tested too, so it is returned itself when its name matches. Null
        // means that no node matched.
        if (from.Name() == name) return &from;
        for (engine::Node* child : from.Children()) {
            if (engine::Node* found = FindNamed(*child, name)) return found;
        }
        return nullptr;
    }

    // These return references to the pooled records, so what a test writes here is what the
    // screens read.
    GameData& Game() { return PoolData::Get<GameData>(); }
    PlayerData& Player() { return PoolData::Get<PlayerData>(); }
    GameConfig& Config() { return PoolData::Get<GameConfig>(); }

    // Declared before scene and therefore destroyed after it, so the fake outlives the nodes that
    // may use it.
    FakeServices services;
    engine::Scene scene;
    engine::Node* canvasNode = nullptr;
    EventLog* log = nullptr;
    GamePlayGroup* board = nullptr;
    ScreenInGame* screen = nullptr;
};

}  // namespace linkfall::testing
