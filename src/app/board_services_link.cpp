/*
 * Forwards each board service call to whatever PoolData holds at that moment; the lookup is
 * repeated on every call and nothing is cached, so a call made before its target is registered is
 * dropped silently.
 */
#include "app/board_services_link.h"

#include "frame/pool_data.h"
#include "frame/screen_services.h"
#include "screens/popup_try_theme.h"

namespace linkfall {

void BoardServicesLink::PushEvent(const GamePlayAnalyticEvent& event) {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

void BoardServicesLink::SetUserProperty(std::string_view name, std::string_view property) {
    if (auto* services = PoolData::TryGet<IScreenServices>()) {
        services->SetUserProperty(name, property);
    }
}

void BoardServicesLink::ShowTryThemePopup() {
    if (auto* popup = PoolData::TryGet<PopupTryTheme>()) popup->Show();
}

}  // namespace linkfall
