#pragma once
// Local date-time text in the stored form "MM/dd/yyyy HH:mm:ss".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace linkfall {

using DateTime = std::chrono::system_clock::time_point;

/// The local time `when` as "MM/dd/yyyy HH:mm:ss".
std::string FormatLocalDateTime(DateTime when);
/// Reads "MM/dd/yyyy HH:mm:ss" as local time; null when the text is not exactly that form
/// or names an impossible date.
std::optional<DateTime> ParseLocalDateTime(std::string_view text);

}  // namespace linkfall
