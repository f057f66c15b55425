/*
 * Checks how an item number maps to a shop kind and to a display name, two separate lookups on the
 * same numbering.
 */
#include "content/shop_item.h"

#include <gtest/gtest.h>

namespace linkfall {
namespace {

TEST(ShopItem, TheNumberDecidesTheKindAndTheRangeEndsSelectNothing) {
    // Balls run from 0 to 19, lines from 21 to 39 and backgrounds from 41 to 59. The numbers 20,
    // 40 and 60 between or after them select nothing, like anything out of range.
    const struct {
        int number;
        ShopItemKind kind;
    } rows[] = {
        {0, ShopItemKind::Ball},  {5, ShopItemKind::Ball},        {19, ShopItemKind::Ball},
        {20, ShopItemKind::None}, {21, ShopItemKind::Line},       {39, ShopItemKind::Line},
        {40, ShopItemKind::None}, {41, ShopItemKind::Background}, {59, ShopItemKind::Background},
        {60, ShopItemKind::None}, {-1, ShopItemKind::None},       {1000, ShopItemKind::None}};
    for (const auto& row : rows) EXPECT_EQ(KindOfItem(row.number), row.kind) << row.number;
}

TEST(ShopItem, NamesAreTheEnumerationNames) {
    const struct {
        int number;
        const char* name;
    } rows[] = {{0, "skinBall_1"},     {5, "skinBall_6"},
                {20, "skinBall20"},    {21, "skinLine_1"},
                {26, "skinLine_6"},    {40, "skinLine_40"},
                {41, "Background_1"},  {50, "Background_10"},
                {60, "Background_60"}, {7, "7"}};
    for (const auto& row : rows) {
        EXPECT_EQ(NameItemShopName(static_cast<NameItemShop>(row.number)), row.name) << row.number;
    }
}

}  // namespace
}  // namespace linkfall
