/*
 * Makes answer bodies fit for the log and checks the scheme of addresses.
 */
#include "services/answer_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace linkfall {
namespace {

constexpr std::size_t kMaxLoggedBytes = 512;

}  // namespace

std::string LoggedAnswer(std::string_view body) {
    std::string logged;
    logged.reserve(std::min(body.size(), kMaxLoggedBytes) + 8);
    // The limit counts bytes of the body; an escape writes four characters for one, so the result
    // can be longer.
    for (const char c : body.substr(0, kMaxLoggedBytes)) {
        // As a signed char, a UTF-8 byte would be negative and pass for a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            logged += escaped;
        } else {
            logged += c;
        }
    }
    if (body.size() > kMaxLoggedBytes) logged += " [cut]";
    return logged;
}

bool IsHttpsAddress(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // The scheme alone, with nothing after it, is refused.
    if (url.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    }
    return true;
}

}  // namespace linkfall
