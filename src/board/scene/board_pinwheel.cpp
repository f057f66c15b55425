/*
 * Chooses the pinwheel's cell for a level and runs the pinwheels on the board. PinwheelTileIndex
 * picks the spot and PinwheelRing lists the cells around a centre, which PinWheelBall uses to
 * rotate the balls. CaculatorPinWheel and PinWheelBall both walk listPinWheel; the first also
 * reads listBallSelect, so it must run while the link is still listed.
 */
#include "board/scene/board_pinwheel.h"

#include <string>

#include "board/scene/ball_color.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/level_kind.h"
#include "engine/base/log.h"
#include "engine/tween/tween_manager.h"
#include "util/random_pro.h"

namespace linkfall {

int PinwheelTileIndex(const GameData& game, const PlayerData& player, int columns, int rows) {
    if (!game.abItemPinwheel || !isLevelPinwheel(game, player)) return -1;
    if (columns != 6 || rows != 6) return -1;
    const auto count = static_cast<std::int32_t>(game.listIndexPinwheel.size());
    if (count == 0) return -1;
    RandomPro random(player.level);
    const int spot = game.listIndexPinwheel[static_cast<std::size_t>(random.Range(0, count))];
    // Tiles are numbered row by row: spot 14 with 6 columns is row 2, column 2, while spot 5 is
    // row 0 and gets rejected as an edge cell.
    const int row = spot / columns;
    const int column = spot % columns;
    // The ring turns the eight cells around the pinwheel, so it must not stand on the edge.
    if (spot < 0 || row < 1 || row > rows - 2 || column < 1 || column > columns - 2) {
        engine::Log::Warning("listIndexPinwheel spot " + std::to_string(spot) +
                             " is on the edge of a 6 x 6 board or outside it; no pinwheel");
        return -1;
    }
    return spot;
}

std::array<GridIndex, 8> PinwheelRing(GridIndex centre) {
    const int r = centre.row;
    const int c = centre.column;
    return {GridIndex{r, c - 1},     GridIndex{r + 1, c - 1}, GridIndex{r + 1, c},
            GridIndex{r + 1, c + 1}, GridIndex{r, c + 1},     GridIndex{r - 1, c + 1},
            GridIndex{r - 1, c},     GridIndex{r - 1, c - 1}};
}

void GamePlayGroup::CaculatorPinWheel() {
    for (BallColor* pinwheel : listPinWheel) {
        // The flag stays true only when no selected ball lies within one row and one column of the
        // pinwheel, diagonals included.
        pinwheel->isAffect = true;
        for (const BallColor* ball : listBallSelect) {
            const int dr = ball->indexRow - pinwheel->indexRow;
            const int dc = ball->indexColumn - pinwheel->indexColumn;
            if (dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1) {
                pinwheel->isAffect = false;
                break;
            }
        }
    }
    // The counters step in a second pass, after every pinwheel's flag has been settled.
    for (BallColor* pinwheel : listPinWheel) pinwheel->SubtractionPinwheel();
}

void GamePlayGroup::PinWheelBall(std::function<void()> callBack) {
    bool anyTurned = false;
    if (groupBall != nullptr) {
        auto& grid = groupBall->groupGridBall;
        for (BallColor* pinwheel : listPinWheel) {
            if (!pinwheel->isRotationBall()) continue;
            const auto ring = PinwheelRing({pinwheel->indexRow, pinwheel->indexColumn});
            // The whole ring is read before any cell is written; moving balls one at a time would
            // overwrite the next ball before it was picked up.
            std::array<BallColor*, 8> balls{};
            bool complete = true;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                balls[k] = grid.Get(ring[k].row, ring[k].column);
                complete = complete && balls[k] != nullptr;
            }
            // Placement keeps pinwheels off the edge; a ring with a missing cell stays put.
            if (!complete) continue;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                // The modulo closes the ring: entry 7 moves to entry 0, so the upper left ball
                // goes to the left cell.
                const GridIndex to = ring[(k + 1) % ring.size()];
                grid.At(to.row, to.column) = balls[k];
                balls[k]->SetIndexRowCoumn(to.row, to.column);
            }
            pinwheel->Upspeed(0.3f);
            for (BallColor* ball : balls) ball->MoveBallTo(0.3f);
            anyTurned = true;
        }
    }
    if (anyTurned) {
        // The callback waits 0.4 s, a little longer than the 0.3 s slide. With no turn it runs at
        // once, before this method returns.
        After(0.4f, TWEEN_ROTATION_BALL, std::move(callBack));
    } else if (callBack) {
        callBack();
    }
}

}  // namespace linkfall
