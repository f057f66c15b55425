#include "services/services_controller.h"

#include "engine/base/log.h"
#include "frame/event_controller.h"
#include "frame/service_data.h"
#include "services/ads/ads_service.h"
#include "services/time/time_server.h"

namespace linkfall {

class EventCountModule {};
class RetentionModule {};
class ISetUpSdkService {
public:
    virtual ~ISetUpSdkService() = default;
};
class IUserLocation {
public:
    virtual ~IUserLocation() = default;
};
class IAnalyticABTestService {
public:
    virtual ~IAnalyticABTestService() = default;
};

ServicesController::ServicesController() = default;
ServicesController::~ServicesController() = default;

void ServicesController::PushEvent(std::string_view) {}
void ServicesController::AddPoolData() {}
void ServicesController::OnEventReciever(std::string_view, const EventParams&) {}
void ServicesController::OnAwake() {}
void ServicesController::OnStart() {}
void ServicesController::OnUpdate(float) {}
void ServicesController::OnPauseApp(bool) {}
void ServicesController::OnQuitApp() {}

}  // namespace linkfall
