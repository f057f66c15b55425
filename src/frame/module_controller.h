#pragma once
// The module root: survives scene loads, holds the developer panel and applies the
// stored logging switch at start-up.

#include <string_view>

#include "engine/scene/component.h"
#include "frame/cheat_code_panel.h"

namespace linkfall {

class ModuleController : public engine::Component {
public:
    /// Stored setting: 1 passes every log message, anything else warnings and errors only.
    static constexpr std::string_view kLogEnabledKey = "zorvLogger.logEnabled";

    /// The surviving module root, or null.
    static ModuleController* instance;
    /// The developer panel found below the module root, or null.
    static ICheatCodePanel* cheatCode;

    /// Sets the log filter from the stored logging switch.
    static void ApplyDefaultLogConfig();

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsDuplicate = false;
};

}  // namespace linkfall
