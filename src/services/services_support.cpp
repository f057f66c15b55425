// The hub's support side: the store rating flow and the support mail.
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "platform/device/device_services.h"
#include "services/services_controller.h"
#include "services/support/rating_flow.h"
#include "services/support/support_mail.h"

namespace linkfall {

// The flow keeps the lambda beyond this call, so it captures nothing and asks for the device
// services again when it runs.
void ServicesController::RateUs() {
    // Nothing is put between the two parts, so `storePageUrl` has to end where the identifier
    // begins.
    const Settings& settings = PoolData::Get<Settings>();
    RunRatingFlow(platform::MakeStoreReview(), settings.storePageUrl + settings.appIdentifier,
                  [](const std::string& url) { return platform::DeviceServices().OpenUrl(url); });
}

void ServicesController::SendEmail() {
    SendSupportMail(UserIDFA(), PoolData::Get<Settings>(), PoolData::Get<PlayerData>(),
                    StoredSettings::Get().Json(), platform::DeviceServices());
}

}  // namespace linkfall
