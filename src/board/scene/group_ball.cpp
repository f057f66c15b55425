/*
 * Centres the grid's balls on the container at unit scale, lets its ScaleGrid resize the
 * container, then reads the balls' resulting world positions back into the position grid.
 */
#include "board/scene/group_ball.h"

#include "board/scene/ball_color.h"
#include "board/scene/board_scale_grid.h"
#include "engine/scene/node.h"

namespace linkfall {

void GroupBall::SortGroup() {
    engine::Node& node = GetNode();
    node.localScale = engine::Vector3::One();
    row = groupGridBall.Rows();
    column = groupGridBall.Columns();
    const engine::Vector3 origin = node.Position();
    // Yspace separates columns and Xspace rows: 8 columns at 0.85 put column 0 at 2.975 left of
    // the origin.
    Xstart = origin.x - 0.5f * Yspace * static_cast<float>(column - 1);
    Ystart = origin.y - 0.5f * Xspace * static_cast<float>(row - 1);
    for (int i = 0; i < row; ++i) {
        for (int j = 0; j < column; ++j) {
            if (BallColor* ball = groupGridBall.At(i, j)) {
                ball->GetNode().SetPosition({Xstart + Yspace * static_cast<float>(j),
                                             Ystart + Xspace * static_cast<float>(i), origin.z});
            }
        }
    }
    if (auto* scaler = node.GetComponent<ScaleGrid>()) scaler->SetScale();
    // Read only after scaling, since Xstart and Ystart hold unscaled positions; a cell without a
    // ball keeps the default vector.
    groupGridPositionBall = BoardGrid<engine::Vector3>(row, column);
    for (int i = 0; i < row; ++i) {
        for (int j = 0; j < column; ++j) {
            if (BallColor* ball = groupGridBall.At(i, j)) {
                groupGridPositionBall.At(i, j) = ball->GetNode().Position();
            }
        }
    }
}

}  // namespace linkfall
