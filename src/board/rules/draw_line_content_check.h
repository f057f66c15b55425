#pragma once
// Every shipped draw-line puzzle must be solvable: the content check runs the solver over each
// draw-line list as the game plays it (the puzzle as built from its record, the second list
// with its moves counted) and names each puzzle it cannot solve, or cannot decide within the
// solver's bound.

#include <vector>

#include "board/rules/draw_line_solver.h"
#include "content/content_check.h"
#include "content/game_config.h"

namespace linkfall::rules {

/// What the check found over all the draw-line lists.
struct DrawLineContentReport {
    std::vector<ContentProblem> problems;  ///< one per puzzle that cannot be won; never fatal
    int puzzles = 0;                       ///< puzzles solved or tried
    long steps = 0;                        ///< cells the solver tried over all of them
};

/// Solves every puzzle of `listLevelDraw`, `listLevelDrawV2` and `listLevelBossDraw`.
DrawLineContentReport CheckDrawLinePuzzles(const GameConfig& config, DrawSolverLimits limits = {});

}  // namespace linkfall::rules
