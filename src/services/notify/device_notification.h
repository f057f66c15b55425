#pragma once
// The back end over the device's local-notification service: one high-importance channel,
// and each notification's fire time taken from the device's clock and time zone.

#include <memory>

#include "services/notify/base_notification.h"

namespace platform {
class ILocalNotifications;
}

namespace linkfall {

class WallClock;

class DeviceNotification final : public BaseNotification {
public:
    static constexpr const char* kChannelId = "notification_channel";

    /// Both must outlive the back end.
    DeviceNotification(platform::ILocalNotifications& service, const WallClock& clock);

    /// The base's Init, then cancels every notification and registers the channel.
    void Init() override;
    void CancelAllNotification() override;
    void ScheduleNotification(const std::string& title, const std::string& message,
                              std::chrono::seconds delay, bool calendarDays) override;

private:
    platform::ILocalNotifications& m_Service;
    const WallClock& m_Clock;
};

}  // namespace linkfall
