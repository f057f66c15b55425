#include "app/scene_setup.h"

#include <array>

#include "board/board_setup.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "frame/data_controller.h"
#include "frame/event_controller.h"
#include "frame/game_controller.h"
#include "frame/ui_controller.h"
#include "services/ads_controller.h"
#include "frame/module_controller.h"

namespace linkfall {
namespace {

template <class T>
void Attach(engine::Node& node) {
    node.AddComponent<T>();
}

constexpr std::array kHostedOrder = {
    HostedSlot{"DataController", Attach<DataController>}, HostedSlot{"ABTestController"},
    HostedSlot{"ServicesController"}, HostedSlot{"GameController", Attach<GameController>},
    HostedSlot{"UIController", Attach<UIController>}, HostedSlot{"GamePlayGroup", AttachGamePlayGroup},
    HostedSlot{"AdsController", Attach<AdsController>},      HostedSlot{"NotificationController"},
    HostedSlot{"CheatCodeController"},
};

}  // namespace

std::span<const HostedSlot> HostedBehaviourOrder() { return kHostedOrder; }

AssembledScene AssembleScene(engine::Scene& scene, std::span<const HostedSlot> slots) {
    AssembledScene assembled;
    scene.BeginLoad();
    assembled.moduleRoot = &scene.CreateNode("ModuleController");
    assembled.moduleRoot->AddComponent<ModuleController>();

    scene.CreateNode("Main Camera").AddComponent<engine::Camera>();

    assembled.host = &scene.CreateNode("EventController");
    for (const HostedSlot& slot : slots) {
        if (slot.attach == nullptr) continue;
        slot.attach(scene.CreateNode(std::string(slot.name), assembled.host));
    }
    assembled.host->AddComponent<EventController>();
    scene.EndLoad();
    return assembled;
}

}  // namespace linkfall
