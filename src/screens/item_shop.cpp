/*
 * Decides what a shop card shows by comparing its item with the player's record. InitData stores
 * the price and number, then asks IsSelected and IsOwned, which read that number, and switches the
 * nodes to match. The state is not watched, so a card must be initialised again after the record
 * changes.
 */
#include "screens/item_shop.h"

#include <string>

#include "content/shop_item.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// Null is allowed because a card has only the preview of its own kind.
void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}
void SetShown(engine::Button* button, bool shown) {
    if (button != nullptr) button->GetNode().SetActive(shown);
}

}  // namespace

bool ItemShop::IsSelected() const {
    const PlayerData& player = Player();
    switch (KindOfItem(nameItem)) {
        case ShopItemKind::Ball:
            return player.indexSkinSelect == indexItem;
        case ShopItemKind::Line:
            return player.indexLineSelect == indexItem;
        case ShopItemKind::Background:
            return player.indexBackgroundSelect == indexItem;
        case ShopItemKind::None:
            break;
    }
    return false;
}

bool ItemShop::IsOwned() const {
    // Asks by number alone; the item's kind plays no part.
    return Player().IsItemUnlock(indexItem);
}

void ItemShop::InitData(const InfoItemShop& info) {
    coinBuy = info.price;
    indexItem = info.indexItem;
    if (txtPrice != nullptr) txtPrice->SetText(std::to_string(coinBuy) + "<sprite=0>");
    const ShopItemKind kind = KindOfItem(nameItem);
    // An item of no kind leaves the previews as they were.
    if (kind != ShopItemKind::None) {
        SetShown(GroupBall, kind == ShopItemKind::Ball);
        SetShown(GroupLine, kind == ShopItemKind::Line);
        SetShown(GroupBackground, kind == ShopItemKind::Background);
    }
    const bool selected = IsSelected();
    const bool owned = IsOwned();
    // At most one of the three shows, and selection wins over ownership: a selected item shows the
    // tick even if it is not owned.
    SetShown(btnBuy, !owned && !selected);
    SetShown(btnSelect, owned && !selected);
    SetShown(iconTick, selected);
}

// Call it after InitData, which would show one of them again.
void ItemShop::DisableBtn() {
    SetShown(btnSelect, false);
    SetShown(btnBuy, false);
    SetShown(iconTick, false);
}

}  // namespace linkfall
