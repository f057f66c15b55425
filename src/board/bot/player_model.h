#pragma once
// How well the bot plays: the strong planner of link_planner.h, or a model of a person who
// looks only at the goal colours and the move in front of them. The level analyser measures
// levels with these, and the level generator sizes goals from the casual player's pace, so
// the levels are tuned to people rather than to the bot.

#include <optional>
#include <string_view>
#include <vector>

#include "board/bot/link_planner.h"
#include "util/seeded_random.h"

namespace linkfall::bot {

/// A player model.
enum class Skill {
    Strong,   ///< LinkPlanner: goal progress now and on the settled board, rockets, boxes
    Careful,  ///< the longest path through a goal-coloured group, no lookahead
    Casual,   ///< a random goal-coloured path of kCasualShortest to kCasualLongest balls
};

/// The models in the order the report shows them, and their names on a command line.
inline constexpr Skill kSkills[] = {Skill::Casual, Skill::Careful, Skill::Strong};
inline constexpr std::string_view kSkillChoices = "casual|careful|strong";

/// A casual player's links: at least this long (the shortest the board takes) …
inline constexpr int kCasualShortest = 3;
/// … and at most this long: past it a person has lost track of the path.
inline constexpr int kCasualLongest = 8;

/// "casual", "careful" or "strong".
std::string_view SkillName(Skill skill);
/// The skill a name names; none for any other text.
std::optional<Skill> ParseSkill(std::string_view name);

/// The stream a player model draws one move's choice from, made from the board rules' stream
/// as it stands before the move without drawing from it: the refills stay as they were, and
/// the game and the rules-only model, whose rules streams agree, make the same choice.
SeededRandom PlayerRandomAt(const SeededRandom& rules);

/// Picks links as a player of some skill would; every link returned is one the board takes
/// and touches no blocked ball, and none is returned only when no link exists.
class PlayerModel {
public:
    /// `rules` is the board rules' stream as it stands before the move; only the casual
    /// player draws, from PlayerRandomAt(rules). Strong plays LinkPlanner::ChooseLink.
    /// Careful takes the longest path through a goal-coloured group (a colour with a colour
    /// goal left; any colour while an any-colour goal is left; a group over a box while a box
    /// goal is left), the first group on a tie. Casual fixes its eye on a random ball of such
    /// a group and drags a random path from it, kCasualShortest to kCasualLongest balls long,
    /// sometimes letting go early. Both fall back to every group when no goal-coloured one
    /// links.
    static std::optional<std::vector<rules::Cell>> ChooseLink(Skill skill,
                                                              const PlannerBoard& board,
                                                              const SeededRandom& rules);
};

}  // namespace linkfall::bot
