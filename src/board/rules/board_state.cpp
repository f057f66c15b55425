/*
 * Keeps a level's rules as plain numbers: kinds, pinwheel counters and box hits lie in parallel
 * arrays that share one row-by-row index, beside the goals, moves and outcome. Build fills them
 * from a setup, the link tests only read them, and the private changers are open to the two friend
 * classes alone. The per-cell readers also answer for a cell off the board, while the changers
 * index straight away, so their callers must pass cells that are on it.
 */
#include "board/rules/board_state.h"

#include <algorithm>

#include "util/seeded_random.h"

namespace linkfall::rules {
namespace {

// Position of AllBall in kKinds. The five colours stand before it, so a smaller index means a
// colour counter; reordering kKinds would break both readings.
constexpr std::size_t kAnyCounter = 5;

// The counter of a kind, or kKinds.size() for a kind that has none.
std::size_t CounterOf(PlayerType kind) {
    const auto& kinds = GoalCounts::kKinds;
    return static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

}  // namespace

int GoalCounts::Count(PlayerType kind) const {
    // A kind without a counter gets index 7, the size of the array, so one bound test covers it.
    const std::size_t counter = CounterOf(kind);
    return counter < m_Counts.size() ? m_Counts[counter] : 0;
}

void GoalCounts::Set(PlayerType kind, int count) {
    const std::size_t counter = CounterOf(kind);
    if (counter < m_Counts.size()) m_Counts[counter] = std::max(0, count);
}

bool GoalCounts::AllMet() const {
    return std::all_of(m_Counts.begin(), m_Counts.end(), [](int count) { return count <= 0; });
}

// Compares with a snapshot, so a counter appears at most once per removal, and one that was 0 and
// stayed 0 does not appear.
void GoalCounts::Report(const std::array<int, 7>& before, std::vector<GoalChanged>* changed) const {
    if (changed == nullptr) return;
    for (std::size_t counter = 0; counter < m_Counts.size(); ++counter) {
        if (m_Counts[counter] != before[counter])
            changed->push_back({kKinds[counter], m_Counts[counter]});
    }
}

// With red at 2 and any-colour at 10, three red balls leave 0 and 7, and two entries are reported,
// red first.
void GoalCounts::CountBalls(std::span<const PlayerType> kinds, std::vector<GoalChanged>* changed) {
    const std::array<int, 7> before = m_Counts;
    for (PlayerType kind : kinds) {
        const std::size_t counter = CounterOf(kind);
        if (counter < kAnyCounter) m_Counts[counter] = std::max(0, m_Counts[counter] - 1);
    }
    // Takes the whole size, so a ball whose kind has no colour counter still counts here.
    m_Counts[kAnyCounter] = std::max(0, m_Counts[kAnyCounter] - static_cast<int>(kinds.size()));
    Report(before, changed);
}

void GoalCounts::CountItem(PlayerType kind, std::vector<GoalChanged>* changed) {
    const std::array<int, 7> before = m_Counts;
    const std::size_t counter = CounterOf(kind);
    // AllBall is left to the next statement; without this test it would drop by two for one item.
    if (counter < m_Counts.size() && counter != kAnyCounter)
        m_Counts[counter] = std::max(0, m_Counts[counter] - 1);
    m_Counts[kAnyCounter] = std::max(0, m_Counts[kAnyCounter] - 1);
    Report(before, changed);
}

// The order of the members matters: the clamped sizes come first, they size m_Kinds, and its size
// in turn sets that of m_Pinwheels.
BoardState::BoardState(int rows, int columns)
    : m_Rows(std::max(0, rows)),
      m_Columns(std::max(0, columns)),
      m_Kinds(static_cast<std::size_t>(m_Rows * m_Columns), PlayerType::Unknown),
      m_Pinwheels(m_Kinds.size(), 0) {}

BoardState BoardState::Build(const BoardSetup& setup, SeededRandom& rng) {
    BoardState board(setup.rows, setup.columns);
    const int cells = board.CellCount();
    // The longer of the two: 6 random tiles on a 2 x 2 board make six draws and keep four, while a
    // list of 2 is filled up with two drawn balls.
    const int tiles = std::max(static_cast<int>(setup.tiles.size()), cells);
    const auto colourCount = static_cast<int>(setup.colours.size());
    for (int k = 0; k < tiles; ++k) {
        PlayerType kind = static_cast<std::size_t>(k) < setup.tiles.size()
                              ? setup.tiles[static_cast<std::size_t>(k)]
                              : PlayerType::Unknown;
        // An authored pinwheel stands where it was placed; every other kind that is not a
        // colour (random, box, wall, bomb, any-colour) is a ball of a drawn colour.
        if (!IsColour(kind) && kind != PlayerType::Pinwheel) {
            kind = colourCount > 0
                       ? setup.colours[static_cast<std::size_t>(rng.Range(0, colourCount))]
                       : PlayerType::PlayerRed;
        }
        // Checked after the draw, so a random tile that becomes a pinwheel has already used its
        // draw and the later tiles keep their colours.
        const auto& pinwheels = setup.pinwheelTiles;
        if (std::find(pinwheels.begin(), pinwheels.end(), k) != pinwheels.end())
            kind = PlayerType::Pinwheel;
        if (k >= cells) continue;
        board.m_Kinds[static_cast<std::size_t>(k)] = kind;
        if (kind == PlayerType::Pinwheel)
            board.m_Pinwheels[static_cast<std::size_t>(k)] = kPinwheelStart;
    }
    // m_Boxes is either empty or holds one entry per cell. A short list leaves the remaining cells
    // at 0, and entries past the board are ignored.
    if (!setup.boxes.empty()) {
        board.m_Boxes.assign(static_cast<std::size_t>(cells), 0);
        for (int k = 0; k < cells && static_cast<std::size_t>(k) < setup.boxes.size(); ++k)
            board.m_Boxes[static_cast<std::size_t>(k)] =
                std::max(0, setup.boxes[static_cast<std::size_t>(k)]);
    }
    board.m_Goals = setup.goals;
    board.m_Moves = setup.moves;
    return board;
}

PlayerType BoardState::Kind(Cell cell) const {
    return InRange(cell) ? m_Kinds[static_cast<std::size_t>(Index(cell))] : PlayerType::Unknown;
}

int BoardState::PinwheelCount(Cell cell) const {
    return InRange(cell) ? m_Pinwheels[static_cast<std::size_t>(Index(cell))] : 0;
}

int BoardState::BoxHits(Cell cell) const {
    if (!InRange(cell) || m_Boxes.empty()) return 0;
    return m_Boxes[static_cast<std::size_t>(Index(cell))];
}

bool BoardState::CanStartLink(Cell cell) const {
    return m_Outcome == Outcome::Playing && IsColour(Kind(cell));
}

bool BoardState::CanExtendLink(std::span<const Cell> link, Cell next) const {
    if (link.empty()) return CanStartLink(next);
    // Comparing with the first ball is enough for a link that was itself grown through this test.
    if (!IsColour(Kind(next)) || Kind(next) != Kind(link.front())) return false;
    if (!IsNeighbourCell(link.back(), next)) return false;
    return std::find(link.begin(), link.end(), next) == link.end();
}

// Replays the link, testing ball i against the i balls before it. The first step has an empty
// prefix and so goes through CanStartLink, which refuses every link once the level is no longer
// being played.
bool BoardState::IsLegalLink(std::span<const Cell> link) const {
    if (link.size() < 3) return false;
    for (std::size_t i = 0; i < link.size(); ++i) {
        if (!CanExtendLink(link.first(i), link[i])) return false;
    }
    return true;
}

void BoardState::ContinueWithMoves(int moves, bool reset) {
    m_Moves = reset ? moves : m_Moves + moves;
    // A won level stays won, and a grant that leaves the count at 0 or below does not reopen play.
    if (m_Outcome == Outcome::OutOfMoves && m_Moves > 0) m_Outcome = Outcome::Playing;
}

// Rewrites the counter along with the kind, so a replaced pinwheel leaves no count behind.
void BoardState::SetKind(Cell cell, PlayerType kind) {
    const auto k = static_cast<std::size_t>(Index(cell));
    m_Kinds[k] = kind;
    m_Pinwheels[k] = kind == PlayerType::Pinwheel ? kPinwheelStart : 0;
}

void BoardState::SetPinwheelCount(Cell cell, int count) {
    m_Pinwheels[static_cast<std::size_t>(Index(cell))] = std::max(0, count);
}

// True only for the hit that takes the count from 1 to 0: a box with 2 hits answers false, true,
// then false again, so its breaking is told once.
bool BoardState::HitBox(Cell cell) {
    if (m_Boxes.empty()) return false;
    int& hits = m_Boxes[static_cast<std::size_t>(Index(cell))];
    if (hits <= 0) return false;
    --hits;
    return hits == 0;
}

bool BoardState::ChargeMove() {
    // The flag holds no count: two boosters marked before one resolution free only that one.
    if (m_FreeNext) {
        m_FreeNext = false;
        return false;
    }
    --m_Moves;
    return true;
}

void BoardState::SwapCells(Cell a, Cell b) {
    const auto i = static_cast<std::size_t>(Index(a));
    const auto j = static_cast<std::size_t>(Index(b));
    std::swap(m_Kinds[i], m_Kinds[j]);
    // The counter travels with its pinwheel; calling SetKind on both cells would put it back to
    // the starting value.
    std::swap(m_Pinwheels[i], m_Pinwheels[j]);
}

}  // namespace linkfall::rules
