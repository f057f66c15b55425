#pragma once
// Reads the world-time service's answer: a JSON object whose member "unixtime" holds the
// seconds since 1970-01-01 00:00 UTC, as text or as a whole number.

#include <string>
#include <string_view>

namespace linkfall {

/// Earliest and latest times taken from the server (2020-01-01 and 2080-01-01 UTC, in Unix
/// seconds): a clock outside them is a broken answer, and counting retention days by it
/// would corrupt the stored counters.
inline constexpr long long kEarliestUnixTime = 1'577'836'800;
inline constexpr long long kLatestUnixTime = 3'471'292'800;

/// What the answer held.
enum class WorldTimeOutcome {
    Time,        ///< a usable time in `unixtime`
    NoUnixTime,  ///< a JSON object without "unixtime"
    BadTime,     ///< "unixtime" is not a whole number of seconds within range
    Garbled,     ///< not a JSON object, or too long to be an answer
};

struct WorldTimeAnswer {
    WorldTimeOutcome outcome = WorldTimeOutcome::Garbled;
    long long unixtime = 0;  ///< seconds since 1970, set only with Time
    std::string error;       ///< what was wrong; empty with Time
};

/// Reads one answer body. Never throws.
WorldTimeAnswer ReadWorldTimeAnswer(std::string_view body);

}  // namespace linkfall
