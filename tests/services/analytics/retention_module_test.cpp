/*
 * Checks how RetentionModule turns the time now into two counters. m_CountDate grows by one when
 * an answer falls on a later local date than the last one; m_CountDay is one plus the whole days
 * since the first answer, and neither ever goes down. Tests write the state of an earlier run into
 * the preferences, set the clock, call UpdateTimeNow and then read both the fields and the
 * preferences. The time comes from TimeServerModule, which falls back on the fake clock while it
 * is offline.
 */
#include "services/analytics/retention_module.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/key_value_store.h"
#include "frame/json_service.h"
#include "frame/prefs_module.h"
#include "services/fake_http_get.h"
#include "services/services_fakes.h"
#include "services/time/time_server_module.h"

namespace linkfall {
namespace {

using std::chrono::hours;
using testing::FakeWallClock;
using testing::Local;
using testing::LogLines;
using testing::Utc;

class RetentionModuleTest : public ::testing::Test {
protected:
    // The lambda needs its explicit return type: without it, it would return a PrefsModule by
    // value instead of a reference to plain.
    RetentionModuleTest()
        : store(engine::KeyValueStore::CreateInMemory()),
          plain(*store, json),
          server(
              clock, [] { return 0.0; }, nullptr),
          retention([this]() -> IDataService& { return plain; }, server, clock) {}

    // Writes all four keys as an earlier run would have left them: times as tick text, counters as
    // integers.
    void Store(WallTicks first, WallTicks last, int countDate, int countDay) {
        plain.SetString(RetentionModule::kFirstTimeKey, WallTicksText(first));
        plain.SetString(RetentionModule::kLastTimeKey, WallTicksText(last));
        plain.SetInt(RetentionModule::kCountDateKey, countDate);
        plain.SetInt(RetentionModule::kCountDayKey, countDay);
    }
    // Gives -1 for a missing or unreadable value. ParseWallTicks refuses negative numbers, so -1
    // cannot be mistaken for a stored time.
    WallTicks StoredTicks(std::string_view key) {
        return ParseWallTicks(plain.GetString(key, "")).value_or(-1);
    }

    // Members are built in the order declared here, whatever the initializer list says. plain
    // needs json and store, server needs clock, and retention needs plain, server and clock, so
    // keep this order.
    JsonDotNetModule json;
    std::unique_ptr<engine::KeyValueStore> store;
    PrefsModule plain;
    FakeWallClock clock;
    TimeServerModule server;  // offline: the time now is the fake clock's
    RetentionModule retention;
};

// With nothing stored, the first answer is both first and last time. Both counters begin at 1, as
// the first day itself counts.
TEST_F(RetentionModuleTest, TheFirstAnswerStartsBothCountersAtOne) {
    clock.now = Utc(2026, 1, 1, 8);
    retention.UpdateTimeNow();
    EXPECT_EQ(retention.m_CountDate, 1);
    EXPECT_EQ(retention.m_CountDay, 1);
    EXPECT_EQ(StoredTicks(RetentionModule::kFirstTimeKey), Local(2026, 1, 1, 8));
    EXPECT_EQ(StoredTicks(RetentionModule::kLastTimeKey), Local(2026, 1, 1, 8));
    EXPECT_EQ(plain.GetInt(RetentionModule::kCountDateKey, 0), 1);
    EXPECT_EQ(plain.GetInt(RetentionModule::kCountDayKey, 0), 1);
}

TEST_F(RetentionModuleTest, CountersFollowTheLocalWallClock) {
    struct Row {
        const char* name;
        WallTicks first, last;
        int countDate, countDay;
        // The instant in UTC; the stored times and the expected last time are local wall-clock
        // ticks, and zone gives the offset between the two.
        DateTime now;
        // The offset depends on the instant, so that one row can cross a change to or from summer
        // time.
        std::function<std::chrono::seconds(DateTime)> zone;
        int wantDate, wantDay;
        WallTicks wantLast;
    };
    const auto fixed = [](int offsetHours) {
        // The offset is captured by value because the inner lambda outlives this call.
        return [offsetHours](DateTime) { return std::chrono::seconds(hours(offsetHours)); };
    };
    // Summer time from 2026-03-29 01:00 UTC (+1 h before, +2 h after), and back on
    // 2026-10-25 01:00 UTC.
    const auto summer = [](DateTime when) {
        // The range is half open: at 01:00 UTC exactly the wall clock already reads 03:00 in
        // March, and 02:00 again in October.
        const bool inSummer = when >= Utc(2026, 3, 29, 1) && when < Utc(2026, 10, 25, 1);
        return std::chrono::seconds(hours(inSummer ? 2 : 1));
    };
    // A week later, 3 dates become 4, since skipped dates do not count, while 7 whole days give
    // day 8. In spring, 12:00 local on the 28th is 11:00 UTC and 12:00 on the 29th is 10:00 UTC:
    // 23 real hours, yet 24 on the wall, so day 2. In autumn 24.5 real hours are only 23.5 on the
    // wall, so still day 1. With the clock set back, the last time stays on the 5th; moving it to
    // the 3rd would let the 5th count twice.
    const std::vector<Row> rows = {
        {"a later answer the same day changes nothing", Local(2026, 1, 1, 8), Local(2026, 1, 1, 8),
         1, 1, Utc(2026, 1, 1, 20), fixed(0), 1, 1, Local(2026, 1, 1, 20)},
        {"past midnight is a new date but not yet a whole day", Local(2026, 1, 1, 23, 59, 30),
         Local(2026, 1, 1, 23, 59, 30), 1, 1, Utc(2026, 1, 2, 0, 0, 10), fixed(0), 2, 1,
         Local(2026, 1, 2, 0, 0, 10)},
        {"midnight is local: 21:30 UTC is already tomorrow at +3 h", Local(2026, 1, 1, 20),
         Local(2026, 1, 1, 20), 1, 1, Utc(2026, 1, 1, 21, 30), fixed(3), 2, 1,
         Local(2026, 1, 2, 0, 30)},
        {"a week later", Local(2026, 1, 1, 8), Local(2026, 1, 3, 8), 3, 3, Utc(2026, 1, 8, 9),
         fixed(0), 4, 8, Local(2026, 1, 8, 9)},
        {"a clock set back moves neither counter nor the last time", Local(2026, 1, 1, 8),
         Local(2026, 1, 5, 8), 5, 5, Utc(2026, 1, 3, 8), fixed(0), 5, 5, Local(2026, 1, 5, 8)},
        {"a clock set back before the first answer changes nothing", Local(2026, 1, 10, 8),
         Local(2026, 1, 10, 8), 1, 1, Utc(2026, 1, 9, 8), fixed(0), 1, 1, Local(2026, 1, 10, 8)},
        {"the spring day is 23 real hours but one whole day on the wall clock",
         Local(2026, 3, 28, 12), Local(2026, 3, 28, 12), 1, 1, Utc(2026, 3, 29, 10), summer, 2, 2,
         Local(2026, 3, 29, 12)},
        {"the autumn day is 25 real hours: 11:30 the next day is not yet a whole day",
         Local(2026, 10, 24, 12), Local(2026, 10, 24, 12), 1, 1, Utc(2026, 10, 25, 10, 30), summer,
         2, 1, Local(2026, 10, 25, 11, 30)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All four keys are overwritten, so nothing carries over from the row before.
        Store(row.first, row.last, row.countDate, row.countDay);
        clock.now = row.now;
        clock.offsetAt = row.zone;
        retention.UpdateTimeNow();
        EXPECT_EQ(retention.m_CountDate, row.wantDate);
        EXPECT_EQ(retention.m_CountDay, row.wantDay);
        EXPECT_EQ(StoredTicks(RetentionModule::kLastTimeKey), row.wantLast)
            << FormatWallTicks(StoredTicks(RetentionModule::kLastTimeKey));
        // The first time is the base for counting whole days and must not move once it is stored.
        EXPECT_EQ(StoredTicks(RetentionModule::kFirstTimeKey), row.first);
        // The preferences must match the fields, because the next answer is counted from what is
        // stored.
        EXPECT_EQ(plain.GetInt(RetentionModule::kCountDateKey, 0), row.wantDate);
        EXPECT_EQ(plain.GetInt(RetentionModule::kCountDayKey, 0), row.wantDay);
    }
}

TEST_F(RetentionModuleTest, TwoAnswersOnTheSameNewDayCountItOnce) {
    Store(Local(2026, 1, 1, 8), Local(2026, 1, 1, 8), 1, 1);
    // At 9:00 the date is new and 25 hours have passed, so both counters go to 2. By 18:00 the
    // last time is already on the 2nd and no second whole day is complete.
    for (int hour : {9, 18}) {
        clock.now = Utc(2026, 1, 2, hour);
        retention.UpdateTimeNow();
    }
    EXPECT_EQ(retention.m_CountDate, 2);
    EXPECT_EQ(retention.m_CountDay, 2);
}

TEST_F(RetentionModuleTest, StoredValuesThatDoNotReadAreKeptAsideAndReplaced) {
    // Digits followed by a letter: the text must be refused as a whole and not read up to the x.
    plain.SetString(RetentionModule::kFirstTimeKey, "63900000000000000000x");
    plain.SetString(RetentionModule::kLastTimeKey, WallTicksText(Local(2026, 1, 1, 8)));
    plain.SetString(RetentionModule::kCountDateKey, "three");
    // This one is a proper integer but cannot be a day count, so the range is checked as well as
    // the form.
    plain.SetInt(RetentionModule::kCountDayKey, -4);
    clock.now = Utc(2026, 1, 2, 9);
    LogLines log;
    retention.UpdateTimeNow();

    EXPECT_TRUE(
        log.Mentions(engine::LogType::Warning, "'Retention.FirstTime' is not a tick count"));
    EXPECT_TRUE(log.Mentions("'Retention.CountDate' is not a day count"));
    EXPECT_TRUE(log.Mentions("'Retention.CountDay' is not a day count"));
    // The unreadable first time is replaced by the time now, which is why the day counter below
    // starts again at 1 with no whole day passed.
    EXPECT_EQ(StoredTicks(RetentionModule::kFirstTimeKey), Local(2026, 1, 2, 9));
    EXPECT_EQ(retention.m_CountDate, 2) << "counted from 1, then the new day";
    EXPECT_EQ(retention.m_CountDay, 1);
    // The unusable values wait under keys of their own, as they were.
    const auto kept = [&](std::string_view key) {
        // The suffix holds the clock's time, here 2026-01-02 09:00:00, and a number.
        return plain.GetString(std::string(key) + ".kept-20260102T090000Z-1", "(none)");
    };
    EXPECT_EQ(kept(RetentionModule::kFirstTimeKey), "63900000000000000000x");
    EXPECT_EQ(kept(RetentionModule::kCountDateKey), "three");
    EXPECT_EQ(kept(RetentionModule::kCountDayKey), "-4");
}

TEST_F(RetentionModuleTest, AServerAnswerCountsDaysWhateverTheDeviceClockSays) {
    testing::FakeHttpGet http;
    TimeServerModule online(
        clock, [] { return 0.0; }, &http);
    online.SetCheckType(TimeCheckType::AllOnline);
    RetentionModule counted([this]() -> IDataService& { return plain; }, online, clock);
    Store(Local(2026, 1, 1, 8), Local(2026, 1, 1, 8), 1, 1);
    clock.offset = hours(2);
    // Taken from this clock, the time would lie before the first answer and both counters would
    // stay at 1. The device's offset of 2 hours still applies to the server's time.
    clock.now = Utc(2025, 12, 25, 8);  // set back by hand
    online.RequestTimeNow(nullptr);
    // 2026-01-02 22:30 UTC is already the 3rd on the device's wall clock.
    http.Answer({200, R"({"unixtime":"1767393000"})", ""});
    ASSERT_TRUE(online.IsHaveTimeNow());
    counted.UpdateTimeNow();
    // From the 1st straight to the 3rd adds a single date, because no answer came on the 2nd.
    EXPECT_EQ(counted.m_CountDate, 2);
    // From 08:00 on the 1st to 00:30 on the 3rd is 40.5 hours, which makes one whole day and so
    // day 2.
    EXPECT_EQ(counted.m_CountDay, 2) << "one whole day and some hours";
    EXPECT_EQ(StoredTicks(RetentionModule::kLastTimeKey), Local(2026, 1, 3, 0, 30));
}

TEST(WallTicks, TheStoredFormReadsOnlyDecimalTicksWithinTheCalendar) {
    EXPECT_EQ(ParseWallTicks("0"), WallTicks{0});
    EXPECT_EQ(ParseWallTicks(WallTicksText(Local(2026, 1, 1))), Local(2026, 1, 1));
    // The last tick of the year 9999 is still accepted. Below, one tick more is refused, and so is
    // a number too large for 64 bits.
    EXPECT_EQ(ParseWallTicks("3155378975999999999"), WallTicks{3155378975999999999});
    for (const char* bad :
         {"", " 1", "1 ", "-1", "+1", "1e9", "3155378976000000000", "99999999999999999999"}) {
        EXPECT_FALSE(ParseWallTicks(bad)) << bad;
    }
    EXPECT_EQ(FormatWallTicks(Local(2026, 3, 29, 12, 5, 9)), "03/29/2026 12:05:09");
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01.
    EXPECT_EQ(Local(1970, 1, 1), WallTicks{621355968000000000});
}

}  // namespace
}  // namespace linkfall
