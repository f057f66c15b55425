/*
 * Keeps a single module root across scene loads: the first to awake publishes itself and its panel
 * through the statics, and a later one destroys its own node.
 */
#include "frame/module_controller.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"

namespace linkfall {

ModuleController* ModuleController::instance = nullptr;
ICheatCodePanel* ModuleController::cheatCode = nullptr;

void ModuleController::ApplyDefaultLogConfig() {
    // An absent key reads as 0, which leaves warnings and errors only.
    bool all = engine::Prefs::Store().GetInt(kLogEnabledKey, 0) == 1;
    engine::Log::SetFilter(all ? engine::LogType::Info : engine::LogType::Warning);
}

void ModuleController::Awake() {
    if (instance != nullptr && instance != this) {
        m_IsDuplicate = true;
        GetScene().Destroy(GetNode());
        return;
    }
    instance = this;
    GetScene().DontDestroyOnLoad(GetNode());
    cheatCode = GetNode().GetComponentInChildren<ICheatCodePanel>(true);
    ApplyDefaultLogConfig();
}

void ModuleController::OnDestroy() {
    // A duplicate must not clear the statics, which still point to the surviving root and its
    // panel.
    if (m_IsDuplicate || instance != this) return;
    instance = nullptr;
    cheatCode = nullptr;
}

}  // namespace linkfall
