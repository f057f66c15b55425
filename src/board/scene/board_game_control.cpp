/*
 * Switches the dimming panel on or off, doing nothing while none is assigned.
 */
#include "board/scene/board_game_control.h"

#include "engine/scene/node.h"

namespace linkfall {

void GameControl::ActivePanelSelectBall(bool isActive) {
    if (panelSelectBall != nullptr) panelSelectBall->SetActive(isActive);
}

}  // namespace linkfall
