/*
 * Chooses the link to drag by searching for one long path in each group of touching balls of one
 * colour and scoring it. ChooseLink collects the groups, runs a budgeted PathSearch on those of
 * three or more, and tries each path in both directions. Score plays the removal on copies: it
 * takes the balls off the goals, fires a rocket if the link is long enough, lets the rest fall and
 * looks at the best group left. IsLegalLink and GoalProgress stand apart from the search and judge
 * a given link.
 */
#include "app/link_planner.h"

#include <algorithm>
#include <cstddef>

namespace linkfall {
namespace {

// Depth-first steps allowed per group when looking for its longest path. Groups on a 9x9
// board stay small enough that this finds a path through most of the group.
constexpr int kSearchBudget = 4000;
// Score weights: goal progress now dominates, then what the settled board offers next,
// then length (stars, more refills).
constexpr int kWinBonus = 1000000;
// 5 progress now, 4 possible next and 5 cells score 500 + 160 + 5 = 665; one point of progress now
// outweighs two possible ones.
constexpr int kNowWeight = 100;
constexpr int kNextWeight = 40;
constexpr int kBoxWeight = 2;  // a box can only be broken where it lies

bool IsColor(int kind) {
    return kind >= 0 && kind <= 4;
}

struct Grid {
    const BoardSnapshot& board;
    int Index(int row, int column) const { return row * board.columns + column; }
    int Row(int index) const { return index / board.columns; }
    int Column(int index) const { return index % board.columns; }
};

// Same-coloured 8-connected groups of ball cells that can be touched, each listed in cell
// order.
std::vector<std::vector<int>> Groups(const BoardSnapshot& board, std::vector<int> kinds) {
    // `kinds` is a private copy, so blocked cells can be turned into -1, which is no colour; they
    // then neither start a group nor join two parts of one.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (board.Blocked(static_cast<int>(k))) kinds[k] = -1;
    }
    const Grid grid{board};
    const int cells = board.rows * board.columns;
    std::vector<int> group(static_cast<std::size_t>(cells), -1);
    std::vector<std::vector<int>> groups;
    for (int start = 0; start < cells; ++start) {
        const int kind = kinds[static_cast<std::size_t>(start)];
        if (!IsColor(kind) || group[static_cast<std::size_t>(start)] >= 0) continue;
        std::vector<int> members{start};
        group[static_cast<std::size_t>(start)] = static_cast<int>(groups.size());
        // `members` is the result and the work queue at once: cells appended in the body are
        // visited later by the same loop, so it ends when the whole group has been reached. The
        // index form matters, as push_back may move the storage.
        for (std::size_t k = 0; k < members.size(); ++k) {
            const int r = grid.Row(members[k]);
            const int c = grid.Column(members[k]);
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nr = r + dr;
                    const int nc = c + dc;
                    if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= board.rows ||
                        nc >= board.columns) {
                        continue;
                    }
                    const int n = grid.Index(nr, nc);
                    if (kinds[static_cast<std::size_t>(n)] != kind ||
                        group[static_cast<std::size_t>(n)] >= 0) {
                        continue;
                    }
                    group[static_cast<std::size_t>(n)] = static_cast<int>(groups.size());
                    members.push_back(n);
                }
            }
        }
        std::sort(members.begin(), members.end());
        groups.push_back(std::move(members));
    }
    return groups;
}

// The heaviest simple path through one group, searched depth first with a budget.
class PathSearch {
public:
    // Builds the neighbour lists and weights by position in `members`, not by board cell; Run
    // translates back at the end. `members` is kept by reference and must outlive the search.
    PathSearch(const BoardSnapshot& board, const std::vector<int>& members, bool boxesCount)
        : m_Grid{board}, m_Members(members) {
        const std::size_t n = members.size();
        m_Neighbours.resize(n);
        m_Weight.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int a = members[i];
            // While boxes are wanted, a ball on a box weighs 3 and a plain ball 1, so three balls
            // with one box total 5. `m_Total` is the weight of the whole group, the most a path
            // can reach, and reaching it ends the search.
            m_Weight[i] =
                1 + (boxesCount && board.Box(m_Grid.Row(a), m_Grid.Column(a)) ? kBoxWeight : 0);
            m_Total += m_Weight[i];
            for (std::size_t j = 0; j < n; ++j) {
                const int b = members[j];
                if (IsNeighbourCell(m_Grid.Row(a), m_Grid.Column(a), m_Grid.Row(b),
                                    m_Grid.Column(b))) {
                    m_Neighbours[i].push_back(static_cast<int>(j));
                }
            }
        }
    }

    std::vector<int> Run() {
        const std::size_t n = m_Members.size();
        // Paths through a whole group start best at its loose ends: fewest neighbours first.
        std::vector<int> starts(n);
        for (std::size_t i = 0; i < n; ++i) starts[i] = static_cast<int>(i);
        std::stable_sort(starts.begin(), starts.end(), [this](int a, int b) {
            return m_Neighbours[static_cast<std::size_t>(a)].size() <
                   m_Neighbours[static_cast<std::size_t>(b)].size();
        });
        m_Visited.assign(n, false);
        for (int start : starts) {
            if (m_Budget <= 0 || m_BestWeight == m_Total) break;
            m_Path.assign(1, start);
            m_Visited[static_cast<std::size_t>(start)] = true;
            Extend(m_Weight[static_cast<std::size_t>(start)]);
            m_Visited[static_cast<std::size_t>(start)] = false;
        }
        std::vector<int> cells;
        for (int i : m_Best) cells.push_back(m_Members[static_cast<std::size_t>(i)]);
        return cells;
    }

private:
    // Tries the continuations of the current path by backtracking. `m_Path` and `m_Visited`
    // describe the path on entry and are restored by the caller's loop after the call, also when
    // the search stops early.
    void Extend(int weight) {
        // The path is recorded before the budget is checked, so even the last permitted step can
        // improve the result. Strictly greater keeps the first of equal paths.
        if (weight > m_BestWeight) {
            m_BestWeight = weight;
            m_Best = m_Path;
        }
        if (--m_Budget <= 0 || m_BestWeight == m_Total) return;
        const int last = m_Path.back();
        // Warnsdorff's order: the neighbour with the fewest free onward steps first.
        std::vector<std::pair<int, int>> next;
        for (int n : m_Neighbours[static_cast<std::size_t>(last)]) {
            if (m_Visited[static_cast<std::size_t>(n)]) continue;
            int onward = 0;
            for (int m : m_Neighbours[static_cast<std::size_t>(n)]) {
                if (!m_Visited[static_cast<std::size_t>(m)]) ++onward;
            }
            next.emplace_back(onward, n);
        }
        std::sort(next.begin(), next.end());
        for (const auto& [onward, n] : next) {
            m_Visited[static_cast<std::size_t>(n)] = true;
            m_Path.push_back(n);
            Extend(weight + m_Weight[static_cast<std::size_t>(n)]);
            m_Path.pop_back();
            m_Visited[static_cast<std::size_t>(n)] = false;
            if (m_Budget <= 0 || m_BestWeight == m_Total) return;
        }
    }

    Grid m_Grid;
    const std::vector<int>& m_Members;
    std::vector<std::vector<int>> m_Neighbours;
    std::vector<int> m_Weight;
    std::vector<bool> m_Visited;
    std::vector<int> m_Path;
    std::vector<int> m_Best;
    int m_Total = 0;
    int m_BestWeight = 0;
    int m_Budget = kSearchBudget;
};

// Goals left, and what a removal of some balls and boxes does to them.
struct Goals {
    // A count may drop below zero when more is removed than wanted; readers clamp it with max(0,
    // ...) or test for <= 0.
    std::array<int, 5> color{};
    int any = 0;
    int box = 0;

    explicit Goals(const BoardSnapshot& board)
        : color(board.colorGoals), any(board.anyGoal), box(board.boxGoal) {}

    bool Met() const {
        return any <= 0 && box <= 0 &&
               std::all_of(color.begin(), color.end(), [](int g) { return g <= 0; });
    }
    // Counts one removal; returns the progress made (capped per goal).
    int Remove(const std::array<int, 5>& balls, int boxes) {
        // With 3 of a colour and 10 of any left, removing 5 such balls without boxes gives 3 + 5 =
        // 8, and the counts become -2 and 5.
        int progress = 0;
        int total = 0;
        for (std::size_t c = 0; c < 5; ++c) {
            const int used = std::min(balls[c], std::max(0, color[c]));
            progress += used;
            color[c] -= balls[c];
            total += balls[c];
        }
        progress += std::min(total + boxes, std::max(0, any));
        any -= total + boxes;  // a broken box also counts as one any-colour item
        progress += kBoxWeight * std::min(boxes, std::max(0, box));
        box -= boxes;
        return progress;
    }
    // What a group of `size` balls of `kind` would do, at best.
    int Potential(int kind, int size) const {
        // A group of 6 with 4 of its colour and 10 of any still wanted gives 4 + 6 = 10. `kind`
        // must be 0 to 4.
        return std::min(size, std::max(0, color[static_cast<std::size_t>(kind)])) +
               std::min(size, std::max(0, any));
    }
};

// The board after a removal: balls fall towards row 0 past pinwheels; the new balls are
// unknown (-1).
std::vector<int> Settle(const BoardSnapshot& board, std::vector<int> kinds,
                        const std::vector<bool>& removed) {
    const Grid grid{board};
    for (int c = 0; c < board.columns; ++c) {
        // The first pass collects what stays in the column, starting at row 0, and the second
        // deals it out again from row 0. With 2, 0, pinwheel, 3 and row 1 removed, the column
        // becomes 2, 3, pinwheel, -1.
        std::vector<int> falling;
        for (int r = 0; r < board.rows; ++r) {
            const int k = grid.Index(r, c);
            if (kinds[static_cast<std::size_t>(k)] == static_cast<int>(PlayerType::Pinwheel))
                continue;
            if (!removed[static_cast<std::size_t>(k)])
                falling.push_back(kinds[static_cast<std::size_t>(k)]);
        }
        std::size_t next = 0;
        for (int r = 0; r < board.rows; ++r) {
            const int k = grid.Index(r, c);
            // Pinwheels are never put into `falling`, so this test on the partly rewritten column
            // still recognises just the original ones.
            if (kinds[static_cast<std::size_t>(k)] == static_cast<int>(PlayerType::Pinwheel))
                continue;
            kinds[static_cast<std::size_t>(k)] = next < falling.size() ? falling[next++] : -1;
        }
    }
    return kinds;
}

struct Candidate {
    std::vector<int> cells;
    long long score = 0;
};

// Rates removing `cells`; their order matters only for the last cell, where a rocket would fire.
// Needs at least one cell, and the first must hold a colour, as its kind indexes `balls`.
long long Score(const BoardSnapshot& board, const std::vector<int>& cells) {
    const Grid grid{board};
    const int kind = board.kinds[static_cast<std::size_t>(cells.front())];
    const std::size_t total = board.kinds.size();
    std::vector<bool> removed(total, false);
    std::array<int, 5> balls{};
    int boxes = 0;
    for (int k : cells) {
        removed[static_cast<std::size_t>(k)] = true;
        if (board.Box(grid.Row(k), grid.Column(k))) ++boxes;
    }
    balls[static_cast<std::size_t>(kind)] = static_cast<int>(cells.size());
    Goals goals(board);
    int now = goals.Remove(balls, boxes);
    if (static_cast<int>(cells.size()) >= board.rocketLength) {
        // The rocket clears the row and the column of the link's last ball.
        const int row = grid.Row(cells.back());
        const int column = grid.Column(cells.back());
        std::array<int, 5> extra{};
        int extraBoxes = 0;
        for (std::size_t k = 0; k < total; ++k) {
            const int r = grid.Row(static_cast<int>(k));
            const int c = grid.Column(static_cast<int>(k));
            if (removed[k] || (r != row && c != column)) continue;
            const int other = board.kinds[k];
            if (!IsColor(other)) continue;
            removed[k] = true;
            ++extra[static_cast<std::size_t>(other)];
            if (board.Box(r, c)) ++extraBoxes;
        }
        // The link has already lowered the goals: with only 10 of one colour wanted, a link of 9
        // and a rocket taking 4 more of it earn 9 and then 1.
        now += goals.Remove(extra, extraBoxes);
    }
    // A link that meets every goal ignores what comes next; among such links the longer one scores
    // higher.
    if (goals.Met()) return kWinBonus + static_cast<long long>(cells.size());
    int next = 0;
    const std::vector<int> settled = Settle(board, board.kinds, removed);
    // Covers are looked up by cell index, so a blocked cell stays blocked for whichever ball falls
    // into it. Refilled cells are -1 and join no group. The best single group counts, not the sum.
    for (const std::vector<int>& group : Groups(board, settled)) {
        if (group.size() < 3) continue;
        next = std::max(next, goals.Potential(settled[static_cast<std::size_t>(group.front())],
                                              static_cast<int>(group.size())));
    }
    return static_cast<long long>(now) * kNowWeight + static_cast<long long>(next) * kNextWeight +
           static_cast<long long>(cells.size());
}

}  // namespace

std::optional<std::vector<PlannedCell>> LinkPlanner::ChooseLink(const BoardSnapshot& board) {
    // The later code indexes `kinds` by row * columns + column without checks, so a snapshot whose
    // size does not fit is turned away here.
    if (board.rows <= 0 || board.columns <= 0 ||
        board.kinds.size() != static_cast<std::size_t>(board.rows * board.columns)) {
        return std::nullopt;
    }
    const Grid grid{board};
    std::optional<Candidate> best;
    for (const std::vector<int>& group : Groups(board, board.kinds)) {
        if (group.size() < 3) continue;
        std::vector<int> path = PathSearch(board, group, board.boxGoal > 0).Run();
        if (path.size() < 3) continue;
        // Either end may be the last ball; it matters where a rocket fires.
        for (int turn = 0; turn < 2; ++turn) {
            if (turn == 1) std::reverse(path.begin(), path.end());
            const long long score = Score(board, path);
            // Ties go to the earlier group and the first orientation: the same board always
            // gives the same link.
            if (!best || score > best->score) best = Candidate{path, score};
        }
    }
    if (!best) return std::nullopt;
    std::vector<PlannedCell> link;
    for (int k : best->cells) link.push_back({grid.Row(k), grid.Column(k)});
    return link;
}

bool LinkPlanner::IsLegalLink(const BoardSnapshot& board, const std::vector<PlannedCell>& link) {
    if (link.size() < 3) return false;
    std::vector<bool> used(board.kinds.size(), false);
    int kind = -1;
    for (std::size_t i = 0; i < link.size(); ++i) {
        const PlannedCell cell = link[i];
        if (cell.row < 0 || cell.column < 0 || cell.row >= board.rows ||
            cell.column >= board.columns) {
            return false;
        }
        // The range check above must come first: a column past the edge would otherwise index a
        // cell of the next row.
        const std::size_t k = static_cast<std::size_t>(cell.row * board.columns + cell.column);
        if (used[k] || !IsColor(board.kinds[k]) || board.Blocked(static_cast<int>(k))) return false;
        if (i == 0) kind = board.kinds[k];
        if (board.kinds[k] != kind) return false;
        if (i > 0 && !IsNeighbourCell(link[i - 1].row, link[i - 1].column, cell.row, cell.column)) {
            return false;
        }
        used[k] = true;
    }
    return true;
}

// Adds up what the link takes off the colour, any and box goals, each capped at what is left.
// Unlike in the planner's score, a box counts once for the box goal, without extra weight. Four
// balls, one on a box, with 2 of their colour, 3 of any and 1 box wanted give 2 + 3 + 1 = 6. The
// cells must lie on the board.
int LinkPlanner::GoalProgress(const BoardSnapshot& board, const std::vector<PlannedCell>& link) {
    if (link.empty()) return 0;
    std::array<int, 5> balls{};
    int boxes = 0;
    for (const PlannedCell cell : link) {
        const int kind = board.Kind(cell.row, cell.column);
        if (IsColor(kind)) ++balls[static_cast<std::size_t>(kind)];
        if (board.Box(cell.row, cell.column)) ++boxes;
    }
    const Goals goals(board);
    int progress = 0;
    for (std::size_t c = 0; c < 5; ++c) progress += std::min(balls[c], std::max(0, goals.color[c]));
    int total = 0;
    for (int n : balls) total += n;
    progress += std::min(total + boxes, std::max(0, goals.any));
    progress += std::min(boxes, std::max(0, goals.box));
    return progress;
}

}  // namespace linkfall
