#pragma once
// The dimming panel drawn over the board while a link is drawn (abFxChooseBall): the group
// reachable from the first ball is raised above it, everything else sinks below.

#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace linkfall {

/// Owner of the dimming panel.
class GameControl : public engine::Component {
public:
    engine::Node* panelSelectBall = nullptr;  ///< the panel; drawn between layers 0 and 3

    /// Shows or hides the panel.
    void ActivePanelSelectBall(bool isActive);
};

}  // namespace linkfall
