/*
 * Logs the start-up line; DeviceNotification::Init calls it before its own work.
 */
#include "services/notify/base_notification.h"

#include "engine/base/log.h"

namespace linkfall {

void BaseNotification::Init() {
    engine::Log::Info("Notification: Init");
}

}  // namespace linkfall
