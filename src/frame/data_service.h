#pragma once
// Stored settings as the game uses them: a plain service and a secure one behind one
// interface. Objects are stored as JSON text through the JSON service.

#include <functional>
#include <string>
#include <string_view>

#include "frame/json_service.h"

namespace linkfall {

class IDataService {
public:
    explicit IDataService(IJsonService& json) : m_Json(json) {}
    virtual ~IDataService() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

    /// Whether a value is stored (for the secure service: one that reads back intact).
    virtual bool HasKey(std::string_view key) = 0;
    /// Writes pending values to the device now; false when that failed (they stay pending).
    virtual bool Save() = 0;
    /// Stored settings are loaded with the store; the callback is never called.
    void Load(const std::function<void()>& /*callback*/) {}

    /// Stores the record as JSON text.
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, m_Json.ToJson(value));
    }

    /// The stored record, or `defaultValue` when nothing readable is stored.
    template <class T>
    T GetObject(std::string_view key, T defaultValue) {
        std::string text = GetString(key, "");
        if (text.empty()) return defaultValue;
        std::optional<T> read = m_Json.template FromJson<T>(text);
        if (!read) {
            engine::Log::Warning("Stored object '" + std::string(key) +
                                 "' does not read; using the default");
            return defaultValue;
        }
        return std::move(*read);
    }

protected:
    IJsonService& m_Json;
};

}  // namespace linkfall
