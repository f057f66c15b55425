#pragma once
// Reading what the game printed: script dumps and bot reports are one JSON object per line.

#include <string>
#include <vector>

#include "engine/json_util.h"

namespace linkfall::testing {

/// Every complete line of `text` that parses as a JSON object, in order. A last line without
/// its newline (a process killed while printing) is left out.
std::vector<engine::json::Json> JsonObjectLines(const std::string& text);

/// The last of JsonObjectLines, or null JSON when there is none.
engine::json::Json LastJsonObjectLine(const std::string& text);

}  // namespace linkfall::testing
