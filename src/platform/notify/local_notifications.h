#pragma once
// The device's local-notification service as the game's notification back end talks to it:
// notifications the device shows at a time, even while the game is in the background. A
// phone has its own; the desktop has DesktopNotifications. Every call is made on the main
// thread.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A channel notifications are sent on (its importance decides how they show).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;  ///< 4: high
};

/// One notification to show at `fireAt`.
struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireAt;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Forgets every pending notification of the game.
    virtual void CancelAll() = 0;
    virtual void Send(const LocalNotification& notification) = 0;
    /// The pending notifications, soonest first.
    virtual std::vector<LocalNotification> Pending() const = 0;
};

/// The service in use, or null when none is installed (tests, tools): the game then schedules
/// nothing.
ILocalNotifications* InstalledLocalNotifications();
/// Puts a service in use (null removes it). The app installs the desktop's.
void InstallLocalNotifications(std::shared_ptr<ILocalNotifications> service);

}  // namespace platform
