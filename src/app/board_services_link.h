#pragma once
// The board's services, as the assembled game provides them: its analytics events go to the
// services hub through the screens' port, and the theme-trial offer to its popup. The board
// names neither layer, so the app joins them.

#include <string_view>

#include "board/ports/board_services_view.h"

namespace linkfall {

class BoardServicesLink final : public IBoardServices {
public:
    /// Through the hub registered as IScreenServices; dropped when there is none.
    void PushEvent(const GamePlayAnalyticEvent& event) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    /// The theme-trial popup's offer; nothing when there is no popup.
    void ShowTryThemePopup() override;
};

}  // namespace linkfall
