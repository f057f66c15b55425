#pragma once
// The cipher of the secure stored settings. A value v under key k is stored as
//   key:   MakeHash(k + saltForKey)
//   value: Encrypt(v + MakeHash(v))
// so a value that was changed outside the game fails its digest and reads as not stored.
// The AES key and IV, and the salt for key names, come from the configured pass phrases
// and salt through PBKDF2; changing those makes every stored secure value unreadable.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"

namespace linkfall {

struct Settings;

class SecurityPrefs {
public:
    /// Length of a digest in hexadecimal digits.
    static constexpr std::size_t kHashLength = 32;

    /// Derives the key material from the settings' pass phrases and salt.
    explicit SecurityPrefs(const Settings& settings);

    /// MD5 of the UTF-8 text as 32 lower-case hex digits.
    static std::string MakeHash(std::string_view text);
    /// AES-256-CBC with PKCS#7 over the UTF-8 bytes, then Base64.
    std::string Encrypt(std::string_view text) const;
    /// The reverse of Encrypt; null when the text is not Base64 or does not decipher.
    std::optional<std::string> Decrypt(std::string_view text) const;

    /// The name a key is stored under.
    std::string StoredKey(std::string_view key) const;
    /// Stores `value` under `key` in the store.
    void SetSecurityValue(engine::KeyValueStore& store, std::string_view key,
                          std::string_view value) const;
    /// The value stored under `key`, or empty when nothing intact is stored there.
    std::string GetSecurityValue(const engine::KeyValueStore& store, std::string_view key) const;

    /// The text appended to every key name before hashing.
    const std::string& SaltForKey() const { return m_SaltForKey; }

private:
    std::array<std::uint8_t, 32> m_Key{};
    std::array<std::uint8_t, 16> m_Iv{};
    std::string m_SaltForKey;
};

}  // namespace linkfall
