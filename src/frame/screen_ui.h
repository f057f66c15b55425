#pragma once
// Base of every screen: shown and hidden with its show/hide effect, or switched at once.

#include <vector>

#include "frame/base_behaviour.h"

namespace linkfall {

class ScreenUI : public _BaseBehaviour {
public:
    /// Showing this screen hides every other screen.
    bool isHideAllOtherScreen = false;
    /// Switched off when this screen shows.
    std::vector<ScreenUI*> listHideNoEffect;
    /// Shown along with this screen (the authored lists decide what they hold).
    std::vector<ScreenUI*> listHideHaveEffect;

    /// Plays the show effect on the screen's node.
    virtual void Show();
    /// Plays the hide effect on the screen's node.
    virtual void Hide();
    /// Switches the node at once.
    virtual void SetActive(bool isActive);
};

}  // namespace linkfall
