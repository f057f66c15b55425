#pragma once
// Services the board reaches: its analytics events (a draw-line level, the boosters) and the
// theme-trial popup. Without them nothing is sent or shown.

#include <string_view>

namespace linkfall {

class GamePlayAnalyticEvent;

/// Analytics and popups the board asks for.
class IBoardServices {
public:
    virtual ~IBoardServices() = default;
    /// Pushes an analytics event (PlayLevelTwoDot, SkillBoom, …).
    virtual void PushEvent(const GamePlayAnalyticEvent& event) = 0;
    /// Sets a user property of the analytics services.
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    /// Shows the theme-trial popup.
    virtual void ShowTryThemePopup() = 0;
};

}  // namespace linkfall
