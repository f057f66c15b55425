// The hub's support side: the store rating flow and the support mail.
#include "services/services_controller.h"

namespace linkfall {

void ServicesController::RateUs() {}

}  // namespace linkfall
