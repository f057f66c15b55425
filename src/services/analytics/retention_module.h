#pragma once
// Retention day counters added to every analytics event: Dx, on how many calendar days the
// world-time client answered, and Dy, the day number since the first answer (first day 1).
// Both are counted on the local wall clock, so a daylight-saving change moves no day.

#include <functional>
#include <string_view>

#include "frame/data_service.h"
#include "services/time/time_server.h"
#include "services/time/wall_clock.h"

namespace linkfall {

class RetentionModule {
public:
    static constexpr std::string_view kFirstTimeKey = "Retention.FirstTime";
    static constexpr std::string_view kLastTimeKey = "Retention.LastTime";
    static constexpr std::string_view kCountDateKey = "Retention.CountDate";
    static constexpr std::string_view kCountDayKey = "Retention.CountDay";

    /// `store` gives the plain stored-settings service each time it is needed; `timeServer`
    /// and `clock` must outlive this module.
    RetentionModule(std::function<IDataService&()> store, const ITimeServer& timeServer,
                    const WallClock& clock)
        : m_Store(std::move(store)), m_TimeServer(timeServer), m_Clock(clock) {}

    /// After each successful world-time answer: reads the stored counters, moves them on to
    /// the time now and writes them back. A clock set back moves neither counter back.
    void UpdateTimeNow();

    WallTicks m_FirstTime = 0;
    WallTicks m_LastTime = 0;
    int m_CountDate = 1;
    int m_CountDay = 1;

private:
    /// The stored tick text under `key`, or `now` (logged, with the text kept aside) when it
    /// does not read.
    WallTicks ReadTicks(IDataService& store, std::string_view key, WallTicks now);
    /// The stored counter under `key` (1 when none), or 1 when it is not a count (logged,
    /// kept aside).
    int ReadCounter(IDataService& store, std::string_view key);

    std::function<IDataService&()> m_Store;
    const ITimeServer& m_TimeServer;
    const WallClock& m_Clock;
};

}  // namespace linkfall
