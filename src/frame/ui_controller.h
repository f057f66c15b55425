#pragma once
// The screen controller: shows the screen of the game state whenever a state event arrives,
// and wires the exit buttons of the win, lose and settings screens.

#include <functional>
#include <string_view>

#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace engine {
class Button;
}

namespace linkfall {

class UIController : public _BaseBehaviour, public IEventReciever, public IBaseStart {
public:
    /// Wires the win screen's btnNext, the settings screen's btnRestart and the lose
    /// screen's btnRetry and btnRetryV2.
    void OnStart() override;
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;

    /// Replaces every click handler of the button with one running `action`.
    static void SetEvent(engine::Button& button, std::function<void()> action);

    /// Points the flying coins at the in-game screen's shop button, where a coin change
    /// made away from the win screen's own labels lands.
    static void PointCoinsAtShop();
    /// The win screen's Next: pays the level's coins, pushes its event, may ask for a rating,
    /// ends the level.
    static void OnWinNext();
    /// The settings screen's Restart: counts the press, pushes its event and ends the level.
    static void OnSettingRestart();
    /// The lose screen's retry buttons: push their event and end the level.
    static void OnLoseRetry();
};

}  // namespace linkfall
