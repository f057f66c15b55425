/*
 * Turns a level number that may grow without end into one record of a fixed-length list.
 * GetLevelInfo tries the tutorial first, then lets ChooseList pick a list by flags and level kind,
 * replaces an empty list with listLevel or the built-in level, and wraps the number into range;
 * GetLevelBoss and GetLevelDraw wrap by a rule of their own. The checks for empty lists have to
 * come before wrapping, which divides by the list length. The remaining lookups pick a table by
 * flag or, for balls, search by kind.
 */
#include "content/game_config.h"

#include <cstddef>
#include <string>

#include "content/level_kind.h"
#include "engine/base/log.h"
#include "frame/pool_data.h"
#include "util/random_helper.h"

namespace linkfall {
namespace {

using LevelList = std::vector<LevelInfo>;

// The pointer leads into the configuration itself, so GetLevelInfo can compare it with &listLevel;
// the name serves the log.
struct ChosenList {
    const LevelList* list;
    const char* name;
};

// Main lists: after the list is exhausted play continues from entry off + 1, so the first
// off levels (the easy start) are not repeated.
int WrapLevel(int level, int n) {
    // With 100 entries off is 30, and level 101 becomes 1 + 30 = 31. One pass may not be enough:
    // with 40 entries level 55 becomes 45, then 35. As off stays below n, each pass lowers the
    // level and the loop ends. n must be above 0.
    const int off = n > 30 ? 30 : n / 2;
    while (level > n) level = level % n + off;
    // A single-entry list has off = 0, which would wrap onto 0.
    return level < 1 ? 1 : level;
}

// Boss boards and draw-line entries wrap back to board 4 and later. With fewer than four
// entries that rule never settles (three boards: 4 -> 4 -> …), so short lists repeat from
// their first entry instead.
int WrapBoard(int level, int n, const char* name, bool* endedOnLast) {
    *endedOnLast = false;
    // Levels below 1 come back unchanged too, so callers deal with them first.
    if (level <= n) return level;
    if (n < 4) {
        engine::Log::Error(std::string(name) + " holds " + std::to_string(n) +
                           " entries, fewer than 4; they repeat from the first");
        // With 3 entries, level 5 gives 4 % 3 + 1 = 2.
        return (level - 1) % n + 1;
    }
    bool wrapped = false;
    while (level > n) {
        // With 10 entries, board 11 becomes 4, and board 19 becomes 12 and then 5. Board 17
        // becomes 10, the last one, which endedOnLast reports; board 10 itself returned earlier
        // without setting it.
        level = level % n + 3;
        wrapped = true;
    }
    *endedOnLast = wrapped && level == n;
    return level;
}

ChosenList ChooseList(const GameConfig& config, int level, const GameData& game,
                      const PlayerData& player) {
    // Later assignments win, so their order is the precedence: draw-line levels over abDataV5,
    // that over the 7x7 levels, and those over V2 and V3, where V2 wins if both are set.
    ChosenList chosen{&config.listLevel, "listLevel"};
    if (game.abDataV2) {
        chosen = {&config.listLevelV2, "listLevelV2"};
    } else if (game.abDataV3) {
        chosen = {&config.listLevelV3, "listLevelV3"};
    }
    if (game.abDataV4 && isLevel7x7(game, player, level)) {
        chosen = {&config.listLevelV4_7x7, "listLevelV4_7x7"};
    }
    if (game.abDataV5) chosen = {&config.listLevelV5, "listLevelV5"};
    if (isGamePlayTwoDot(game, level)) {
        chosen = game.abGamePlayTwoDotV2 ? ChosenList{&config.listLevelDrawV2, "listLevelDrawV2"}
                                         : ChosenList{&config.listLevelDraw, "listLevelDraw"};
    }
    return chosen;
}

// Numbers start at 1 and are not checked here, so callers must pass 1 to list.size().
const LevelInfo& Entry(const LevelList& list, int number) {
    return list[static_cast<std::size_t>(number - 1)];
}

}  // namespace

const LevelInfo& GameConfig::GetLevelInfo(int level) const {
    return GetLevelInfo(level, PoolData::Get<GameData>(), PoolData::Get<PlayerData>());
}

const LevelInfo& GameConfig::GetLevelInfo(int level, const GameData& game,
                                          const PlayerData& player) const {
    level = SelectableLevel(level);
    // The tutorial does not wrap: three entries serve levels 1 to 3, and level 4 goes on to the
    // chosen list still as level 4. Entry needs level to be at least 1 here.
    if (game.abTutorial && listTutorial.size() >= static_cast<std::size_t>(level)) {
        return Entry(listTutorial, level);
    }
    const ChosenList chosen = ChooseList(*this, level, game, player);
    const LevelList* list = chosen.list;
    int number = isGamePlayTwoDot(game, level) ? TwoDotNumber(game, level) : level;
    // An empty listLevel is left to the next check, so it is reported once. The number returns to
    // the plain level because TwoDotNumber applies to the draw-line lists only.
    if (list->empty() && list != &listLevel) {
        engine::Log::Error(std::string(chosen.name) + " is empty; level " + std::to_string(level) +
                           " is taken from listLevel");
        list = &listLevel;
        number = level;
    }
    if (list->empty()) {
        engine::Log::Error("listLevel is empty; level " + std::to_string(level) +
                           " is a built-in level");
        return BuiltInLevel();
    }
    // Draw-line lists wrap by WrapLevel here but by WrapBoard in GetLevelDraw: with 10 entries,
    // number 11 gives entry 6 here and entry 4 there.
    return Entry(*list, WrapLevel(number, static_cast<int>(list->size())));
}

const LevelInfo& GameConfig::GetLevelBoss(int level) const {
    if (listBossV1.empty()) {
        engine::Log::Error("listBossV1 is empty; boss board " + std::to_string(level) +
                           " is a built-in board");
        return BuiltInLevel();
    }
    // Has to precede WrapBoard, which would pass 0 or less straight on to Entry.
    if (level <= 0) return listBossV1.front();
    const int n = static_cast<int>(listBossV1.size());
    bool endedOnLast = false;
    level = WrapBoard(level, n, "listBossV1", &endedOnLast);
    if (!endedOnLast) engine::Log::Info("index:" + std::to_string(level));
    return Entry(listBossV1, level);
}

const LevelInfo& GameConfig::GetLevelDraw(int level) const {
    if (listLevelDraw.empty()) {
        engine::Log::Error("listLevelDraw is empty; draw-line level " + std::to_string(level) +
                           " is a built-in level");
        return BuiltInLevel();
    }
    if (level < 1) return listLevelDraw.front();
    bool endedOnLast = false;
    const int n = static_cast<int>(listLevelDraw.size());
    return Entry(listLevelDraw, WrapBoard(level, n, "listLevelDraw", &endedOnLast));
}

const BallData& GameConfig::GetMaterial(PlayerType type) const {
    for (const BallData& data : ballData) {
        if (data.typeBall == type) return data;
    }
    if (ballData.empty()) {
        static const BallData kNone{};
        engine::Log::Error("ballData is empty; kind " + std::to_string(static_cast<int>(type)) +
                           " has no appearance");
        return kNone;
    }
    // The pick is drawn anew on each call, so a kind without an entry can change its appearance
    // between calls.
    const int pick = RandomHelper::Range(0, static_cast<int>(ballData.size()));
    return ballData[static_cast<std::size_t>(pick)];
}

const SkillData& GameConfig::GetVersionSkill() const {
    return GetVersionSkill(PoolData::Get<GameData>());
}

const SkillData& GameConfig::GetVersionSkill(const GameData& game) const {
    if (game.abSkillV2) return dataSkillV2;
    if (game.abSkillV3) return dataSkillV3;
    return dataSkill;
}

const ShopConfig& GameConfig::shopConfig() const {
    return shopConfig(PoolData::Get<GameData>());
}

const ShopConfig& GameConfig::shopConfig(const GameData& game) const {
    return game.abClaimX3 ? shopConfigV2 : shopConfigV1;
}

const ProgressRewardConfig& GameConfig::GiftBoxConfig() const {
    return GiftBoxConfig(PoolData::Get<GameData>());
}

const ProgressRewardConfig& GameConfig::GiftBoxConfig(const GameData& game) const {
    return game.abProgressRewardV2 ? GiftBoxConfigV2 : GiftBoxConfigV1;
}

const LevelInfo& GameConfig::BuiltInLevel() {
    // Built on first use and kept for the rest of the run, so references to it outlive any change
    // of the configuration.
    static const LevelInfo kLevel = [] {
        LevelInfo level;
        level.Grid_Width = 6;
        level.Grid_Height = 6;
        level.moves = 20;
        level.Any_Balls = 20;
        // 36 cells fill the 6 by 6 grid; this count has to follow the width and height.
        level.Tiles.assign(36, TileData{TileType::RandomColor, PlayerType::Random});
        level.AvailableColors = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                 PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                 PlayerType::PlayerYellow};
        return level;
    }();
    return kLevel;
}

}  // namespace linkfall
