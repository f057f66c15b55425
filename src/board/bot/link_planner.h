#pragma once
// The autoplay bot's choice of move. It reads the board's rules state (kinds, box overlays,
// goals left) and picks the link to drag: paths through same-coloured neighbours, three
// balls or more, scored by what they do for the goals now and what the board offers after
// they fall. Grouping, legality, gravity and the rocket's reach come from the rules; this
// file holds only the search and its scoring.

#include <optional>
#include <vector>

#include "board/rules/board_state.h"

namespace linkfall::bot {

/// What the planner reads: the rules state, and which balls a finger cannot reach.
struct PlannerBoard {
    rules::BoardState state;
    std::vector<bool> blocked;  ///< one flag per cell (row by row); may be empty
    int rocketLength = 9;       ///< a released link this long fires a rocket at its end

    bool Blocked(rules::Cell cell) const {
        const auto k = static_cast<std::size_t>(state.Index(cell));
        return k < blocked.size() && blocked[k];
    }
};

/// Picks links for the bot; deterministic for the same board.
class LinkPlanner {
public:
    /// The best link on the board, or none when no three same-coloured neighbours exist.
    /// Every link returned is one the board takes and touches no blocked ball.
    static std::optional<std::vector<rules::Cell>> ChooseLink(const PlannerBoard& board);

    /// Whether `link` is one the board would take from a finger: see ChooseLink.
    static bool IsLegalLink(const PlannerBoard& board, const std::vector<rules::Cell>& link);

    /// What removing `link` does for the goals (balls and boxes counted, capped at what is
    /// still wanted); a rocket's extra row and column are not counted.
    static int GoalProgress(const PlannerBoard& board, const std::vector<rules::Cell>& link);
};

}  // namespace linkfall::bot
