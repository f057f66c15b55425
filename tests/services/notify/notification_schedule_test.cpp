/*
 * Checks the arithmetic behind the reminder notifications in three steps: a configured time and
 * unit become a delay, the configured list becomes requests with their texts, and a request
 * becomes a moment to fire. Requests marked `calendarDays` keep the local time of day, while the
 * others count elapsed time. The picker for random texts and the clock's time zone are passed in,
 * so the results are fixed.
 */
#include "services/notify/notification_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/services_fakes.h"

namespace linkfall {
namespace {

using namespace std::chrono_literals;
using testing::FakeWallClock;
using testing::Utc;

TEST(NotificationSchedule, DelaysCountTheirUnitsAndOtherUnitsAreDays) {
    struct Row {
        float time;
        int type;
        std::chrono::seconds delay;
    };
    // Types 0, 1 and 2 are seconds, hours and days, and the unknown type 9 counts as days.
    // Fractions hold, so half an hour is 30 minutes; a negative time becomes zero, and a huge one
    // is capped at 3650 days.
    const Row rows[] = {{10.0f, 0, 10s},  {4.0f, 1, 4h},  {1.0f, 2, 24h},        {7.0f, 9, 7 * 24h},
                        {0.5f, 1, 30min}, {-3.0f, 0, 0s}, {1e30f, 2, 3650 * 24h}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.time) + " of type " + std::to_string(row.type));
        EXPECT_EQ(NotificationDelay(row.time, static_cast<NotificationTimeType>(row.type)),
                  row.delay);
    }
}

TEST(NotificationSchedule, TheListKeepsItsOrderWithTheTestNotificationFirst) {
    NotificationConfig config;
    config.listMgs = {"a", "b", "c"};
    config.listInfo = {{"", 1.0f, NotificationTimeType::Day},
                       {"own text", 4.0f, NotificationTimeType::Hour},
                       {"", 3.0f, NotificationTimeType::Day}};
    std::size_t next = 0;
    // Hands out the messages in turn instead of at random. An entry with its own text takes no
    // pick, which is why the last request gets "c".
    auto pick = [&next](std::size_t n) { return next++ % n; };
    const std::vector<NotificationRequest> requests = BuildNotificationRequests(config, 10, pick);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].message, "a");
    EXPECT_EQ(requests[0].delay, 10s);
    EXPECT_FALSE(requests[0].calendarDays);
    EXPECT_EQ(requests[1].message, "b");
    EXPECT_TRUE(requests[1].calendarDays);
    EXPECT_EQ(requests[2].message, "own text");
    EXPECT_EQ(requests[2].delay, 4h);
    EXPECT_EQ(requests[3].message, "c");
    EXPECT_EQ(BuildNotificationRequests(config, 0, pick).size(), 3u) << "no test notification";
}

TEST(NotificationSchedule, WithoutMessagesToPickFromOnlyTheOwnTextsGo) {
    testing::LogLines log;
    NotificationConfig config;
    config.listInfo = {{"", 1.0f, NotificationTimeType::Day},
                       {"own text", 3.0f, NotificationTimeType::Day}};
    const auto requests =
        BuildNotificationRequests(config, 10, [](std::size_t) { return std::size_t{0}; });
    // The test notification has no text of its own either, so with nothing to pick from it is
    // dropped along with the first entry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].message, "own text");
    EXPECT_TRUE(log.Mentions(engine::LogType::Warning, "listMgs is empty"));
}

TEST(NotificationSchedule, FireTimesFollowTheDevicesTimeZone) {
    // Central Europe: +1 h, and +2 h from 2026-03-29 01:00 UTC to 2026-10-25 01:00 UTC.
    FakeWallClock zone;
    zone.offsetAt = [](DateTime when) {
        const bool summer = when >= Utc(2026, 3, 29, 1) && when < Utc(2026, 10, 25, 1);
        return summer ? std::chrono::seconds(2h) : std::chrono::seconds(1h);
    };
    struct Row {
        const char* what;
        DateTime now;
        NotificationRequest request;
        DateTime fires;
    };
    // In the spring row 11:00 UTC is 12:00 local at +1 h; the next day's 12:00 is at +2 h, so it
    // fires at 10:00 UTC. In autumn it is the reverse, 10:00 and then 11:00 UTC. The four-hour
    // request ignores the change: 23:00 plus 4 h is 03:00 UTC. In the last row 02:30 local does
    // not exist on 29 March, so it fires at 01:30 UTC, which is 03:30 local.
    const Row rows[] = {
        {"four hours past local midnight",
         Utc(2026, 1, 10, 21, 30),
         {"m", 4h, false},
         Utc(2026, 1, 11, 1, 30)},
        {"a day on an ordinary day", Utc(2026, 1, 10, 9), {"m", 24h, true}, Utc(2026, 1, 11, 9)},
        {"a day across the spring change keeps 12:00",
         Utc(2026, 3, 28, 11),
         {"m", 24h, true},
         Utc(2026, 3, 29, 10)},
        {"a day across the autumn change keeps 12:00",
         Utc(2026, 10, 24, 10),
         {"m", 24h, true},
         Utc(2026, 10, 25, 11)},
        {"hours across the change are elapsed time",
         Utc(2026, 3, 28, 23),
         {"m", 4h, false},
         Utc(2026, 3, 29, 3)},
        {"a day onto the skipped hour moves past the gap",
         Utc(2026, 3, 28, 1, 30),
         {"m", 24h, true},
         Utc(2026, 3, 29, 1, 30)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(NotificationFireTime(row.now, row.request, zone), row.fires);
    }
}

}  // namespace
}  // namespace linkfall
