#pragma once
// Builds the shop's node tree in code, the nodes named so scripts can tap them: the tabs
// "btnShopTabBall", "btnShopTabLine" and "btnShopTabBackground", one card per item with
// "btnShopBuy<n>" and "btnShopSelect<n>" (n the item's number), "btnShopFree400" for the
// rewarded ad's coins and "btnShopClose". Laid out for the 1080x1920 reference canvas over
// a cover that takes every touch, clear of the banner at the bottom; it starts hidden.

#include <span>

#include "content/shop_config.h"
#include "screens/screen_shop.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

/// The items on the shop's cards, tab by tab, in the order they are laid out. The numbers
/// that only close a kind's range (20, 40, 60) select nothing, so they are not sold.
std::span<const NameItemShop> ShopItemsOf(ShopTab tab);

/// Builds the shop under `canvas` as a node named "ScreenShop" stretched over it, registered
/// in PoolData.
ScreenShop& BuildScreenShop(engine::Scene& scene, engine::Node& canvas);

}  // namespace linkfall
