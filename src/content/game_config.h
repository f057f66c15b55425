#pragma once
// The game configuration: the level lists, boss boards and draw-line lists, and the booster,
// skin, shop, gift and notification tables, with the rules that map an ever-growing level
// number onto lists of fixed length. One object, registered in PoolData.
//
// Lookups never fail: a list without entries falls back (to listLevel, then to a built-in
// level) with an error in the log naming the list, so bad content shows up in the log and
// in the content check instead of crashing the board. Answers are references into this
// object (or into built-in defaults), valid until the configuration is changed.

#include <string>
#include <tuple>
#include <vector>

#include "content/ball_data_config.h"
#include "content/gift_config.h"
#include "content/level_draw_config.h"
#include "content/level_info.h"
#include "content/notification_config.h"
#include "content/services_config.h"
#include "content/shop_config.h"
#include "content/skill_config.h"
#include "content/skin_config.h"
#include "engine/base/json_record.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {

class GameConfig {
public:
    NotificationConfig notificationConfig;
    ServicesConfig servicesConfig;  ///< ad-unit ids and the services' switches
    // Effects are drawn in code, so the rocket and bomb templates are effect names.
    std::string prefabRocket;
    std::string prefabBoom;
    std::vector<LevelInfo> listLevel;              ///< main level list
    std::vector<LevelInfo> listLevelV2;            ///< main list under abDataV2
    std::vector<LevelInfo> listLevelV3;            ///< main list under abDataV3
    std::vector<LevelInfo> listLevelV5;            ///< main list under abDataV5
    std::vector<LevelInfo> listLevelV4_7x7;        ///< 7x7 levels under abDataV4
    std::vector<LevelInfo> listBossV1;             ///< boss boards (overlays, moves and goals)
    std::vector<LevelInfo> listTutorial;           ///< played first under abTutorial
    std::vector<BallData> ballData;                ///< appearance per ball kind
    std::vector<LevelDrawInfo> listLevelBossDraw;  ///< authored, not read by the game
    std::vector<LevelInfo> listLevelDraw;          ///< draw-line levels, first schedule
    std::vector<LevelInfo> listLevelDrawV2;        ///< draw-line levels under abGamePlayTwoDotV2
    SkillData dataSkill;
    SkillData dataSkillV2;
    SkillData dataSkillV3;
    SkinConfig skinConfig;
    ShopConfig shopConfigV1;
    ShopConfig shopConfigV2;
    ProgressRewardConfig GiftBoxConfigV1;
    ProgressRewardConfig GiftBoxConfigV2;
    int goldBuySkill = 300;  ///< coins for one booster refill

    /// The record to play for player level `level`, with the flags and anchors of the
    /// registered GameData and PlayerData.
    const LevelInfo& GetLevelInfo(int level) const;
    /// GetLevelInfo with the flags and anchors given. The level kinds are those of `level`.
    const LevelInfo& GetLevelInfo(int level, const GameData& game, const PlayerData& player) const;
    /// Boss board number `level` (1-based) of listBossV1, wrapped with +3; logs "index:N".
    const LevelInfo& GetLevelBoss(int level) const;
    /// Entry `level` (1-based) of listLevelDraw, wrapped like the boss boards.
    const LevelInfo& GetLevelDraw(int level) const;
    /// The first ballData entry of that kind, else a uniformly random entry.
    const BallData& GetMaterial(PlayerType type) const;
    /// dataSkillV2 under abSkillV2, else dataSkillV3 under abSkillV3, else dataSkill.
    const SkillData& GetVersionSkill() const;
    /// GetVersionSkill with the flags given.
    const SkillData& GetVersionSkill(const GameData& game) const;
    /// shopConfigV2 under abClaimX3, else shopConfigV1.
    const ShopConfig& shopConfig() const;
    /// shopConfig with the flags given.
    const ShopConfig& shopConfig(const GameData& game) const;
    /// GiftBoxConfigV2 under abProgressRewardV2, else GiftBoxConfigV1.
    const ProgressRewardConfig& GiftBoxConfig() const;
    /// GiftBoxConfig with the flags given.
    const ProgressRewardConfig& GiftBoxConfig(const GameData& game) const;

    /// The level played when a list has no entries at all: 6x6 random cells of the five
    /// colours, 20 moves, 20 balls of any colour to collect.
    static const LevelInfo& BuiltInLevel();

    static auto JsonFields() {
        using engine::json::Field;
        using C = GameConfig;
        return std::make_tuple(
            Field("notificationConfig", &C::notificationConfig),
            Field("prefabRocket", &C::prefabRocket), Field("prefabBoom", &C::prefabBoom),
            Field("listLevel", &C::listLevel), Field("listLevelV2", &C::listLevelV2),
            Field("listLevelV3", &C::listLevelV3), Field("listLevelV5", &C::listLevelV5),
            Field("listLevelV4_7x7", &C::listLevelV4_7x7), Field("listBossV1", &C::listBossV1),
            Field("listTutorial", &C::listTutorial), Field("ballData", &C::ballData),
            Field("listLevelBossDraw", &C::listLevelBossDraw),
            Field("listLevelDraw", &C::listLevelDraw),
            Field("listLevelDrawV2", &C::listLevelDrawV2), Field("dataSkill", &C::dataSkill),
            Field("dataSkillV2", &C::dataSkillV2), Field("dataSkillV3", &C::dataSkillV3),
            Field("skinConfig", &C::skinConfig), Field("shopConfigV1", &C::shopConfigV1),
            Field("shopConfigV2", &C::shopConfigV2), Field("GiftBoxConfigV1", &C::GiftBoxConfigV1),
            Field("GiftBoxConfigV2", &C::GiftBoxConfigV2), Field("goldBuySkill", &C::goldBuySkill),
            Field("servicesConfig", &C::servicesConfig));
    }
};

}  // namespace linkfall
