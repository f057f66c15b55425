/*
 * Builds a crate overlay with its hit label and keeps both matching numberBreak. Create wires the
 * sprite and label into the component before the first Refresh; later changes arrive through
 * SetDataItemBoard, which stores the number and refreshes again.
 */
#include "board/scene/board_item_bg.h"

#include <string>

#include "board/scene/ball_art.h"
#include "board/scene/board_label.h"
#include "board/scene/game_play_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace linkfall {

ItemBoardBG& ItemBoardBG::Create(engine::Node& parent) {
    engine::Node& node = parent.GetScene().CreateNode("ItemBoardBG", &parent);
    node.localScale = {0.45f, 0.45f, 1.0f};
    auto& item = node.AddComponent<ItemBoardBG>();
    item.spBoard = &node.AddComponent<engine::SpriteRenderer>();
    item.spBoard->sortingLayer = engine::SortingLayer::Board;
    item.spBoard->sortingOrder = -5;
    engine::Node& label = node.GetScene().CreateNode("txtDebug", &node);
    // The node's 0.45 scale applies to the label too: under an unscaled parent the 0.62 offset
    // becomes about 0.28 world units and the 0.5 text height 0.225.
    label.localPosition = {0.62f, -0.62f, 0.0f};
    item.txtDebug = &label.AddComponent<BoardLabel>();
    item.txtDebug->worldHeight = 0.5f;
    item.txtDebug->sortingOrder = -4;
    item.Refresh();
    return item;
}

void ItemBoardBG::SetDataItemBoard(int number) {
    numberBreak = number;
    Refresh();
}

void ItemBoardBG::Refresh() {
    if (spBoard != nullptr) {
        spBoard->SetEnabled(numberBreak != 0);
        if (numberBreak != 0)
            spBoard->sprite = BallArt::GetSprite(BallArt::BoxSpriteName(numberBreak));
    }
    // The corner label tells hits left, 0 included: a broken crate reads as done.
    if (txtDebug != nullptr) txtDebug->text = std::to_string(numberBreak);
}

}  // namespace linkfall
