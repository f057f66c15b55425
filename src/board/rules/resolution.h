#pragma once
// Resolving a removal on the board's plain state. Resolve changes the state at once and
// returns the ordered steps of what happened, so the board controller can play them as
// animations while the bot and the level analyser simply read the new state:
//
//   removed → goal changed / box hit / star earned → pinwheel counted → fell → refilled
//   → (rocket fired → removed → … → refilled) → pinwheel turned → move charged
//   → won or out of moves
//
// A link of two balls or fewer removes nothing and costs nothing (no steps at all).

#include <array>
#include <span>
#include <variant>
#include <vector>

#include "board/rules/board_state.h"
#include "board/rules/refill.h"

namespace linkfall {
class SeededRandom;
}  // namespace linkfall

namespace linkfall::rules {

/// What asked for a removal. Only a released link earns stars and the rocket.
enum class RemovalCause { Link, Rocket, Booster };

/// The numbers of the game's configuration the rules use.
struct RuleFlags {
    int numberBallStar = 5;        ///< the link's ball from which on each earns a star
    int numberBall4Direction = 9;  ///< a released link this long fires the rocket
    RefillTable refill;            ///< what the new balls draw from
};

/// Balls taken off the board, in the order they were linked or taken.
struct Removed {
    RemovalCause cause = RemovalCause::Link;
    std::vector<Cell> cells;
    std::vector<PlayerType> kinds;  ///< the kind of each cell, same order
};
/// A box overlay took a hit; `broken` when it was its last.
struct BoxHit {
    Cell cell;
    int hitsLeft = 0;
    bool broken = false;
};
/// A removed ball earned a star; `stars` is the level's total after it.
struct StarEarned {
    Cell cell;
    int stars = 0;
};
/// A pinwheel that the removal did not touch counted down.
struct PinwheelCounted {
    Cell cell;
    int count = 0;
};
/// Gravity: the ball at `from` falls into the emptied cell `to` of the same column, and the
/// empty slot moves up to `from`. Played in order, these swaps give the settled column.
struct Fell {
    Cell from;
    Cell to;
};
/// A new ball at an emptied cell (drawn in cell order, row 0 first).
struct Refilled {
    Cell cell;
    PlayerType kind = PlayerType::Unknown;
};
/// The rocket flies from the link's last cell; its removal follows.
struct RocketFired {
    Cell cell;
};
/// A pinwheel turned its ring: the ball at ring[k] moved to ring[(k + 1) % 8].
struct PinwheelTurned {
    Cell centre;
    std::array<Cell, 8> ring;
};
/// The resolution cost a move.
struct MoveCharged {
    int movesLeft = 0;
};
/// Every goal is met: the level is won (and no move was charged).
struct Won {};
/// The moves ran out with goals left; a continue may still add moves.
struct OutOfMoves {};

using Step = std::variant<Removed, GoalChanged, BoxHit, StarEarned, PinwheelCounted, Fell, Refilled,
                          RocketFired, PinwheelTurned, MoveCharged, Won, OutOfMoves>;

/// The ordered steps of one resolution.
struct Resolution {
    std::vector<Step> steps;
    bool Empty() const { return steps.empty(); }
};

/// Resolves a removal of `cells` (a released link, or a booster's targets). Cells outside the
/// board, empty, pinwheels or given twice are skipped; fewer than three left remove nothing.
/// A removal while the level is not being played (won, out of moves) does nothing.
Resolution Resolve(BoardState& state, std::span<const Cell> cells, RemovalCause cause,
                   const RuleFlags& flags, SeededRandom& rng);

/// The eight cells around a pinwheel, in the order its ring turns.
std::array<Cell, 8> PinwheelRing(Cell centre);

/// The rocket's cells: the column of `cell`, bottom to top, then the rest of its row; only
/// cells a removal can take (no pinwheel, nothing empty).
std::vector<Cell> RocketCells(const BoardState& state, Cell cell);

/// The kinds after `removed` are taken and the columns settle, before any refill: the
/// emptied cells at the top of each column read Unknown. Row by row, as BoardState stores.
std::vector<PlayerType> SettledKinds(const BoardState& state, std::span<const Cell> removed);

/// The 8-connected same-coloured group a link from `start` can reach, in cell order (one of
/// ColourGroups); empty when `start` holds no colour or is blocked. `blocked` (one flag per
/// cell, may be empty) marks cells no finger can reach.
std::vector<Cell> LinkGroup(const BoardState& state, Cell start,
                            const std::vector<bool>& blocked = {});

/// Every such group of the board, each sorted in cell order, groups in order of their first
/// cell; computed over `kinds` (row by row) so that a settled board can be read too.
std::vector<std::vector<int>> ColourGroups(int rows, int columns, std::span<const PlayerType> kinds,
                                           const std::vector<bool>& blocked = {});

}  // namespace linkfall::rules
