// The analyser's tries played on the board's rules in this process: each try starts from the
// records PlayScript's lines leave in a fresh child and from the rules stream its `seed` line
// starts, so it comes to what the game's own bot reaches there, without a scene or frames.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/bot/model_level_player.h"
#include "content/level_kind.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "tools/level_analyser.h"

namespace linkfall::analyser {
namespace {

// The list and entry a record was taken from, found by its address as the game's bot does.
std::pair<std::string, int> Locate(const GameConfig& config, const LevelInfo& record) {
    for (const ListPlan& known : KnownLists()) {
        const std::vector<LevelInfo>* list = LevelList(config, known.name);
        if (list == nullptr || list->empty()) continue;
        const LevelInfo* first = list->data();
        if (&record >= first && &record < first + list->size())
            return {known.name, static_cast<int>(&record - first) + 1};
    }
    return {"builtIn", 0};
}

// What the bot's line names for the level: the boss board on a boss level, else the record
// the balls come from.
std::pair<std::string, int> SourceOf(const GameConfig& config, const GameData& game,
                                     const PlayerData& player) {
    if (isLevelBoss(game, player) && !isGamePlayTwoDot(game, player))
        return Locate(config, config.GetLevelBoss(boardLevel(game, player)));
    return Locate(config, config.GetLevelInfo(player.level, game, player));
}

}  // namespace

std::pair<std::string, int> PlayedEntry(const GameConfig& config, const PlannedLevel& level) {
    GameData game;
    PlayerData player;
    std::string error;
    if (!RecordsFor(level, game, player, &error)) return {level.list, level.entry};
    return SourceOf(config, game, player);
}

std::vector<PlayResult> PlayOnModel(const GameConfig& config,
                                    const std::vector<PlannedLevel>& levels, int attempt,
                                    std::string* error, bool boosters, bot::Skill skill) {
    std::vector<PlayResult> results;
    for (const PlannedLevel& level : levels) {
        GameData game;
        PlayerData player;
        if (!RecordsFor(level, game, player, error, boosters)) return {};
        const bot::ModelLevelResult played =
            bot::PlayModelLevel(config, game, player, TrySeed(level, attempt), boosters, skill);
        PlayResult result;
        std::tie(result.list, result.entry) = SourceOf(config, game, player);
        result.won = played.won;
        result.movesLeft = played.movesLeft;
        result.movesUsed = played.moves;
        result.stars = played.stars;
        result.unfinished = !played.reason.empty();
        for (int used : played.boosters) result.boostersUsed += used;
        results.push_back(result);
    }
    return results;
}

}  // namespace linkfall::analyser
