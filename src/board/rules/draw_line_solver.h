#pragma once
// A solver for draw-line puzzles: it joins every pair by a route of cells of the puzzle's
// board, side by side, no two routes sharing a cell and no route crossing another pair's
// endpoint, or proves that no such routes exist. A route drawn through the centres of its
// cells keeps a full cell from every other endpoint and line, so the rules take each stroke
// (see `DrawLineGeometry`: the endpoint radius and the line's half width are both below half a
// cell). The search is bounded: a puzzle it cannot decide within the bound is answered as
// undecided, never searched on.

#include <string>
#include <vector>

#include "board/rules/draw_line_rules.h"

namespace linkfall::rules {

/// A cell of the puzzle's board, row 0 at the top.
struct DrawCell {
    int row = 0;
    int column = 0;
    friend bool operator==(DrawCell, DrawCell) = default;
};

/// What the solver found.
enum class DrawVerdict {
    Solved,      ///< `routes` joins every pair
    NoSolution,  ///< no routes of cells join every pair
    Undecided,   ///< the search bound ran out first
    OffCells,    ///< an endpoint is not at the centre of a cell (`problem` names it)
};

/// How far the solver may search.
struct DrawSolverLimits {
    /// Cells tried at most over the whole search.
    long maxSteps = 2'000'000;
};

struct DrawSolution {
    DrawVerdict verdict = DrawVerdict::Undecided;
    /// Per pair, from its first end to its partner, both included (Solved only).
    std::vector<std::vector<DrawCell>> routes;
    long steps = 0;       ///< cells tried
    std::string problem;  ///< OffCells: which endpoint, where
};

/// The centre of a cell in puzzle units.
DrawPoint CellCentre(const DrawLinePuzzle& puzzle, DrawCell cell);
/// The cell whose centre `point` is (within a hundredth of a unit); false when none is.
bool CellAtCentre(const DrawLinePuzzle& puzzle, DrawPoint point, DrawCell& cell);

/// Routes for every pair of `puzzle` (its pairs as built, every pair open), or why there are
/// none.
DrawSolution SolveDrawLine(const DrawLinePuzzle& puzzle, DrawSolverLimits limits = {});

/// Whether the drawn line of `pair` runs along `route` (within a twentieth of a unit of the
/// segments between its cells' centres), whichever end it was drawn from.
bool LineFollowsRoute(const DrawLinePuzzle& puzzle, int pair, const std::vector<DrawCell>& route);

/// "Solved", "NoSolution", "Undecided" or "OffCells".
const char* DrawVerdictName(DrawVerdict verdict);

}  // namespace linkfall::rules
