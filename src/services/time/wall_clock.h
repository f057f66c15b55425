#pragma once
// The device's clock and time zone as the world-time client and the retention counters read
// them, and the tick counts those counters store. Behind an interface so a midnight, a clock
// set back or a daylight-saving change can be set up exactly.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/date_time.h"

namespace linkfall {

class WallClock {
public:
    virtual ~WallClock() = default;
    /// The instant now.
    virtual DateTime Now() const = 0;
    /// How far the local wall clock is ahead of UTC at `when` (daylight saving included).
    virtual std::chrono::seconds UtcOffset(DateTime when) const = 0;
};

/// The process's clock and local time zone.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
    std::chrono::seconds UtcOffset(DateTime when) const override;
};

/// Local wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00.
using WallTicks = std::int64_t;

inline constexpr WallTicks kTicksPerSecond = 10'000'000;
inline constexpr WallTicks kTicksPerDay = 86'400 * kTicksPerSecond;

/// The wall-clock time `clock` shows at `when`, as ticks.
WallTicks ToWallTicks(DateTime when, const WallClock& clock);
/// Whole days since 0001-01-01 of the calendar date the ticks fall on.
std::int64_t WallDay(WallTicks ticks);
/// Ticks as decimal text, the stored form.
std::string WallTicksText(WallTicks ticks);
/// Reads the stored form: decimal digits only, within years 1 to 9999; null otherwise.
std::optional<WallTicks> ParseWallTicks(std::string_view text);
/// "MM/dd/yyyy HH:mm:ss" of the ticks (for the log).
std::string FormatWallTicks(WallTicks ticks);

}  // namespace linkfall
