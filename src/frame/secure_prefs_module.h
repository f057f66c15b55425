#pragma once
// The secure stored-settings service: every key and value goes through the cipher. Values
// are stored as text (ints and bools in decimal, floats in their shortest form, objects as
// JSON); one that is missing, tampered with or unreadable reads as not stored.

#include "engine/storage/key_value_store.h"
#include "frame/data_service.h"
#include "frame/security_prefs.h"

namespace linkfall {

class SecurePrefsModule final : public IDataService {
public:
    SecurePrefsModule(engine::KeyValueStore& store, IJsonService& json, const Settings& settings)
        : IDataService(json), m_Store(store), m_Cipher(settings) {}

    void SetInt(std::string_view key, int value) override;
    void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue) override;
    /// Read as an int with -1 standing for "absent".
    bool GetBool(std::string_view key, bool defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

    bool HasKey(std::string_view key) override;
    bool Save() override { return m_Store.Save(); }

    const SecurityPrefs& Cipher() const { return m_Cipher; }

private:
    engine::KeyValueStore& m_Store;
    SecurityPrefs m_Cipher;
};

}  // namespace linkfall
