/*
 * Plays one removal through on a BoardState and records each effect as a step. Resolve filters the
 * cells and hands them to a Resolver, which shares the caller's board, flags and generator and
 * appends to the step list of the Resolution being returned. A long link adds a second removal by
 * rocket before the pinwheels turn and the move is settled, both once per resolution. The
 * remaining functions only read: they list the rocket's cells, predict a settled board or find
 * groups of one colour. Row 0 is the bottom row, so falling means moving to a lower row.
 */
#include "board/rules/resolution.h"

#include <algorithm>

#include "util/seeded_random.h"

namespace linkfall::rules {

// Applies one resolution to a board and writes down its steps.
class Resolver {
public:
    // The resolver keeps references only, so the board, flags, generator and Resolution must all
    // outlive it.
    Resolver(BoardState& state, const RuleFlags& flags, SeededRandom& rng, Resolution& out)
        : m_State(state), m_Flags(flags), m_Rng(rng), m_Steps(out.steps) {}

    // The cells a removal can take, each once, in the order given.
    std::vector<Cell> Takeable(std::span<const Cell> cells) const {
        std::vector<Cell> taken;
        for (Cell cell : cells) {
            // The given order is kept because it matters later: a ball's position in the link
            // decides whether it earns a star, and the last cell is where the rocket starts.
            if (!Removable(cell) || std::find(taken.begin(), taken.end(), cell) != taken.end())
                continue;
            taken.push_back(cell);
        }
        return taken;
    }

    bool Removable(Cell cell) const {
        const PlayerType kind = m_State.Kind(cell);
        return kind != PlayerType::Unknown && kind != PlayerType::Pinwheel;
    }

    // Removal, goals, boxes and stars; then the pinwheel countdown, gravity and refill.
    void Remove(const std::vector<Cell>& cells, RemovalCause cause) {
        Removed removed{cause, cells, {}};
        // Kinds are read while the balls are still on the board; the goal count below depends on
        // them, and the cells are emptied further down.
        for (Cell cell : cells) removed.kinds.push_back(m_State.Kind(cell));
        m_Steps.emplace_back(removed);

        std::vector<GoalChanged> changed;
        m_State.MutableGoals().CountBalls(removed.kinds, &changed);
        for (const GoalChanged& goal : changed) m_Steps.emplace_back(goal);
        for (Cell cell : cells) {
            if (m_State.BoxHits(cell) <= 0) continue;
            const bool broken = m_State.HitBox(cell);
            // The hits are read again after HitBox, so the step carries what is left, not what was
            // there before.
            m_Steps.emplace_back(BoxHit{cell, m_State.BoxHits(cell), broken});
            if (!broken) continue;
            // The list is reused, so it is cleared first; otherwise goal changes already recorded
            // would be recorded again.
            changed.clear();
            m_State.MutableGoals().CountItem(PlayerType::Box, &changed);
            for (const GoalChanged& goal : changed) m_Steps.emplace_back(goal);
        }
        if (cause == RemovalCause::Link) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // The index starts at 0, so one is added: with numberBallStar at 5, a link of 7
                // balls earns stars at indexes 4, 5 and 6, three in all.
                if (static_cast<int>(i) + 1 < m_Flags.numberBallStar) continue;
                m_State.AddStar();
                m_Steps.emplace_back(StarEarned{cells[i], m_State.Stars()});
            }
        }
        // This runs for the rocket's removal too, so one pinwheel can count down twice before
        // TurnPinwheels looks at it.
        CountPinwheels(cells);
        // Settle and Refill recognise gaps by Unknown, so the cells must be emptied before either
        // runs.
        for (Cell cell : cells) m_State.SetKind(cell, PlayerType::Unknown);
        Settle(cells);
        Refill();
    }

    // Every pinwheel with no removed ball among its eight neighbours counts down by one.
    void CountPinwheels(const std::vector<Cell>& cells) {
        for (int k = 0; k < m_State.CellCount(); ++k) {
            const Cell pinwheel = m_State.CellAt(k);
            if (m_State.Kind(pinwheel) != PlayerType::Pinwheel) continue;
            const bool touched = std::any_of(cells.begin(), cells.end(), [&](Cell cell) {
                return IsNeighbourCell(cell, pinwheel);
            });
            if (touched) continue;
            m_State.SetPinwheelCount(pinwheel, m_State.PinwheelCount(pinwheel) - 1);
            m_Steps.emplace_back(PinwheelCounted{pinwheel, m_State.PinwheelCount(pinwheel)});
        }
    }

    // Columns close their gaps towards row 0; pinwheels keep their cells and balls pass them.
    void Settle(const std::vector<Cell>& cells) {
        std::vector<int> columns;
        for (Cell cell : cells) {
            if (std::find(columns.begin(), columns.end(), cell.column) == columns.end())
                columns.push_back(cell.column);
        }
        for (int column : columns) {
            for (int r = 0; r + 1 < m_State.Rows(); ++r) {
                if (m_State.Kind({r, column}) != PlayerType::Unknown) continue;
                // The nearest ball above fills the gap, and the swap moves the gap up for a later
                // row to fill. From the bottom, a column of empty, pinwheel, red, blue first drops
                // red from row 2 to row 0, then blue from row 3 to row 2, leaving row 3 empty.
                for (int above = r + 1; above < m_State.Rows(); ++above) {
                    const PlayerType kind = m_State.Kind({above, column});
                    if (kind == PlayerType::Unknown || kind == PlayerType::Pinwheel) continue;
                    m_State.SwapCells({r, column}, {above, column});
                    m_Steps.emplace_back(Fell{{above, column}, {r, column}});
                    break;
                }
            }
        }
    }

    void Refill() {
        // The whole board is scanned in cell order, one draw per gap, so changing this order would
        // change the colours that a given seed produces.
        for (int k = 0; k < m_State.CellCount(); ++k) {
            const Cell cell = m_State.CellAt(k);
            if (m_State.Kind(cell) != PlayerType::Unknown) continue;
            const PlayerType kind = DrawRefillColor(m_Flags.refill, m_Rng);
            m_State.SetKind(cell, kind);
            m_Steps.emplace_back(Refilled{cell, kind});
        }
    }

    // A pinwheel whose counter ran out starts again and turns its ring, when the ring lies
    // whole on the board.
    void TurnPinwheels() {
        for (int k = 0; k < m_State.CellCount(); ++k) {
            const Cell centre = m_State.CellAt(k);
            // The test is for zero or less because two countdowns in one resolution can take a
            // counter from 1 to -1; the pinwheel still turns once.
            if (m_State.Kind(centre) != PlayerType::Pinwheel || m_State.PinwheelCount(centre) > 0)
                continue;
            // The counter restarts before the ring is checked, so a pinwheel whose ring is not
            // whole starts again without turning.
            m_State.SetPinwheelCount(centre, BoardState::kPinwheelStart);
            m_Steps.emplace_back(PinwheelCounted{centre, BoardState::kPinwheelStart});
            const std::array<Cell, 8> ring = PinwheelRing(centre);
            const bool whole = std::all_of(ring.begin(), ring.end(), [&](Cell cell) {
                return m_State.Kind(cell) != PlayerType::Unknown;
            });
            if (!whole) continue;
            // Walking the ring backwards with swaps moves each ball one place forwards.
            for (std::size_t i = ring.size() - 1; i > 0; --i)
                m_State.SwapCells(ring[i], ring[i - 1]);
            m_Steps.emplace_back(PinwheelTurned{centre, ring});
        }
    }

    void End() {
        // Winning is checked before the move is charged, so meeting the goals with the last move
        // wins instead of running out of moves.
        if (m_State.Goals().AllMet()) {
            m_State.SetOutcome(Outcome::Won);
            m_Steps.emplace_back(Won{});
            return;
        }
        if (m_State.ChargeMove()) m_Steps.emplace_back(MoveCharged{m_State.MovesLeft()});
        if (m_State.MovesLeft() <= 0) {
            m_State.SetOutcome(Outcome::OutOfMoves);
            m_Steps.emplace_back(OutOfMoves{});
        }
    }

private:
    BoardState& m_State;
    const RuleFlags& m_Flags;
    SeededRandom& m_Rng;
    std::vector<Step>& m_Steps;
};

Resolution Resolve(BoardState& state, std::span<const Cell> cells, RemovalCause cause,
                   const RuleFlags& flags, SeededRandom& rng) {
    Resolution out;
    if (state.GetOutcome() != Outcome::Playing) return out;
    Resolver resolver(state, flags, rng, out);
    const std::vector<Cell> taken = resolver.Takeable(cells);
    // Nothing has been changed or drawn up to this point, so a rejected removal leaves both the
    // board and the generator as they were.
    if (taken.size() < 3) return out;
    resolver.Remove(taken, cause);
    // The length counts the cells really taken: ten cells with one given twice make nine, which
    // still reaches a limit of 9.
    if (cause == RemovalCause::Link &&
        static_cast<int>(taken.size()) >= flags.numberBall4Direction) {
        out.steps.emplace_back(RocketFired{taken.back()});
        // The rocket flies over the refilled board; two balls or fewer are not worth a removal.
        const std::vector<Cell> hit = RocketCells(state, taken.back());
        // The fired step stays in the list even when too few balls are hit for a second removal.
        if (hit.size() >= 3) resolver.Remove(hit, RemovalCause::Rocket);
    }
    resolver.TurnPinwheels();
    resolver.End();
    return out;
}

std::array<Cell, 8> PinwheelRing(Cell centre) {
    const int r = centre.row;
    // With row 0 at the bottom, the order runs clockwise from the left neighbour. Bounds are not
    // checked here, so a centre on the edge gives cells off the board and the caller has to test
    // them.
    const int c = centre.column;
    return {Cell{r, c - 1}, Cell{r + 1, c - 1}, Cell{r + 1, c}, Cell{r + 1, c + 1},
            Cell{r, c + 1}, Cell{r - 1, c + 1}, Cell{r - 1, c}, Cell{r - 1, c - 1}};
}

std::vector<Cell> RocketCells(const BoardState& state, Cell cell) {
    std::vector<Cell> cells;
    if (!state.InRange(cell)) return cells;
    auto take = [&](Cell at) {
        const PlayerType kind = state.Kind(at);
        if (kind != PlayerType::Unknown && kind != PlayerType::Pinwheel) cells.push_back(at);
    };
    for (int r = 0; r < state.Rows(); ++r) take({r, cell.column});
    for (int c = 0; c < state.Columns(); ++c) {
        // The crossing cell was already taken with the column. Resolve passes this list to Remove
        // without going through Takeable, so a repeat here would be counted twice.
        if (c != cell.column) take({cell.row, c});
    }
    return cells;
}

// Works on copies, column by column: the balls that stay are collected from the bottom up, then
// dealt out again around the pinwheels. For red, blue, pinwheel, green with row 0 removed, blue
// and green are collected and the column becomes blue, green, pinwheel, Unknown.
std::vector<PlayerType> SettledKinds(const BoardState& state, std::span<const Cell> removed) {
    std::vector<PlayerType> kinds(static_cast<std::size_t>(state.CellCount()));
    std::vector<bool> gone(kinds.size(), false);
    for (Cell cell : removed) {
        if (state.InRange(cell)) gone[static_cast<std::size_t>(state.Index(cell))] = true;
    }
    for (int c = 0; c < state.Columns(); ++c) {
        std::vector<PlayerType> falling;
        for (int r = 0; r < state.Rows(); ++r) {
            const auto k = static_cast<std::size_t>(state.Index({r, c}));
            const PlayerType kind = state.Kind({r, c});
            if (kind != PlayerType::Pinwheel && !gone[k]) falling.push_back(kind);
        }
        std::size_t next = 0;
        for (int r = 0; r < state.Rows(); ++r) {
            const auto k = static_cast<std::size_t>(state.Index({r, c}));
            if (state.Kind({r, c}) == PlayerType::Pinwheel) {
                kinds[k] = PlayerType::Pinwheel;
                continue;
            }
            kinds[k] = next < falling.size() ? falling[next++] : PlayerType::Unknown;
        }
    }
    return kinds;
}

std::vector<std::vector<int>> ColourGroups(int rows, int columns, std::span<const PlayerType> kinds,
                                           const std::vector<bool>& blocked) {
    const int cells = rows * columns;
    std::vector<std::vector<int>> groups;
    // A list of kinds that does not match the grid gives no groups, which keeps the indexing below
    // within bounds.
    if (cells <= 0 || kinds.size() != static_cast<std::size_t>(cells)) return groups;
    auto open = [&](int k) {
        return IsColour(kinds[static_cast<std::size_t>(k)]) &&
               !(static_cast<std::size_t>(k) < blocked.size() &&
                 blocked[static_cast<std::size_t>(k)]);
    };
    std::vector<int> group(static_cast<std::size_t>(cells), -1);
    for (int start = 0; start < cells; ++start) {
        if (!open(start) || group[static_cast<std::size_t>(start)] >= 0) continue;
        const PlayerType kind = kinds[static_cast<std::size_t>(start)];
        const int id = static_cast<int>(groups.size());
        std::vector<int> members{start};
        group[static_cast<std::size_t>(start)] = id;
        // The list doubles as the queue of a flood fill and grows during the loop, so it is walked
        // by index; an iterator could be invalidated by push_back.
        for (std::size_t i = 0; i < members.size(); ++i) {
            const int r = members[i] / columns;
            const int c = members[i] % columns;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= rows || nc >= columns)
                        continue;
                    const int n = nr * columns + nc;
                    if (!open(n) || kinds[static_cast<std::size_t>(n)] != kind ||
                        group[static_cast<std::size_t>(n)] >= 0)
                        continue;
                    // Cells are marked when queued, not when visited, so a cell next to several
                    // members enters the list once.
                    group[static_cast<std::size_t>(n)] = id;
                    members.push_back(n);
                }
            }
        }
        // The fill finds cells in order of distance from the start, so they are sorted back into
        // cell order. The scan for starts runs upwards, which already orders the groups by their
        // first cell.
        std::sort(members.begin(), members.end());
        groups.push_back(std::move(members));
    }
    return groups;
}

std::vector<Cell> LinkGroup(const BoardState& state, Cell start, const std::vector<bool>& blocked) {
    std::vector<Cell> group;
    if (!state.InRange(start)) return group;
    std::vector<PlayerType> kinds;
    kinds.reserve(static_cast<std::size_t>(state.CellCount()));
    for (int k = 0; k < state.CellCount(); ++k) kinds.push_back(state.Kind(state.CellAt(k)));
    const int at = state.Index(start);
    for (const std::vector<int>& members :
         ColourGroups(state.Rows(), state.Columns(), kinds, blocked)) {
        // Groups share no cells, so the first one that holds the start is the answer. A coloured
        // ball with no matching neighbour gives a group of one.
        if (std::find(members.begin(), members.end(), at) == members.end()) continue;
        for (int k : members) group.push_back(state.CellAt(k));
        break;
    }
    return group;
}

}  // namespace linkfall::rules
