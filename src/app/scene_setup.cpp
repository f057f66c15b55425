#include "app/scene_setup.h"

#include <array>

#include "board/board_setup.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui_canvas.h"
#include "engine/ui_label.h"
#include "engine/ui_rect_transform.h"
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

// The game's name over the board area, until the screens arrive.
void BuildTitle(engine::Scene& scene) {
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    engine::Node& title = scene.CreateNode("txtTitle", &canvasNode);
    title.AddComponent<engine::RectTransform>().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 120.0f},
                                                                {1000.0f, 220.0f});
    auto& label = title.AddComponent<engine::Label>();
    label.SetText("<b>Linkfall</b>");
    label.fontSize = 140.0f;
    label.horizontalAlignment = engine::HorizontalAlignment::Center;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.color = engine::Color::FromRgb(0xFFD54A);
}

}  // namespace

std::span<const HostedSlot> HostedBehaviourOrder() { return kHostedOrder; }

AssembledScene AssembleScene(engine::Scene& scene, std::span<const HostedSlot> slots) {
    AssembledScene assembled;
    scene.BeginLoad();
    assembled.moduleRoot = &scene.CreateNode("ModuleController");
    assembled.moduleRoot->AddComponent<ModuleController>();

    scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
    BuildTitle(scene);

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
