#pragma once
// The developer panel's password check: the typed text, lower-cased and trimmed, hashed with
// the configured salt and iterations and compared with the configured hash. The password
// itself is never kept.

#include <string_view>

namespace linkfall {

struct Settings;

bool CheatPasswordMatches(std::string_view typed, const Settings& settings);

}  // namespace linkfall
