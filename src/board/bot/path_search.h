#pragma once
// The longest path a finger can trace through one colour group: the search the planner and
// the player models share, so a careful player and the bot see the same paths.

#include <vector>

#include "board/bot/link_planner.h"

namespace linkfall::bot {

/// The heaviest simple path through `members` (cell indices of one colour group, each a
/// neighbour chain of the others), every ball weighing 1 and a ball on a box `1 + boxWeight`;
/// searched depth first with a budget, so a large group may get a path short of its best.
/// Cell indices in drawing order; empty for an empty group.
std::vector<int> HeaviestPath(const PlannerBoard& board, const std::vector<int>& members,
                              int boxWeight = 0);

}  // namespace linkfall::bot
