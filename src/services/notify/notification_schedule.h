#pragma once
// When the reminder notifications fire: the list to schedule at a pause or a quit, and the
// instant a delay lands on in the device's time zone.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "content/notification_config.h"
#include "util/date_time.h"

namespace linkfall {

class WallClock;

/// One notification to schedule: its text and how long from now.
struct NotificationRequest {
    std::string message;
    std::chrono::seconds delay{0};
    /// Counted in days: it keeps its local time of day across a daylight-saving change.
    bool calendarDays = false;
};

/// The delay of `time` units of `type` (Second, Hour, anything else days), whole seconds,
/// rounded to the nearest; negative and unreadable times count as 0.
std::chrono::seconds NotificationDelay(float time, NotificationTimeType type);

/// What a pause or a quit schedules: first, when `cheatSeconds` is not 0, a test notification
/// that many seconds away with a random message; then every entry of `config.listInfo` in
/// order, its own message or a random one. `pickIndex(n)` picks one of n messages. An entry
/// that ends up with no message (an empty `listMgs`) is left out with a warning, and the
/// others still go.
std::vector<NotificationRequest> BuildNotificationRequests(
    const NotificationConfig& config, int cheatSeconds,
    const std::function<std::size_t(std::size_t)>& pickIndex);

/// The instant a notification asked for at `now` fires. Seconds and hours are elapsed time;
/// days land on the same local time of day that many days later (23 or 25 hours across a
/// daylight-saving change); a local time that the change skips moves on by the gap.
DateTime NotificationFireTime(DateTime now, const NotificationRequest& request,
                              const WallClock& clock);

}  // namespace linkfall
