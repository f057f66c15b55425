/*
 * Builds one shared set of JSON, plain and secure services on first use, both modules working over
 * the engine store and the same JSON service. Reset destroys it, so references obtained from Get
 * earlier must not be used afterwards.
 */
#include "frame/stored_settings.h"

#include "engine/storage/prefs.h"
#include "frame/pool_data.h"
#include "frame/settings.h"

namespace linkfall {
namespace {

std::unique_ptr<StoredSettings>& Current() {
    static std::unique_ptr<StoredSettings> current;
    return current;
}

}  // namespace

StoredSettings::StoredSettings()
    : m_Plain(std::make_unique<PrefsModule>(engine::Prefs::Store(), m_Json)),
      m_Secure(std::make_unique<SecurePrefsModule>(engine::Prefs::Store(), m_Json,
                                                   PoolData::Get<Settings>())) {}

StoredSettings& StoredSettings::Get() {
    if (!Current()) Current() = std::make_unique<StoredSettings>();
    return *Current();
}

void StoredSettings::Reset() {
    Current().reset();
}

}  // namespace linkfall
