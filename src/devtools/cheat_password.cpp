#include "devtools/cheat_password.h"

#include <cctype>
#include <string>

#include "engine/base/crypto.h"
#include "frame/settings.h"

namespace linkfall {
namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Compares every byte whatever the first difference, so the time taken says nothing.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

}  // namespace

bool CheatPasswordMatches(std::string_view typed, const Settings& settings) {
    while (!typed.empty() && IsSpace(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && IsSpace(typed.back())) typed.remove_suffix(1);
    if (typed.empty()) return false;
    std::string lowered(typed);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const engine::Bytes hash = engine::Pbkdf2HmacSha1(lowered, settings.CheatPasswordSaltBytes(),
                                                      settings.cheatPasswordIterations, 20);
    // The lowered copy held the password: blank it before it is freed.
    for (char& c : lowered) c = '\0';
    return SameText(engine::ToHex(hash), settings.cheatPasswordHash);
}

}  // namespace linkfall
