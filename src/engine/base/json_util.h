#pragma once
// Small JSON helpers over nlohmann-json that never throw: outside text (saves, content files,
// server answers) is parsed with a message instead of an exception.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

/// A JSON value whose objects keep their members in insertion (declaration) order.
using Json = nlohmann::ordered_json;

/// Deepest nesting of arrays and objects that Parse accepts; deeper text is refused so that
/// a tampered file cannot exhaust the stack of code that walks the value.
inline constexpr std::size_t kMaxParseDepth = 256;

/// Parses one JSON document; on failure returns nullopt and, when `error` is given, says what
/// is wrong and where (line, column and byte offset). Never throws.
std::optional<Json> Parse(std::string_view text, std::string* error);

/// Compact text of a value; text that is not valid UTF-8 is written with U+FFFD in its place.
std::string Dump(const Json& value);

/// Text of a value indented by `indent` spaces, for files that people read and edit.
std::string DumpPretty(const Json& value, int indent = 2);

}  // namespace engine::json
