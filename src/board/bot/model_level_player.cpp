/*
 * Plays one level to its end on the rules state alone and reports how it came out. An ordinary
 * level runs a loop in which a link is chosen, a booster may be fired in its place, and the rules
 * resolve whichever was taken. One random stream serves the board's build, the refreshes and the
 * resolutions, so the order of those calls is part of the result. A draw-line level leaves this
 * path early and replays the solver's routes as strokes.
 */
#include "board/bot/model_level_player.h"

#include <optional>

#include "board/bot/link_planner.h"
#include "board/rules/boosters.h"
#include "board/rules/draw_line_solver.h"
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
    // A refresh removes no balls, so it returns before the cell count check and the resolution
    // that the other two kinds need.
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

// A draw-line level as the autoplay bot plays it: the solver's routes, one stroke a pair
// through the centres of the route's cells.
ModelLevelResult PlayDrawLine(const LevelInfo& level, bool countMoves) {
    ModelLevelResult result;
    rules::DrawLinePuzzle puzzle =
        rules::DrawLinePuzzle::Build(rules::DrawLinePuzzle::SetupOf(level, countMoves), nullptr);
    const rules::GoalCounts wanted = puzzle.Goals();
    const rules::DrawSolution solution = rules::SolveDrawLine(puzzle);
    // There is no return here: any routes the solution still holds are played below, and the goals
    // and moves left are filled in either way.
    if (solution.verdict != rules::DrawVerdict::Solved) {
        result.reason = std::string("the draw-line puzzle has no routes the bot can find (") +
                        rules::DrawVerdictName(solution.verdict) + ")";
    }
    for (std::size_t pair = 0; pair < solution.routes.size(); ++pair) {
        if (puzzle.GetOutcome() != rules::Outcome::Playing) break;
        // The stroke starts at side 0, so the route has to run from that end; its first cell is
        // already under the finger, hence k starts at 1.
        if (puzzle.Grab(static_cast<int>(pair), 0).event != rules::StrokeResult::Event::Started)
            break;
        const auto& route = solution.routes[pair];
        for (std::size_t k = 1; k < route.size() && puzzle.IsDrawing(); ++k)
            puzzle.Extend(rules::CellCentre(puzzle, route[k]));
        puzzle.Release();
        ++result.moves;
    }
    result.won = puzzle.GetOutcome() == rules::Outcome::Won;
    result.movesLeft = puzzle.MovesLeft();
    // The goals copied before play decide which kinds are listed, so a goal of 5 brought down to 0
    // still appears, with count 0.
    for (PlayerType kind : rules::GoalCounts::kKinds) {
        if (wanted.Count(kind) > 0) result.goals.emplace_back(kind, puzzle.Goals().Count(kind));
    }
    return result;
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
    // This branch comes before the board is built, so the seed, the skill and the boosters have no
    // effect on a draw-line level.
    if (start.isDrawLine) return PlayDrawLine(start.level, game.abGamePlayTwoDotV2);

    // The planner reads the board it is given, so the rules resolve on that very board.
    PlannerBoard board{rules::BoardState::Build(start.setup, rng), {}, game.numberBall4Direction};
    PlayerData wallet = player;  // the stocks and coins the boosters are paid from
    // Bars a second refresh in a row, which the link cap could not stop because boosters do not
    // add to the moves. A link lifts the bar, and so does a bomb or rocket, as the flag is set
    // anew from each booster fired.
    bool refreshedSinceLink = false;
    while (board.state.GetOutcome() == rules::Outcome::Playing) {
        if (result.moves >= kModelLinkCap) {
            result.reason =
                "the level did not end within " + std::to_string(kModelLinkCap) + " links";
            break;
        }
        // Chosen before the booster because the booster planner takes the link as input. It may be
        // empty, and a booster can then still change the board before the level is given up below.
        const std::optional<std::vector<rules::Cell>> link =
            PlayerModel::ChooseLink(skill, board, rng);
        if (useBoosters) {
            UsableBoosters usable = UsableBoostersFor(config, game, wallet);
            if (refreshedSinceLink) usable.refresh = false;
            const std::optional<BoosterMove> booster =
                BoosterPlanner::ChooseBooster(board, usable, link);
            // Payment comes first; if it fails, nothing is fired and the link is played instead.
            // After a booster the loop starts over, since the link was picked for a board that has
            // changed.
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
