// Fuzzes the secure stored-settings reader. The input is the text the store holds for a
// secure key (Base64 of the cipher text of value + digest), read with the default settings
// as every accessor of the secure service does. Along the way: Base64 that decodes must be
// canonical, cipher text that deciphers must encrypt back to itself, and any text stored
// through the service must read back exactly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/crypto.h"
#include "engine/storage/key_value_store.h"
#include "frame/json_service.h"
#include "frame/secure_prefs_module.h"
#include "frame/settings.h"
#include "fuzz_support.h"

namespace {

using linkfall::fuzz::Check;

struct Fixture {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    linkfall::JsonDotNetModule json;
    linkfall::Settings settings;
    linkfall::SecurePrefsModule secure{*store, json, settings};
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void CheckCodecs(std::string_view input) {
    const std::optional<engine::Bytes> decoded = engine::Base64Decode(input);
    if (!decoded) return;
    Check(engine::Base64Encode(*decoded) == input, "only canonical Base64 decodes");

    // A fixed key of our own: the property does not depend on the key.
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const std::optional<engine::Bytes> plain = engine::Aes256CbcDecrypt(key, iv, *decoded);
    if (!plain) return;
    Check(engine::Aes256CbcEncrypt(key, iv, *plain) == *decoded,
          "deciphered text enciphers back to the same cipher text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    const std::string_view input = linkfall::fuzz::AsText(data, size);
    CheckCodecs(input);

    Fixture& f = Shared();
    f.store->DeleteAll();
    const linkfall::SecurityPrefs& cipher = f.secure.Cipher();
    f.store->SetString(cipher.StoredKey("value"), input);

    const std::string text = f.secure.GetString("value", "");
    Check(f.secure.HasKey("value") == !text.empty(), "HasKey agrees with GetString");
    const int number = f.secure.GetInt("value", 7);
    if (text.empty()) Check(number == 7, "an unreadable value reads as the default int");
    (void)f.secure.GetFloat("value", 0.5f);
    (void)f.secure.GetBool("value", true);

    // Whatever the reader made of it, a text stored through the service reads back as it was.
    f.secure.SetString("copy", input);
    const std::string copy = f.secure.GetString("copy", "");
    Check(copy == input, "a stored text reads back unchanged");
    if (!text.empty()) {
        f.secure.SetString("again", text);
        Check(f.secure.GetString("again", "") == text, "a read text stores and reads again");
    }
    return 0;
}
