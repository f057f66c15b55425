#pragma once
// Services the board reaches at a level start: the analytics event of a draw-line level and
// the theme-trial popup. Without them nothing is sent or shown.

#include <string_view>

namespace linkfall {

/// Analytics and popups the board asks for.
class IBoardServices {
public:
    virtual ~IBoardServices() = default;
    /// Pushes the analytics event of that name ("PlayLevelTwoDot").
    virtual void PushEvent(std::string_view eventName) = 0;
    /// Shows the theme-trial popup.
    virtual void ShowTryThemePopup() = 0;
};

}  // namespace linkfall
