#include "board/bot/model_level_player.h"

#include <optional>

#include "board/bot/link_planner.h"
#include "board/rules/level_setup.h"
#include "board/rules/resolution.h"
#include "board/rules/rules_random.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall::bot {
namespace {

// The records the catalogue reads while a level is picked: `game` and `player` for as long
// as this lives, the old ones again after.
class RecordsLent {
public:
    RecordsLent(const GameData& game, const PlayerData& player)
        : m_Game(PoolData::Get<GameData>()), m_Player(PoolData::Get<PlayerData>()) {
        PoolData::Get<GameData>() = game;
        PoolData::Get<PlayerData>() = player;
    }
    ~RecordsLent() {
        PoolData::Get<GameData>() = m_Game;
        PoolData::Get<PlayerData>() = m_Player;
    }
    RecordsLent(const RecordsLent&) = delete;
    RecordsLent& operator=(const RecordsLent&) = delete;

private:
    GameData m_Game;
    PlayerData m_Player;
};

rules::LevelStart PlanStart(const GameConfig& config, const GameData& game,
                            const PlayerData& player) {
    const RecordsLent lent(game, player);
    return rules::PlanLevelStart(config, game, player);
}

}  // namespace

ModelLevelResult PlayModelLevel(const GameConfig& config, const GameData& game,
                                const PlayerData& player, std::uint32_t seed) {
    SeededRandom rng = rules::RulesRandomFor(seed);
    const rules::LevelStart start = PlanStart(config, game, player);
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
