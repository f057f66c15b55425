#pragma once
// The cipher that hides the player record in the support log file: only the support staff,
// who hold the pass phrase, can read it. Text in, Base64 text out:
// Base64(salt of 16 bytes || AES-256-CBC of the text), the key and the IV the 48 bytes that
// PBKDF2-HMAC-SHA1 derives from the pass phrase and that salt. A fresh salt each time, so the
// same record never gives the same text twice.

#include <optional>
#include <string>
#include <string_view>

namespace linkfall {

/// PBKDF2 iterations of the key and IV.
inline constexpr int kSupportCipherIterations = 10000;

/// `plain` enciphered under `passPhrase`; nullopt when the cipher itself fails (logged).
std::optional<std::string> EncipherSupportText(std::string_view plain, std::string_view passPhrase);

/// The text back; nullopt when `text` is not Base64 of a salt and cipher text, or the pass
/// phrase is not the one it was enciphered under.
std::optional<std::string> DecipherSupportText(std::string_view text, std::string_view passPhrase);

}  // namespace linkfall
