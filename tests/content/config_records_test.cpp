// Lookups of the small configuration tables: skins, shop, gifts and boosters.

#include <gtest/gtest.h>

#include <set>

#include "content/gift_config.h"
#include "content/shop_config.h"
#include "content/skill_config.h"
#include "content/skin_config.h"
#include "engine/base/log.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

// Keeps the expected error messages of empty tables out of the test output.
class QuietLog {
public:
    // Silence lasts from the declaration to the end of the enclosing block, so tests declare the
    // object just before they query an empty table, and messages from earlier calls still show.
    QuietLog() { engine::Log::SetStderrEnabled(false); }
    ~QuietLog() { engine::Log::SetStderrEnabled(true); }
};

// Line colour i gets a red value of i / 10, so a test can tell from the colour alone which index
// was chosen. There are as many colours as sprites, which lets one index serve both lists.
SkinInfo Skin(PlayerType kind, std::vector<std::string> sprites) {
    SkinInfo skin;
    skin.typeBall = kind;
    skin.listSpBalls = std::move(sprites);
    for (std::size_t i = 0; i < skin.listSpBalls.size(); ++i) {
        ConfigColor color{};
        color.r = static_cast<float>(i) / 10.0f;
        skin.listColorLine.push_back(color);
    }
    return skin;
}

TEST(SkinConfig, GetMaterialTakesTheFirstSkinOfTheKindElseARandomOne) {
    SkinConfig skins;
    skins.listSkin = {Skin(PlayerType::PlayerRed, {"red"}), Skin(PlayerType::PlayerBlue, {"blue"}),
                      Skin(PlayerType::PlayerRed, {"red2"})};
    EXPECT_EQ(skins.GetMaterial(PlayerType::PlayerRed).listSpBalls[0], "red");
    // No skin here is of kind Ice, so these calls draw from the whole list, the second red skin
    // included. The fixed seed makes the 200 draws repeatable.
    GlobalRandom::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(skins.GetMaterial(PlayerType::Ice).listSpBalls[0]);
    EXPECT_EQ(seen, (std::set<std::string>{"red", "blue", "red2"}));
    QuietLog quiet;
    EXPECT_TRUE(SkinConfig{}.GetMaterial(PlayerType::PlayerRed).listSpBalls.empty());
}

TEST(SkinConfig, IconAndLineColourFallBackToTheFirstSkin) {
    const SkinInfo skin = Skin(PlayerType::PlayerRed, {"s0", "s1", "s2"});
    struct Row {
        int index;
        bool twoDot;
        const char* sprite;
    };
    // With three sprites, 3 is past the end and -1 before the start, and both fall back to s0.
    // With twoDot set, even the valid index 2 gives s0.
    const Row rows[] = {
        {1, false, "s1"}, {2, false, "s2"}, {3, false, "s0"}, {-1, false, "s0"}, {2, true, "s0"}};
    for (const Row& row : rows) {
        EXPECT_EQ(skin.GetIconBall(row.index, row.twoDot), row.sprite) << row.index << row.twoDot;
        const std::string& expected = row.sprite;
        // The last character of the sprite name is its index: "s2" gives 2 and so a red of 0.2,
        // the value Skin stored there.
        const float red = static_cast<float>(expected.back() - '0') / 10.0f;
        EXPECT_FLOAT_EQ(skin.GetColorBall(row.index, row.twoDot).r, red) << row.index;
    }
    // With no entry to fall back to, the answers are an empty name and white.
    const SkinInfo bare;
    EXPECT_EQ(bare.GetIconBall(0, false), "");
    EXPECT_EQ(bare.GetColorBall(0, false), engine::Color::White());
}

TEST(SkinConfig, BackgroundIdsCountFrom41AndFallBackToTheFirst) {
    SkinConfig skins;
    EXPECT_EQ(skins.GetSkinBackground(41), "") << "no backgrounds at all";
    skins.listBackground = {"bg41", "bg42", "bg43"};
    // An id minus 41 is the index, so 43 gives index 2. Both 40 and 44 lie outside the three
    // pictures and give the first.
    const std::pair<int, const char*> rows[] = {{41, "bg41"}, {42, "bg42"}, {43, "bg43"},
                                                {44, "bg41"}, {40, "bg41"}, {0, "bg41"}};
    for (const auto& [id, picture] : rows) EXPECT_EQ(skins.GetSkinBackground(id), picture) << id;
}

TEST(ShopConfig, GetInfoItemShopFallsBackToTheFirstRecord) {
    ShopConfig shop;
    shop.listItemShop = {InfoItemShop{NameItemShop::skinBall_2, 100, 1},
                         InfoItemShop{NameItemShop::Background_3, 300, 43},
                         InfoItemShop{NameItemShop::Background_3, 999, 43}};
    // Of two records with the same name the first wins, so the price is 300 and not 999.
    // skinLine_4 has no record and gets the 100 of the first one.
    EXPECT_EQ(shop.GetInfoItemShop(NameItemShop::Background_3).price, 300);
    EXPECT_EQ(shop.GetInfoItemShop(NameItemShop::skinLine_4).price, 100);
    QuietLog quiet;
    EXPECT_EQ(ShopConfig{}.GetInfoItemShop(NameItemShop::skinLine_4).price, 0)
        << "an empty table answers a default record";
}

TEST(ProgressRewardConfig, InfoGiftTakesTheSmallestRowAtOrAboveClamped) {
    ProgressRewardConfig gifts;
    EXPECT_EQ(gifts.InfoGift(3).levelGift, 0) << "empty table";
    for (int level : {1, 3, 5})
        gifts.listMilestones.push_back(GiftInfo{level, level * 10, 1, 2, TypeSkill::Boom, false});
    // The rows are for levels 1, 3 and 5. Level 2 moves up to row 3, anything below 1 gets row 1,
    // and anything above 5 stays at row 5.
    const std::pair<int, int> rows[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 3},  {3, 3},
                                        {4, 5},  {5, 5}, {6, 5}, {100, 5}};
    for (const auto& [argument, row] : rows) {
        EXPECT_EQ(gifts.InfoGift(argument).levelGift, row) << "gift level " << argument;
    }
}

// There is no fallback row here: a kind without a row gives an empty optional, so callers must
// test it before they read through it.
TEST(SkillData, GetSkillAnswersTheFirstRowOfTheKindOrNothing) {
    SkillData table;
    table.listDataSkill = {InfoSkill{TypeSkill::Refresh, 2, 5}, InfoSkill{TypeSkill::Boom, 3, 1},
                           InfoSkill{TypeSkill::Refresh, 9, 9}};
    ASSERT_TRUE(table.GetSkill(TypeSkill::Refresh).has_value());
    EXPECT_EQ(table.GetSkill(TypeSkill::Refresh)->numberSkillReward, 2);
    EXPECT_EQ(table.GetSkill(TypeSkill::Boom)->levelUnlock, 1);
    EXPECT_FALSE(table.GetSkill(TypeSkill::Direction4).has_value());
}

}  // namespace
}  // namespace linkfall
