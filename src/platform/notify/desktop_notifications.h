#pragma once
// The desktop stand-in for the phone's local-notification service. It keeps the pending
// notifications as a schedule file in the data folder (written whole: a new file renamed over
// the old), so they survive a restart, and shows each one when it falls due while the game
// runs: the frame loop pumps it once a frame, and nothing sleeps. Shown notifications go to
// the desktop's notification daemon when there is one, and are always recorded (and logged),
// so headless runs and tests see what would have been shown.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/frame_loop.h"
#include "platform/notify/local_notifications.h"
#include "platform/notify/notification_presenter.h"

namespace platform {

struct DesktopNotificationsConfig {
    /// The schedule file; empty keeps the schedule in memory only.
    std::filesystem::path scheduleFile;
    /// The instant now; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> clock;
    /// Where due notifications are shown besides the record; null: recorded only.
    std::unique_ptr<INotificationPresenter> presenter;
};

/// One notification that fell due, and when it was shown.
struct ShownNotification {
    LocalNotification notification;
    std::chrono::system_clock::time_point shownAt;
};

class DesktopNotifications final : public ILocalNotifications, public engine::FrameStage {
public:
    /// The schedule file's name in the data folder.
    static constexpr const char* kScheduleFileName = "notifications.json";

    /// Reads the schedule file. One that does not read is kept aside beside it under a new name
    /// (with a warning naming both) and the schedule starts empty.
    explicit DesktopNotifications(DesktopNotificationsConfig config);
    /// Writes what is still pending.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    /// A notification on a channel never registered is still kept (the phone would drop it
    /// silently; a warning says so here).
    void Send(const LocalNotification& notification) override;
    std::vector<LocalNotification> Pending() const override;

    /// Pump(clock now), then writes the schedule when it changed.
    void RunStage() override;
    /// Shows every notification due at or before `now`, soonest first.
    void Pump(std::chrono::system_clock::time_point now);
    /// Writes the schedule file now when it changed; false when writing failed (it stays
    /// pending and is tried again).
    bool Flush();

    /// Everything shown since creation, in order.
    const std::vector<ShownNotification>& Shown() const { return m_Shown; }
    const std::vector<NotificationChannel>& Channels() const { return m_Channels; }

private:
    void Load();
    std::chrono::system_clock::time_point Now() const;

    DesktopNotificationsConfig m_Config;
    std::vector<NotificationChannel> m_Channels;
    std::vector<LocalNotification> m_Pending;  ///< soonest first
    std::vector<ShownNotification> m_Shown;
    bool m_Dirty = false;
    bool m_WriteFailed = false;  ///< a failed write is reported once, until one succeeds
};

/// What a schedule file holds, as text (also what the reader takes).
std::string ScheduleFileText(const std::vector<LocalNotification>& pending);
/// Reads a schedule file's text; null with `error` set when it does not read as a whole.
std::optional<std::vector<LocalNotification>> ReadScheduleFile(std::string_view text,
                                                               std::string* error);

}  // namespace platform
