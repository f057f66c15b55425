#pragma once
// Cipher primitives for the secure stored settings, all taken from OpenSSL's EVP layer:
// MD5, PBKDF2-HMAC-SHA1, AES-256-CBC with PKCS#7 padding, and a strict Base64 codec.
// Nothing here logs keys, pass phrases or plain text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A run of raw bytes.
using Bytes = std::vector<std::uint8_t>;

/// MD5 digest of `data`.
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);

/// MD5 of the bytes of `text` (taken as UTF-8), as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);

/// PBKDF2 with HMAC-SHA1: `length` bytes derived from `password` and `salt`. Empty when
/// `iterations` < 1 or a size is beyond what OpenSSL takes (logged as an error).
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length);

/// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> data);

/// Decodes canonical Base64: length a multiple of 4, only alphabet characters, at most two
/// '=' and only at the end, unused bits zero. Anything else (spaces too) gives nullopt.
std::optional<Bytes> Base64Decode(std::string_view text);

/// AES-256-CBC with PKCS#7 padding; the result is 16 to 16 + plain.size() bytes long.
/// Empty only if OpenSSL itself fails (logged as an error).
Bytes Aes256CbcEncrypt(std::span<const std::uint8_t, 32> key, std::span<const std::uint8_t, 16> iv,
                       std::span<const std::uint8_t> plain);

/// Reverse of Aes256CbcEncrypt. nullopt when the cipher text is empty, not a multiple of
/// 16 bytes, or its padding is wrong (the usual sign of a wrong key or tampered data).
std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t, 32> key,
                                      std::span<const std::uint8_t, 16> iv,
                                      std::span<const std::uint8_t> cipher);

/// Lower-case hexadecimal digits of `data`, two per byte.
std::string ToHex(std::span<const std::uint8_t> data);

/// The bytes of `text`, unchanged (a view, valid as long as the text is).
std::span<const std::uint8_t> AsBytes(std::string_view text);

}  // namespace engine
