/*
 * Checks when the game schedules its reminder notifications and when it takes them back. The
 * controller runs in a real scene against the desktop notification service and a fake clock, and
 * the tests read the service's pending list. OnStart clears old notifications and registers the
 * channel; a pause or a quit then cancels what is pending and schedules the configured list anew
 * from the current time. OnStart has to come first, since it also sets up the controller's
 * `Notification`.
 */
#include "services/notify/notification_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_config.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "frame/game_data.h"
#include "frame/pool_data.h"
#include "platform/notify/desktop_notifications.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using namespace std::chrono_literals;
using testing::FakeWallClock;
using testing::Utc;

class NotificationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        auto config = std::make_unique<GameConfig>();
        config->notificationConfig.listMgs = {"come back"};
        // Reminders after one, three and seven days. The empty texts are filled from `listMgs`,
        // which has a single message here so that the random pick has one possible result.
        config->notificationConfig.listInfo = {{"", 1.0f, NotificationTimeType::Day},
                                               {"", 3.0f, NotificationTimeType::Day},
                                               {"seven", 7.0f, NotificationTimeType::Day}};
        PoolData::Set<GameConfig>(std::move(config));
        clock->now = Utc(2026, 1, 10, 9);
        device = std::make_shared<platform::DesktopNotifications>(
            platform::DesktopNotificationsConfig{});
        // The service has to be installed before OnStart, where the controller picks it up. The
        // fixture keeps its own reference to inspect it.
        platform::InstallLocalNotifications(device);
        controller =
            &scene.CreateNode("NotificationController").AddComponent<NotificationController>();
        controller->SetWallClock(clock);
    }
    void TearDown() override {
        platform::InstallLocalNotifications(nullptr);
        PoolData::Clear();
    }

    std::vector<DateTime> FireTimes() const {
        std::vector<DateTime> times;
        for (const auto& n : device->Pending()) times.push_back(n.fireAt);
        return times;
    }

    // Members are destroyed in reverse order, so the log capture outlives the scene and its
    // components.
    testing::LogLines log;
    engine::Scene scene;
    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
    std::shared_ptr<platform::DesktopNotifications> device;
    NotificationController* controller = nullptr;
};

TEST_F(NotificationControllerTest, StartClearsWhatAnEarlierRunLeftAndRegistersTheChannel) {
    // Sent straight to the service, this stands for a notification that an earlier run left
    // behind.
    device->Send({"notification_channel", "Linkfall", "old", "", "", Utc(2026, 1, 11)});
    controller->OnStart();
    EXPECT_TRUE(device->Pending().empty());
    ASSERT_EQ(device->Channels().size(), 1u);
    EXPECT_EQ(device->Channels()[0].id, "notification_channel");
    EXPECT_EQ(device->Channels()[0].description, "Generic Notification Channel");
    EXPECT_EQ(device->Channels()[0].importance, 4);
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "Notification: Init"));
}

TEST_F(NotificationControllerTest, EachPauseRebuildsTheScheduleFromThenAndResumingKeepsIt) {
    controller->OnStart();
    controller->OnPauseApp(true);
    // One, three and seven days after the pause at 09:00 on 10 January.
    const std::vector<DateTime> first = {Utc(2026, 1, 11, 9), Utc(2026, 1, 13, 9),
                                         Utc(2026, 1, 17, 9)};
    EXPECT_EQ(FireTimes(), first);
    const auto pending = device->Pending();
    EXPECT_EQ(pending[0].title, controller->Notification->GameName);
    EXPECT_EQ(pending[0].text, "come back");
    EXPECT_EQ(pending[2].text, "seven");
    EXPECT_EQ(pending[0].smallIcon, "small_icon");
    EXPECT_EQ(pending[0].largeIcon, "large_icon");

    clock->now += 1h;
    controller->OnPauseApp(false);
    EXPECT_EQ(FireTimes(), first) << "resuming changes nothing";
    controller->OnPauseApp(true);
    // The second pause is an hour later, so every time moves from 09:00 to 10:00. Three entries
    // and not six show that the first schedule was cancelled.
    EXPECT_EQ(FireTimes(), (std::vector<DateTime>{Utc(2026, 1, 11, 10), Utc(2026, 1, 13, 10),
                                                  Utc(2026, 1, 17, 10)}));
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "Notification: CancelAllNotification"));
    EXPECT_TRUE(log.Mentions(engine::LogType::Info, "Notification: ScheduleNotification"));

    // A clock set back a day: the next quit counts from the clock as it now reads.
    clock->now -= 24h;
    controller->OnQuitApp();
    // The clock now reads 10:00 on 9 January, so the one-day reminder falls on the 10th.
    EXPECT_EQ(FireTimes().front(), Utc(2026, 1, 10, 10));
}

TEST_F(NotificationControllerTest, TheDeveloperSettingAddsATestNotificationAndTheFlagStopsAll) {
    controller->OnStart();
    controller->Notification->m_CheatCodeShowNotificationTime = 10;
    controller->OnPauseApp(true);
    // The three configured reminders plus the test one, which fires 10 seconds after the pause.
    ASSERT_EQ(device->Pending().size(), 4u);
    EXPECT_EQ(FireTimes().front(), Utc(2026, 1, 10, 9) + 10s);

    // Starting again empties the pending list, so anything found below could only come from the
    // pause or the quit.
    controller->OnStart();
    PoolData::Get<GameData>().isHaveNotification = false;
    controller->OnPauseApp(true);
    controller->OnQuitApp();
    EXPECT_TRUE(device->Pending().empty());
}

TEST_F(NotificationControllerTest, WithoutANotificationServiceNothingIsScheduled) {
    // Takes back what SetUp installed. `device` is still alive, so its list can be checked for
    // stray notifications.
    platform::InstallLocalNotifications(nullptr);
    controller->OnStart();
    controller->OnPauseApp(true);
    EXPECT_EQ(controller->Notification, nullptr);
    EXPECT_TRUE(device->Pending().empty());
}

}  // namespace
}  // namespace linkfall
