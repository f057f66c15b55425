#pragma once
// Reads the game configuration from JSON files under the content folder. Field names are
// the record field names exactly (Grid_Width, Tiles, ColorTileType, …); enumerations are
// their integer values; members left out keep their defaults. A level's Tiles is one text of
// cell letters (level_tiles.h) or, as older files have it, the list of TileData records; the
// level lists are written a level a line. Layout of <content>/game/:
//
//   game.json              {"prefabRocket", "prefabBoom", "goldBuySkill"}
//   levels_main.json       [LevelInfo, …]   listLevel
//   levels_v2.json         [LevelInfo, …]   listLevelV2
//   levels_v3.json         [LevelInfo, …]   listLevelV3
//   levels_v5.json         [LevelInfo, …]   listLevelV5
//   levels_v4_7x7.json     [LevelInfo, …]   listLevelV4_7x7
//   bosses.json            [LevelInfo, …]   listBossV1
//   tutorial.json          [LevelInfo, …]   listTutorial (may be [])
//   draw_levels.json       [LevelInfo, …]   listLevelDraw
//   draw_levels_v2.json    [LevelInfo, …]   listLevelDrawV2
//   boss_draw_levels.json  [LevelDrawInfo, …] listLevelBossDraw (optional: not read by the game)
//   ball_data.json         [BallData, …]    ballData
//   skins.json             SkinConfig       skinConfig
//   skills.json            {"dataSkill", "dataSkillV2", "dataSkillV3"}: SkillData each
//   shop.json              {"shopConfigV1", "shopConfigV2"}: ShopConfig each
//   gifts.json             {"GiftBoxConfigV1", "GiftBoxConfigV2"}: ProgressRewardConfig each
//   notifications.json     NotificationConfig notificationConfig
//   services.json          ServicesConfig servicesConfig
//   analytics_events.json  AdjustAnalyticEventConfig servicesConfig.adjustEventConfig
//                          (optional: without it there is no event table)
//
// Every file but boss_draw_levels.json and analytics_events.json must be there. What reads is then
// held to the content rules (content_check.h): a fatal problem fails the load, the others are
// mended.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/content_check.h"
#include "content/game_config.h"

namespace linkfall {

/// Folder under the content folder that holds the game configuration files.
inline constexpr const char* kGameContentFolder = "game";

/// Reads every file of `contentDir`/game/ and applies the content rules. When a file is
/// missing, is not JSON or has a field of the wrong type, or the content has a fatal problem,
/// returns nullopt and sets `error` to one message naming the file, the entry and the field
/// ("…/bosses.json: [2].Tiles[5].ColorTileType: expected an integer", "…/skins.json:
/// skinConfig.listSkin: is empty; …"); the caller decides what follows (the app exits with
/// code 3). The problems the rules mend are logged once each as warnings with their file,
/// or, when `problems` is given, handed over there instead (with the fatal ones too).
std::optional<GameConfig> LoadGameConfig(const std::filesystem::path& contentDir,
                                         std::string* error,
                                         std::vector<ContentProblem>* problems = nullptr);

/// Writes `config` into `contentDir`/game/ in the layout above, creating the folder; false
/// with `error` naming the file when one cannot be written. For content tools and tests.
bool SaveGameConfig(const GameConfig& config, const std::filesystem::path& contentDir,
                    std::string* error);

}  // namespace linkfall
