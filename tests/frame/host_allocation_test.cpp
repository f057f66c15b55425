// Counts heap allocations while the host runs steady frames and delivers events, to hold
// the host to its promise of no allocation per frame.

#include <gtest/gtest.h>

#include "engine/base/frame_loop.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "frame/event_controller.h"
#include "support/allocation_counter.h"

namespace linkfall {
namespace {

// Takes part in event delivery, update and late update at once, so a steady frame exercises all
// three paths.
class Busy : public _BaseBehaviour,
             public IEventReciever,
             public IBaseUpdate,
             public IBaseLateUpdate {
public:
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override {
        if (gameEvent == "GamePlay.NEW_GAME") count += static_cast<int>(param.size()) + 1;
    }
    // Raises an event from inside the update pass, so each frame delivers as many events as there
    // are updating Busy components.
    void OnUpdate(float) override { EventController::CallEvent("GamePlay.NEW_GAME"); }
    void OnLateUpdate(float) override { ++count; }
    int count = 0;
};

TEST(HostAllocation, SteadyFramesAndEventsAllocateNothing) {
    if (!testing::AllocationCounter::Available()) GTEST_SKIP() << "counted in plain builds only";
    EventController::s_Instance = nullptr;
    EventController::s_IsCheckInstance = false;
    engine::Time::Reset();
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    scene.BeginLoad();
    engine::Node& host = scene.CreateNode("EventController");
    for (int i = 0; i < 9; ++i) {
        engine::Node& child = scene.CreateNode("child", &host);
        child.AddComponent<Busy>();
        scene.CreateNode("grandchild", &child).AddComponent<Busy>();
    }
    host.AddComponent<EventController>();
    scene.EndLoad();
    // Memory taken during the first frames is left out of the count, which starts only after these
    // steps.
    for (int i = 0; i < 10; ++i) loop.StepHeadless();  // warm up

    testing::AllocationCounter::Start();
    for (int i = 0; i < 1000; ++i) loop.StepHeadless();
    // Busy ignores this name, so these calls measure delivery alone.
    for (int i = 0; i < 1000; ++i) EventController::CallEvent("GamePlay.LEVEL_WIN");
    EXPECT_EQ(testing::AllocationCounter::Stop(), 0);
    // Late updates add one per step, about 1010 in all, so passing 2000 proves that events arrived
    // too.
    EXPECT_GT(host.Children()[0]->GetComponent<Busy>()->count, 2000);
}

}  // namespace
}  // namespace linkfall
