#pragma once
// The stored-settings services of the running game: the JSON service, the plain service and
// the secure one, over the engine's key-value store. Made on first use; the services hub
// hands out these same objects.

#include <memory>

#include "frame/json_service.h"
#include "frame/prefs_module.h"
#include "frame/secure_prefs_module.h"

namespace linkfall {

class StoredSettings {
public:
    /// The services of the process, made over the installed store on first use.
    static StoredSettings& Get();
    /// Drops them (the store was replaced, or a fresh run in tests).
    static void Reset();

    JsonDotNetModule& Json() { return m_Json; }
    PrefsModule& DataNormal() { return *m_Plain; }
    SecurePrefsModule& DataSecure() { return *m_Secure; }

    StoredSettings();

private:
    JsonDotNetModule m_Json;
    std::unique_ptr<PrefsModule> m_Plain;
    std::unique_ptr<SecurePrefsModule> m_Secure;
};

}  // namespace linkfall
