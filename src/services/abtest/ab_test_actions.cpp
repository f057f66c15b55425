/*
 * Holds the table of built-in A/B tests and what each does to the game and player data. An entry
 * pairs a number with two optional actions: one takes a variant `v` and sets flags from it, the
 * other takes no variant and sets fixed values. Many entries write the same flags, abShop and
 * abDataV2 among them, so when several are applied the last one wins.
 */
#include "services/abtest/ab_test_actions.h"

#include <array>

#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// Any variant other than 1 switches the flag off. The fixed action of the same entry calls this
// with 1.
void UpdateChangeMove(ABTarget& t, int v) {
    t.game.abChangeMove = v == 1;
}

// The size is spelled out: an extra entry fails to compile unless it is raised, and a size too
// large leaves blank entries at the end. Either action may be nullptr, so test it before calling.
constexpr std::array<ABTestActions, 21> kTests = {{
    {20210925, [](ABTarget& t, int v) { t.game.timeDelayFullAds = v == 0 ? 30.0f : 60.0f; },
     ResultFullAdsDelay},
    {20220111, [](ABTarget& t, int v) { t.game.abVisualEffect = v == 1; }, nullptr},
    {20220601, UpdateChangeMove, [](ABTarget& t) { UpdateChangeMove(t, 1); }},
    {20220608,
     [](ABTarget& t, int v) {
         // Variant 0 gives abChangeMove alone, 1 adds abRatioBallTarget, and 2 gives abDataV2
         // alone.
         t.game.abRatioBallTarget = v == 1;
         t.game.abDataV2 = v == 2;
         t.game.abChangeMove = v != 2;
     },
     nullptr},
    {20220616,
     [](ABTarget& t, int v) {
         t.game.abSkillV2 = v == 1;
         t.game.abSkillV3 = v == 2;
     },
     nullptr},
    {20220703,
     [](ABTarget& t, int v) {
         t.game.abLevelBoss = v == 1;
         t.game.abChangeMoveV2 = v == 2 || v == 3;
         t.game.abDataV2 = v == 3;
     },
     [](ABTarget& t) {
         // abChangeMoveV2 is not touched here, so it keeps whatever a variant set before.
         t.game.abDataV2 = true;
         t.game.abLevelBoss = true;
         t.game.abSpaceLevelBossV2 = true;
     }},
    {20220709,
     [](ABTarget& t, int v) {
         t.game.abTutorial = v == 1;
         t.game.abFxEatBall = v == 2;
     },
     nullptr},
    {20220804, nullptr,
     [](ABTarget& t) {
         t.game.abTutorial = true;
         t.game.abFxEatBall = true;
     }},
    {20220808,
     [](ABTarget& t, int v) {
         // Variants 0 to 4 pick a skin and 5 keeps the current one but turns on abBgNight; the
         // range check keeps other values out of the player's data.
         if (v >= 0 && v <= 4) t.player.indexSkinSelect = v;
         t.game.abBgNight = v == 5;
     },
     nullptr},
    {20220820,
     [](ABTarget& t, int v) {
         // Every variant resets the skin, which also undoes a choice made by an entry applied
         // earlier.
         t.player.indexSkinSelect = 0;
         t.game.abShowIconRocket = v == 1;
         t.game.abDataV2 = v != 2;
         t.game.abDataV3 = v == 2;
     },
     nullptr},
    {20220912,
     [](ABTarget& t, int v) {
         t.game.abShop = v == 1;
         t.game.abRWAdd3Move = v == 2;
     },
     nullptr},
    {20220925, nullptr, [](ABTarget& t) { t.game.abGamePlayTwoDot = true; }},
    {20221005,
     [](ABTarget& t, int v) {
         t.game.abShop = t.game.abClaimX3 = v == 1 || v == 2;
         t.game.abRWAdd3Move = v == 2;
     },
     nullptr},
    {20221015,
     [](ABTarget& t, int v) {
         // Variant 2 is the one that turns on abClaimX3V2, which Skill::CanBuyWithGold requires
         // before coins can refill a booster.
         t.game.abDataTwoDotV2 = t.game.abGamePlayTwoDotV2 = v == 1;
         t.game.abShop = v == 2 || v == 3;
         t.game.abClaimX3V2 = t.game.abClaimX3 = v == 2;
         t.game.abGoldContinue = v == 3;
     },
     nullptr},
    {20221025,
     [](ABTarget& t, int v) {
         t.game.abFxChooseBall = v == 1;
         t.game.abRemovePopupContinue = v == 2;
     },
     nullptr},
    {20221109, nullptr, [](ABTarget& t) { t.game.abFxChooseBall = true; }},
    {20221111,
     [](ABTarget& t, int v) {
         t.game.abShop = t.game.abTryTheme = v == 1;
         // At level 9 the values become 10 and 5; from level 10 on, both stay as they were.
         if (v == 1 && t.player.level <= 9) {
             t.player.levelShowTryTheme = 10;
             t.game.spaceShowTryTheme = 5;
         }
         t.game.abRestartMain = t.game.abStarRight = v == 2;
     },
     nullptr},
    {20221128,
     [](ABTarget& t, int v) {
         t.game.abShop = t.game.abProgressReward = v == 1 || v == 2;
         t.game.abProgressRewardV2 = v == 2;
         t.game.abItemPinwheel = v == 3;
     },
     nullptr},
    {20221210, nullptr,
     [](ABTarget& t) {
         t.game.abShop = true;
         t.game.abProgressReward = true;
         t.game.abProgressRewardV2 = true;
     }},
    {20221219,
     [](ABTarget& t, int v) {
         // Variants 0, 1 and 2 each leave one of the three flags on; any other value clears them
         // all.
         t.game.abDataV2 = v == 0;
         t.game.abDataV4 = v == 1;
         t.game.abDataV5 = v == 2;
     },
     nullptr},
    {20230215, nullptr, nullptr},
}};

}  // namespace

// The same delay as variant 0 of the first entry.
void ResultFullAdsDelay(ABTarget& target) {
    target.game.timeDelayFullAds = 30.0f;
}

// The span views a constant table that lasts as long as the program, so it may be kept but not
// written through.
std::span<const ABTestActions> BuiltInABTests() {
    return kTests;
}

}  // namespace linkfall
