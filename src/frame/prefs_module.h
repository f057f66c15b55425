/*
 * Passes typed reads and writes to one engine store with keys and values just as given, so an
 * entry is found there under its own name. Bools share the int entries: after SetBool with true,
 * GetInt on the same key gives 1.
 */
#pragma once
// The plain stored-settings service over the engine's key-value store.

#include "engine/storage/key_value_store.h"
#include "frame/data_service.h"

namespace linkfall {

class PrefsModule final : public IDataService {
public:
    // `json` goes on to the IDataService base. The store is kept as a reference, so it must
    // outlive this object.
    PrefsModule(engine::KeyValueStore& store, IJsonService& json)
        : IDataService(json), m_Store(store) {}

    void SetInt(std::string_view key, int value) override { m_Store.SetInt(key, value); }
    /// Stored as the int 1 or 0.
    void SetBool(std::string_view key, bool value) override { m_Store.SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value) override { m_Store.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        m_Store.SetString(key, value);
    }

    int GetInt(std::string_view key, int defaultValue) override {
        return m_Store.GetInt(key, defaultValue);
    }
    /// The stored int, with -1 standing for "absent": -1 gives the default.
    bool GetBool(std::string_view key, bool defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override {
        return m_Store.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return m_Store.GetString(key, defaultValue);
    }

    bool HasKey(std::string_view key) override { return m_Store.HasKey(key); }
    bool Save() override { return m_Store.Save(); }

private:
    // Not owned; Save and every read and write act on it directly, with no copy held here.
    engine::KeyValueStore& m_Store;
};

}  // namespace linkfall
