/*
 * Maps a shop item's number to its kind by range and to its name by enumerated value, so a number
 * such as 10 has a kind but no name.
 */
#include "content/shop_item.h"

namespace linkfall {

ShopItemKind KindOfItem(int nameItem) {
    if (nameItem >= 0 && nameItem < 20) return ShopItemKind::Ball;
    if (nameItem >= 21 && nameItem <= 39) return ShopItemKind::Line;
    if (nameItem >= 41 && nameItem <= 59) return ShopItemKind::Background;
    return ShopItemKind::None;
}

std::string NameItemShopName(NameItemShop nameItem) {
    const int value = static_cast<int>(nameItem);
    // Names count from 1 and values from 0, so 5 gives skinBall_6.
    if (value >= 0 && value <= 5) return "skinBall_" + std::to_string(value + 1);
    if (value == 20) return "skinBall20";
    if (value >= 21 && value <= 26) return "skinLine_" + std::to_string(value - 20);
    if (value == 40) return "skinLine_40";
    if (value >= 41 && value <= 50) return "Background_" + std::to_string(value - 40);
    if (value == 60) return "Background_60";
    return std::to_string(value);
}

}  // namespace linkfall
