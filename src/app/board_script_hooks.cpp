#include "app/board_script_hooks.h"

#include "app/script_runner.h"
#include "board/scene/board_goals.h"
#include "board/scene/game_play_group.h"
#include "frame/pool_data.h"
#include "frame/ui_group.h"

namespace linkfall {

void ConnectBoardHooks(ScriptBoardHooks& hooks) {
    // The registry is asked every time: the board may be rebuilt while the script runs.
    hooks.cellToScreen = [](int row, int column) -> std::optional<engine::Vector2> {
        GamePlayGroup* board = PoolData::TryGet<GamePlayGroup>();
        if (board == nullptr) return std::nullopt;
        return board->BallScreenPosition(row, column);
    };
    hooks.addToDump = [](engine::json::Json& dump) {
        if (UIGroup* ui = PoolData::TryGet<UIGroup>()) dump["screens"] = ui->ActiveScreenNames();
        GamePlayGroup* board = PoolData::TryGet<GamePlayGroup>();
        if (board == nullptr) return;
        dump["boardState"] = StatePlayGameName(board->PlayState());
        dump["moves"] = board->MovesLeft();
        dump["stars"] = board->Stars();
        engine::json::Json goals = engine::json::Json::object();
        for (const auto& [kind, remaining] : board->Goals().VisibleGoals())
            goals[PlayerTypeName(kind)] = remaining;
        dump["goals"] = goals;
        dump["grid"] = board->GridKinds();
    };
}

}  // namespace linkfall
