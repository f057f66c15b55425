#include "frame/ui_group.h"

#include "engine/base/log.h"
#include "frame/game_data.h"
#include "frame/game_flow_ports.h"

namespace linkfall {

void UIGroup::ShowScreenByGameState() {
    ShowScreen(Game().gameState);
}

void UIGroup::ShowScreen(GameState state) {
    ScreenUI* screen = nullptr;
    switch (state) {
        case GameState::Playing:
            screen = screenInGame;
            break;
        case GameState::Win:
            screen = screenLevelWin;
            break;
        case GameState::Lose:
            screen = screenLevelLose;
            break;
        case GameState::Setting:
            screen = screenSetting;
            break;
        case GameState::Rating:
            if (auto* rating = PoolData::TryGet<IRatingPopup>()) rating->Show();
            return;
    }
    if (screen == nullptr) {
        engine::Log::Warning("No screen for game state " + std::to_string(static_cast<int>(state)));
        return;
    }
    ShowScreen(*screen);
}

void UIGroup::ShowScreen(ScreenUI& screen) {
    if (screen.isHideAllOtherScreen) {
        HideAllScreens();
    } else {
        for (ScreenUI* other : screen.listHideNoEffect) {
            if (other != nullptr) other->SetActive(false);
        }
        for (ScreenUI* other : screen.listHideHaveEffect) {
            if (other != nullptr) other->Show();
        }
    }
    screen.Show();
}

void UIGroup::HideAllScreens() {
    std::vector<ScreenUI*> screens;
    GetNode().GetComponentsInChildren(screens);
    for (ScreenUI* screen : screens) {
        if (screen->GetNode().ActiveInHierarchy()) screen->SetActive(false);
    }
}

std::vector<std::string> UIGroup::ActiveScreenNames() const {
    std::vector<ScreenUI*> screens;
    GetNode().GetComponentsInChildren(screens);
    std::vector<std::string> names;
    for (ScreenUI* screen : screens) names.push_back(screen->GetNode().Name());
    return names;
}

}  // namespace linkfall
