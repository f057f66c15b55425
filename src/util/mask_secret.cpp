/*
 * Builds the log form from a prefix, a UTF-8 ellipsis and the secret's size in bytes, not
 * characters.
 */
#include "util/mask_secret.h"

namespace linkfall {

std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return {};
    constexpr std::size_t kShown = 4;
    const std::string_view shown = secret.size() > 2 * kShown ? secret.substr(0, kShown) : "";
    return std::string(shown) + "\xE2\x80\xA6(" + std::to_string(secret.size()) + ")";
}

}  // namespace linkfall
