#include "board/bot/path_search.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace linkfall::bot {
namespace {

using rules::Cell;

// Depth-first steps allowed per group when looking for its longest path. Groups on a 9x9
// board stay small enough that this finds a path through most of the group.
constexpr int kSearchBudget = 4000;
// The heaviest simple path through one group, searched depth first with a budget.
class PathSearch {
public:
    PathSearch(const PlannerBoard& board, const std::vector<int>& members, int boxWeight)
        : m_Members(members) {
        const rules::BoardState& state = board.state;
        const std::size_t n = members.size();
        m_Neighbours.resize(n);
        m_Weight.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Cell a = state.CellAt(members[i]);
            m_Weight[i] = 1 + (state.BoxHits(a) > 0 ? boxWeight : 0);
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

}  // namespace

std::vector<int> HeaviestPath(const PlannerBoard& board, const std::vector<int>& members,
                              int boxWeight) {
    return PathSearch(board, members, boxWeight).Run();
}

}  // namespace linkfall::bot
