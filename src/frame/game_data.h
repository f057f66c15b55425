#pragma once
// The run-time record: game state, level timing, developer counters and every feature
// flag the A/B tests switch. Never stored; replaced by a fresh record when the tests are
// applied, so nobody keeps a reference to it across start-up.

#include <array>
#include <tuple>

#include "engine/base/json_record.h"
#include "frame/game_types.h"
#include "util/date_time.h"

namespace linkfall {

class PlayerData;

class GameData {
public:
    int numberSoundClick = 0;
    int numberVibrationClick = 0;
    int numberRestartClick = 0;
    bool isDebugReset = false;  ///< set by the developer data reset: nothing is saved after it
    int abVersion = 0;
    float timeDelayFullAds = 30.0f;  ///< minimum seconds between level-end interstitials
    DateTime timeStartLevel{};
    DateTime timeEndLevel{};
    GameState gameState = GameState::Playing;
    bool isBall3D = false;
    bool isHaveNotification = true;
    int numberBallStar = 5;        ///< link length that earns a star
    int numberBall4Direction = 9;  ///< link length that earns a rocket
    bool abVisualEffect = false;
    bool effectBreckBall = true;
    bool abStar = true;
    bool abChangeMove = false;
    bool abChangeMoveV2 = false;
    bool abRatioBallTarget = false;
    float ratioBallTarget = 30.0f;
    bool abDataV2 = false;
    bool abDataV3 = false;
    bool abDataV4 = false;
    bool abDataV5 = false;
    bool abSkillV2 = false;
    bool abSkillV3 = false;
    bool abLevelBoss = false;
    bool abSpaceLevelBossV2 = false;
    bool abEffectLine = true;
    bool abTutorial = false;
    bool abFxEatBall = false;
    bool abBgNight = false;
    bool abGamePlayTwoDot = false;
    bool abGamePlayTwoDotV2 = false;
    bool abDataTwoDotV2 = false;
    int levelStartTwoDotV1 = 10;
    int levelStartTwoDotV2 = 7;
    int rangeLevelTwoDotV1 = 3;
    int rangeLevelTwoDotV2 = 9;
    bool abShowIconRocket = false;
    bool abShop = false;
    bool abClaimX3 = false;
    bool abClaimX3V2 = false;
    bool abGoldContinue = false;
    bool abRWAdd3Move = false;
    bool abFxChooseBall = false;
    bool abRemovePopupContinue = false;
    bool abTryTheme = false;
    int spaceShowTryTheme = 10;
    bool abRestartMain = false;
    bool abStarRight = false;
    bool abProgressReward = false;
    bool abProgressRewardV2 = false;
    bool abItemPinwheel = false;
    std::array<int, 4> listIndexPinwheel{7, 10, 28, 25};  ///< pinwheel spots on a 6x6 board

    void SetGameState(GameState state) { gameState = state; }
    /// timeStartLevel = now.
    void SetTimeStartLevel();
    /// timeEndLevel = now.
    void SetTimeEndLevel();
    /// Whole seconds from the level's start to its end, fraction dropped.
    int TimeFinishLevel() const;
    bool IsWin() const { return gameState == GameState::Win; }
    /// The registered player record.
    PlayerData& playerData() const;
    /// Unlocks developer mode for good when this run's toggle and restart presses hit the
    /// configured counts exactly; answers whether developer mode is on.
    bool isONCheat() const;

    /// Every plain field, for state dumps and the developer panel (times are left out).
    static auto JsonFields() {
        using engine::json::Field;
        using G = GameData;
        return std::make_tuple(
            Field("numberSoundClick", &G::numberSoundClick),
            Field("numberVibrationClick", &G::numberVibrationClick),
            Field("numberRestartClick", &G::numberRestartClick),
            Field("isDebugReset", &G::isDebugReset), Field("abVersion", &G::abVersion),
            Field("timeDelayFullAds", &G::timeDelayFullAds), Field("gameState", &G::gameState),
            Field("isBall3D", &G::isBall3D), Field("isHaveNotification", &G::isHaveNotification),
            Field("numberBallStar", &G::numberBallStar),
            Field("numberBall4Direction", &G::numberBall4Direction),
            Field("abVisualEffect", &G::abVisualEffect),
            Field("effectBreckBall", &G::effectBreckBall), Field("abStar", &G::abStar),
            Field("abChangeMove", &G::abChangeMove), Field("abChangeMoveV2", &G::abChangeMoveV2),
            Field("abRatioBallTarget", &G::abRatioBallTarget),
            Field("ratioBallTarget", &G::ratioBallTarget), Field("abDataV2", &G::abDataV2),
            Field("abDataV3", &G::abDataV3), Field("abDataV4", &G::abDataV4),
            Field("abDataV5", &G::abDataV5), Field("abSkillV2", &G::abSkillV2),
            Field("abSkillV3", &G::abSkillV3), Field("abLevelBoss", &G::abLevelBoss),
            Field("abSpaceLevelBossV2", &G::abSpaceLevelBossV2),
            Field("abEffectLine", &G::abEffectLine), Field("abTutorial", &G::abTutorial),
            Field("abFxEatBall", &G::abFxEatBall), Field("abBgNight", &G::abBgNight),
            Field("abGamePlayTwoDot", &G::abGamePlayTwoDot),
            Field("abGamePlayTwoDotV2", &G::abGamePlayTwoDotV2),
            Field("abDataTwoDotV2", &G::abDataTwoDotV2),
            Field("levelStartTwoDotV1", &G::levelStartTwoDotV1),
            Field("levelStartTwoDotV2", &G::levelStartTwoDotV2),
            Field("rangeLevelTwoDotV1", &G::rangeLevelTwoDotV1),
            Field("rangeLevelTwoDotV2", &G::rangeLevelTwoDotV2),
            Field("abShowIconRocket", &G::abShowIconRocket), Field("abShop", &G::abShop),
            Field("abClaimX3", &G::abClaimX3), Field("abClaimX3V2", &G::abClaimX3V2),
            Field("abGoldContinue", &G::abGoldContinue), Field("abRWAdd3Move", &G::abRWAdd3Move),
            Field("abFxChooseBall", &G::abFxChooseBall),
            Field("abRemovePopupContinue", &G::abRemovePopupContinue),
            Field("abTryTheme", &G::abTryTheme), Field("spaceShowTryTheme", &G::spaceShowTryTheme),
            Field("abRestartMain", &G::abRestartMain), Field("abStarRight", &G::abStarRight),
            Field("abProgressReward", &G::abProgressReward),
            Field("abProgressRewardV2", &G::abProgressRewardV2),
            Field("abItemPinwheel", &G::abItemPinwheel),
            Field("listIndexPinwheel", &G::listIndexPinwheel));
    }
};

}  // namespace linkfall
