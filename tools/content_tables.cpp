// The tables around the levels: ball appearance, skins and backgrounds, boosters, shop,
// gifts, reminder notifications and the services' ad units. Art is painted in code, so every
// picture, material and effect is a name the board's painter knows: "ball_<colour>_<skin id>",
// "pinwheel", "box_<hits>", "ball_body", "bg_<background id>", "mat_<kind>", "fx_break_<kind>",
// plus "goal_any" for the any-colour goal counter.

#include <cstdint>
#include <string>
#include <vector>

#include "content/art_names.h"
#include "engine/base/color.h"
#include "tools/content_ab_tests.h"
#include "tools/content_analytics_events.h"
#include "tools/level_generator_parts.h"

namespace linkfall::content {
namespace {

// ---------------------------------------------------------------------------------------
// Tunable constants of the tables.

struct Kind {
    PlayerType type;
    const char* name;
    std::uint32_t rgb;
    const char* picture;  // for kinds other than the five colours
};

// Base colour of every ball kind: the link line and the tint of tinted skins. The kinds that
// become random balls on the board (box, wall, bomb, random) are never drawn as themselves.
constexpr Kind kKinds[] = {
    {PlayerType::PlayerBlue, "blue", 0x2F80ED, nullptr},
    {PlayerType::PlayerGreen, "green", 0x27AE60, nullptr},
    {PlayerType::PlayerPurple, "purple", 0x9B51E0, nullptr},
    {PlayerType::PlayerRed, "red", 0xEB5757, nullptr},
    {PlayerType::PlayerYellow, "yellow", 0xF2C94C, nullptr},
    {PlayerType::Box, "box", 0xB07A4A, "box_1"},
    {PlayerType::Wall, "wall", 0x7F8C8D, "ball_body"},
    {PlayerType::Boom, "boom", 0x3A3A3A, "ball_body"},
    {PlayerType::Random, "random", 0xFFFFFF, "ball_body"},
    {PlayerType::AllBall, "any", 0xFFFFFF, "goal_any"},
    {PlayerType::Ice, "ice", 0xBDE8F5, "ball_body"},
    {PlayerType::Pinwheel, "pinwheel", 0xFFFFFF, "pinwheel"},
};

// Ball skin ids with pictures of their own; the other ids up to the last show skin 0's.
constexpr int kPaintedBallSkins[] = {0, 1, 2, 3, 4, 5, 20};
constexpr int kLastBallSkin = 20;

// Background ids: entry k of the list is id 41 + k; id 41 itself shows no picture.
constexpr int kFirstBackgroundId = 41;
constexpr int kLastBackgroundId = 60;

// Shop prices in coins under shopConfigV1; 0 for what a new player owns or has selected.
// shopConfigV2 (the triple-claim variant, where coins come in faster) asks kV2PriceFactor
// times as much, rounded to 50.
struct Price {
    NameItemShop item;
    int coins;
};
constexpr Price kPrices[] = {
    {NameItemShop::skinBall_1, 0},       {NameItemShop::skinBall_2, 300},
    {NameItemShop::skinBall_3, 500},     {NameItemShop::skinBall_4, 800},
    {NameItemShop::skinBall_5, 400},     {NameItemShop::skinBall_6, 1000},
    {NameItemShop::skinBall20, 2000},    {NameItemShop::skinLine_1, 0},
    {NameItemShop::skinLine_2, 300},     {NameItemShop::skinLine_3, 500},
    {NameItemShop::skinLine_4, 700},     {NameItemShop::skinLine_5, 900},
    {NameItemShop::skinLine_6, 1200},    {NameItemShop::skinLine_40, 2000},
    {NameItemShop::Background_1, 0},     {NameItemShop::Background_2, 400},
    {NameItemShop::Background_3, 600},   {NameItemShop::Background_4, 800},
    {NameItemShop::Background_5, 1000},  {NameItemShop::Background_6, 1200},
    {NameItemShop::Background_7, 1400},  {NameItemShop::Background_8, 1600},
    {NameItemShop::Background_9, 1800},  {NameItemShop::Background_10, 2000},
    {NameItemShop::Background_60, 3000},
};
constexpr float kV2PriceFactor = 1.5f;

// Booster tables: boosters granted per refill and the level each unlocks at.
// dataSkill is the default, dataSkillV2 more generous, dataSkillV3 unlocks later.
constexpr InfoSkill kSkills[3][3] = {
    {{TypeSkill::Boom, 1, 5}, {TypeSkill::Direction4, 1, 8}, {TypeSkill::Refresh, 2, 3}},
    {{TypeSkill::Boom, 2, 3}, {TypeSkill::Direction4, 2, 5}, {TypeSkill::Refresh, 3, 2}},
    {{TypeSkill::Boom, 1, 10}, {TypeSkill::Direction4, 1, 15}, {TypeSkill::Refresh, 1, 6}},
};

// Gift tables, ascending gift levels. Coin rewards are rolled in [min, max) and rounded down
// to tens; booster rewards are counts. V2 asks fewer stars and gives a little less.
constexpr GiftInfo kGiftsV1[] = {
    {1, 10, 100, 151, TypeSkill::Boom, true},  {2, 15, 1, 3, TypeSkill::Refresh, false},
    {3, 20, 150, 201, TypeSkill::Boom, true},  {4, 25, 1, 3, TypeSkill::Boom, false},
    {5, 30, 200, 301, TypeSkill::Boom, true},  {6, 35, 1, 2, TypeSkill::Direction4, false},
    {7, 40, 250, 351, TypeSkill::Boom, true},  {8, 45, 2, 4, TypeSkill::Refresh, false},
    {9, 50, 300, 401, TypeSkill::Boom, true},  {10, 60, 1, 3, TypeSkill::Direction4, false},
    {11, 70, 400, 501, TypeSkill::Boom, true}, {12, 80, 2, 4, TypeSkill::Boom, false},
};
constexpr GiftInfo kGiftsV2[] = {
    {1, 8, 80, 121, TypeSkill::Boom, true},   {2, 12, 1, 2, TypeSkill::Refresh, false},
    {3, 16, 120, 161, TypeSkill::Boom, true}, {4, 20, 1, 2, TypeSkill::Boom, false},
    {5, 24, 160, 221, TypeSkill::Boom, true}, {6, 28, 1, 2, TypeSkill::Direction4, false},
    {7, 32, 200, 281, TypeSkill::Boom, true}, {8, 36, 1, 3, TypeSkill::Refresh, false},
    {9, 40, 240, 321, TypeSkill::Boom, true}, {10, 48, 1, 3, TypeSkill::Direction4, false},
};

// Reminder texts and when they are sent after the game goes to the background.
const char* const kMessages[] = {
    "Your next level is waiting. Ready for a quick link?",
    "Take a short break and link a few balls!",
    "Can you clear your next level with moves to spare?",
    "Your boosters are ready when you are.",
    "A fresh puzzle is just one tap away.",
    "Stars are waiting to be collected. Come back and play!",
};
const NotificationInfo kReminders[] = {
    {"", 4.0f, NotificationTimeType::Hour},
    {"", 1.0f, NotificationTimeType::Day},
    {"", 3.0f, NotificationTimeType::Day},
    {"We miss you! New levels are waiting for you.", 7.0f, NotificationTimeType::Day},
};

constexpr int kGoldBuySkill = 300;

// ---------------------------------------------------------------------------------------

ConfigColor ToConfig(engine::Color color) {
    ConfigColor out;
    static_cast<engine::Color&>(out) = color;
    return out;
}

bool IsColor(PlayerType type) {
    for (PlayerType c : kColorOrder) {
        if (c == type) return true;
    }
    return false;
}

std::string Picture(const Kind& kind, int skinId) {
    if (!IsColor(kind.type)) return kind.picture;
    bool painted = false;
    for (int id : kPaintedBallSkins) painted = painted || id == skinId;
    return std::string("ball_") + kind.name + "_" + std::to_string(painted ? skinId : 0);
}

// One picture and line colour per ball skin id for a colour; one of each for other kinds,
// which look the same under every skin.
SkinInfo MakeSkin(const Kind& kind) {
    SkinInfo skin;
    skin.typeBall = kind.type;
    skin.marterialBall = MaterialNameOf(kind.type);
    skin.ballEffect = BreakEffectNameOf(kind.type);
    skin.color = ToConfig(engine::Color::FromRgb(kind.rgb));
    const int ids = IsColor(kind.type) ? kLastBallSkin + 1 : 1;
    for (int id = 0; id < ids; ++id) {
        skin.listSpBalls.push_back(Picture(kind, id));
        skin.listColorLine.push_back(skin.color);
    }
    return skin;
}

ShopConfig MakeShop(float factor) {
    ShopConfig shop;
    for (const Price& price : kPrices) {
        const int coins =
            static_cast<int>(static_cast<float>(price.coins) * factor + 25.0f) / 50 * 50;
        shop.listItemShop.push_back(InfoItemShop{price.item, coins, static_cast<int>(price.item)});
    }
    return shop;
}

template <std::size_t N>
ProgressRewardConfig MakeGifts(const GiftInfo (&rows)[N]) {
    ProgressRewardConfig gifts;
    gifts.listMilestones.assign(std::begin(rows), std::end(rows));
    return gifts;
}

// The desktop's ad units; the SDK key is a setting, so appID stays empty.
ServicesConfig MakeServices() {
    ServicesConfig services;
    const AdsPlatformConfig units{"", "lf-inter-desktop", "lf-banner-desktop", "lf-reward-desktop"};
    services.ApplovinConfig.android = units;
    services.ApplovinConfig.ios = units;
    services.IsNoAds = false;
    services.firebaseSDKVersion = "desktop";
    return services;
}

}  // namespace

void FillTables(GameConfig& config) {
    config.prefabRocket = "fx_rocket";
    config.prefabBoom = "fx_boom";
    config.goldBuySkill = kGoldBuySkill;

    config.ballData.clear();
    config.skinConfig = SkinConfig{};
    for (const Kind& kind : kKinds) {
        config.ballData.push_back(
            BallData{kind.type, MaterialNameOf(kind.type), BreakEffectNameOf(kind.type),
                     ToConfig(engine::Color::FromRgb(kind.rgb)), Picture(kind, 0)});
        // Balls, the pinwheel and the two goal icons (any colour, box) are drawn from skins.
        if (IsColor(kind.type) || kind.type == PlayerType::Pinwheel ||
            kind.type == PlayerType::AllBall || kind.type == PlayerType::Box) {
            config.skinConfig.listSkin.push_back(MakeSkin(kind));
        }
    }
    for (int id = kFirstBackgroundId; id <= kLastBackgroundId; ++id) {
        config.skinConfig.listBackground.push_back("bg_" + std::to_string(id));
    }
    config.skinConfig.iconPinwheel = "pinwheel";

    SkillData* tables[] = {&config.dataSkill, &config.dataSkillV2, &config.dataSkillV3};
    for (int t = 0; t < 3; ++t) {
        tables[t]->listDataSkill.assign(std::begin(kSkills[t]), std::end(kSkills[t]));
    }

    config.shopConfigV1 = MakeShop(1.0f);
    config.shopConfigV2 = MakeShop(kV2PriceFactor);
    config.GiftBoxConfigV1 = MakeGifts(kGiftsV1);
    config.GiftBoxConfigV2 = MakeGifts(kGiftsV2);

    config.notificationConfig.listMgs.assign(std::begin(kMessages), std::end(kMessages));
    config.notificationConfig.listInfo.assign(std::begin(kReminders), std::end(kReminders));

    config.servicesConfig = MakeServices();
    config.servicesConfig.adjustEventConfig = MakeAnalyticsEventTable();
    config.servicesConfig.abTestConfigs = MakeABTestConfigs();
}

}  // namespace linkfall::content
