/*
 * Decides whether all pairs of a puzzle can be joined by routes through neighbouring cells that
 * never share a cell. SolveDrawLine turns endpoints into cell indices, runs the search and turns
 * the routes found back into cells. The search alternates between Next, which picks a pair, and
 * Grow, which extends its route and calls Next again once the partner is reached. Both work on one
 * shared board of cell owners and undo their marks when a branch fails. A step bound ends long
 * searches without a verdict either way.
 */
#include "board/rules/draw_line_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace linkfall::rules {
namespace {

// How far an authored endpoint may lie from a cell's centre and still be on it.
constexpr float kOnCentre = 0.01f;

// Depth-first over the pairs, each route grown cell by cell from its first end. Two prunings
// keep it small: a route never runs beside a cell of its own (a route that did could be cut
// short, which only leaves more room for the others), and after every cell each pair still to
// join must have its two ends in one region of free cells, or the branch is given up.
class Search {
public:
    // Ends are cell indices, row * columns + column, and must lie on the board since they index
    // m_Owner directly. The initialisers rely on the members' declaration order: m_Owner has to be
    // built before m_Region takes its size.
    Search(int columns, int rows, std::vector<std::pair<int, int>> ends, long maxSteps)
        : m_Columns(columns),
          m_Rows(rows),
          m_Ends(std::move(ends)),
          m_MaxSteps(maxSteps),
          m_Owner(static_cast<std::size_t>(columns * rows), kFree),
          m_Region(m_Owner.size(), 0),
          m_Done(m_Ends.size(), false),
          m_Routes(m_Ends.size()) {
        for (std::size_t p = 0; p < m_Ends.size(); ++p) {
            // Both ends are held from the start, so no other pair's route can pass through them.
            m_Owner[static_cast<std::size_t>(m_Ends[p].first)] = static_cast<int>(p);
            m_Owner[static_cast<std::size_t>(m_Ends[p].second)] = static_cast<int>(p);
        }
        m_Queue.reserve(m_Owner.size());
    }

    DrawVerdict Run() {
        // The first JoinsLeft turns away a board with a cut-off pair before a single step is
        // spent.
        const bool solved = JoinsLeft() && Next();
        if (solved) return DrawVerdict::Solved;
        // Running into the step bound proves nothing, so it must not be reported as NoSolution.
        return m_Aborted ? DrawVerdict::Undecided : DrawVerdict::NoSolution;
    }
    long Steps() const { return m_Steps; }
    const std::vector<std::vector<int>>& Routes() const { return m_Routes; }

private:
    static constexpr int kFree = -1;

    // Fills `out` with the cells above, right, below and left that exist, and returns how many. On
    // a board 4 wide and 3 high, cell 5 gives 1, 6, 9 and 4, while cell 4 at the left edge gives
    // 0, 5 and 8.
    int Neighbours(int cell, int out[4]) const {
        const int row = cell / m_Columns;
        const int column = cell % m_Columns;
        int n = 0;
        if (row > 0) out[n++] = cell - m_Columns;
        if (column + 1 < m_Columns) out[n++] = cell + 1;
        if (row + 1 < m_Rows) out[n++] = cell + m_Columns;
        if (column > 0) out[n++] = cell - 1;
        return n;
    }
    // Counts steps by rows and columns: on a board 4 wide, cells 1 and 11 are 2 rows and 2 columns
    // apart, so 4.
    int Apart(int a, int b) const {
        return std::abs(a / m_Columns - b / m_Columns) + std::abs(a % m_Columns - b % m_Columns);
    }

    // Labels every region of free cells side by side; 0 is no region (a held cell).
    void LabelRegions() {
        std::fill(m_Region.begin(), m_Region.end(), 0);
        int label = 0;
        for (std::size_t start = 0; start < m_Owner.size(); ++start) {
            if (m_Owner[start] != kFree || m_Region[start] != 0) continue;
            ++label;
            m_Queue.clear();
            m_Queue.push_back(static_cast<int>(start));
            m_Region[start] = label;
            // Walks by index because the queue grows inside the loop. Cells are labelled when
            // queued, so none enters twice.
            for (std::size_t k = 0; k < m_Queue.size(); ++k) {
                int around[4];
                const int n = Neighbours(m_Queue[k], around);
                for (int i = 0; i < n; ++i) {
                    const auto next = static_cast<std::size_t>(around[i]);
                    if (m_Owner[next] != kFree || m_Region[next] != 0) continue;
                    m_Region[next] = label;
                    m_Queue.push_back(around[i]);
                }
            }
        }
    }

    // Whether a way of free cells can run from `a` to `b` (two held cells).
    bool Linked(int a, int b) const {
        // Neighbouring cells need no free cell between them, and the region test below could miss
        // them.
        if (Apart(a, b) == 1) return true;
        int aroundA[4];
        int aroundB[4];
        const int na = Neighbours(a, aroundA);
        const int nb = Neighbours(b, aroundB);
        for (int i = 0; i < na; ++i) {
            const int ra = m_Region[static_cast<std::size_t>(aroundA[i])];
            // Label 0 marks held cells, and two held neighbours must not pass for a shared region.
            if (ra == 0) continue;
            for (int j = 0; j < nb; ++j) {
                if (m_Region[static_cast<std::size_t>(aroundB[j])] == ra) return true;
            }
        }
        return false;
    }

    // Every open pair (and the route being grown, from `head`) can still be joined.
    bool JoinsLeft(int growing = -1, int head = -1) {
        // Labels are rebuilt on each call because the owners have changed since the last one.
        LabelRegions();
        for (std::size_t p = 0; p < m_Ends.size(); ++p) {
            if (m_Done[p]) continue;
            const bool grown = static_cast<int>(p) == growing;
            // A growing route is judged from its head, since its first end already lies behind it.
            // Passing is necessary but not sufficient: two pairs may both count on the same narrow
            // region, which only the search settles.
            if (!Linked(grown ? head : m_Ends[p].first, m_Ends[p].second)) return false;
        }
        return true;
    }

    // Joins the open pair whose ends lie closest together first: it has the fewest ways.
    bool Next() {
        int best = -1;
        for (std::size_t p = 0; p < m_Ends.size(); ++p) {
            if (m_Done[p]) continue;
            // The strict comparison keeps the lower index when two pairs are equally far apart.
            if (best < 0 || Apart(m_Ends[p].first, m_Ends[p].second) <
                                Apart(m_Ends[static_cast<std::size_t>(best)].first,
                                      m_Ends[static_cast<std::size_t>(best)].second))
                best = static_cast<int>(p);
        }
        // No open pair is left, so the whole puzzle is solved.
        if (best < 0) return true;
        // The reference stays valid through the recursion because m_Routes is never resized after
        // construction.
        auto& route = m_Routes[static_cast<std::size_t>(best)];
        route.assign(1, m_Ends[static_cast<std::size_t>(best)].first);
        if (Grow(best)) return true;
        route.clear();
        return false;
    }

    // Extends the route from its last cell and returns true only when all the remaining pairs are
    // joined as well. On false, the owners, the route and the done flag are back as they were on
    // entry, which lets the caller try its next direction.
    bool Grow(int pair) {
        const auto p = static_cast<std::size_t>(pair);
        auto& route = m_Routes[p];
        const int head = route.back();
        const int target = m_Ends[p].second;
        int around[4];
        const int n = Neighbours(head, around);
        // Towards the partner first: most puzzles are solved on the first way down.
        std::sort(around, around + n,
                  [&](int a, int b) { return Apart(a, target) < Apart(b, target); });
        for (int i = 0; i < n; ++i) {
            const int next = around[i];
            // Has to come before the free-cell test, which would reject the partner because its
            // cell is already held by this pair. Reaching it costs no step.
            if (next == target) {
                route.push_back(next);
                m_Done[p] = true;
                // If the other pairs cannot be joined around this route, the join is taken back
                // and a different route is tried.
                if (JoinsLeft() && Next()) return true;
                m_Done[p] = false;
                route.pop_back();
                if (m_Aborted) return false;
                continue;
            }
            if (m_Owner[static_cast<std::size_t>(next)] != kFree ||
                BesideOwnRoute(pair, next, head))
                continue;
            // Counts over the whole search and is never taken back: with a bound of 1000, the
            // 1001st cell aborts.
            if (++m_Steps > m_MaxSteps) {
                m_Aborted = true;
                return false;
            }
            // Marked before JoinsLeft runs, so that the regions are labelled without this cell.
            m_Owner[static_cast<std::size_t>(next)] = pair;
            route.push_back(next);
            if (JoinsLeft(pair, next) && Grow(pair)) return true;
            route.pop_back();
            m_Owner[static_cast<std::size_t>(next)] = kFree;
            // Checked after the undo, so an aborted search unwinds without trying further cells.
            if (m_Aborted) return false;
        }
        return false;
    }

    // The head is excused because the new cell must adjoin it, and the target because the route is
    // meant to end there. On a board 4 wide with route 0, 1, 5, cell 4 is refused: it adjoins 0,
    // from where it could have been reached directly.
    bool BesideOwnRoute(int pair, int cell, int head) const {
        const int target = m_Ends[static_cast<std::size_t>(pair)].second;
        int around[4];
        const int n = Neighbours(cell, around);
        for (int i = 0; i < n; ++i) {
            if (around[i] != head && around[i] != target &&
                m_Owner[static_cast<std::size_t>(around[i])] == pair)
                return true;
        }
        return false;
    }

    int m_Columns;
    int m_Rows;
    std::vector<std::pair<int, int>> m_Ends;
    long m_MaxSteps;
    long m_Steps = 0;
    bool m_Aborted = false;
    std::vector<int> m_Owner;   ///< per cell: the pair holding it, or kFree
    std::vector<int> m_Region;  ///< per cell: its region of free cells (LabelRegions)
    // Work list of LabelRegions, kept as a member so its reserved storage is reused.
    std::vector<int> m_Queue;
    std::vector<bool> m_Done;
    // Per pair: cell indices from the first end towards the second.
    std::vector<std::vector<int>> m_Routes;
};

}  // namespace

// Rows count downwards while y points up: on a 4 x 3 board, row 0, column 0 lies at (-1.5, 1).
DrawPoint CellCentre(const DrawLinePuzzle& puzzle, DrawCell cell) {
    return {static_cast<float>(cell.column) - 0.5f * static_cast<float>(puzzle.Columns() - 1),
            0.5f * static_cast<float>(puzzle.Rows() - 1) - static_cast<float>(cell.row)};
}

// The inverse of CellCentre: on a 4 x 3 board (0.5, -1) gives column 2, row 2. `cell` is left
// alone when the answer is false.
bool CellAtCentre(const DrawLinePuzzle& puzzle, DrawPoint point, DrawCell& cell) {
    const float column = point.x + 0.5f * static_cast<float>(puzzle.Columns() - 1);
    const float row = 0.5f * static_cast<float>(puzzle.Rows() - 1) - point.y;
    if (!std::isfinite(column) || !std::isfinite(row)) return false;
    const float c = std::round(column);
    const float r = std::round(row);
    if (std::abs(column - c) > kOnCentre || std::abs(row - r) > kOnCentre) return false;
    // Compared as floats before the conversion, because casting a value outside the range of int
    // is undefined.
    if (c < 0.0f || r < 0.0f || c >= static_cast<float>(puzzle.Columns()) ||
        r >= static_cast<float>(puzzle.Rows()))
        return false;
    cell = {static_cast<int>(r), static_cast<int>(c)};
    return true;
}

// Looks only at the board and the endpoints; lines already drawn, goals and moves play no part.
// The first endpoint off a cell centre ends the call with OffCells, before any search.
DrawSolution SolveDrawLine(const DrawLinePuzzle& puzzle, DrawSolverLimits limits) {
    DrawSolution solution;
    const int columns = puzzle.Columns();
    std::vector<std::pair<int, int>> ends;
    for (int p = 0; p < puzzle.PairCount(); ++p) {
        int cells[2];
        for (int side = 0; side < 2; ++side) {
            const DrawPoint at = puzzle.Pair(p).ends[side];
            DrawCell cell;
            if (!CellAtCentre(puzzle, at, cell)) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "pair %d: endpoint %d at (%g, %g) is not at the centre of a cell "
                              "of the %d x %d board",
                              p + 1, side + 1, static_cast<double>(at.x), static_cast<double>(at.y),
                              columns, puzzle.Rows());
                solution.verdict = DrawVerdict::OffCells;
                solution.problem = text;
                return solution;
            }
            cells[side] = cell.row * columns + cell.column;
        }
        ends.emplace_back(cells[0], cells[1]);
    }
    Search search(columns, puzzle.Rows(), std::move(ends), limits.maxSteps);
    solution.verdict = search.Run();
    solution.steps = search.Steps();
    if (solution.verdict == DrawVerdict::Solved) {
        // Routes come in pair order, not in the order the search joined them.
        for (const std::vector<int>& route : search.Routes()) {
            auto& cells = solution.routes.emplace_back();
            for (int cell : route) cells.push_back({cell / columns, cell % columns});
        }
    }
    return solution;
}

// Tests that each point of the line lies within kOnRoute of some stretch of the route. It does not
// test that the line covers the whole route or runs along it in order.
bool LineFollowsRoute(const DrawLinePuzzle& puzzle, int pair, const std::vector<DrawCell>& route) {
    constexpr float kOnRoute = 0.05f;
    const std::span<const DrawPoint> line = puzzle.Line(pair);
    if (line.empty() || route.empty()) return false;
    for (const DrawPoint p : line) {
        bool near = false;
        for (std::size_t k = 0; k < route.size() && !near; ++k) {
            const DrawPoint a = CellCentre(puzzle, route[k]);
            // The last cell is paired with itself, giving a stretch of zero length, so a route of
            // one cell works too.
            const DrawPoint b = CellCentre(puzzle, route[k + 1 < route.size() ? k + 1 : k]);
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float length2 = dx * dx + dy * dy;
            float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            near = std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= kOnRoute;
        }
        if (!near) return false;
    }
    return true;
}

const char* DrawVerdictName(DrawVerdict verdict) {
    switch (verdict) {
        case DrawVerdict::Solved:
            return "Solved";
        case DrawVerdict::NoSolution:
            return "NoSolution";
        case DrawVerdict::Undecided:
            return "Undecided";
        case DrawVerdict::OffCells:
            return "OffCells";
    }
    return "Undecided";
}

}  // namespace linkfall::rules
