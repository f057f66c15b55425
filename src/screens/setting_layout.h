#pragma once
// Builds the settings screen's node tree in code, the nodes named as the screen's fields
// ("btnSound", "txtSound", "iconToogleSound", "btnReducedMotion", "btnLeftHanded"…) so scripts
// can find and tap them: a popup panel titled "Settings" with a row per switch (sound,
// vibration, reduced motion, left-handed), a restart button and a close button, laid
// out for the 1080-unit-wide reference canvas over a cover that dims the board and takes
// every touch. It starts hidden.

#include "screens/screen_setting.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

/// Builds the settings screen under `canvas` as a node named "ScreenSetting" stretched over
/// it, registered in PoolData.
ScreenSetting& BuildScreenSetting(engine::Scene& scene, engine::Node& canvas);

}  // namespace linkfall
