#include "app/board_services_link.h"

#include "frame/pool_data.h"
#include "frame/screen_services.h"

namespace linkfall {

void BoardServicesLink::PushEvent(std::string_view eventName) {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(eventName);
}

void BoardServicesLink::ShowTryThemePopup() {}

}  // namespace linkfall
