#pragma once
// One shop item on a card: its preview, its price, and which of buy, select or the selected
// tick it shows for the player's record. The shop and the theme-trial popup both show them.

#include "content/shop_config.h"
#include "frame/base_behaviour.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace linkfall {

/// One shop item's card (its nameItem is fixed when the card is built).
class ItemShop : public _BaseBehaviour {
public:
    NameItemShop nameItem = NameItemShop::skinBall_1;
    int coinBuy = 0;    ///< price shown
    int indexItem = 0;  ///< the number selected and unlocked
    engine::Button* btnSelect = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Label* txtPrice = nullptr;
    engine::Node* iconTick = nullptr;  ///< the selected mark
    // Previews; only the one of the item's kind is built.
    engine::Node* GroupBall = nullptr;
    engine::Node* GroupLine = nullptr;
    engine::Node* GroupBackground = nullptr;

    /// Takes price and number from `info` and shows the preview of the item's kind and the
    /// buy button, the select button or the tick, for the record as it is now.
    void InitData(const InfoItemShop& info);
    /// Hides buy, select and the tick (a card shown only as a preview).
    void DisableBtn();

    /// The record's selection of this item's kind holds the item (false for an item of no
    /// kind).
    bool IsSelected() const;
    /// The player owns the item.
    bool IsOwned() const;
};

}  // namespace linkfall
