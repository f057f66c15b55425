#pragma once
// A quick reader for the JSON that our own tools write: the same value Parse gives, for text
// whose strings are printable ASCII without escapes and whose numbers have no exponent. Any
// other text, valid or not, is left to Parse, which alone words the errors.

#include <optional>
#include <string_view>

#include "engine/base/json_util.h"

namespace engine::json {

/// The value of `text` when it is JSON of the simple form above, exactly as Parse would read
/// it (member order, number kinds, a repeated member's last value in its first place); nullopt
/// for any other text, including every text that is not JSON.
std::optional<Json> ParseSimple(std::string_view text);

/// Whether two values are equal with the same kinds all the way down, members in the same
/// order (the == of Json takes 5 and 5u, or 1 and 1.0, as equal): what ParseSimple promises.
bool SameValueAndKinds(const Json& a, const Json& b);

}  // namespace engine::json
