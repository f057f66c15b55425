/*
 * Puts the game's scene together inside one load, from the module root and camera down to the
 * host, the canvas screens and the consent step. Parts find one another in two ways: through
 * pointers copied here from the builders' results, and through PoolData, where the consent rule is
 * read and the board is looked up. What needs both the screens and a registered board is joined
 * after the load has ended. The consent rule must therefore be in the pool before the call, and
 * the caller gets back the two nodes it needs later.
 */
#include "app/scene_setup.h"

#include <array>
#include <memory>

#include "app/board_services_link.h"
#include "board/scene/board_setup.h"
#include "board/scene/game_play_group.h"
#include "devtools/cheat_code.h"
#include "devtools/cheat_code_controller.h"
#include "engine/imgui/imgui_layer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "frame/data_controller.h"
#include "frame/event_controller.h"
#include "frame/game_controller.h"
#include "frame/module_controller.h"
#include "frame/ui_controller.h"
#include "frame/ui_group.h"
#include "screens/confetti_group.h"
#include "screens/effect_coin_layout.h"
#include "screens/end_screen_layout.h"
#include "screens/in_game_layout.h"
#include "screens/popup_layout.h"
#include "screens/screen_consent.h"
#include "screens/screen_in_game.h"
#include "screens/screen_level_lose.h"
#include "screens/screen_level_win.h"
#include "screens/setting_layout.h"
#include "screens/shop_layout.h"
#include "services/abtest/ab_test_controller.h"
#include "services/ads_controller.h"
#include "services/consent/consent_controller.h"
#include "services/notify/notification_controller.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

// Each instantiation is a plain function, so its address fits the `attach` pointer of a slot and
// the table can be constexpr.
template <class T>
void Attach(engine::Node& node) {
    node.AddComponent<T>();
}

constexpr std::array kHostedOrder = {
    HostedSlot{"DataController", Attach<DataController>},
    HostedSlot{"ABTestController", Attach<ABTestController>},
    HostedSlot{"ServicesController", Attach<ServicesController>},
    HostedSlot{"GameController", Attach<GameController>},
    HostedSlot{"UIController", Attach<UIController>},
    HostedSlot{"GamePlayGroup", AttachGamePlayGroup},
    HostedSlot{"AdsController", Attach<AdsController>},
    HostedSlot{"NotificationController", Attach<NotificationController>},
    HostedSlot{"CheatCodeController", Attach<CheatCodeController>},
};

}  // namespace

std::span<const HostedSlot> HostedBehaviourOrder() {
    // The table has static storage, so the span stays good for the whole run.
    return kHostedOrder;
}

AssembledScene AssembleScene(engine::Scene& scene, std::span<const HostedSlot> slots) {
    AssembledScene assembled;
    // Creation calls wait for EndLoad, so the pointers filled in below after AddComponent are
    // already set when a behaviour's creation call reads them.
    scene.BeginLoad();
    assembled.moduleRoot = &scene.CreateNode("ModuleController");
    assembled.moduleRoot->AddComponent<ModuleController>();
    engine::Node& panelNode = scene.CreateNode("CheatCode", assembled.moduleRoot);
    panelNode.AddComponent<engine::ImGuiLayer>();
    panelNode.AddComponent<CheatCode>();

    scene.CreateNode("Main Camera").AddComponent<engine::Camera>();

    assembled.host = &scene.CreateNode("EventController");
    for (const HostedSlot& slot : slots) {
        // Tested before CreateNode, so that a skipped slot leaves no empty node under the host.
        if (slot.attach == nullptr) continue;
        slot.attach(scene.CreateNode(std::string(slot.name), assembled.host));
    }
    assembled.host->AddComponent<EventController>();

    // The screens: one canvas holds the screen container, the in-game screen and the win and
    // lose screens over it.
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    auto& canvas = canvasNode.AddComponent<engine::Canvas>();
    auto& ui = canvasNode.AddComponent<UIGroup>();
    ui.canvas = &canvas;
    ScreenInGame& inGame = BuildScreenInGame(scene, canvasNode);
    ui.screenInGame = &inGame;
    ScreenLevelWin& win = BuildScreenLevelWin(scene, canvasNode);
    ui.screenLevelWin = &win;
    ScreenLevelLose& lose = BuildScreenLevelLose(scene, canvasNode);
    ui.screenLevelLose = &lose;
    ui.screenSetting = &BuildScreenSetting(scene, canvasNode);
    ui.screenShop = &BuildScreenShop(scene, canvasNode);
    BuildGroupPopup(scene, canvasNode);
    // The flying coins go over every screen and popup: keep this the canvas's last child,
    // after the popup group.
    BuildEffectCoinReward(scene, canvasNode);
    BuildConfettiGroup(scene);

    // The consent step, outside the host: it runs while the host waits for it.
    const ConsentScreen consentScreen = BuildScreenConsent(scene);
    auto& consent = scene.CreateNode("ConsentController").AddComponent<ConsentController>();
    consent.canvasConsent = consentScreen.canvasConsent;
    consent.loadingObj = consentScreen.loadingObj;
    consent.panelConsent = consentScreen.panelConsent;
    consent.btnConsentURL = consentScreen.btnConsentURL;
    consent.btnAccept = consentScreen.btnAccept;
    // The two flags are opposites: askPlayer true gives takenAsGiven false. It is set before
    // EndLoad, so the controller has its answer from its first call.
    consent.takenAsGiven = !PoolData::Get<ConsentRunRule>().askPlayer;
    scene.EndLoad();

    // The end screens start hidden, so the host's registration at load does not see them.
    win.AddPoolData();
    lose.AddPoolData();

    // Registration order in the scene is not fixed; the screen and the board meet here.
    if (auto* board = PoolData::TryGet<GamePlayGroup>()) {
        // Reached only when a board is registered; a caller that passes slots without
        // GamePlayGroup still gets a scene, with the screen left unattached.
        inGame.AttachToBoard(*board);
        auto link = std::make_unique<BoardServicesLink>();
        // The board gets a plain pointer while the pool takes ownership on the next line. This
        // order matters: after the move, link.get() would be null.
        board->services.Set(link.get());
        PoolData::Add<BoardServicesLink>(std::move(link));
    }
    return assembled;
}

}  // namespace linkfall
