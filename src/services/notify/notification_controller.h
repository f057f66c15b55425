#pragma once
// Local reminder notifications: cleared at every start, and rebuilt from the notification table
// at every pause and quit. Resuming changes nothing, so what was scheduled stays pending while
// the player is back until the next pause or start.

#include <functional>
#include <memory>

#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"
#include "services/notify/base_notification.h"

namespace linkfall {

class WallClock;

class NotificationController : public _BaseBehaviour,
                               public IBaseStart,
                               public IBasePauseApp,
                               public IBaseQuitApp {
public:
    NotificationController();
    ~NotificationController() override;

    /// The back end; null until OnStart, and when the device has no notification service.
    std::unique_ptr<BaseNotification> Notification;

    /// The device clock and time zone fire times are counted on (tests); before OnStart.
    void SetWallClock(std::shared_ptr<WallClock> clock) { m_Clock = std::move(clock); }
    /// Picks one of n messages (tests); the shared presentation generator by default.
    void SetPickIndex(std::function<std::size_t(std::size_t)> pick) { m_Pick = std::move(pick); }

    void OnStart() override;
    void OnPauseApp(bool isPause) override;
    void OnQuitApp() override;

private:
    void Registration();

    std::shared_ptr<WallClock> m_Clock;
    std::function<std::size_t(std::size_t)> m_Pick;
};

}  // namespace linkfall
