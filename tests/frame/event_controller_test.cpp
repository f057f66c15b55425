/*
 * Checks which behaviours an EventController serves, in what order its calls reach them, and how
 * events, delays, the registry and the consent gate behave. Load builds a node tree, adds the host
 * and ends the scene load, which is when OnAwake goes out; the start and update calls come when
 * the loop is stepped. Each Probe appends to one shared list, so a test can compare the order
 * across behaviours. The host pointer, the pool and that list are static and must be reset before
 * each test.
 */
#include "frame/event_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "frame/consent_gate.h"
#include "frame/game_data.h"

namespace linkfall {
namespace {

// Events are written as "tag:event" and lifecycle calls as "tag.Call"; the nested event test uses
// the colon to tell them apart.
std::vector<std::string> g_Calls;

// A hosted behaviour that takes every call and writes down what it got.
class Probe : public _BaseBehaviour,
              public IEventReciever,
              public IBaseAwake,
              public IBaseStart,
              public IBaseUpdate,
              public IBaseLateUpdate,
              public IBaseFixedUpdate,
              public IBasePauseApp,
              public IBaseQuitApp {
public:
    explicit Probe(std::string name) : tag(std::move(name)) {}
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override {
        g_Calls.push_back(tag + ":" + std::string(gameEvent));
        // Keeps the address and not a copy, so tests can check which list was passed. It must not
        // be read once that list is gone.
        lastParam = &param;
        // Runs after the call is written down, so an event raised from here appears in the list
        // after the one that caused it.
        if (onEvent) onEvent(gameEvent);
    }
    void OnAwake() override { g_Calls.push_back(tag + ".OnAwake"); }
    void OnStart() override { g_Calls.push_back(tag + ".OnStart"); }
    void OnUpdate(float) override { g_Calls.push_back(tag + ".OnUpdate"); }
    void OnLateUpdate(float) override { g_Calls.push_back(tag + ".OnLateUpdate"); }
    // Writes nothing, so fixed steps don't show up in the lists the tests compare.
    void OnFixedUpdate(float) override {}
    void OnPauseApp(bool pause) override {
        g_Calls.push_back(tag + (pause ? ".Pause" : ".Resume"));
    }
    void OnQuitApp() override { g_Calls.push_back(tag + ".Quit"); }

    std::string tag;
    const EventParams* lastParam = nullptr;
    std::function<void(std::string_view)> onEvent;
};

class IRegistrantPort {
public:
    virtual ~IRegistrantPort() = default;
};

// Registers one object under two types. With several bases the interface pointer may hold a
// different address than the object pointer, so clearing entries on destruction can't rest on
// comparing one address.
class Registrant : public _BaseBehaviour, public IPoolData, public IRegistrantPort {
public:
    void AddPoolData() override {
        PoolData::Add<Registrant>(this);
        PoolData::Add<IRegistrantPort>(this);
    }
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        PoolData::Clear();
        engine::Time::Reset();
        // Without these two resets a test would start with the host, and the state of the instance
        // check, from a scene that no longer exists.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        engine::Log::SetFilter(engine::LogType::Info);
    }

    // Builds the tree during a load, as the app does, so every behaviour exists before the
    // host's creation call.
    engine::Node& Host() {
        if (host == nullptr) host = &scene.CreateNode("EventController");
        return *host;
    }
    Probe& Child(const std::string& tag, engine::Node* parent = nullptr) {
        // Without a parent the probe goes directly under the host, the first level it collects
        // from.
        engine::Node& node = scene.CreateNode(tag, parent ? parent : &Host());
        return node.AddComponent<Probe>(tag);
    }
    void Load(const std::function<void()>& build) {
        scene.BeginLoad();
        build();
        // The host component goes on last, after build has placed the probes, and only if build
        // did not add one to this node itself.
        if (!Host().GetComponent<EventController>()) Host().AddComponent<EventController>();
        scene.EndLoad();
    }
    std::vector<std::string> Calls(std::string_view suffix) {
        std::vector<std::string> out;
        for (auto& call : g_Calls) {
            if (call.ends_with(suffix)) out.push_back(call);
        }
        return out;
    }

    // The loop takes the scene in its initialiser, so the scene must be declared first.
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::Node* host = nullptr;
};

TEST_F(HostTest, CollectsChildrenAndGrandchildrenDepthFirstAndNothingDeeper) {
    Load([&] {
        Probe& a = Child("a");
        Child("a1", &a.GetNode());
        Probe& a2 = Child("a2", &a.GetNode());
        Child("a2x", &a2.GetNode());  // great-grandchild: never served
        Child("b");
        Host().AddComponent<Probe>("onHost");  // the host's own node: never served
    });
    loop.StepHeadless();
    EventController::CallEvent("GamePlay.NEW_GAME");
    // Children of a come before its sibling b. a2x lies three levels below the host, one too deep,
    // and onHost sits on the host node itself.
    std::vector<std::string> expected = {"a.OnAwake", "a1.OnAwake", "a2.OnAwake", "b.OnAwake"};
    EXPECT_EQ(Calls(".OnAwake"), expected);
    expected = {"a:GamePlay.NEW_GAME", "a1:GamePlay.NEW_GAME", "a2:GamePlay.NEW_GAME",
                "b:GamePlay.NEW_GAME"};
    EXPECT_EQ(Calls("NEW_GAME"), expected);
}

TEST_F(HostTest, CreationCallsComeBeforeFirstFrameCallsThenPerFrameCalls) {
    Load([&] {
        Child("a");
        Child("b");
    });
    // No frame has run yet, so the end of the load alone sent OnAwake.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnAwake", "b.OnAwake"}));
    loop.StepHeadless();
    // Each kind of call reaches all behaviours before the next kind begins, so a behaviour's
    // OnStart can count on every OnAwake being done.
    std::vector<std::string> expected = {"a.OnAwake",      "b.OnAwake",     "a.OnStart",
                                         "b.OnStart",      "a.OnUpdate",    "b.OnUpdate",
                                         "a.OnLateUpdate", "b.OnLateUpdate"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(HostTest, OnlyTheFirstComponentOfANodeIsCollected) {
    Load([&] {
        Probe& first = Child("first");
        first.GetNode().AddComponent<Probe>("second");
    });
    EventController::CallEvent("SAVE_DATA");
    EXPECT_EQ(Calls("SAVE_DATA"), (std::vector<std::string>{"first:SAVE_DATA"}));
}

// Two checks at two times: a behaviour must be active when the host collects, and again when a
// call is made. The first is final, so off stays out even after it is switched on, while later
// only misses the calls made while it is off.
TEST_F(HostTest, InactiveBehavioursAreSkippedAtCallTimeAndNeverCollectedIfOffAtStart) {
    Probe* later = nullptr;
    Probe* off = nullptr;
    Load([&] {
        later = &Child("later");
        off = &Child("off");
        off->GetNode().SetActive(false);
    });
    later->GetNode().SetActive(false);
    EventController::CallEvent("SAVE_DATA");
    EXPECT_TRUE(Calls("SAVE_DATA").empty());
    later->GetNode().SetActive(true);
    off->GetNode().SetActive(true);
    EventController::CallEvent("SAVE_DATA");
    EXPECT_EQ(Calls("SAVE_DATA"), (std::vector<std::string>{"later:SAVE_DATA"}));
}

TEST_F(HostTest, OwnFlagDecidesEvenWhenAParentIsOff) {
    Probe* grandchild = nullptr;
    Load([&] {
        Probe& parent = Child("parent");
        grandchild = &Child("grandchild", &parent.GetNode());
    });
    // The parent drops out because its own flag is off; the grandchild's flag is still on, so it
    // is served although its parent is inactive.
    grandchild->GetNode().Parent()->SetActive(false);
    EventController::CallEvent("SAVE_DATA");
    EXPECT_EQ(Calls("SAVE_DATA"), (std::vector<std::string>{"grandchild:SAVE_DATA"}));
}

TEST_F(HostTest, EventsRaisedInsideAReceiverReachEveryoneBeforeTheOuterGoesOn) {
    Probe *a = nullptr, *b = nullptr;
    Load([&] {
        a = &Child("a");
        b = &Child("b");
        Child("c");
    });
    b->onEvent = [](std::string_view gameEvent) {
        // b also receives inner, so without this test on the name it would raise the event again
        // without end.
        if (gameEvent == "outer") EventController::CallEvent("inner");
    };
    EventController::CallEvent("outer");
    // b raises inner while handling outer, so a, b and c all get inner before c, the last in line,
    // gets outer.
    std::vector<std::string> expected = {"a:outer", "b:outer", "a:inner",
                                         "b:inner", "c:inner", "c:outer"};
    EXPECT_EQ(Calls("outer").size() + Calls("inner").size(), 6u);
    std::vector<std::string> delivered;
    for (auto& call : g_Calls) {
        // Lifecycle entries such as a.OnAwake have no colon and are left out.
        if (call.find(':') != std::string::npos) delivered.push_back(call);
    }
    EXPECT_EQ(delivered, expected);
}

TEST_F(HostTest, EventsWithoutParametersShareTheOneEmptyList) {
    Probe* a = nullptr;
    Load([&] { a = &Child("a"); });
    EventController::CallEvent("x");
    EXPECT_EQ(a->lastParam, &EventController::PARAM_CACHE);
    EventParams param{5, std::string("GamePlay.UPDATE_COIN_TEXT")};
    EventController::CallEvent("y", param);
    // The same address shows that the list is handed through by reference and not copied.
    EXPECT_EQ(a->lastParam, &param);
    EXPECT_EQ(ParamInt(*a->lastParam, 0), 5);
    EXPECT_EQ(ParamText(*a->lastParam, 1), "GamePlay.UPDATE_COIN_TEXT");
    EXPECT_EQ(ParamInt(*a->lastParam, 1, -1), -1) << "a text read as an int gives the fallback";
    // The value was stored as an int, and reading it as a long works too.
    EXPECT_EQ(ParamLong(*a->lastParam, 0), 5);
}

TEST_F(HostTest, StaticCallsWithoutAHostAreDroppedQuietly) {
    // Nothing was loaded and SetUp cleared the instance, so both calls find no host; the test
    // passes by getting through them.
    EventController::CallEvent("GamePlay.NEW_GAME");
    EventController::CallEventDelay(0.1f, "GamePlay.NEW_GAME");
    SUCCEED();
}

TEST_F(HostTest, DelayedEventsWaitForScaledGameTime) {
    Load([&] { Child("a"); });
    EventController::CallEventDelay(0.5f, "late", {7});
    engine::Time::SetTimeScale(0.5f);
    // At half speed a step of 1/60 s adds 1/120 s: 59 steps stay under the 0.5 s delay, and 60
    // reach it in exact arithmetic. The second step after the check goes past it, so float
    // rounding can't decide the result.
    for (int i = 0; i < 59; ++i) loop.StepHeadless();  // 0.49 s of game time
    EXPECT_TRUE(Calls("late").empty());
    loop.StepHeadless();
    loop.StepHeadless();
    EXPECT_EQ(Calls("late"), (std::vector<std::string>{"a:late"}));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(HostTest, TwoHostsInAFreshSceneStopInitialisationWithTheError) {
    std::vector<std::string> errors;
    int id = engine::Log::AddListener([&](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Error) errors.emplace_back(message);
    });
    Load([&] {
        Child("a");
        // Load adds its own host as well, so two exist by the time the load ends.
        scene.CreateNode("second").AddComponent<EventController>();
    });
    // The listener refers to the local errors list, so it must be removed before the test returns.
    engine::Log::RemoveListener(id);
    EXPECT_EQ(errors, (std::vector<std::string>{"More than 1 EventController on Scene"}));
    // Initialisation stops before any behaviour is called, and no host is left as the instance.
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(EventController::s_Instance, nullptr);
}

TEST_F(HostTest, RegistryIsFilledFromTheWholeSceneAndForgetsDestroyedBehaviours) {
    Registrant* registrant = nullptr;
    // This node lies outside the host's tree: the registry takes in the whole scene, while events
    // reach only the host's descendants.
    Load([&] { registrant = &scene.CreateNode("elsewhere").AddComponent<Registrant>(); });
    EXPECT_EQ(PoolData::TryGet<Registrant>(), registrant);
    EXPECT_EQ(PoolData::TryGet<EventController>(), Host().GetComponent<EventController>());
    scene.Destroy(registrant->GetNode());
    // Destroy alone only marks the node; the flush completes the removal, so the registry is
    // checked after it.
    scene.FlushDestroyed();
    EXPECT_EQ(PoolData::TryGet<Registrant>(), nullptr);
    EXPECT_EQ(PoolData::TryGet<IRegistrantPort>(), nullptr) << "entries under an interface go too";
}

TEST_F(HostTest, ASecondSceneLoadReplacesTheOldHost) {
    Load([&] { Child("a"); });
    loop.StepHeadless();
    EventController* first = EventController::s_Instance;
    // Unlike two hosts in one load, which is an error, a host arriving in a later load takes over
    // and the old one is marked for destruction.
    engine::Node& newHost = scene.CreateNode("EventController2");
    scene.BeginLoad();
    newHost.AddComponent<EventController>();
    scene.EndLoad();
    EXPECT_EQ(EventController::s_Instance, newHost.GetComponent<EventController>());
    EXPECT_TRUE(first->GetNode().IsDestroying());
    loop.StepHeadless();
    // The end of the old host during this frame must not clear the instance, which already belongs
    // to the new one.
    EXPECT_EQ(EventController::s_Instance, newHost.GetComponent<EventController>());
}

// Holds on to the callback instead of calling it, so the test decides when consent is done.
class Gate : public engine::Component, public IConsentGate {
public:
    void StartGetConsent(std::function<void()> onGetDone) override { done = std::move(onGetDone); }
    std::function<void()> done;
};

TEST_F(HostTest, ConsentGateHoldsEveryCallUntilTheStepReportsDone) {
    Gate* gate = nullptr;
    Load([&] {
        Child("a");
        gate = &scene.CreateNode("Consent").AddComponent<Gate>();
    });
    loop.StepHeadless();
    loop.StepHeadless();
    EXPECT_TRUE(g_Calls.empty());
    // The host node is switched off while it waits, which keeps frame calls from it.
    EXPECT_FALSE(Host().ActiveSelf());
    ASSERT_TRUE(gate->done);
    gate->done();
    // OnAwake goes out inside the callback, before any further frame; the next step then brings
    // the start and update calls as usual.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnAwake"}));
    loop.StepHeadless();
    std::vector<std::string> expected = {"a.OnAwake", "a.OnStart", "a.OnUpdate", "a.OnLateUpdate"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(HostTest, PauseAndQuitReachTheirBehaviours) {
    Load([&] { Child("a"); });
    loop.NotifyPause(true);
    loop.NotifyPause(false);
    loop.NotifyQuit();
    // The second notice must have no effect, so a.Quit appears once.
    loop.NotifyQuit();
    std::vector<std::string> expected = {"a.OnAwake", "a.Pause", "a.Resume", "a.Quit"};
    EXPECT_EQ(g_Calls, expected);
}

TEST(PoolDataTest, GetCreatesOneDefaultRecordAndSetRefusesNull) {
    PoolData::Clear();
    GameData& first = PoolData::Get<GameData>();
    EXPECT_EQ(first.numberBallStar, 5);
    first.abShop = true;
    // The same address and not just equal values: a second Get must return the existing record, or
    // the change above would be lost.
    EXPECT_EQ(&PoolData::Get<GameData>(), &first);

    engine::Log::SetStderrEnabled(false);
    std::vector<std::string> errors;
    int id = engine::Log::AddListener(
        [&](engine::LogType, std::string_view message) { errors.emplace_back(message); });
    PoolData::Set<GameData>(static_cast<GameData*>(nullptr));
    PoolData::Add<GameData>(static_cast<GameData*>(nullptr));
    engine::Log::RemoveListener(id);
    engine::Log::SetStderrEnabled(true);
    // Two null calls give one message between them, and the record already in the pool stays, as
    // the next check shows.
    EXPECT_EQ(errors, (std::vector<std::string>{"Cannot set null object to Pool"}));
    EXPECT_TRUE(PoolData::Get<GameData>().abShop);

    PoolData::Set<GameData>(std::make_unique<GameData>());
    EXPECT_FALSE(PoolData::Get<GameData>().abShop) << "a fresh record replaces the old one";
    PoolData::Clear();
}

}  // namespace
}  // namespace linkfall
