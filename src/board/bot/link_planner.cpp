#include "board/bot/link_planner.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "board/bot/path_search.h"
#include "board/rules/resolution.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

// Score weights: goal progress now dominates, then what the settled board offers next,
// then length (stars, more refills).
constexpr int kWinBonus = 1000000;
constexpr int kNowWeight = 100;
constexpr int kNextWeight = 40;
constexpr int kBoxWeight = 2;  // a box can only be broken where it lies

std::size_t ColourIndex(PlayerType kind) {
    return static_cast<std::size_t>(kind);
}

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
        std::vector<int> path = HeaviestPath(board, group, boxesCount ? kBoxWeight : 0);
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
