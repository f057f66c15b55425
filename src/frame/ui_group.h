#pragma once
// The screen container: holds the screens and shows the one that belongs to a game state.

#include <vector>

#include "engine/scene/ui_component_ref.h"
#include "frame/base_behaviour.h"
#include "frame/game_types.h"
#include "frame/life_cycle.h"
#include "frame/screen_ui.h"

namespace engine {
class Canvas;
}

namespace linkfall {

class GroupPopup;

class UIGroup : public _BaseBehaviour, public IPoolData {
public:
    engine::Canvas* canvas = nullptr;   ///< the screen canvas (its width frames the board)
    engine::Node* bottomAds = nullptr;  ///< area kept for the banner
    engine::Node* groupStar = nullptr;  ///< layer for flying stars and icons
    ScreenUI* screenInGame = nullptr;
    ScreenUI* screenLevelWin = nullptr;
    ScreenUI* screenLevelLose = nullptr;
    ScreenUI* screenSetting = nullptr;
    ScreenUI* screenShop = nullptr;

    void AddPoolData() override { PoolData::Add<UIGroup>(this); }

    /// Shows the screen of the current game state.
    void ShowScreenByGameState();
    /// Playing, Win, Lose and Setting show their screen; Rating shows the rating popup
    /// over whatever is on screen.
    void ShowScreen(GameState state);
    /// Hides what `screen` says to hide, then shows it.
    void ShowScreen(ScreenUI& screen);
    /// Switches off every active screen below the container.
    void HideAllScreens();
    /// The popup group on the container's node or below it, hidden nodes included; looked
    /// up until found, then kept. Null without one.
    linkfall::GroupPopup* GroupPopup();
    /// Names of the active screens and popups below the container, in tree order (for state
    /// dumps).
    std::vector<std::string> ActiveScreenNames() const;

private:
    engine::ComponentRef<linkfall::GroupPopup> m_GroupPopup;
};

}  // namespace linkfall
