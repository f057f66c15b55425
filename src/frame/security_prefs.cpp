/*
 * Signs, encrypts and stores single settings values, and reads them back. The constructor copies
 * the AES key, IV and key-name salt from a process-wide cache, deriving them first when the pass
 * phrases or salt differ from the cached ones. Writing appends a digest and then encrypts; reading
 * undoes this in reverse order and gives an empty string as soon as one stage fails.
 */
#include "frame/security_prefs.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "frame/settings.h"

namespace linkfall {
namespace {

// Used by both derivations. Another count gives other keys and other stored names, so values saved
// before would no longer be found.
constexpr int kIterations = 1000;

// The last key material derived in this run, with what it was derived from: every cipher of
// the same settings shares one derivation. Kept in memory only.
struct DerivedKeys {
    std::string passPhraseValue;
    std::string passPhraseKey;
    std::array<std::uint8_t, 8> salt{};
    // 48 bytes when the derivation worked: the AES key in the first 32, the IV in the last 16.
    engine::Bytes keyAndIv;
    std::string saltForKey;
};

std::mutex s_DerivedMutex;
std::optional<DerivedKeys> s_Derived;

}  // namespace

SecurityPrefs::SecurityPrefs(const Settings& settings) {
    const std::array<std::uint8_t, 8> salt = settings.SecureSaltBytes();
    // Held until the constructor returns, so the cache cannot be replaced by another thread
    // between the comparison and the copies below.
    std::lock_guard<std::mutex> lock(s_DerivedMutex);
    if (!s_Derived || s_Derived->passPhraseValue != settings.securePassPhraseValue ||
        s_Derived->passPhraseKey != settings.securePassPhraseKey || s_Derived->salt != salt) {
        DerivedKeys derived{
            settings.securePassPhraseValue,
            settings.securePassPhraseKey,
            salt,
            engine::Pbkdf2HmacSha1(settings.securePassPhraseValue, salt, kIterations, 48),
            {}};
        derived.saltForKey = engine::Base64Encode(
            engine::Pbkdf2HmacSha1(settings.securePassPhraseKey, salt, kIterations, 16));
        // A failed derivation is not kept: the next cipher tries again.
        if (derived.keyAndIv.size() != 48) {
            m_SaltForKey = derived.saltForKey;
            return;
        }
        s_Derived = std::move(derived);
    }
    std::copy_n(s_Derived->keyAndIv.begin(), 32, m_Key.begin());
    std::copy_n(s_Derived->keyAndIv.begin() + 32, 16, m_Iv.begin());
    m_SaltForKey = s_Derived->saltForKey;
}

std::string SecurityPrefs::MakeHash(std::string_view text) {
    return engine::Md5Hex(text);
}

std::string SecurityPrefs::Encrypt(std::string_view text) const {
    engine::Bytes cipher = engine::Aes256CbcEncrypt(m_Key, m_Iv, engine::AsBytes(text));
    return engine::Base64Encode(cipher);
}

std::optional<std::string> SecurityPrefs::Decrypt(std::string_view text) const {
    std::optional<engine::Bytes> cipher = engine::Base64Decode(text);
    if (!cipher) return std::nullopt;
    std::optional<engine::Bytes> plain = engine::Aes256CbcDecrypt(m_Key, m_Iv, *cipher);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

// The hash cannot be turned back into the name, so a lookup has to build the stored name again
// from the same key and salt.
std::string SecurityPrefs::StoredKey(std::string_view key) const {
    std::string salted(key);
    salted += m_SaltForKey;
    return MakeHash(salted);
}

void SecurityPrefs::SetSecurityValue(engine::KeyValueStore& store, std::string_view key,
                                     std::string_view value) const {
    std::string signed_(value);
    signed_ += MakeHash(value);
    // For the value "5" the signed text is 1 + 32 = 33 bytes, which padding brings to 48 and
    // Base64 to 64 characters.
    store.SetString(StoredKey(key), Encrypt(signed_));
}

std::string SecurityPrefs::GetSecurityValue(const engine::KeyValueStore& store,
                                            std::string_view key) const {
    std::string storedKey = StoredKey(key);
    if (!store.HasKey(storedKey)) return {};
    std::optional<std::string> deciphered = Decrypt(store.GetString(storedKey, ""));
    if (!deciphered) {
        engine::Log::Warning("Secure value '" + std::string(key) +
                             "' does not decipher; it reads as not stored");
        return {};
    }
    // With fewer bytes the unsigned subtraction below would wrap round. Exactly 32 bytes pass:
    // that is a stored empty value, which callers see as they see a missing one.
    if (deciphered->size() < kHashLength) {
        engine::Log::Warning("Secure value '" + std::string(key) +
                             "' is too short to carry its digest; it reads as not stored");
        return {};
    }
    // The views point into `deciphered`, so the value is copied out before that goes away.
    std::string_view whole(*deciphered);
    std::string_view value = whole.substr(0, whole.size() - kHashLength);
    std::string_view digest = whole.substr(whole.size() - kHashLength);
    if (MakeHash(value) != digest) {
        engine::Log::Warning("Secure value '" + std::string(key) +
                             "' fails its digest check; it reads as not stored");
        return {};
    }
    return std::string(value);
}

}  // namespace linkfall
