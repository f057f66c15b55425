// Counts heap allocations while the host runs steady frames and delivers events, to hold
// the host to its promise of no allocation per frame.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/frame_loop.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "frame/event_controller.h"

namespace {

std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace linkfall {
namespace {

class Busy : public _BaseBehaviour, public IEventReciever, public IBaseUpdate, public IBaseLateUpdate {
public:
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override {
        if (gameEvent == "GamePlay.NEW_GAME") count += static_cast<int>(param.size()) + 1;
    }
    void OnUpdate(float) override { EventController::CallEvent("GamePlay.NEW_GAME"); }
    void OnLateUpdate(float) override { ++count; }
    int count = 0;
};

TEST(HostAllocation, SteadyFramesAndEventsAllocateNothing) {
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
    for (int i = 0; i < 10; ++i) loop.StepHeadless();  // warm up

    g_Allocations = 0;
    g_Counting = true;
    for (int i = 0; i < 1000; ++i) loop.StepHeadless();
    for (int i = 0; i < 1000; ++i) EventController::CallEvent("GamePlay.LEVEL_WIN");
    g_Counting = false;
    EXPECT_EQ(g_Allocations.load(), 0);
    EXPECT_GT(host.Children()[0]->GetComponent<Busy>()->count, 2000);
}

}  // namespace
}  // namespace linkfall
