// Draw-line puzzles. Each puzzle is made from a random path that visits every cell of a small
// grid once; the path is cut into one piece per pair and each piece's two ends become a pair
// of endpoints. The pieces never cross, so every puzzle has a solution: draw each pair along
// its piece (and the content check proves each one with the solver). Along the list the
// boards grow, the pairs get more, and more of them must go round another pair's endpoints.

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tools/level_generator_parts.h"
#include "util/random_pro.h"

namespace linkfall::content {
namespace {

// ---------------------------------------------------------------------------------------
// Tunable constants of the draw-line puzzles.

// World units between the centres of neighbouring cells; the puzzle is centred on (0, 0)
// with row 0 at the top. Endpoints are 0.8 wide, so a line through a neighbouring cell
// passes clear of them.
constexpr float kDrawCellSpacing = 1.0f;
// Random path moves per cell: enough to forget the snake the path starts from.
constexpr int kBackbitePerCell = 60;
// Cells in one pair's piece at least; pieces whose ends touch (also corner to corner) are
// cut again.
constexpr int kMinPiece = 3;
constexpr int kCutTries = 200;
// Puzzle size by position in the list (share of the list): grid, the range of pairs and how
// many pairs must at least go round: no shortest way of cells joins their ends without
// crossing another pair's endpoint, so the player has to look for the way around.
struct Stage {
    float until;
    int width;
    int height;
    int minPairs;
    int maxPairs;  // at most 5: each pair has its own colour
    int minDetours;
};
constexpr Stage kStages[] = {
    {0.10f, 4, 4, 2, 3, 0}, {0.30f, 5, 5, 3, 4, 0}, {0.50f, 5, 6, 4, 5, 1},
    {0.75f, 6, 6, 5, 5, 1}, {1.01f, 7, 7, 5, 5, 2},
};
// Moves beyond one per pair (counted only under abGamePlayTwoDotV2, where a regrab costs
// one): from kEarlySpareMoves at the start of the list down to kLateSpareMoves.
constexpr int kEarlySpareMoves = 3;
constexpr int kLateSpareMoves = 1;

// ---------------------------------------------------------------------------------------

class Grid {
public:
    Grid(int width, int height) : m_Width(width), m_Height(height) {}
    int Width() const { return m_Width; }
    int Cells() const { return m_Width * m_Height; }
    int Row(int cell) const { return cell / m_Width; }
    int Column(int cell) const { return cell % m_Width; }
    std::vector<int> Neighbours(int cell) const {
        std::vector<int> out;
        const int r = Row(cell);
        const int c = Column(cell);
        if (r > 0) out.push_back(cell - m_Width);
        if (r + 1 < m_Height) out.push_back(cell + m_Width);
        if (c > 0) out.push_back(cell - 1);
        if (c + 1 < m_Width) out.push_back(cell + 1);
        return out;
    }
    /// Side by side or corner to corner.
    bool Touching(int a, int b) const {
        return std::abs(Row(a) - Row(b)) <= 1 && std::abs(Column(a) - Column(b)) <= 1;
    }
    ConfigVector3 Position(int cell) const {
        ConfigVector3 p;
        p.x = (static_cast<float>(Column(cell)) - static_cast<float>(m_Width - 1) / 2.0f) *
              kDrawCellSpacing;
        p.y = (static_cast<float>(m_Height - 1) / 2.0f - static_cast<float>(Row(cell))) *
              kDrawCellSpacing;
        p.z = 0.0f;
        return p;
    }

private:
    int m_Width;
    int m_Height;
};

// A path through every cell: a row-by-row snake, mixed by "backbite" moves (an end steps
// onto a neighbouring cell of the path and the part of the path before it turns around).
std::vector<int> RandomCoveringPath(const Grid& grid, RandomPro& rng) {
    const int n = grid.Cells();
    std::vector<int> path;
    const int width = grid.Width();
    for (int cell = 0; cell < n; ++cell) {
        const int row = grid.Row(cell);
        const int column = grid.Column(cell);
        path.push_back(row * width + (row % 2 == 0 ? column : width - 1 - column));
    }
    std::vector<int> where(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        where[static_cast<std::size_t>(path[static_cast<std::size_t>(i)])] = i;

    for (int move = 0; move < kBackbitePerCell * n; ++move) {
        const bool front = rng.Range(0, 2) == 0;
        const int end = front ? path.front() : path.back();
        std::vector<int> around = grid.Neighbours(end);
        const int next = rng.Sample(around);
        const int j = where[static_cast<std::size_t>(next)];
        const int endIndex = front ? 0 : n - 1;
        if (std::abs(j - endIndex) <= 1) continue;  // already its path neighbour
        const int from = front ? 0 : j + 1;
        const int to = front ? j : n;  // reverse [from, to)
        std::reverse(path.begin() + from, path.begin() + to);
        for (int i = from; i < to; ++i) {
            where[static_cast<std::size_t>(path[static_cast<std::size_t>(i)])] = i;
        }
    }
    return path;
}

// Piece lengths: each at least kMinPiece, the rest of the cells shared by random weights.
std::vector<int> PieceLengths(int cells, int pieces, RandomPro& rng) {
    std::vector<int> weights;
    int total = 0;
    for (int i = 0; i < pieces; ++i) {
        weights.push_back(rng.RangeFromTo(1, 4));
        total += weights.back();
    }
    const int extra = cells - pieces * kMinPiece;
    std::vector<int> lengths;
    int used = 0;
    for (int w : weights) {
        lengths.push_back(kMinPiece + extra * w / total);
        used += lengths.back();
    }
    for (int left = cells - used; left > 0; --left)
        ++lengths[static_cast<std::size_t>(rng.Range(0, pieces))];
    return lengths;
}

// The cells of a shortest way from `from` to `to` that keeps off `blocked`, or -1 when none.
int WayLength(const Grid& grid, int from, int to, const std::vector<bool>& blocked) {
    std::vector<int> distance(static_cast<std::size_t>(grid.Cells()), -1);
    std::vector<int> open{from};
    distance[static_cast<std::size_t>(from)] = 1;
    for (std::size_t k = 0; k < open.size(); ++k) {
        const int cell = open[k];
        if (cell == to) return distance[static_cast<std::size_t>(cell)];
        for (int next : grid.Neighbours(cell)) {
            const auto n = static_cast<std::size_t>(next);
            if (distance[n] >= 0 || (blocked[n] && next != to)) continue;
            distance[n] = distance[static_cast<std::size_t>(cell)] + 1;
            open.push_back(next);
        }
    }
    return -1;
}

// Pairs whose ends no shortest way of cells joins without crossing another pair's endpoint.
int Detours(const Grid& grid, const std::vector<std::pair<int, int>>& ends) {
    std::vector<bool> blocked(static_cast<std::size_t>(grid.Cells()), false);
    for (const auto& [a, b] : ends) {
        blocked[static_cast<std::size_t>(a)] = true;
        blocked[static_cast<std::size_t>(b)] = true;
    }
    int detours = 0;
    for (const auto& [a, b] : ends) {
        const int straight =
            std::abs(grid.Row(a) - grid.Row(b)) + std::abs(grid.Column(a) - grid.Column(b)) + 1;
        if (WayLength(grid, a, b, blocked) > straight) ++detours;
    }
    return detours;
}

// The pairs of one puzzle. A cut where a piece's two ends touch is no puzzle (the pair is
// joined at a glance); among the others the first with `minDetours` pairs that must go round
// is kept, else the one with the most of them (after kCutTries cuts).
std::vector<std::pair<int, int>> CutPairs(const Grid& grid, int pairs, int minDetours,
                                          RandomPro& rng) {
    std::vector<std::pair<int, int>> best;
    int bestDetours = -1;
    std::vector<std::pair<int, int>> ends;
    for (int attempt = 0; attempt < kCutTries; ++attempt) {
        const std::vector<int> path = RandomCoveringPath(grid, rng);
        const std::vector<int> lengths = PieceLengths(grid.Cells(), pairs, rng);
        ends.clear();
        int start = 0;
        bool touching = false;
        for (int length : lengths) {
            const int a = path[static_cast<std::size_t>(start)];
            const int b = path[static_cast<std::size_t>(start + length - 1)];
            touching = touching || grid.Touching(a, b);
            ends.emplace_back(a, b);
            start += length;
        }
        if (touching) {
            if (best.empty()) best = ends;
            continue;
        }
        const int detours = Detours(grid, ends);
        if (detours > bestDetours) {
            best = ends;
            bestDetours = detours;
        }
        if (detours >= minDetours) break;
    }
    return best;
}

LevelInfo DrawLevel(int width, int height, const std::vector<std::pair<int, int>>& ends,
                    const std::vector<PlayerType>& colors, int spareMoves) {
    const Grid grid(width, height);
    LevelInfo level;
    level.Grid_Width = width;
    level.Grid_Height = height;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        level.levelDraw.listBallInfo.push_back(
            DrawInfo{colors[i], grid.Position(ends[i].first), grid.Position(ends[i].second)});
        level.AvailableColors.push_back(colors[i]);
    }
    level.moves = static_cast<int>(ends.size()) + spareMoves;
    level.CaculatorLevelDraw();
    return level;
}

// The first puzzle of a list is the guided one: three pairs, each straight across its own
// row, so the guide's hand slides from the first endpoint to its partner over empty cells.
LevelInfo FirstDrawLevel() {
    const int width = 4;
    std::vector<std::pair<int, int>> ends;
    for (int row = 0; row < 3; ++row) ends.emplace_back(row * width, row * width + width - 1);
    return DrawLevel(width, 3, ends, {std::begin(kColorOrder), std::begin(kColorOrder) + 3},
                     kEarlySpareMoves);
}

}  // namespace

std::vector<LevelInfo> MakeDrawLevels(int count, std::int32_t seed) {
    RandomPro rng(seed);
    std::vector<LevelInfo> levels;
    levels.push_back(FirstDrawLevel());
    for (int i = 1; i < count; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(count - 1);
        const Stage* stage = &kStages[0];
        while (progress >= stage->until) ++stage;
        const int pairs = rng.RangeFromTo(stage->minPairs, stage->maxPairs);
        const Grid grid(stage->width, stage->height);
        const auto ends = CutPairs(grid, pairs, stage->minDetours, rng);
        std::vector<PlayerType> colors(std::begin(kColorOrder), std::end(kColorOrder));
        rng.Shuffle(colors);
        const int spare =
            kEarlySpareMoves -
            static_cast<int>(progress * static_cast<float>(kEarlySpareMoves - kLateSpareMoves) +
                             0.5f);
        levels.push_back(DrawLevel(stage->width, stage->height, ends, colors, spare));
    }
    return levels;
}

}  // namespace linkfall::content
