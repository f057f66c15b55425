/*
 * Picks a screen pointer from the game state, and that screen's own flag decides whether all
 * others are switched off before it is shown. Rating leaves this path early and opens a popup
 * instead, touching no screen.
 */
#include "frame/ui_group.h"

#include "engine/base/log.h"
#include "frame/base_popup.h"
#include "frame/game_data.h"
#include "frame/game_flow_ports.h"
#include "frame/group_popup.h"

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
        case GameState::Rating: {
            linkfall::GroupPopup* group = GroupPopup();
            // The pool is consulted only when there is no popup group; a group that returns null
            // shows nothing.
            IRatingPopup* rating =
                group != nullptr ? group->PopupRating() : PoolData::TryGet<IRatingPopup>();
            if (rating != nullptr) rating->Show();
            return;
        }
    }
    // An unassigned screen pointer ends here with a warning, leaving the current display
    // unchanged.
    if (screen == nullptr) {
        engine::Log::Warning("No screen for game state " + std::to_string(static_cast<int>(state)));
        return;
    }
    ShowScreen(*screen);
}

void UIGroup::ShowScreen(ScreenUI& screen) {
    if (screen.isHideAllOtherScreen) {
        // Hiding must come before the final Show, since the sweep may also switch off the
        // requested screen.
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
        // A screen already hidden through an inactive parent is skipped, so its own active flag
        // stays as it was.
        if (screen->GetNode().ActiveInHierarchy()) screen->SetActive(false);
    }
}

linkfall::GroupPopup* UIGroup::GroupPopup() {
    // A failed lookup is not remembered as final: while the reference is empty, each call searches
    // again.
    if (linkfall::GroupPopup* cached = m_GroupPopup.Get()) return cached;
    m_GroupPopup = GetNode().GetComponentInChildren<linkfall::GroupPopup>(true);
    return m_GroupPopup.Get();
}

std::vector<std::string> UIGroup::ActiveScreenNames() const {
    std::vector<_BaseBehaviour*> behaviours;
    GetNode().GetComponentsInChildren(behaviours);
    std::vector<std::string> names;
    for (_BaseBehaviour* behaviour : behaviours) {
        // Names are added per component, so a node carrying two matching behaviours appears twice.
        if (dynamic_cast<ScreenUI*>(behaviour) != nullptr ||
            dynamic_cast<BasePopup*>(behaviour) != nullptr)
            names.push_back(behaviour->GetNode().Name());
    }
    return names;
}

}  // namespace linkfall
