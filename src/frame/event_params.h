#pragma once
// Parameters of a named event: a list of untyped values read by position.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace linkfall {

/// One event parameter: an int, a 64-bit int or a text.
using EventParam = std::variant<int, std::int64_t, std::string>;
/// The parameters of one event, by position.
using EventParams = std::vector<EventParam>;

/// The int at `index`, or `fallback` when it is missing or not an int.
int ParamInt(const EventParams& params, std::size_t index, int fallback = 0);
/// The 64-bit int at `index` (an int is widened), or `fallback`.
std::int64_t ParamLong(const EventParams& params, std::size_t index, std::int64_t fallback = 0);
/// The text at `index`, or `fallback` when it is missing or not a text.
std::string_view ParamText(const EventParams& params, std::size_t index,
                           std::string_view fallback = {});

}  // namespace linkfall
