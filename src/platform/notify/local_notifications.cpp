/*
 * A static slot made on first use shares ownership of the notification service; the raw pointer
 * handed out does not keep it alive.
 */
#include "platform/notify/local_notifications.h"

#include <utility>

namespace platform {
namespace {

std::shared_ptr<ILocalNotifications>& Installed() {
    static std::shared_ptr<ILocalNotifications> service;
    return service;
}

}  // namespace

ILocalNotifications* InstalledLocalNotifications() {
    return Installed().get();
}

void InstallLocalNotifications(std::shared_ptr<ILocalNotifications> service) {
    Installed() = std::move(service);
}

}  // namespace platform
