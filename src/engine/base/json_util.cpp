#include "engine/base/json_util.h"

#include <string>

namespace engine::json {
namespace {

// Line and column (both from 1) of a byte offset.
std::string Where(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(offset) + ")";
}

// Byte offset where the nesting first goes past kMaxParseDepth, or npos. Brackets inside
// strings do not count.
std::size_t FindTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxParseDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1,
// column 2: ..."; the bracketed id and the position are dropped, since the position is written
// again with the byte offset.
std::string Detail(const char* what) {
    std::string_view message(what);
    if (const auto close = message.find("] ");
        !message.empty() && message.front() == '[' && close != std::string_view::npos) {
        message.remove_prefix(close + 2);
    }
    if (const auto colon = message.find(": ");
        message.rfind("parse error", 0) == 0 && colon != std::string_view::npos) {
        message.remove_prefix(colon + 2);
    }
    // The "last read" token is a piece of the input; it is left out so that a broken file
    // holding secrets does not put them into a log. The position is enough to find the fault.
    std::string detail(message);
    constexpr std::string_view kLastRead = "; last read: '";
    if (const auto start = detail.find(kLastRead); start != std::string::npos) {
        const auto expected = detail.rfind("'; expected ");
        const bool hasExpected =
            expected != std::string::npos && expected >= start + kLastRead.size();
        detail = detail.substr(0, start) + (hasExpected ? detail.substr(expected + 1) : "");
    }
    return detail;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (error) *error = "empty text";
        return std::nullopt;
    }
    if (const std::size_t deep = FindTooDeep(text); deep != std::string_view::npos) {
        if (error) {
            *error = "nested deeper than " + std::to_string(kMaxParseDepth) + " levels at " +
                     Where(text, deep);
        }
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        if (error) {
            // The reported byte is one past the offending character (1-based).
            const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
            *error = Detail(e.what()) + " at " + Where(text, offset);
        }
    } catch (const std::exception& e) {
        if (error) *error = Detail(e.what());
    }
    return std::nullopt;
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpPretty(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
