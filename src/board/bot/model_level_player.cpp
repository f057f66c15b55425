#include "board/bot/model_level_player.h"

#include <optional>

#include "board/bot/link_planner.h"
#include "board/rules/level_setup.h"
#include "board/rules/resolution.h"
#include "board/rules/rules_random.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall::bot {

ModelLevelResult PlayModelLevel(const GameConfig& config, const GameData& game,
                                const PlayerData& player, std::uint32_t seed) {
    SeededRandom rng = rules::RulesRandomFor(seed);
    const rules::LevelStart start = rules::PlanLevelStart(config, game, player);
    ModelLevelResult result;
    auto finish = [&](const rules::BoardState& state) {
        result.won = state.GetOutcome() == rules::Outcome::Won;
        result.movesLeft = state.MovesLeft();
        result.stars = state.Stars();
        for (PlayerType kind : rules::GoalCounts::kKinds) {
            if (start.setup.goals.Count(kind) > 0)
                result.goals.emplace_back(kind, state.Goals().Count(kind));
        }
        return result;
    };
    if (start.isDrawLine) {
        result.reason = "a draw-line level: the bot plays ball boards only";
        return finish(rules::BoardState::Build(start.setup, rng));
    }

    // The planner reads the board it is given, so the rules resolve on that very board.
    PlannerBoard board{rules::BoardState::Build(start.setup, rng), {}, game.numberBall4Direction};
    while (board.state.GetOutcome() == rules::Outcome::Playing) {
        if (result.moves >= kModelLinkCap) {
            result.reason =
                "the level did not end within " + std::to_string(kModelLinkCap) + " links";
            break;
        }
        const std::optional<std::vector<rules::Cell>> link = LinkPlanner::ChooseLink(board);
        if (!link) {
            result.reason = "no legal link on the board";
            break;
        }
        rules::Resolve(board.state, *link, rules::RemovalCause::Link, start.flags, rng);
        ++result.moves;
    }
    return finish(board.state);
}

}  // namespace linkfall::bot
