#pragma once
// The theme-trial offer: at set levels, a ball skin, a line skin and a background the player
// does not own, picked at random, to play the level with for free. Accepting backs up the
// player's selection, which comes back when the level ends.

#include <vector>

#include "content/shop_config.h"
#include "frame/base_popup.h"
#include "frame/life_cycle.h"

namespace engine {
class Button;
}

namespace linkfall {

class ItemShop;

/// The theme-trial popup (registered in PoolData as PopupTryTheme).
class PopupTryTheme : public BasePopup, public IPoolData {
public:
    engine::Button* btnTryTheme = nullptr;
    /// One preview card per item that can be offered, in shop order.
    std::vector<ItemShop*> listItemTheme;
    // The cards of the items on offer.
    ItemShop* listItemBall = nullptr;
    ItemShop* listItemLine = nullptr;
    ItemShop* listItemBackground = nullptr;
    // The items on offer.
    NameItemShop nameItemBall = NameItemShop::skinBall_1;
    NameItemShop nameItemLine = NameItemShop::skinLine_1;
    NameItemShop nameItemBackground = NameItemShop::Background_2;
    /// The items not owned yet, in the order of the last draw.
    std::vector<int> listItem;

    void AddPoolData() override;
    /// Wires the try button (once; the layout calls it).
    void InitButtons();

    /// Offers a trial of items not owned yet and moves the next offer on by the spacing;
    /// when the player owns every item nothing shows and the next offer stays where it is.
    void Show() override;
    /// Draws the three items from listItem (shuffled) and shows their cards.
    void GetThemeTry();
    /// Plays the level with the items on offer.
    void OnTryTheme();

    /// The first multiple of `space` above `level` (a spacing below 1 counts as 1).
    static int NextOfferLevel(int level, int space);
};

}  // namespace linkfall
