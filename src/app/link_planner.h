#pragma once
// The autoplay bot's choice of move. It reads a plain copy of the board (kinds, box
// overlays, goals left) and picks the link to drag: paths through same-coloured
// neighbours, three balls or more, scored by what they do for the goals now and what the
// board offers after they fall. It knows the rules of linking and removal, nothing of the
// scene, so it can be tested on hand-made boards.

#include <array>
#include <optional>
#include <vector>

#include "board/scene/link_rules.h"
#include "frame/game_types.h"

namespace linkfall {

/// A plain copy of what the bot needs to know about the board.
struct BoardSnapshot {
    int rows = 0;
    int columns = 0;
    std::vector<int> kinds;     ///< PlayerType per cell, row by row (row 0 first); -1 empty
    std::vector<bool> boxes;    ///< a box overlay under the cell (boss levels); may be empty
    std::vector<bool> blocked;  ///< the ball cannot be touched (covered); may be empty
    /// Goals left for the five colours, indexed by PlayerType (0 blue … 4 yellow).
    std::array<int, 5> colorGoals{};
    int anyGoal = 0;       ///< balls of any colour still wanted
    int boxGoal = 0;       ///< boxes still wanted
    int rocketLength = 9;  ///< a released link this long fires a rocket at its end

    int Kind(int row, int column) const {
        return kinds[static_cast<std::size_t>(row * columns + column)];
    }
    bool Blocked(int index) const {
        return static_cast<std::size_t>(index) < blocked.size() &&
               blocked[static_cast<std::size_t>(index)];
    }
    bool Box(int row, int column) const {
        const std::size_t k = static_cast<std::size_t>(row * columns + column);
        return k < boxes.size() && boxes[k];
    }
};

/// One cell of a planned link.
struct PlannedCell {
    int row = 0;
    int column = 0;
    friend bool operator==(PlannedCell, PlannedCell) = default;
};

/// Picks links for the bot; deterministic for the same board.
class LinkPlanner {
public:
    /// The best link on the board, or none when no three same-coloured neighbours exist.
    /// Every link returned follows the linking rules: one colour, each step to one of the
    /// eight neighbours, no cell twice, at least three cells, none of them blocked.
    static std::optional<std::vector<PlannedCell>> ChooseLink(const BoardSnapshot& board);

    /// Whether `link` is one the board would take: see ChooseLink.
    static bool IsLegalLink(const BoardSnapshot& board, const std::vector<PlannedCell>& link);

    /// What removing `link` does for the goals (balls and boxes counted, capped at what is
    /// still wanted); a rocket's extra row and column are not counted.
    static int GoalProgress(const BoardSnapshot& board, const std::vector<PlannedCell>& link);
};

}  // namespace linkfall
