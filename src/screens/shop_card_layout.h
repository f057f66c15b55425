#pragma once
// Builds one shop item's card in code: its preview (five balls of a ball skin, a link of a
// line skin, a window onto a background), its name, and the buy ("btnShopBuy<n>"), select
// ("btnShopSelect<n>") and selected mark ("iconTick") for the item number n. The shop and
// the theme-trial popup lay these cards out.

#include <string_view>

#include "content/shop_config.h"
#include "engine/base/vector.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

class ItemShop;

/// Size of a card in canvas units.
inline constexpr engine::Vector2 kShopCardSize{238.0f, 350.0f};

/// The name a card shows under its preview ("Gem", "Ocean").
std::string_view ShopItemTitle(NameItemShop nameItem);

/// A card for `nameItem` centred `position` from the top-left of `parent`, with its buttons
/// unless `preview` (a card that only shows the item).
ItemShop& BuildItemCard(engine::Scene& scene, engine::Node& parent, NameItemShop nameItem,
                        engine::Vector2 position, bool preview);

}  // namespace linkfall
