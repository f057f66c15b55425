#include "board/bot/link_planner.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "board/rules/resolution.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

// Depth-first steps allowed per group when looking for its longest path. Groups on a 9x9
// board stay small enough that this finds a path through most of the group.
constexpr int kSearchBudget = 4000;
// Score weights: goal progress now dominates, then what the settled board offers next,
// then length (stars, more refills).
constexpr int kWinBonus = 1000000;
constexpr int kNowWeight = 100;
constexpr int kNextWeight = 40;
constexpr int kBoxWeight = 2;  // a box can only be broken where it lies

std::size_t ColourIndex(PlayerType kind) {
    return static_cast<std::size_t>(kind);
}

// The heaviest simple path through one group, searched depth first with a budget.
class PathSearch {
public:
    PathSearch(const PlannerBoard& board, const std::vector<int>& members, bool boxesCount)
        : m_Members(members) {
        const rules::BoardState& state = board.state;
        const std::size_t n = members.size();
        m_Neighbours.resize(n);
        m_Weight.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Cell a = state.CellAt(members[i]);
            m_Weight[i] = 1 + (boxesCount && state.BoxHits(a) > 0 ? kBoxWeight : 0);
            m_Total += m_Weight[i];
            for (std::size_t j = 0; j < n; ++j) {
                if (rules::IsNeighbourCell(a, state.CellAt(members[j])))
                    m_Neighbours[i].push_back(static_cast<int>(j));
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
    void Extend(int weight) {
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

// Goals left, and the progress a removal of some balls and boxes makes on them: the
// planner's own measure, capped per goal, with boxes weighted.
struct Goals {
    std::array<int, 5> color{};  ///< by PlayerType (blue … yellow)
    int any = 0;
    int box = 0;

    explicit Goals(const rules::BoardState& state) {
        for (std::size_t c = 0; c < color.size(); ++c)
            color[c] = state.Goals().Count(static_cast<PlayerType>(c));
        any = state.Goals().Count(PlayerType::AllBall);
        box = state.Goals().Count(PlayerType::Box);
    }

    bool Met() const {
        return any <= 0 && box <= 0 &&
               std::all_of(color.begin(), color.end(), [](int g) { return g <= 0; });
    }
    // Counts one removal; returns the progress made (capped per goal).
    int Remove(const std::array<int, 5>& balls, int boxes) {
        int progress = 0;
        int total = 0;
        for (std::size_t c = 0; c < 5; ++c) {
            progress += std::min(balls[c], std::max(0, color[c]));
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
    int Potential(PlayerType kind, int size) const {
        return std::min(size, std::max(0, color[ColourIndex(kind)])) +
               std::min(size, std::max(0, any));
    }
};

struct Candidate {
    std::vector<int> cells;
    long long score = 0;
};

long long Score(const PlannerBoard& board, const std::vector<int>& cells) {
    const rules::BoardState& state = board.state;
    const PlayerType kind = state.Kind(state.CellAt(cells.front()));
    std::vector<Cell> removed;
    std::array<int, 5> balls{};
    int boxes = 0;
    for (int k : cells) {
        removed.push_back(state.CellAt(k));
        if (state.BoxHits(removed.back()) > 0) ++boxes;
    }
    balls[ColourIndex(kind)] = static_cast<int>(cells.size());
    Goals goals(state);
    int now = goals.Remove(balls, boxes);
    if (static_cast<int>(cells.size()) >= board.rocketLength) {
        // The rocket clears the row and the column of the link's last ball.
        std::array<int, 5> extra{};
        int extraBoxes = 0;
        for (Cell cell : rules::RocketCells(state, removed.back())) {
            if (std::find(removed.begin(), removed.end(), cell) != removed.end()) continue;
            const PlayerType other = state.Kind(cell);
            if (!rules::IsColour(other)) continue;
            removed.push_back(cell);
            ++extra[ColourIndex(other)];
            if (state.BoxHits(cell) > 0) ++extraBoxes;
        }
        now += goals.Remove(extra, extraBoxes);
    }
    if (goals.Met()) return kWinBonus + static_cast<long long>(cells.size());
    int next = 0;
    const std::vector<PlayerType> settled = rules::SettledKinds(state, removed);
    for (const std::vector<int>& group :
         rules::ColourGroups(state.Rows(), state.Columns(), settled)) {
        if (group.size() < 3) continue;
        next = std::max(next, goals.Potential(settled[static_cast<std::size_t>(group.front())],
                                              static_cast<int>(group.size())));
    }
    return static_cast<long long>(now) * kNowWeight + static_cast<long long>(next) * kNextWeight +
           static_cast<long long>(cells.size());
}

}  // namespace

std::optional<std::vector<Cell>> LinkPlanner::ChooseLink(const PlannerBoard& board) {
    const rules::BoardState& state = board.state;
    if (state.CellCount() <= 0 || state.GetOutcome() != rules::Outcome::Playing)
        return std::nullopt;
    std::vector<PlayerType> kinds;
    for (int k = 0; k < state.CellCount(); ++k) kinds.push_back(state.Kind(state.CellAt(k)));
    const bool boxesCount = state.Goals().Count(PlayerType::Box) > 0;
    std::optional<Candidate> best;
    for (const std::vector<int>& group :
         rules::ColourGroups(state.Rows(), state.Columns(), kinds, board.blocked)) {
        if (group.size() < 3) continue;
        std::vector<int> path = PathSearch(board, group, boxesCount).Run();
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
    std::vector<Cell> link;
    for (int k : best->cells) link.push_back(state.CellAt(k));
    return link;
}

bool LinkPlanner::IsLegalLink(const PlannerBoard& board, const std::vector<Cell>& link) {
    if (!board.state.IsLegalLink(link)) return false;
    return std::none_of(link.begin(), link.end(), [&](Cell cell) { return board.Blocked(cell); });
}

int LinkPlanner::GoalProgress(const PlannerBoard& board, const std::vector<Cell>& link) {
    if (link.empty()) return 0;
    std::array<int, 5> balls{};
    int boxes = 0;
    for (const Cell cell : link) {
        const PlayerType kind = board.state.Kind(cell);
        if (rules::IsColour(kind)) ++balls[ColourIndex(kind)];
        if (board.state.BoxHits(cell) > 0) ++boxes;
    }
    const Goals goals(board.state);
    int progress = 0;
    for (std::size_t c = 0; c < 5; ++c) progress += std::min(balls[c], std::max(0, goals.color[c]));
    int total = 0;
    for (int n : balls) total += n;
    progress += std::min(total + boxes, std::max(0, goals.any));
    progress += std::min(boxes, std::max(0, goals.box));
    return progress;
}

}  // namespace linkfall::bot
