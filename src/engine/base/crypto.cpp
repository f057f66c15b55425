/*
 * Wraps OpenSSL's digest, key derivation, cipher and Base64 calls behind spans and owned buffers.
 * OpenSSL takes these lengths as int, so the Base64 and cipher loops feed their input in slices,
 * while the key derivation refuses sizes that do not fit. Both cipher directions run init,
 * updates, then final, and only the final call settles the padding and so the true length.
 * Failures come back as an empty result, a zeroed digest or nullopt.
 */
#include "engine/base/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/base/log.h"

namespace engine {
namespace {

// OpenSSL takes int lengths; large inputs go through in slices of this size.
constexpr std::size_t kSlice = std::size_t{1} << 20;
// Base64 slices must hold whole groups: 3 bytes in, 4 characters out.
constexpr std::size_t kBase64BytesPerSlice = 3 * 16384;
// Matches the byte slice: 65536 characters decode to 49152 bytes, so slice borders always fall
// between groups.
constexpr std::size_t kBase64CharsPerSlice = 4 * 16384;

// Lets each early return in the cipher functions release the context, which also wipes the key
// material held in it.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// An empty span may carry a null pointer. OpenSSL gets the address of a real byte instead, with a
// length of 0, so the byte is never read.
const unsigned char* DataOrEmpty(std::span<const std::uint8_t> data) {
    static const unsigned char empty = 0;
    return data.empty() ? &empty : data.data();
}

// Value of a Base64 alphabet character, or -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// EVP_DecodeBlock accepts whitespace and stray characters and keeps padding bytes in its
// output, so the text is checked here first and only canonical Base64 gets through.
bool IsCanonicalBase64(std::string_view text, std::size_t* padding) {
    if (text.size() % 4 != 0) return false;
    std::size_t pad = 0;
    while (pad < text.size() && pad < 3 && text[text.size() - 1 - pad] == '=') ++pad;
    // The count stops at three, which is enough to refuse "====" here without walking a long run
    // of '='.
    if (pad > 2) return false;
    std::size_t body = text.size() - pad;
    // '=' has no alphabet value, so padding in the middle fails here: "AB=C" counts no trailing
    // '=' and is refused at its third character.
    for (std::size_t i = 0; i < body; ++i) {
        if (Base64Value(text[i]) < 0) return false;
    }
    // The bits of the last character that fall outside the data must be zero, or two
    // different texts would decode to the same bytes.
    if (pad == 2 && (Base64Value(text[body - 1]) & 0x0F) != 0) return false;
    // Three characters carry 18 bits for 2 bytes, so the low 2 bits must be zero. "TWE=" ends in E
    // (4, and 4 & 3 = 0) and passes; "TWF=" ends in F (5, and 5 & 3 = 1) and is refused, as both
    // would decode to "Ma".
    if (pad == 1 && (Base64Value(text[body - 1]) & 0x03) != 0) return false;
    *padding = pad;
    return true;
}

}  // namespace

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(DataOrEmpty(data), data.size(), digest.data(), &length, EVP_md5(), nullptr) !=
            1 ||
        length != digest.size()) {
        Log::Error("Crypto: MD5 digest failed");
        digest.fill(0);
    }
    return digest;
}

std::string Md5Hex(std::string_view text) {
    return ToHex(Md5(AsBytes(text)));
}

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length) {
    if (iterations < 1) {
        Log::Error("Crypto: PBKDF2 needs at least one iteration");
        return {};
    }
    // The sizes are cast to int below, so anything larger would reach OpenSSL cut or negative.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX) {
        Log::Error("Crypto: PBKDF2 input or output too long");
        return {};
    }
    // Asking for nothing is not an error, so this returns empty without a log entry.
    if (length == 0) return {};
    Bytes out(length);
    const char* pass = password.empty() ? "" : password.data();
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), DataOrEmpty(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), out.data()) != 1) {
        // The buffer may already hold part of a derived key; a plain clear just before the memory
        // is freed could be optimised away.
        OPENSSL_cleanse(out.data(), out.size());
        Log::Error("Crypto: PBKDF2 derivation failed");
        return {};
    }
    return out;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string text;
    // Rounds up to whole groups: 1 byte gives 3 / 3 * 4 = 4 characters, 4 bytes give 6 / 3 * 4 =
    // 8.
    text.reserve((data.size() + 2) / 3 * 4);
    // One slice's output plus the terminating NUL that EVP_EncodeBlock writes.
    std::string slice(kBase64CharsPerSlice + 1, '\0');
    // Every slice but the last is a multiple of 3 bytes, so '=' can appear only at the very end.
    // 49153 bytes give 65536 characters from the first slice and 4 more, ending in "==", from the
    // second.
    for (std::size_t offset = 0; offset < data.size(); offset += kBase64BytesPerSlice) {
        std::size_t count = std::min(kBase64BytesPerSlice, data.size() - offset);
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(slice.data()),
                                      data.data() + offset, static_cast<int>(count));
        text.append(slice.data(), static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    std::size_t padding = 0;
    if (!IsCanonicalBase64(text, &padding)) return std::nullopt;
    // Sized for full groups because the decoder writes 3 bytes for every 4 characters, padded or
    // not: "TQ==" needs 3 bytes here and is trimmed to 1 at the end.
    Bytes out(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += kBase64CharsPerSlice) {
        std::size_t count = std::min(kBase64CharsPerSlice, text.size() - offset);
        int n = EVP_DecodeBlock(out.data() + written,
                                reinterpret_cast<const unsigned char*>(text.data() + offset),
                                static_cast<int>(count));
        if (n < 0) return std::nullopt;
        written += static_cast<std::size_t>(n);
    }
    // EVP_DecodeBlock turns each '=' into a zero byte; those are not part of the data.
    out.resize(written - padding);
    return out;
}

Bytes Aes256CbcEncrypt(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv,
                       std::span<const std::uint8_t> plain) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_EncryptInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(),
                                        nullptr) != 1) {
        Log::Error("Crypto: AES-256-CBC set-up failed");
        return {};
    }
    // PKCS#7 adds 1 to 16 bytes, a whole block when the input already fits: 5 bytes become 16, and
    // 16 become 32. One spare block therefore covers all the updates and the final call together.
    Bytes out(plain.size() + 16);
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < plain.size(); offset += kSlice) {
        std::size_t count = std::min(kSlice, plain.size() - offset);
        int n = 0;
        if (EVP_EncryptUpdate(context.get(), out.data() + written, &n, plain.data() + offset,
                              static_cast<int>(count)) != 1) {
            Log::Error("Crypto: AES-256-CBC encryption failed");
            return {};
        }
        // Updates put out whole blocks only and keep the rest in the context: 20 bytes give 16
        // here, and the final call pads the other 4 into a second block.
        written += static_cast<std::size_t>(n);
    }
    int n = 0;
    if (EVP_EncryptFinal_ex(context.get(), out.data() + written, &n) != 1) {
        Log::Error("Crypto: AES-256-CBC encryption failed");
        return {};
    }
    out.resize(written + static_cast<std::size_t>(n));
    return out;
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t, 32> key,
                                      std::span<const std::uint8_t, 16> iv,
                                      std::span<const std::uint8_t> cipher) {
    // Padding makes even an empty plain text one block long, so no output of Aes256CbcEncrypt is
    // refused here.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(),
                                        nullptr) != 1) {
        Log::Error("Crypto: AES-256-CBC set-up failed");
        return std::nullopt;
    }
    // EVP_DecryptUpdate may write up to one block more than it was given.
    Bytes out(cipher.size() + 16);
    std::size_t written = 0;
    bool ok = true;
    for (std::size_t offset = 0; ok && offset < cipher.size(); offset += kSlice) {
        std::size_t count = std::min(kSlice, cipher.size() - offset);
        int n = 0;
        ok = EVP_DecryptUpdate(context.get(), out.data() + written, &n, cipher.data() + offset,
                               static_cast<int>(count)) == 1;
        // The decryptor holds back the last block, since it may be padding: 32 bytes give 16 here,
        // and the final call checks and strips the rest.
        written += static_cast<std::size_t>(n);
    }
    int n = 0;
    // A failed update skips the final call but takes the same path, so the buffer is wiped in
    // either case.
    if (!ok || EVP_DecryptFinal_ex(context.get(), out.data() + written, &n) != 1) {
        // A failed decryption still leaves most of the plain text in the buffer.
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(written + static_cast<std::size_t>(n));
    return out;
}

std::string ToHex(std::span<const std::uint8_t> data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        // High half first, so 0x3F becomes "3f".
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine
