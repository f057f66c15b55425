/*
 * Turns an instant into a count of local wall-clock ticks, and turns that count into a day number,
 * stored text or log text. ToWallTicks asks the given clock for the zone offset and adds it once;
 * the later steps are integer arithmetic on the count and do not look at the zone again.
 * WallTicksText and ParseWallTicks are the two directions of the stored form.
 */
#include "services/time/wall_clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace linkfall {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;

// 0001-01-01 to 1970-01-01, in days and in ticks.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;
constexpr WallTicks kTicksToUnixEpoch = kDaysToUnixEpoch * kTicksPerDay;
// The last tick of 9999-12-31.
constexpr WallTicks kMaxTicks = 3'155'378'975'999'999'999;

}  // namespace

DateTime SystemWallClock::Now() const {
    return std::chrono::system_clock::now();
}

std::chrono::seconds SystemWallClock::UtcOffset(DateTime when) const {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // When the local time cannot be worked out, the offset is zero, so the ticks then read as UTC.
    if (localtime_r(&seconds, &local) == nullptr) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

WallTicks ToWallTicks(DateTime when, const WallClock& clock) {
    // Floor keeps instants before 1970 on the tick they fall in: -150 ns becomes tick -2, where a
    // plain cast would round up to -1.
    const WallTicks utc = std::chrono::floor<Ticks>(when.time_since_epoch()).count();
    // The offset is taken at `when`, not at the present moment, so daylight saving follows the
    // instant being converted.
    const WallTicks offset = std::chrono::duration_cast<Ticks>(clock.UtcOffset(when)).count();
    return utc + offset + kTicksToUnixEpoch;
}

std::int64_t WallDay(WallTicks ticks) {
    // Floor division, so a tick before 0001-01-01 (never stored) still lands on a day.
    std::int64_t day = ticks / kTicksPerDay;
    // Division truncates toward zero, so tick -1 gives 0 with remainder -1 and is moved down to
    // day -1.
    if (ticks % kTicksPerDay < 0) --day;
    return day;
}

std::string WallTicksText(WallTicks ticks) {
    return std::to_string(ticks);
}

std::optional<WallTicks> ParseWallTicks(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    // from_chars would accept a leading minus; this loop refuses it.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    WallTicks value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Nineteen digits can still exceed 64 bits, as 9999999999999999999 does; from_chars reports
    // that as an error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value > kMaxTicks) return std::nullopt;
    return value;
}

std::string FormatWallTicks(WallTicks ticks) {
    using namespace std::chrono;
    const std::int64_t day = WallDay(ticks);
    // Day 719162 maps to day 0 of sys_days, 1970-01-01.
    const year_month_day date{sys_days{days{day - kDaysToUnixEpoch}}};
    const std::int64_t secondOfDay = (ticks - day * kTicksPerDay) / kTicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    return text;
}

}  // namespace linkfall
