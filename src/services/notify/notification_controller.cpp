/*
 * Ties app lifecycle callbacks to device notifications. Start builds the back end and hands it the
 * clock and product name; pause and quit both go through Registration, which replaces the whole
 * schedule with one built from the config table. Without a device service no back end exists, and
 * the later callbacks do nothing.
 */
#include "services/notify/notification_controller.h"

#include <string>

#include "content/game_config.h"
#include "engine/base/application.h"
#include "frame/game_data.h"
#include "frame/pool_data.h"
#include "platform/notify/local_notifications.h"
#include "services/notify/device_notification.h"
#include "services/notify/notification_schedule.h"
#include "services/time/wall_clock.h"
#include "util/global_random.h"

namespace linkfall {

NotificationController::NotificationController() = default;
NotificationController::~NotificationController() = default;

void NotificationController::OnStart() {
    platform::ILocalNotifications* service = platform::InstalledLocalNotifications();
    if (service == nullptr) return;
    // Settled before the back end is built, because that takes the clock by reference.
    if (!m_Clock) m_Clock = std::make_shared<SystemWallClock>();
    Notification = std::make_unique<DeviceNotification>(*service, *m_Clock);
    Notification->GameName = std::string(engine::Application::ProductName());
    Notification->Init();
}

void NotificationController::OnPauseApp(bool isPause) {
    if (isPause) Registration();
}

void NotificationController::OnQuitApp() {
    Registration();
}

void NotificationController::Registration() {
    if (!Notification || !Game().isHaveNotification) return;
    const GameConfig* config = PoolData::TryGet<GameConfig>();
    if (config == nullptr) return;
    // Clearing first keeps a pause followed by a quit from scheduling every reminder twice.
    Notification->CancelAllNotification();
    // Called only for a non-empty message list, so n is at least 1; an index past the end falls
    // back to message 0.
    auto pick = m_Pick ? m_Pick : [](std::size_t n) {
        return static_cast<std::size_t>(GlobalRandom::Range(0, static_cast<int>(n)));
    };
    for (const NotificationRequest& request : BuildNotificationRequests(
             config->notificationConfig, Notification->m_CheatCodeShowNotificationTime, pick)) {
        Notification->ScheduleNotification(Notification->GameName, request.message, request.delay,
                                           request.calendarDays);
    }
}

}  // namespace linkfall
