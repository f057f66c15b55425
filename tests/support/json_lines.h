#pragma once
// Reading what the game printed: script dumps and bot reports are one JSON object per line.
// Header-only, so test programs of layers below the engine do not have to link it.

#include <string>
#include <vector>

#include "engine/base/json_util.h"

namespace linkfall::testing {

/// Every complete line of `text` that parses as a JSON object, in order. A last line without
/// its newline (a process killed while printing) is left out.
inline std::vector<engine::json::Json> JsonObjectLines(const std::string& text) {
    std::vector<engine::json::Json> objects;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        if (end == start || text[start] != '{') continue;
        if (auto json = engine::json::Parse(text.substr(start, end - start), nullptr)) {
            if (json->is_object()) objects.push_back(std::move(*json));
        }
    }
    return objects;
}

/// The last of JsonObjectLines, or null JSON when there is none.
inline engine::json::Json LastJsonObjectLine(const std::string& text) {
    std::vector<engine::json::Json> objects = JsonObjectLines(text);
    return objects.empty() ? engine::json::Json() : std::move(objects.back());
}

}  // namespace linkfall::testing
