/*
 * Checks how settings survive a trip through the key-value store, once in plain form and once
 * enciphered with a digest. Both modules write to one in-memory store, so a test can save through
 * a module and then read or damage the raw entry behind its back. The recurring rule is that a
 * value which is missing, damaged or unparsable reads as the caller's default, never as an error.
 * GoogleTest builds a new fixture for each test, so no stored entry carries over, while the pool
 * data and log switch are static and are reset by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/prefs_module.h"
#include "frame/secure_prefs_module.h"
#include "frame/settings.h"

namespace linkfall {
namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        PoolData::Clear();
    }

    // The order of these members matters: the two modules are built from the store, the JSON
    // module and the settings, so those must be declared first.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::CreateInMemory();
    JsonDotNetModule json;
    Settings settings;
    PrefsModule plain{*store, json};
    SecurePrefsModule secure{*store, json, settings};
};

TEST_F(StoredSettingsTest, PlainBoolsAreIntsWithMinusOneMeaningAbsent) {
    plain.SetBool("on", true);
    EXPECT_EQ(store->GetInt("on", 0), 1);
    EXPECT_TRUE(plain.GetBool("on", false));
    // With -1 stored the answer follows the default passed in, so both defaults are tried; one
    // alone could not tell "absent" from a fixed answer.
    store->SetInt("marker", -1);
    EXPECT_TRUE(plain.GetBool("marker", true));
    EXPECT_FALSE(plain.GetBool("marker", false));
    // Integers other than 0 and 1 are not rejected: 2 reads as true although the default is false.
    store->SetInt("two", 2);
    EXPECT_TRUE(plain.GetBool("two", false));
    EXPECT_FALSE(plain.GetBool("missing", false));
}

TEST_F(StoredSettingsTest, PlainObjectsRoundTripAndEmptyTextGivesTheDefault) {
    PlayerData player;
    player.gold = 77;
    plain.SetObject("PlayerData", player);
    EXPECT_EQ(plain.GetObject<PlayerData>("PlayerData", PlayerData{}).gold, 77);
    plain.SetString("empty", "");
    PlayerData fallback;
    fallback.level = 5;
    EXPECT_EQ(plain.GetObject<PlayerData>("empty", fallback).level, 5);
    plain.SetString("garbage", "{not json");
    EXPECT_EQ(plain.GetObject<PlayerData>("garbage", fallback).level, 5);
}

TEST_F(StoredSettingsTest, SecureValuesRoundTripUnderHashedKeys) {
    secure.SetInt("count", -42);
    secure.SetBool("flag", true);
    secure.SetFloat("ratio", 0.125f);
    secure.SetString("name", "Ünïcode ✓");
    EXPECT_EQ(secure.GetInt("count", 0), -42);
    EXPECT_TRUE(secure.GetBool("flag", false));
    EXPECT_FLOAT_EQ(secure.GetFloat("ratio", 0.0f), 0.125f);
    EXPECT_EQ(secure.GetString("name", ""), "Ünïcode ✓");
    EXPECT_TRUE(secure.HasKey("count"));
    EXPECT_FALSE(secure.HasKey("nothing"));
    EXPECT_FALSE(store->HasKey("count")) << "key names are never stored in clear";
    const std::string storedKey = secure.Cipher().StoredKey("name");
    // The stored name has a fixed length of 32 characters whatever the length of the clear name,
    // here only four.
    EXPECT_EQ(storedKey.size(), 32u);
    EXPECT_EQ(store->GetString(storedKey, "").find("Ünïcode"), std::string::npos);
}

TEST_F(StoredSettingsTest, StoredFormIsTheEncipheredValueFollowedByItsDigest) {
    secure.SetString("k", "value");
    const SecurityPrefs& cipher = secure.Cipher();
    std::string stored = store->GetString(cipher.StoredKey("k"), "");
    auto plainText = cipher.Decrypt(stored);
    // Must stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(plainText);
    EXPECT_EQ(*plainText, "value" + SecurityPrefs::MakeHash("value"));
    EXPECT_EQ(cipher.StoredKey("k"), SecurityPrefs::MakeHash("k" + cipher.SaltForKey()));
    // A fixed known answer pins the hash function itself; the two comparisons above use MakeHash
    // on both sides and would still agree if it changed.
    EXPECT_EQ(SecurityPrefs::MakeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(StoredSettingsTest, TamperedOrUnreadableValuesReadAsNotStored) {
    const SecurityPrefs& cipher = secure.Cipher();
    const std::string key = cipher.StoredKey("gold");
    struct Row {
        const char* what;
        std::string stored;
    };
    std::string good = cipher.Encrypt("999" + SecurityPrefs::MakeHash("999"));
    // Each row breaks a different stage of reading: the digest comparison, the length needed to
    // hold a digest, the Base64 decoding or the block decryption.
    const Row rows[] = {
        {"wrong digest", cipher.Encrypt("999" + SecurityPrefs::MakeHash("998"))},
        {"shorter than a digest", cipher.Encrypt("short")},
        {"no digest at all", cipher.Encrypt("")},
        {"not Base64", "%%%not base64%%%"},
        {"Base64 of a partial block", good.substr(0, 8)},
        {"plain text", "999"},
        {"empty", ""},
    };
    for (const Row& row : rows) {
        store->SetString(key, row.stored);
        EXPECT_EQ(secure.GetInt("gold", 5), 5) << row.what;
        // HasKey is false although the raw entry exists, so it depends on the value being readable
        // and not just on the key.
        EXPECT_FALSE(secure.HasKey("gold")) << row.what;
    }
    // The intact value under the same key reads back as 999, which shows that the rows failed
    // because of their values and not because of a wrong key.
    store->SetString(key, good);
    EXPECT_EQ(secure.GetInt("gold", 5), 999);
}

TEST_F(StoredSettingsTest, NumbersThatDoNotParseGiveTheDefault) {
    secure.SetString("n", "12abc");
    EXPECT_EQ(secure.GetInt("n", 3), 3);
    EXPECT_FLOAT_EQ(secure.GetFloat("n", 1.5f), 1.5f);
    // All digits, but larger than a 32-bit int can hold (2147483647), so it counts as unparsable
    // and is not clamped or wrapped.
    secure.SetString("big", "99999999999");
    EXPECT_EQ(secure.GetInt("big", 3), 3);
}

TEST_F(StoredSettingsTest, OtherPassPhrasesCannotReadTheValues) {
    secure.SetString("secret", "hello");
    Settings other = settings;
    // Picks whichever letter differs from the present one, so the phrase changes whatever it was.
    other.securePassPhraseValue[0] = other.securePassPhraseValue[0] == 'a' ? 'b' : 'a';
    other.securePassPhraseKey = settings.securePassPhraseKey;
    SecurePrefsModule stranger(*store, json, other);
    EXPECT_EQ(stranger.GetString("secret", "none"), "none");
    // Ciphers made after the stranger's read with the keys of their own settings again.
    SecurePrefsModule again(*store, json, settings);
    EXPECT_EQ(again.GetString("secret", "none"), "hello");
}

TEST_F(StoredSettingsTest, TamperedPlayerRecordComesBackAsTheDefaultRecord) {
    PlayerData player;
    player.gold = 5000;
    secure.SetObject("PlayerData", player);
    EXPECT_EQ(secure.GetObject<PlayerData>("PlayerData", PlayerData{}).gold, 5000);

    const std::string key = secure.Cipher().StoredKey("PlayerData");
    std::string stored = store->GetString(key, "");
    // Replaces one character in the middle with another that is also valid Base64, so the text
    // still decodes and the damage has to be noticed later on.
    stored[stored.size() / 2] = stored[stored.size() / 2] == 'A' ? 'B' : 'A';
    store->SetString(key, stored);
    EXPECT_EQ(secure.GetObject<PlayerData>("PlayerData", PlayerData{}).gold, 0);
}

}  // namespace
}  // namespace linkfall
