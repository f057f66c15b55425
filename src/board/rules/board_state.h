#pragma once
// The board's rules as plain state: what lies in each cell, the pinwheel counters and box
// overlays, the goals still wanted, the moves left and the stars earned. Nothing here knows
// the scene: the board controller shows this state, the bot and the level analyser play it
// directly, and both go through the same functions.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "frame/game_types.h"

namespace linkfall {
class SeededRandom;
}  // namespace linkfall

namespace linkfall::rules {

/// Row and column of a cell; row 0 is the row balls fall towards.
struct Cell {
    int row = 0;
    int column = 0;
    friend bool operator==(Cell, Cell) = default;
};

/// Whether two different cells touch, sideways or diagonally (the eight neighbours).
constexpr bool IsNeighbourCell(Cell a, Cell b) {
    const int dr = a.row > b.row ? a.row - b.row : b.row - a.row;
    const int dc = a.column > b.column ? a.column - b.column : b.column - a.column;
    return dr <= 1 && dc <= 1 && (dr != 0 || dc != 0);
}

/// The five colours a ball can have (PlayerBlue … PlayerYellow).
constexpr bool IsColour(PlayerType kind) {
    return kind >= PlayerType::PlayerBlue && kind <= PlayerType::PlayerYellow;
}

/// One goal counter's new count, as a removal left it.
struct GoalChanged {
    PlayerType kind = PlayerType::AllBall;
    int count = 0;
};

/// What the level still wants: one count per goal kind, never below 0. A kind without a goal
/// starts at 0 and so is always met.
class GoalCounts {
public:
    /// The goal kinds, in the order of the counters on the screen.
    static constexpr std::array<PlayerType, 7> kKinds = {
        PlayerType::PlayerRed,    PlayerType::PlayerGreen,  PlayerType::PlayerBlue,
        PlayerType::PlayerYellow, PlayerType::PlayerPurple, PlayerType::AllBall,
        PlayerType::Box};

    /// The count still wanted of a kind; 0 for a kind that is no goal kind.
    int Count(PlayerType kind) const;
    /// Sets the goal of a kind (negative counts as 0); other kinds are ignored.
    void Set(PlayerType kind, int count);
    /// Every goal is met.
    bool AllMet() const;
    /// A removal of these balls: each counts once for its colour and once for any colour.
    /// Appends every counter that changed to `changed` (may be null).
    void CountBalls(std::span<const PlayerType> kinds, std::vector<GoalChanged>* changed);
    /// One item of a kind (a broken box): its counter and the any-colour counter, one each.
    void CountItem(PlayerType kind, std::vector<GoalChanged>* changed);

private:
    // Appends every counter that differs from `before` to `changed`, in counter order.
    void Report(const std::array<int, 7>& before, std::vector<GoalChanged>* changed) const;

    std::array<int, kKinds.size()> m_Counts{};
};

/// Where a level's board comes from: the authored tiles, the colours random tiles take, the
/// pinwheel's cell, the boxes, the goals and the moves.
struct BoardSetup {
    int rows = 0;
    int columns = 0;
    /// One kind per authored tile, row by row; a pinwheel tile stays a pinwheel, any other
    /// tile that is not a colour draws one. Tiles
    /// past rows x columns still draw (and are dropped), so a board repeats for a seed
    /// however long its tile list is; missing tiles are drawn like random ones.
    std::vector<PlayerType> tiles;
    std::vector<PlayerType> colours;  ///< what random tiles draw from; never empty
    std::vector<int> pinwheelTiles;   ///< the tiles holding a pinwheel (the game places one)
    std::vector<int> boxes;           ///< hits left per cell (boss levels); may be empty
    GoalCounts goals;
    int moves = 0;
};

/// How a resolution's turn ended.
enum class Outcome { Playing, Won, OutOfMoves };

/// The whole board as the rules see it. Cells are stored row by row, row 0 first.
class BoardState {
public:
    /// The counter a pinwheel starts with and returns to after each turn.
    static constexpr int kPinwheelStart = 2;

    BoardState() = default;
    /// An empty board of that shape (negative sizes count as 0), no goals, no moves.
    BoardState(int rows, int columns);

    /// A level's board: random tiles draw from `rng` in tile order.
    static BoardState Build(const BoardSetup& setup, SeededRandom& rng);

    int Rows() const { return m_Rows; }
    int Columns() const { return m_Columns; }
    int CellCount() const { return m_Rows * m_Columns; }
    bool InRange(Cell cell) const {
        return cell.row >= 0 && cell.row < m_Rows && cell.column >= 0 && cell.column < m_Columns;
    }
    /// Index of a cell in row-by-row order; the cell must be in range.
    int Index(Cell cell) const { return cell.row * m_Columns + cell.column; }
    Cell CellAt(int index) const { return {index / m_Columns, index % m_Columns}; }

    /// The kind in a cell; Unknown outside the board or for a cell not yet refilled.
    PlayerType Kind(Cell cell) const;
    /// A pinwheel's counter (0 for any other cell).
    int PinwheelCount(Cell cell) const;
    /// Hits a box overlay under the cell still takes (0: no box).
    int BoxHits(Cell cell) const;
    /// Whether any cell has a box overlay.
    bool HasBoxes() const { return !m_Boxes.empty(); }
    const GoalCounts& Goals() const { return m_Goals; }
    int MovesLeft() const { return m_Moves; }
    int Stars() const { return m_Stars; }
    Outcome GetOutcome() const { return m_Outcome; }
    /// A booster was used: the next resolution charges no move.
    bool NextResolutionIsFree() const { return m_FreeNext; }

    /// Whether a link may start at the cell: the level is on and the cell holds a colour.
    bool CanStartLink(Cell cell) const;
    /// Whether `next` may join `link`: same colour as its first ball, a neighbour of its last,
    /// not in it yet. An empty link takes what CanStartLink takes.
    bool CanExtendLink(std::span<const Cell> link, Cell next) const;
    /// Whether the whole link is one a finger can draw (three balls or more).
    bool IsLegalLink(std::span<const Cell> link) const;

    /// The level goes on after its moves ran out: `moves` more, or exactly `moves` when
    /// `reset` (a continue offer that replaces the count).
    void ContinueWithMoves(int moves, bool reset = false);
    /// The next resolution charges no move (a booster's removal).
    void MarkBoosterUsed() { m_FreeNext = true; }

private:
    // Only a resolution changes a board in play.
    friend class Resolver;
    // The refresh booster recolours balls in place without a removal.
    friend class Refresher;

    void SetKind(Cell cell, PlayerType kind);
    void SetPinwheelCount(Cell cell, int count);
    /// One hit on the box under a cell; true when it broke (its last hit).
    bool HitBox(Cell cell);
    /// Exchanges the contents of two cells (kind and pinwheel counter; boxes stay put).
    void SwapCells(Cell a, Cell b);
    GoalCounts& MutableGoals() { return m_Goals; }
    void AddStar() { ++m_Stars; }
    /// Charges a move unless a booster made this resolution free (which clears the flag);
    /// true when a move was charged.
    bool ChargeMove();
    void SetOutcome(Outcome outcome) { m_Outcome = outcome; }

    int m_Rows = 0;
    int m_Columns = 0;
    std::vector<PlayerType> m_Kinds;
    std::vector<int> m_Pinwheels;
    std::vector<int> m_Boxes;
    GoalCounts m_Goals;
    int m_Moves = 0;
    int m_Stars = 0;
    bool m_FreeNext = false;
    Outcome m_Outcome = Outcome::Playing;
};

}  // namespace linkfall::rules
