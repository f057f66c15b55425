/*
 * Compares MD5, PBKDF2, Base64 and AES-256-CBC results with fixed vectors, then tests round trips,
 * output sizes and refused input. Most tests walk a table of rows and stream the row's text or
 * reason into the failure message. FromHex and BytesOf turn literals into owned bytes, and the AES
 * tests share their vectors through a fixture. A refused decode or decryption shows as an empty
 * optional, while a refused key derivation gives empty bytes and one logged error.
 */
#include "engine/base/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

// Expected values below are the published test vectors, each re-checked with the openssl
// command line tool.

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Takes two digits at a time, so "0102" gives the bytes 01 and 02. An odd last digit is
    // dropped without notice, and writing the bound as i + 1 avoids the wrap-around that size() -
    // 1 would have on empty text.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

Bytes BytesOf(std::string_view text) {
    auto view = AsBytes(text);
    return {view.begin(), view.end()};
}

TEST(Md5, MatchesTheRfc1321TestSuite) {
    struct Row {
        std::string_view text;
        std::string_view digest;
    };
    const Row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890"
         "1234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // Not in the RFC: a non-ASCII text is hashed as its UTF-8 bytes (c3 a9).
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Md5Hex(row.text), row.digest) << "text \"" << row.text << "\"";
        EXPECT_EQ(ToHex(Md5(AsBytes(row.text))), row.digest) << "text \"" << row.text << "\"";
    }
}

TEST(Pbkdf2HmacSha1, MatchesTheRfc6070Vectors) {
    // Owning strings, because the row with embedded NUL bytes has to give its lengths, 9 and 5;
    // built from the bare literal, the password would stop at "pass".
    struct Row {
        std::string password;
        std::string salt;
        int iterations;
        std::string_view derived;
    };
    const Row rows[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Row& row : rows) {
        // Two hex digits stand for one byte, so the expected text also sets the length asked for.
        // SHA-1 yields 20 bytes per block: the 25-byte row needs part of a second block, and the
        // 16-byte row cuts the first one short.
        Bytes derived =
            Pbkdf2HmacSha1(row.password, AsBytes(row.salt), row.iterations, row.derived.size() / 2);
        EXPECT_EQ(ToHex(derived), row.derived) << "password of " << row.password.size()
                                               << " bytes, " << row.iterations << " iterations";
    }
}

TEST(Pbkdf2HmacSha1, ALongerOutputStartsWithTheShorterOne) {
    // The secure store takes its key and IV as consecutive slices of one derivation.
    Bytes salt = FromHex("0102030405060708");
    Bytes key = Pbkdf2HmacSha1("pass phrase", salt, 1000, 32);
    // 32 bytes end inside the second 20-byte SHA-1 block and 48 inside the third, so the
    // comparison also covers a cut within a block.
    Bytes keyAndIv = Pbkdf2HmacSha1("pass phrase", salt, 1000, 48);
    ASSERT_EQ(keyAndIv.size(), 48u);
    EXPECT_EQ(Bytes(keyAndIv.begin(), keyAndIv.begin() + 32), key);
}

TEST(Pbkdf2HmacSha1, RefusesZeroIterationsWithAnErrorThatKeepsThePasswordOut) {
    Log::SetStderrEnabled(false);
    std::vector<std::string> errors;
    int id = Log::AddListener([&](LogType type, std::string_view message) {
        if (type == LogType::Error) errors.emplace_back(message);
    });
    Bytes derived = Pbkdf2HmacSha1("hunter2-secret", AsBytes("salt"), 0, 20);
    // The listener writes into the local `errors`, so it has to go before that vector does. The
    // stderr setting outlives the test and is switched back on before the first assertion that
    // could leave early.
    Log::RemoveListener(id);
    Log::SetStderrEnabled(true);

    EXPECT_TRUE(derived.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("hunter2"), std::string::npos) << errors[0];
}

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
    struct Row {
        std::string_view plain;
        std::string_view encoded;
    };
    const Row rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Base64Encode(AsBytes(row.plain)), row.encoded) << "plain \"" << row.plain << "\"";
        std::optional<Bytes> decoded = Base64Decode(row.encoded);
        ASSERT_TRUE(decoded.has_value()) << "encoded \"" << row.encoded << "\"";
        EXPECT_EQ(*decoded, BytesOf(row.plain)) << "encoded \"" << row.encoded << "\"";
    }
}

TEST(Base64, RoundTripsEveryByteValueAndInputsLongerThanOneSlice) {
    Bytes allValues;
    for (int i = 0; i < 256; ++i) allValues.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(Base64Decode(Base64Encode(allValues)), allValues);

    // Past the internal slice size (49152 bytes), and not a multiple of 3.
    Bytes large(3 * 16384 * 2 + 1);
    // 98305 bytes make two full slices and one byte over.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
    std::string encoded = Base64Encode(large);
    // Four characters for each started group of 3: (98305 + 2) / 3 is 32769, times 4 gives 131076.
    EXPECT_EQ(encoded.size(), (large.size() + 2) / 3 * 4);
    // One leftover byte means two padding characters. Finding the first '=' at size - 2 also
    // proves that no slice was padded on its own in the middle of the text.
    EXPECT_EQ(encoded.find('='), encoded.size() - 2);
    EXPECT_EQ(Base64Decode(encoded), large);
}

TEST(Base64, RejectsEveryMalformedText) {
    struct Row {
        std::string_view text;
        const char* why;
    };
    // In "Zh==" the letter h is 33, binary 100001, but only its top two bits belong to the single
    // decoded byte; the low four must be zero, as in "Zg==". In "Zm9=" the last two bits of 61 are
    // the unused ones. The NUL row passes its length, as the literal alone would end after "Zm".
    const Row rows[] = {
        {"Z", "length 1"},
        {"Zg", "padding missing"},
        {"Zg=", "length not a multiple of 4"},
        {"Zm9vY", "length not a multiple of 4"},
        {"Z===", "three padding characters"},
        {"====", "padding only"},
        {"Zg=a", "padding before data"},
        {"Zm9vYg==Zm9v", "padding in the middle"},
        {"=m9v", "padding at the start"},
        {"Zh==", "unused bits not zero"},
        {"Zm9=", "unused bits not zero"},
        {"Zm9 ", "space"},
        {"Zm9v\nYmFy", "line break"},
        {" Zm9v", "leading space"},
        {"Zm9-", "URL-safe alphabet"},
        {"Zm9_", "URL-safe alphabet"},
        {"Zm9*", "character outside the alphabet"},
        {std::string_view("Zm\0v", 4), "NUL character"},
        {"Zm\xc3\xa9", "non-ASCII character"},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(Base64Decode(row.text).has_value()) << row.why;
    }
}

// Holds one NIST vector, built anew for each test, and turns byte vectors into the fixed-size
// spans that the cipher functions take.
class Aes256Cbc : public ::testing::Test {
protected:
    // NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
    const Bytes m_NistKey =
        FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes m_NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes m_NistPlain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes m_NistCipher = FromHex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    // The block that PKCS#7 adds after the vector's 64 bytes (16 bytes of 0x10, chained).
    const Bytes m_PaddingBlock = FromHex("3f461796d6b0d6b2e0c2a72b4d80e644");

    // Points at 32 bytes without checking the size, so `bytes` must hold at least that many and
    // outlive the span. Iv follows the same rule with 16.
    static std::span<const std::uint8_t, 32> Key(const Bytes& bytes) {
        return std::span<const std::uint8_t, 32>(bytes.data(), 32);
    }
    static std::span<const std::uint8_t, 16> Iv(const Bytes& bytes) {
        return std::span<const std::uint8_t, 16>(bytes.data(), 16);
    }
};

TEST_F(Aes256Cbc, MatchesTheNistVectorsWithOnePaddingBlockAdded) {
    Bytes cipher = Aes256CbcEncrypt(Key(m_NistKey), Iv(m_NistIv), m_NistPlain);
    // PKCS#7 adds a whole block when the input already fills its last one, so 64 bytes become 80.
    ASSERT_EQ(cipher.size(), 80u);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), m_NistCipher);
    EXPECT_EQ(Bytes(cipher.begin() + 64, cipher.end()), m_PaddingBlock);

    // The vector needs the extra block to decrypt here: its own last plain block ends in 37 10,
    // and 10 taken as a count would require sixteen bytes of 10.
    Bytes padded = m_NistCipher;
    padded.insert(padded.end(), m_PaddingBlock.begin(), m_PaddingBlock.end());
    EXPECT_EQ(Aes256CbcDecrypt(Key(m_NistKey), Iv(m_NistIv), padded), m_NistPlain);
}

TEST_F(Aes256Cbc, RoundTripsLengthsAroundTheBlockSize) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, (1u << 20) + 5u}) {
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 31);
        Bytes cipher = Aes256CbcEncrypt(Key(m_NistKey), Iv(m_NistIv), plain);
        // Goes to the next block boundary even from a boundary: 15 gives 16, 16 gives 32 and
        // 1048581 gives 1048592.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << "length " << length;
        EXPECT_EQ(Aes256CbcDecrypt(Key(m_NistKey), Iv(m_NistIv), cipher), plain)
            << "length " << length;
    }
}

TEST_F(Aes256Cbc, RefusesCipherTextItCannotTrust) {
    const Bytes key = FromHex("0101010101010101010101010101010101010101010101010101010101010101");
    const Bytes zeroIv(16, 0);
    // "coins=120" under `key` and a zero IV.
    const Bytes cipher = FromHex("36918419412cfd48ce7285af3f7cf254");
    // Shows first that the unchanged key, IV and cipher text decrypt, so that each refusal below
    // comes from what its row changes.
    ASSERT_EQ(Aes256CbcDecrypt(Key(key), Iv(zeroIv), cipher), BytesOf("coins=120"));

    // Differs in the last byte; decrypts to a block ending in 0x90, not a padding length.
    const Bytes wrongKey =
        FromHex("0101010101010101010101010101010101010101010101010101010101010102");
    // Turns the padding 07..07 into 07..07 02: a valid count whose fill bytes do not match.
    const Bytes wrongFillIv = FromHex("00000000000000000000000000000005");

    struct Row {
        Bytes key;
        Bytes iv;
        Bytes cipher;
        const char* why;
    };
    // CBC xors the IV into the first plain block, which is why an IV differing by 05 in its last
    // byte turns the final 07 into 02 and leaves the rest alone. A count of 2 asks for 02 02, but
    // the block then ends in 07 02. The rows of 15 and 17 bytes lie on either side of one block.
    const Row rows[] = {
        {key, zeroIv, {}, "empty cipher text"},
        {key, zeroIv, Bytes(cipher.begin(), cipher.begin() + 15), "15 bytes"},
        {key, zeroIv,
         [&] {
             Bytes b = cipher;
             b.push_back(0);
             return b;
         }(),
         "17 bytes"},
        {wrongKey, zeroIv, cipher, "wrong key"},
        {key, wrongFillIv, cipher, "padding fill bytes wrong"},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(Aes256CbcDecrypt(Key(row.key), Iv(row.iv), row.cipher).has_value()) << row.why;
    }
}

}  // namespace
}  // namespace engine
