#pragma once
// The board's services, as the assembled game provides them: its analytics events go to the
// services hub through the screens' port, and the theme-trial popup to the shop once there is
// one. The board names neither layer, so the app joins them.

#include <string_view>

#include "board/ports/board_services_view.h"

namespace linkfall {

class BoardServicesLink final : public IBoardServices {
public:
    /// Through the hub registered as IScreenServices; dropped when there is none.
    void PushEvent(std::string_view eventName) override;
    /// No shop in this build: nothing is offered, as when the popup is missing.
    void ShowTryThemePopup() override;
};

}  // namespace linkfall
