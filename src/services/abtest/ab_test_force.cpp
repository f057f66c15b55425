/*
 * Reads the developer's override text: empty or "none" is settled at once, anything else is a key
 * with an optional variant after the first '='.
 */
#include "services/abtest/ab_test_force.h"

#include <cctype>

namespace linkfall {

std::optional<ABTestForce> ParseABTestForce(std::string_view text) {
    ABTestForce force;
    if (text.empty()) return force;
    if (text == "none") {
        force.off = true;
        return force;
    }
    const std::size_t cut = text.find('=');
    force.keyName = std::string(text.substr(0, cut));
    if (force.keyName.empty()) return std::nullopt;
    if (cut == std::string_view::npos) return force;
    const std::string_view digits = text.substr(cut + 1);
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int variant = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        variant = variant * 10 + (c - '0');
    }
    force.variant = variant;
    return force;
}

}  // namespace linkfall
