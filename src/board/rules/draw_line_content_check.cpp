/*
 * Runs the draw-line solver over three puzzle lists of the configuration and records a problem for
 * each puzzle it does not find winnable. Every record reaches Check as a LevelInfo, which is built
 * into a puzzle and solved, and the verdict becomes a message. All calls add to the same report,
 * so its problems stand in the order the lists are walked.
 */
#include "board/rules/draw_line_content_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/level_info.h"

namespace linkfall::rules {
namespace {

// The pairs of a boss draw-line record have no board of their own: they are laid out on
// the smallest board centred on 0 that holds them, one unit a cell.
LevelInfo BoardOf(const LevelDrawInfo& draw) {
    // Farthest distance from 0 on each axis, over both ends of every pair. Points at x = -2 and x
    // = 1 give 2, hence 2 * 2 + 1 = 5 columns, from -2 to 2; a farthest x of 1.5 gives 4 columns,
    // centred on half units.
    float x = 0.0f;
    float y = 0.0f;
    for (const DrawInfo& info : draw.listBallInfo) {
        for (const ConfigVector3& p : {info.position01, info.position02}) {
            // Infinities and NaN are left out, as they could not be rounded to a board size below.
            if (std::isfinite(p.x)) x = std::max(x, std::abs(p.x));
            if (std::isfinite(p.y)) y = std::max(y, std::abs(p.y));
        }
    }
    LevelInfo level;
    level.levelDraw = draw;
    level.Grid_Width = static_cast<int>(std::lround(2.0f * x)) + 1;
    level.Grid_Height = static_cast<int>(std::lround(2.0f * y)) + 1;
    level.moves = static_cast<int>(draw.listBallInfo.size());
    level.CaculatorLevelDraw();
    return level;
}

void Check(const LevelInfo& level, bool countMoves, const char* list, const char* file, int index,
           DrawSolverLimits limits, DrawLineContentReport& report) {
    const DrawLinePuzzle puzzle =
        DrawLinePuzzle::Build(DrawLinePuzzle::SetupOf(level, countMoves), nullptr);
    const DrawSolution solution = SolveDrawLine(puzzle, limits);
    ++report.puzzles;
    // Added for every verdict, so the total covers the puzzles that pass as well.
    report.steps += solution.steps;
    std::string message;
    switch (solution.verdict) {
        case DrawVerdict::Solved:
            // A solution shows that the lines fit, not that the moves suffice. With counted moves,
            // 4 moves for 5 pairs is still a problem; otherwise the message stays empty.
            if (countMoves && puzzle.MovesLeft() < puzzle.PairCount()) {
                message = "the draw-line puzzle cannot be won: its " +
                          std::to_string(puzzle.MovesLeft()) + " moves are fewer than its " +
                          std::to_string(puzzle.PairCount()) + " pairs, one move a join";
            }
            break;
        case DrawVerdict::NoSolution:
            message =
                "the draw-line puzzle cannot be solved: no lines join all its " +
                std::to_string(puzzle.PairCount()) + " pairs without touching each other on the " +
                std::to_string(puzzle.Columns()) + " x " + std::to_string(puzzle.Rows()) + " board";
            break;
        // Running out of steps proves nothing either way, yet it is reported like a proven
        // failure.
        case DrawVerdict::Undecided:
            message = "the draw-line puzzle could not be solved within " +
                      std::to_string(limits.maxSteps) + " cells tried; make it smaller";
            break;
        case DrawVerdict::OffCells:
            message = "the draw-line puzzle cannot be checked: " + solution.problem;
            break;
    }
    // An empty message is the only sign of a pass, so a verdict added to the switch must set one
    // to be reported.
    if (message.empty()) return;
    ContentProblem problem;
    problem.list = list;
    problem.index = index;
    problem.file = file;
    problem.message = message + "; only Skip level passes it";
    report.problems.push_back(std::move(problem));
}

}  // namespace

// `limits` applies to each puzzle separately, and each index counts from 0 within its own list.
DrawLineContentReport CheckDrawLinePuzzles(const GameConfig& config, DrawSolverLimits limits) {
    DrawLineContentReport report;
    for (std::size_t i = 0; i < config.listLevelDraw.size(); ++i) {
        Check(config.listLevelDraw[i], false, "listLevelDraw", "draw_levels.json",
              static_cast<int>(i), limits, report);
    }
    // The second list is played with its moves counted: a join costs one.
    for (std::size_t i = 0; i < config.listLevelDrawV2.size(); ++i) {
        Check(config.listLevelDrawV2[i], true, "listLevelDrawV2", "draw_levels_v2.json",
              static_cast<int>(i), limits, report);
    }
    // Moves are not counted here, so the number BoardOf sets cannot lead to a shortage message.
    // The temporary level lives until Check returns.
    for (std::size_t i = 0; i < config.listLevelBossDraw.size(); ++i) {
        Check(BoardOf(config.listLevelBossDraw[i]), false, "listLevelBossDraw",
              "boss_draw_levels.json", static_cast<int>(i), limits, report);
    }
    return report;
}

}  // namespace linkfall::rules
