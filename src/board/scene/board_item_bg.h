#pragma once
// The box overlay of one cell on a boss level: a crate under the ball that breaks when the
// ball on it is removed, counting towards the box goal.

#include "engine/scene/component.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class BoardLabel;

/// One cell's box overlay.
class ItemBoardBG : public engine::Component {
public:
    /// Makes an overlay node under `parent` (the board's itemBoardPrefab).
    static ItemBoardBG& Create(engine::Node& parent);

    int numberBreak = 4;                        ///< hits left; 0 means no box on this cell
    BoardLabel* txtDebug = nullptr;             ///< shows numberBreak
    engine::SpriteRenderer* spBoard = nullptr;  ///< the crate picture

    /// numberBreak = number (the hits the rules say are left); the crate shows when it is not
    /// 0; the label shows the number.
    void SetDataItemBoard(int number);

private:
    void Refresh();
};

}  // namespace linkfall
