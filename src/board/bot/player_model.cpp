#include "board/bot/player_model.h"

#include <cstddef>
#include <cstdint>

#include "board/bot/path_search.h"
#include "board/rules/resolution.h"
#include "board/rules/rules_random.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

// A casual player lets go before the length they meant to reach this often (in percent).
constexpr int kLetGoEarlyPercent = 25;
// Fresh starts a casual player's wandering path gets before it settles for the group's
// longest path cut to its length (a path that strands itself below three balls).
constexpr int kCasualStarts = 6;

// The colour groups a finger can link (three balls or more, none blocked), and those of them
// a player chasing the goals looks at.
struct Groups {
    std::vector<std::vector<int>> all;
    std::vector<std::vector<int>> wanted;
};

bool Wanted(const rules::BoardState& state, const std::vector<int>& group) {
    const rules::GoalCounts& goals = state.Goals();
    if (goals.Count(state.Kind(state.CellAt(group.front()))) > 0) return true;
    if (goals.Count(PlayerType::AllBall) > 0) return true;
    if (goals.Count(PlayerType::Box) <= 0) return false;
    for (int k : group) {
        if (state.BoxHits(state.CellAt(k)) > 0) return true;
    }
    return false;
}

Groups LinkableGroups(const PlannerBoard& board) {
    const rules::BoardState& state = board.state;
    Groups groups;
    if (state.CellCount() <= 0 || state.GetOutcome() != rules::Outcome::Playing) return groups;
    std::vector<PlayerType> kinds;
    for (int k = 0; k < state.CellCount(); ++k) kinds.push_back(state.Kind(state.CellAt(k)));
    for (std::vector<int>& group :
         rules::ColourGroups(state.Rows(), state.Columns(), kinds, board.blocked)) {
        if (group.size() < static_cast<std::size_t>(kCasualShortest)) continue;
        if (Wanted(state, group)) groups.wanted.push_back(group);
        groups.all.push_back(std::move(group));
    }
    return groups;
}

const std::vector<std::vector<int>>& Pool(const Groups& groups) {
    return groups.wanted.empty() ? groups.all : groups.wanted;
}

std::vector<Cell> Cells(const rules::BoardState& state, const std::vector<int>& path) {
    std::vector<Cell> link;
    for (int k : path) link.push_back(state.CellAt(k));
    return link;
}

std::optional<std::vector<Cell>> CarefulLink(const PlannerBoard& board) {
    const Groups groups = LinkableGroups(board);
    std::vector<int> best;
    for (const std::vector<int>& group : Pool(groups)) {
        std::vector<int> path = HeaviestPath(board, group);
        if (path.size() > best.size()) best = std::move(path);
    }
    if (best.size() < static_cast<std::size_t>(kCasualShortest)) return std::nullopt;
    return Cells(board.state, best);
}

// A path wandering from `start` through random free neighbours until it is `length` long or
// has nowhere to go.
std::vector<int> Wander(const rules::BoardState& state, const std::vector<int>& group,
                        std::size_t start, int length, SeededRandom& rng) {
    std::vector<bool> used(group.size(), false);
    std::vector<int> path = {group[start]};
    used[start] = true;
    std::size_t last = start;
    while (static_cast<int>(path.size()) < length) {
        std::vector<std::size_t> next;
        for (std::size_t j = 0; j < group.size(); ++j) {
            if (!used[j] &&
                rules::IsNeighbourCell(state.CellAt(group[last]), state.CellAt(group[j])))
                next.push_back(j);
        }
        if (next.empty()) break;
        last = next[static_cast<std::size_t>(rng.Range(0, static_cast<int>(next.size())))];
        used[last] = true;
        path.push_back(group[last]);
    }
    return path;
}

std::optional<std::vector<Cell>> CasualLink(const PlannerBoard& board, SeededRandom& rng) {
    const Groups groups = LinkableGroups(board);
    const std::vector<std::vector<int>>& pool = Pool(groups);
    if (pool.empty()) return std::nullopt;
    // Any ball of the colours looked for catches the eye alike, so a big group more often.
    int balls = 0;
    for (const std::vector<int>& group : pool) balls += static_cast<int>(group.size());
    int pick = rng.Range(0, balls);
    std::size_t g = 0;
    while (pick >= static_cast<int>(pool[g].size())) pick -= static_cast<int>(pool[g++].size());
    const std::vector<int>& group = pool[g];
    int length = rng.Range(kCasualShortest, kCasualLongest + 1);
    if (rng.Range(0, 100) < kLetGoEarlyPercent) length = rng.Range(kCasualShortest, length + 1);

    std::size_t start = static_cast<std::size_t>(pick);
    for (int attempt = 0; attempt < kCasualStarts; ++attempt) {
        const std::vector<int> path = Wander(board.state, group, start, length, rng);
        if (static_cast<int>(path.size()) >= kCasualShortest) return Cells(board.state, path);
        start = static_cast<std::size_t>(rng.Range(0, static_cast<int>(group.size())));
    }
    std::vector<int> path = HeaviestPath(board, group);
    if (static_cast<int>(path.size()) > length) path.resize(static_cast<std::size_t>(length));
    if (static_cast<int>(path.size()) < kCasualShortest) return std::nullopt;
    return Cells(board.state, path);
}

}  // namespace

std::string_view SkillName(Skill skill) {
    switch (skill) {
        case Skill::Careful:
            return "careful";
        case Skill::Casual:
            return "casual";
        case Skill::Strong:
            break;
    }
    return "strong";
}

std::optional<Skill> ParseSkill(std::string_view name) {
    for (Skill skill : kSkills) {
        if (SkillName(skill) == name) return skill;
    }
    return std::nullopt;
}

SeededRandom PlayerRandomAt(const SeededRandom& rules) {
    SeededRandom copy = rules;
    const auto high = static_cast<std::uint32_t>(copy.Range(0, 1 << 16));
    const auto low = static_cast<std::uint32_t>(copy.Range(0, 1 << 16));
    // A fixed salt keeps the player's stream apart from the rules stream's own seeds.
    return SeededRandom(rules::MixSeed((high << 16 | low) ^ 0x9e3779b9u));
}

std::optional<std::vector<Cell>> PlayerModel::ChooseLink(Skill skill, const PlannerBoard& board,
                                                         const SeededRandom& rules) {
    switch (skill) {
        case Skill::Careful:
            return CarefulLink(board);
        case Skill::Casual: {
            SeededRandom rng = PlayerRandomAt(rules);
            return CasualLink(board, rng);
        }
        case Skill::Strong:
            break;
    }
    return LinkPlanner::ChooseLink(board);
}

}  // namespace linkfall::bot
