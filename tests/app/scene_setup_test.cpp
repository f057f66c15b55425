/*
 * Checks the order in which behaviours hang under the host, first as positions in the table and
 * then by assembling a real scene. For the second check every slot keeps its name but attaches a
 * probe that notes its node's name when it wakes, so the wake-ups can be compared with the table.
 * The notes go to a global list, which must be emptied before the scene is assembled.
 */
#include "app/scene_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/scene/scene.h"
#include "frame/event_controller.h"
#include "frame/module_controller.h"

namespace linkfall {
namespace {

std::vector<std::string> g_Awoken;

class Named : public _BaseBehaviour, public IBaseAwake {
public:
    void OnAwake() override { g_Awoken.push_back(GetNode().Name()); }
};

void AttachNamed(engine::Node& node) {
    node.AddComponent<Named>();
}

// A missing name fails the test without stopping it, and the table's length is returned as its
// position.
std::ptrdiff_t PositionOf(std::string_view name) {
    auto order = HostedBehaviourOrder();
    auto it = std::find_if(order.begin(), order.end(),
                           [&](const HostedSlot& slot) { return slot.name == name; });
    EXPECT_NE(it, order.end()) << name << " has no place under the host";
    return it - order.begin();
}

TEST(SceneSetupTest, HostedOrderPutsTheRecordsAndTheFlowInTheirBindingOrder) {
    EXPECT_EQ(PositionOf("DataController"), 0);
    EXPECT_LT(PositionOf("ABTestController"), PositionOf("ServicesController"));
    EXPECT_LT(PositionOf("ServicesController"), PositionOf("GameController"));
    EXPECT_LT(PositionOf("GameController"), PositionOf("UIController"));
    // The positions are dropped: the check inside PositionOf is what matters here.
    for (const char* name :
         {"GamePlayGroup", "AdsController", "NotificationController", "CheatCodeController"}) {
        PositionOf(name);
    }
}

TEST(SceneSetupTest, AssembledHostServesItsBehavioursInTheTableOrder) {
    g_Awoken.clear();
    // Statics outlive a scene, so an earlier host must not be mistaken for this one.
    EventController::s_Instance = nullptr;
    EventController::s_IsCheckInstance = false;
    std::vector<HostedSlot> slots;
    for (const HostedSlot& slot : HostedBehaviourOrder()) slots.push_back({slot.name, AttachNamed});
    {
        // The inner scope destroys the scene before the last two checks.
        engine::Scene scene;
        AssembledScene assembled = AssembleScene(scene, slots);
        ASSERT_NE(assembled.host, nullptr);
        EXPECT_EQ(EventController::s_Instance, assembled.host->GetComponent<EventController>());
        EXPECT_EQ(ModuleController::instance,
                  assembled.moduleRoot->GetComponent<ModuleController>());
        EXPECT_NE(ModuleController::cheatCode, nullptr) << "the developer panel, found at start";
        std::vector<std::string> expected;
        for (const HostedSlot& slot : HostedBehaviourOrder()) expected.emplace_back(slot.name);
        // Comparing whole lists also catches a behaviour woken twice or not at all.
        EXPECT_EQ(g_Awoken, expected);
    }
    EXPECT_EQ(EventController::s_Instance, nullptr) << "the host goes with its scene";
    EXPECT_EQ(ModuleController::instance, nullptr);
}

}  // namespace
}  // namespace linkfall
