/*
 * Passes the game's notifications to the platform service, all on one channel. Init registers that
 * channel under the same id that ScheduleNotification writes into each notification, so Init
 * belongs before the first scheduling call.
 */
#include "services/notify/device_notification.h"

#include "engine/base/log.h"
#include "platform/notify/local_notifications.h"
#include "services/notify/notification_schedule.h"
#include "services/time/wall_clock.h"

namespace linkfall {

DeviceNotification::DeviceNotification(platform::ILocalNotifications& service,
                                       const WallClock& clock)
    : m_Service(service), m_Clock(clock) {}

void DeviceNotification::Init() {
    BaseNotification::Init();
    m_Service.CancelAll();
    platform::NotificationChannel channel;
    channel.id = kChannelId;
    // GameName must be set before Init, or the channel name starts with a blank.
    channel.name = GameName + " Notification Channel";
    channel.description = "Generic Notification Channel";
    channel.importance = 4;
    m_Service.RegisterChannel(channel);
}

void DeviceNotification::CancelAllNotification() {
    engine::Log::Info("Notification: CancelAllNotification");
    m_Service.CancelAll();
}

void DeviceNotification::ScheduleNotification(const std::string& title, const std::string& message,
                                              std::chrono::seconds delay, bool calendarDays) {
    engine::Log::Info("Notification: ScheduleNotification");
    platform::LocalNotification notification;
    notification.channel = kChannelId;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = "small_icon";
    notification.largeIcon = "large_icon";
    // The service takes a point in time, not a delay, so the delay is resolved here against the
    // present moment; the clock itself is passed on as well.
    notification.fireAt = NotificationFireTime(
        m_Clock.Now(), NotificationRequest{message, delay, calendarDays}, m_Clock);
    m_Service.Send(notification);
}

}  // namespace linkfall
