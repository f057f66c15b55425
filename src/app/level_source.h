#pragma once
// Which authored record a level number plays: the list's name, the 1-based entry and the
// kind of level. The catalogue answers with a reference; this finds it in its list, so it
// names exactly what the board was built from.

#include <string>

#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

/// Where a level's record comes from.
struct LevelSource {
    std::string list;  ///< "listLevel", "listBossV1", …; "builtIn" for the fallback level
    int entry = 0;     ///< 1-based position in the list (0 for the built-in level)
    std::string kind;  ///< "normal", "boss", "7x7", "pinwheel", "draw" or "tutorial"
    /// On a boss level the balls come from a main list entry; its name and entry.
    std::string ballsList;
    int ballsEntry = 0;
};

/// The source of the record played at `level` with these flags and anchors. On a boss
/// level `list` and `entry` name the boss board (its moves and goals are played).
LevelSource FindLevelSource(const GameConfig& config, const GameData& game,
                            const PlayerData& player, int level);

}  // namespace linkfall
