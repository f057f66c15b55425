/*
 * Traces a level number back to the list entry that the catalogue hands out for it. The catalogue
 * is asked for its record, which is then found by address in the lists, so the lookup works only
 * on the very object stored there, not on a copy. The kind is then decided by ordered tests, and a
 * boss level does a second lookup for its boss board.
 */
#include "app/level_source.h"

#include <array>
#include <utility>
#include <vector>

#include "content/level_kind.h"

namespace linkfall {
namespace {

// Finds `record` among the entries of every list, by address.
std::pair<std::string, int> Locate(const GameConfig& config, const LevelInfo& record) {
    const std::array<std::pair<const char*, const std::vector<LevelInfo>*>, 9> lists = {{
        {"listLevel", &config.listLevel},
        {"listLevelV2", &config.listLevelV2},
        {"listLevelV3", &config.listLevelV3},
        {"listLevelV5", &config.listLevelV5},
        {"listLevelV4_7x7", &config.listLevelV4_7x7},
        {"listBossV1", &config.listBossV1},
        {"listTutorial", &config.listTutorial},
        {"listLevelDraw", &config.listLevelDraw},
        {"listLevelDrawV2", &config.listLevelDrawV2},
    }};
    for (const auto& [name, list] : lists) {
        if (list->empty()) continue;
        const LevelInfo* first = list->data();
        // Lying inside the vector's storage is the test, so two records with equal contents are
        // still told apart; the third element of a list gives entry 3.
        if (&record >= first && &record < first + list->size()) {
            return {name, static_cast<int>(&record - first) + 1};
        }
    }
    return {"builtIn", 0};
}

}  // namespace

LevelSource FindLevelSource(const GameConfig& config, const GameData& game,
                            const PlayerData& player, int level) {
    // The kind rules read the player's level, so they are asked about a copy at `level`.
    PlayerData at = player;
    at.level = level;
    LevelSource source;
    const auto [list, entry] = Locate(config, config.GetLevelInfo(level, game, at));
    source.list = list;
    source.entry = entry;
    if (isGamePlayTwoDot(game, at)) {
        source.kind = "draw";
    } else if (isLevelBoss(game, at)) {
        source.kind = "boss";
        // The main record found first moves to the balls fields before `list` and `entry` are
        // overwritten with the boss board.
        source.ballsList = source.list;
        source.ballsEntry = source.entry;
        const auto [bossList, bossEntry] =
            Locate(config, config.GetLevelBoss(boardLevel(game, at)));
        source.list = bossList;
        source.entry = bossEntry;
    } else if (source.list == "listTutorial") {
        source.kind = "tutorial";
    } else if (source.list == "listLevelV4_7x7") {
        source.kind = "7x7";
    } else if (game.abItemPinwheel && isLevelPinwheel(game, at)) {
        source.kind = "pinwheel";
    } else {
        source.kind = "normal";
    }
    return source;
}

}  // namespace linkfall
