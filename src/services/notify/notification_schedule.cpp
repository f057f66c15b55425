#include "services/notify/notification_schedule.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "services/time/wall_clock.h"

namespace linkfall {
namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr double kSecondsPerDay = 86400.0;
// Ten years: a longer delay is an authoring slip, and would overflow nothing but help nobody.
constexpr double kMaxDelaySeconds = 3650.0 * kSecondsPerDay;

}  // namespace

std::chrono::seconds NotificationDelay(float time, NotificationTimeType type) {
    double unit = kSecondsPerDay;
    if (type == NotificationTimeType::Second) unit = 1.0;
    if (type == NotificationTimeType::Hour) unit = kSecondsPerHour;
    const double seconds = static_cast<double>(time) * unit;
    // Written so that NaN counts as 0 too.
    if (!(seconds > 0.0)) return std::chrono::seconds(0);
    return std::chrono::seconds(
        static_cast<long long>(std::llround(std::min(seconds, kMaxDelaySeconds))));
}

std::vector<NotificationRequest> BuildNotificationRequests(
    const NotificationConfig& config, int cheatSeconds,
    const std::function<std::size_t(std::size_t)>& pickIndex) {
    auto randomMessage = [&]() -> std::string {
        if (config.listMgs.empty()) return {};
        std::size_t index = pickIndex(config.listMgs.size());
        if (index >= config.listMgs.size()) index = 0;
        return config.listMgs[index];
    };
    std::vector<NotificationRequest> requests;
    auto add = [&requests](std::string message, std::chrono::seconds delay, bool days) {
        if (message.empty()) {
            engine::Log::Warning("Notification: no message to show (listMgs is empty); skipped");
            return;
        }
        requests.push_back({std::move(message), delay, days});
    };
    if (cheatSeconds != 0) {
        add(randomMessage(),
            NotificationDelay(static_cast<float>(cheatSeconds), NotificationTimeType::Second),
            false);
    }
    for (const NotificationInfo& info : config.listInfo) {
        const bool days = info.timeType != NotificationTimeType::Second &&
                          info.timeType != NotificationTimeType::Hour;
        add(info.message.empty() ? randomMessage() : info.message,
            NotificationDelay(info.time, info.timeType), days);
    }
    return requests;
}

DateTime NotificationFireTime(DateTime now, const NotificationRequest& request,
                              const WallClock& clock) {
    const DateTime elapsed = now + request.delay;
    if (!request.calendarDays) return elapsed;
    // The same local wall time, that many days on: move by the change of offset in between.
    const std::chrono::seconds before = clock.UtcOffset(now);
    DateTime guess = elapsed - (clock.UtcOffset(elapsed) - before);
    // A wall time in a skipped hour has no instant: the offset there differs from the one the
    // guess was made with; the elapsed instant (just past the gap) is taken then.
    if (clock.UtcOffset(guess) != clock.UtcOffset(elapsed)) return elapsed;
    return guess;
}

}  // namespace linkfall
