/*
 * Picks JSON objects out of mixed output by splitting it at newlines and parsing only lines that
 * begin with '{'. Lines that fail to parse are skipped without an error, so ordinary log text can
 * stand between the objects.
 */
#include "support/json_lines.h"

namespace linkfall::testing {

std::vector<engine::json::Json> JsonObjectLines(const std::string& text) {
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

engine::json::Json LastJsonObjectLine(const std::string& text) {
    std::vector<engine::json::Json> objects = JsonObjectLines(text);
    return objects.empty() ? engine::json::Json() : std::move(objects.back());
}

}  // namespace linkfall::testing
