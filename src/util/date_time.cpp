#include "util/date_time.h"

#include <cstdio>
#include <ctime>

namespace linkfall {

std::string FormatLocalDateTime(DateTime when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1,
                  local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<DateTime> ParseLocalDateTime(std::string_view text) {
    // Exactly 19 characters with the separators in place; digits everywhere else.
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm local{};
    local.tm_mon = number(0, 2) - 1;
    local.tm_mday = number(3, 2);
    local.tm_year = number(6, 4) - 1900;
    local.tm_hour = number(11, 2);
    local.tm_min = number(14, 2);
    local.tm_sec = number(17, 2);
    local.tm_isdst = -1;
    std::tm wanted = local;
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // The clock counts nanoseconds in 64 bits, so it holds only the years from late 1677 to
    // early 2262; a stored year outside them would overflow it.
    const auto limit =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max())
            .count();
    if (seconds > limit || seconds < -limit) return std::nullopt;
    // mktime quietly rolls 02/30 over into March; an impossible date is not a date.
    if (local.tm_mday != wanted.tm_mday || local.tm_mon != wanted.tm_mon ||
        local.tm_year != wanted.tm_year || wanted.tm_hour > 23 || wanted.tm_min > 59 ||
        wanted.tm_sec > 59) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace linkfall
