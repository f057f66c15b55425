#pragma once
// The persisted player record: level, coins, boosters, skins, settings and progress
// markers. Every member is stored, in this order; members added later read their
// defaults from older saves.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "frame/game_types.h"
#include "util/date_time.h"

namespace linkfall {

class PlayerData {
public:
    /// Highest level a record may hold; far beyond the content, far below the int range.
    static constexpr int kMaxLevel = 100000;
    /// Highest coin balance, booster stock or other counter a record may hold, so that any
    /// sum of two of them still fits an int.
    static constexpr int kMaxCount = 1'000'000'000;

    /// A member brought back within its limits.
    struct Clamped {
        std::string_view field;
        int stored;  ///< the value the record held
        int used;    ///< the value within the limits
    };

    std::optional<std::string> lastVersion;  ///< application version, rewritten at every load
    std::optional<std::string>
        lastPlayTime;            ///< local time of the last save, "MM/dd/yyyy HH:mm:ss"
    bool isNoAds = false;        ///< stored only; IsServiceNoAds is the flag in use
    bool isOnCheatCode = false;  ///< developer mode unlocked for good
    int gold = 0;                ///< coins; changed only through "GamePlay.ADDCOIN"
    int level = 1;               ///< the level played next; +1 on every win
    int levelShowTryTheme = 10;
    int levelhaveItemPinwheel = 7;
    int levelHave7x7 = 7;
    bool isTryTheme = false;
    int highestLevel = 0;
    int levelTracking = 1;    ///< the level being played, reported with analytics
    int levelFirstTime = 0;   ///< last level whose first-time events were sent
    int skillBoom = 1;        ///< stock of the bomb booster, never below 0
    int skill4Direction = 1;  ///< stock of the rocket booster, never below 0
    int skillRefresh = 1;     ///< stock of the refresh booster, never below 0
    bool sound = true;
    bool vibration = true;
    bool isFree3Move = false;  ///< the continue offer of this level has been used
    bool isRate = false;
    bool isUsedSkillBoom = false;
    bool isUsedSkillRocket = false;
    bool isUsedSkillRefresh = false;
    int indexSkinSelect = 0;
    int indexSkinBackup = 0;
    int indexLineSelect = 21;
    int indexLineBackup = 21;
    int indexBackgroundSelect = 41;
    int indexBackgroundBackup = 41;
    std::vector<int> listItemUnlock{0, 21};  ///< unlocked shop item ids, each once
    int expGiftBox = 0;
    int levelGiftBox = 1;
    int ratioBrockEffect = 30;  ///< percentage of debris pieces shown when a ball breaks
    /// Comfort options, off for a new player and for saves from before they existed.
    bool reducedMotion = false;  ///< no punches, wobbles, spins or confetti; quicker falls
    bool leftHanded = false;     ///< the buttons a thumb reaches are mirrored left to right

    /// The no-ads flag of the services record (the one in use).
    bool IsServiceNoAds() const;
    void SetIsServiceNoAds(bool value);

    /// level + 1, never past kMaxLevel (a level already beyond it stays as it is).
    void AddLevel() {
        if (level < kMaxLevel) ++level;
    }
    /// Stock of a booster; 0 for kinds without stock.
    int GetnumberSkill(TypeSkill typeSkill) const;
    /// Adds `number` (may be negative) to a booster's stock, never going below 0, and never
    /// above kMaxCount by adding (nor below a larger stock it already has).
    void AddSkill(TypeSkill typeSkill, int number);
    /// Brings the levels, level anchors, coins, stocks and counters a stored record may hold
    /// within their limits; what it changed, in member order (nothing for a sane record).
    std::vector<Clamped> ClampToLimits();
    bool IsItemUnlock(int idItem) const;
    /// Appends the id unless it is there already.
    void AddItemUnlock(int idItem);
    /// lastPlayTime = now, local time.
    void SaveLastPlayTime();
    /// lastPlayTime read back, or now when it does not read.
    DateTime GetLastPlayDateTime() const;
    void SetHighestLevel() { highestLevel = level; }
    bool IsPlayLevelFirstTime() const { return highestLevel < level; }

    static auto JsonFields() {
        using engine::json::Field;
        using engine::json::Property;
        using P = PlayerData;
        return std::make_tuple(
            Field("lastVersion", &P::lastVersion), Field("lastPlayTime", &P::lastPlayTime),
            Field("isNoAds", &P::isNoAds), Field("isOnCheatCode", &P::isOnCheatCode),
            Field("gold", &P::gold), Field("level", &P::level),
            Field("levelShowTryTheme", &P::levelShowTryTheme),
            Field("levelhaveItemPinwheel", &P::levelhaveItemPinwheel),
            Field("levelHave7x7", &P::levelHave7x7), Field("isTryTheme", &P::isTryTheme),
            Field("highestLevel", &P::highestLevel), Field("levelTracking", &P::levelTracking),
            Field("levelFirstTime", &P::levelFirstTime), Field("skillBoom", &P::skillBoom),
            Field("skill4Direction", &P::skill4Direction), Field("skillRefresh", &P::skillRefresh),
            Field("sound", &P::sound), Field("vibration", &P::vibration),
            Field("isFree3Move", &P::isFree3Move), Field("isRate", &P::isRate),
            Field("isUsedSkillBoom", &P::isUsedSkillBoom),
            Field("isUsedSkillRocket", &P::isUsedSkillRocket),
            Field("isUsedSkillRefresh", &P::isUsedSkillRefresh),
            Field("indexSkinSelect", &P::indexSkinSelect),
            Field("indexSkinBackup", &P::indexSkinBackup),
            Field("indexLineSelect", &P::indexLineSelect),
            Field("indexLineBackup", &P::indexLineBackup),
            Field("indexBackgroundSelect", &P::indexBackgroundSelect),
            Field("indexBackgroundBackup", &P::indexBackgroundBackup),
            Field("listItemUnlock", &P::listItemUnlock), Field("expGiftBox", &P::expGiftBox),
            Field("levelGiftBox", &P::levelGiftBox),
            Field("ratioBrockEffect", &P::ratioBrockEffect),
            Field("reducedMotion", &P::reducedMotion), Field("leftHanded", &P::leftHanded),
            Property("IsServiceNoAds", &P::IsServiceNoAds, &P::SetIsServiceNoAds));
    }
};

}  // namespace linkfall
