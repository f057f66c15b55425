/*
 * Turns text into Base64 and back, under a key and IV derived from a pass phrase and a random
 * salt. The salt travels in front of the cipher text, so the reader can derive the same pair from
 * the pass phrase alone. Both directions share one derivation, its sizes and its iteration count,
 * so changing one of these makes texts already written unreadable.
 */
#include "services/support/support_cipher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>

#include "engine/base/crypto.h"
#include "engine/base/log.h"

namespace linkfall {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 16;

struct KeyAndIv {
    std::array<std::uint8_t, kKeyBytes> key{};
    std::array<std::uint8_t, kIvBytes> iv{};
};

std::optional<KeyAndIv> Derive(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
    const engine::Bytes derived =
        engine::Pbkdf2HmacSha1(passPhrase, salt, kSupportCipherIterations, kKeyBytes + kIvBytes);
    // The copies below read exactly 48 bytes: 0 to 31 become the key, 32 to 47 the IV.
    if (derived.size() != kKeyBytes + kIvBytes) return std::nullopt;
    KeyAndIv out;
    std::copy_n(derived.begin(), kKeyBytes, out.key.begin());
    std::copy_n(derived.begin() + kKeyBytes, kIvBytes, out.iv.begin());
    return out;
}

}  // namespace

std::optional<std::string> EncipherSupportText(std::string_view plain,
                                               std::string_view passPhrase) {
    engine::Bytes salt(kSaltBytes);
    std::random_device source;
    for (std::uint8_t& byte : salt) byte = static_cast<std::uint8_t>(source());

    const std::optional<KeyAndIv> keys = Derive(passPhrase, salt);
    if (!keys) {
        engine::Log::Error("Support cipher: no key could be derived");
        return std::nullopt;
    }
    const engine::Bytes cipher =
        engine::Aes256CbcEncrypt(keys->key, keys->iv, engine::AsBytes(plain));
    if (cipher.empty()) {
        engine::Log::Error("Support cipher: the text could not be enciphered");
        return std::nullopt;
    }
    // From here `salt` holds the whole record: 32 bytes of cipher text make it 48 bytes long,
    // which is 64 Base64 characters.
    salt.insert(salt.end(), cipher.begin(), cipher.end());
    return engine::Base64Encode(salt);
}

std::optional<std::string> DecipherSupportText(std::string_view text, std::string_view passPhrase) {
    const std::optional<engine::Bytes> bytes = engine::Base64Decode(text);
    // Sixteen bytes would be a salt with nothing after it, so 17 is the least accepted; this also
    // keeps `first` and `subspan` within the data.
    if (!bytes || bytes->size() <= kSaltBytes) return std::nullopt;
    const std::span<const std::uint8_t> all(*bytes);
    const std::optional<KeyAndIv> keys = Derive(passPhrase, all.first(kSaltBytes));
    if (!keys) return std::nullopt;
    const std::optional<engine::Bytes> plain =
        engine::Aes256CbcDecrypt(keys->key, keys->iv, all.subspan(kSaltBytes));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace linkfall
