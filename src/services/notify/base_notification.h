#pragma once
// The notification back end: the game's side of the device's local notifications. The
// desktop's and a phone's derive from it.

#include <chrono>
#include <string>

namespace linkfall {

class BaseNotification {
public:
    virtual ~BaseNotification() = default;

    /// Logs "Notification: Init" (information: a diagnostic of every start, not a problem).
    virtual void Init();
    virtual void CancelAllNotification() = 0;
    virtual void ScheduleNotification(const std::string& title, const std::string& message,
                                      std::chrono::seconds delay, bool calendarDays) = 0;
    virtual void RequestAuthorization() {}

    /// The app's product name, every notification's title.
    std::string GameName;
    /// Seconds to an extra test notification at the next pause (0: none); the developer
    /// panel sets it.
    int m_CheatCodeShowNotificationTime = 0;
};

}  // namespace linkfall
