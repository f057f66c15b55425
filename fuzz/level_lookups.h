#pragma once
// What the game looks up from the records' numbers at the start of every level: the level's
// kinds and the catalogue entry they choose. Fuzz targets whose input reaches the player or
// run-time record run these, so an extreme level number or schedule is tried at once.

#include <climits>
#include <cstddef>
#include <vector>

#include "content/game_config.h"
#include "content/level_kind.h"
#include "fuzz_support.h"

namespace linkfall::fuzz {

/// A catalogue with lists from empty to longer than the wrap offset, so every wrap rule runs.
inline const GameConfig& ShortListConfig() {
    static const GameConfig config = [] {
        GameConfig c;
        const auto levels = [](std::size_t n) {
            return std::vector<LevelInfo>(n, GameConfig::BuiltInLevel());
        };
        c.listLevel = levels(3);
        c.listLevelV2 = levels(1);
        c.listLevelV4_7x7 = levels(2);
        c.listLevelV5 = levels(33);
        c.listBossV1 = levels(3);
        c.listTutorial = levels(2);
        c.listLevelDraw = levels(5);
        return c;
    }();
    return config;
}

inline bool IsEntryOf(const LevelInfo& entry, const std::vector<LevelInfo>& list) {
    return !list.empty() && &entry >= list.data() && &entry < list.data() + list.size();
}

inline bool IsAnyEntry(const GameConfig& c, const LevelInfo& entry) {
    for (const std::vector<LevelInfo>* list :
         {&c.listLevel, &c.listLevelV2, &c.listLevelV3, &c.listLevelV5, &c.listLevelV4_7x7,
          &c.listTutorial, &c.listLevelDraw, &c.listLevelDrawV2}) {
        if (IsEntryOf(entry, *list)) return true;
    }
    return &entry == &GameConfig::BuiltInLevel();
}

/// Runs the level-kind rules and lookups in `c` for the player's level and its neighbours.
inline void RunLevelLookups(const GameConfig& c, const GameData& game, const PlayerData& player) {
    const int level = player.level;
    for (const int l : {level, level == INT_MIN ? level : level - 1,
                        level == INT_MAX ? level : level + 1, INT_MAX, INT_MIN, 0, 1}) {
        (void)isLevelBoss(game, l);
        (void)isLevelPinwheel(game, player, l);
        (void)ratioMove(game, l);
        const int number = TwoDotNumber(game, l);
        Check(number >= 1, "a draw-line number is at least 1");
        Check(IsAnyEntry(c, c.GetLevelInfo(l, game, player)), "a level is an entry of a list");
        const int board = boardLevel(game, l);
        Check(board >= 1, "a boss board number is at least 1");
        const LevelInfo& boss = c.GetLevelBoss(board);
        Check(IsEntryOf(boss, c.listBossV1) || &boss == &GameConfig::BuiltInLevel(),
              "a boss board is an entry of the boss list");
        const LevelInfo& draw = c.GetLevelDraw(number);
        Check(IsEntryOf(draw, c.listLevelDraw) || &draw == &GameConfig::BuiltInLevel(),
              "a draw level is an entry of the draw list");
    }
}

/// RunLevelLookups over a catalogue with lists from empty to longer than the wrap offset.
inline void RunLevelLookups(const GameData& game, const PlayerData& player) {
    RunLevelLookups(ShortListConfig(), game, player);
}

}  // namespace linkfall::fuzz
