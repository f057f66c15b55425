// The host's own cost: delivering an event to every receiver, and one headless frame of a
// host with a full set of behaviours.

#include <benchmark/benchmark.h>

#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "frame/event_controller.h"
#include "frame_budget.h"

namespace {

using namespace linkfall;

// Does next to nothing per call, one string comparison or one addition, so the measured time is
// mostly the host's own dispatch.
class Worker : public _BaseBehaviour, public IEventReciever, public IBaseUpdate {
public:
    void OnEventReciever(std::string_view gameEvent, const EventParams&) override {
        if (gameEvent == "GamePlay.ADDCOIN") ++seen;
    }
    void OnUpdate(float deltaTime) override { elapsed += deltaTime; }
    int seen = 0;
    float elapsed = 0.0f;
};

struct HostScene {
    engine::Scene scene;
    // Must stay declared after `scene`: members are built in declaration order, and the loop is
    // constructed from the scene.
    engine::FrameLoop loop{scene};

    explicit HostScene(int behaviours) {
        // These statics outlive a HostScene, and each benchmark run builds a new one, so they are
        // reset before this scene's controller is added.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        scene.BeginLoad();
        engine::Node& host = scene.CreateNode("EventController");
        for (int i = 0; i < behaviours; ++i) {
            scene.CreateNode("behaviour", &host).AddComponent<Worker>();
        }
        host.AddComponent<EventController>();
        scene.EndLoad();
        // One frame runs before any timing, which keeps first-frame work out of the loops below.
        loop.StepHeadless();
    }
};

// An iteration is a single CallEvent; the argument sets the number of workers, 9 or 64. The event
// name must match the one Worker compares with, or `seen` would not count it.
void BM_EventDeliveryToEveryReceiver(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    HostScene host(static_cast<int>(state.range(0)));
    for (auto _ : state) EventController::CallEvent("GamePlay.ADDCOIN");
    ReportFrameBudget(state);
}
BENCHMARK(BM_EventDeliveryToEveryReceiver)->Arg(9)->Arg(64);

void BM_HeadlessFrameOfTheHost(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    HostScene host(static_cast<int>(state.range(0)));
    for (auto _ : state) host.loop.StepHeadless();
    ReportFrameBudget(state);
}
BENCHMARK(BM_HeadlessFrameOfTheHost)->Arg(9)->Arg(64);

}  // namespace
