/*
 * Reads stored integers as flags; a stored -1 counts as absent and gives the default.
 */
#include "frame/prefs_module.h"

namespace linkfall {

bool PrefsModule::GetBool(std::string_view key, bool defaultValue) {
    int stored = m_Store.GetInt(key, -1);
    return stored == -1 ? defaultValue : stored != 0;
}

}  // namespace linkfall
