#include "board/bot/model_level_player.h"

#include <optional>

#include "board/bot/link_planner.h"
#include "board/rules/boosters.h"
#include "board/rules/level_setup.h"
#include "board/rules/resolution.h"
#include "board/rules/rules_random.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall::bot {
namespace {

// Fires a booster on the rules as the board does once its effect has played: the bomb's and
// the rocket's balls go free of a move (too few remove nothing), the refresh recolours.
void FireBooster(rules::BoardState& state, const BoosterMove& move, const rules::LevelStart& start,
                 SeededRandom& rng) {
    if (move.kind == TypeSkill::Refresh) {
        rules::Refresh(state, rules::AvailableBallColors(start.level, false), rng);
        return;
    }
    const std::vector<rules::Cell> cells = move.kind == TypeSkill::Boom
                                               ? rules::BombCells(state, move.target)
                                               : rules::RocketCells(state, move.target);
    if (cells.size() < 3) return;
    state.MarkBoosterUsed();
    rules::Resolve(state, cells, rules::RemovalCause::Booster, start.flags, rng);
}

std::size_t CountIndex(TypeSkill kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

ModelLevelResult PlayModelLevel(const GameConfig& config, const GameData& game,
                                const PlayerData& player, std::uint32_t seed, bool useBoosters,
                                Skill skill) {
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
    PlayerData wallet = player;  // the stocks and coins the boosters are paid from
    bool refreshedSinceLink = false;
    while (board.state.GetOutcome() == rules::Outcome::Playing) {
        if (result.moves >= kModelLinkCap) {
            result.reason =
                "the level did not end within " + std::to_string(kModelLinkCap) + " links";
            break;
        }
        const std::optional<std::vector<rules::Cell>> link =
            PlayerModel::ChooseLink(skill, board, rng);
        if (useBoosters) {
            UsableBoosters usable = UsableBoostersFor(config, game, wallet);
            if (refreshedSinceLink) usable.refresh = false;
            const std::optional<BoosterMove> booster =
                BoosterPlanner::ChooseBooster(board, usable, link);
            if (booster && PayForBooster(booster->kind, config, game, wallet)) {
                FireBooster(board.state, *booster, start, rng);
                ++result.boosters[CountIndex(booster->kind)];
                refreshedSinceLink = booster->kind == TypeSkill::Refresh;
                continue;
            }
        }
        if (!link) {
            result.reason = "no legal link on the board";
            break;
        }
        rules::Resolve(board.state, *link, rules::RemovalCause::Link, start.flags, rng);
        ++result.moves;
        refreshedSinceLink = false;
    }
    return finish(board.state);
}

}  // namespace linkfall::bot
