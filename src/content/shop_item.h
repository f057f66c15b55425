#pragma once
// What a shop item's number says about it: its kind (ball skin, line skin, background) and
// its name as the analytics events spell it.

#include <string>

#include "content/shop_config.h"

namespace linkfall {

/// The kind of a shop item, decided by its number.
enum class ShopItemKind { Ball, Line, Background, None };

/// Ball skin below 20, line skin 21 to 39, background 41 to 59; None for the numbers that
/// close the ranges (20, 40, 60) and for every other number.
ShopItemKind KindOfItem(int nameItem);
inline ShopItemKind KindOfItem(NameItemShop nameItem) {
    return KindOfItem(static_cast<int>(nameItem));
}

/// The item's enumeration name ("skinBall_1", "Background_10"); the number in decimal for a
/// number that names no item.
std::string NameItemShopName(NameItemShop nameItem);

}  // namespace linkfall
