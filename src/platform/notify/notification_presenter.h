#pragma once
// Where a due desktop notification is shown: the desktop's notification daemon over D-Bus, or
// nowhere (a headless run, or no daemon), in which case the schedule's own record of what was
// shown is all there is.

#include <memory>
#include <string>

namespace platform {

class INotificationPresenter {
public:
    virtual ~INotificationPresenter() = default;
    /// Hands the notification over without waiting for the daemon (main thread).
    virtual void Show(const std::string& title, const std::string& text) = 0;
    /// Reports on the main thread what the worker found (once a frame).
    virtual void Poll() {}
};

/// A presenter over libnotify when a session bus is named in the environment
/// (DBUS_SESSION_BUS_ADDRESS), else null. It talks to the bus on a worker thread of its own,
/// so a bus that does not answer never holds up the game; a bus or daemon that cannot be
/// reached is logged once and the notifications are only recorded from then on.
std::unique_ptr<INotificationPresenter> MakeDesktopNotificationPresenter();

}  // namespace platform
