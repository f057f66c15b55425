/*
 * Offers a free trial of a ball skin, a line skin and a background. Show collects the items not
 * owned, sets the level of the next offer and has GetThemeTry draw one item of each kind and
 * prepare its card. OnTryTheme then hands the three names to StartTryTheme and makes the board
 * take on the new look. The names and card pointers chosen in the draw stay in the fields until
 * the next one.
 */
#include "screens/popup_try_theme.h"

#include <utility>

#include "board/scene/game_play_group.h"
#include "content/game_config.h"
#include "content/shop_item.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_button.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/try_theme.h"
#include "screens/item_shop.h"
#include "util/global_random.h"

namespace linkfall {

void PopupTryTheme::AddPoolData() {
    PoolData::Add<PopupTryTheme>(this);
}

void PopupTryTheme::InitButtons() {
    if (btnTryTheme != nullptr) btnTryTheme->onClick.AddListener([this] { OnTryTheme(); });
}

int PopupTryTheme::NextOfferLevel(int level, int space) {
    // A spacing of 0 would divide by zero; a negative one would offer in the past.
    if (space < 1) space = 1;
    // With a spacing of 5, level 12 gives 12 + 5 - 2 = 15, and level 10 gives 15 as well, since a
    // multiple never returns itself.
    const long next = static_cast<long>(level) + space - (level % space);
    return next > PlayerData::kMaxLevel ? PlayerData::kMaxLevel : static_cast<int>(next);
}

void PopupTryTheme::Show() {
    if (IsShown()) return;
    PlayerData& player = Player();
    listItem.clear();
    for (const ItemShop* row : listItemTheme) {
        const int number = static_cast<int>(row->nameItem);
        if (!player.IsItemUnlock(number)) listItem.push_back(number);
    }
    if (listItem.empty()) return;
    // Moved on as soon as the offer is made, so turning it down does not bring it back before the
    // next multiple.
    player.levelShowTryTheme = NextOfferLevel(player.level, Game().spaceShowTryTheme);
    GetThemeTry();
    BasePopup::Show();
}

void PopupTryTheme::GetThemeTry() {
    // Presentation's random source: which items are offered never changes a board.
    for (int n = static_cast<int>(listItem.size()); n > 1;) {
        // Shuffles from the back: slot k of the first n swaps with the last of them, which is then
        // settled. k must stay below the old n or the swap would leave the list.
        const int k = GlobalRandom::Range(0, n);
        --n;
        std::swap(listItem[static_cast<std::size_t>(k)], listItem[static_cast<std::size_t>(n)]);
    }
    // These stand when every item of a kind is owned, so the trial still gets three names.
    nameItemBall = NameItemShop::skinBall_1;
    nameItemLine = NameItemShop::skinLine_1;
    nameItemBackground = NameItemShop::Background_2;
    bool ball = false;
    bool line = false;
    bool background = false;
    for (int number : listItem) {
        const auto name = static_cast<NameItemShop>(number);
        if (!ball && number <= 20) {
            nameItemBall = name;
            ball = true;
        } else if (!line && number >= 21 && number <= 40) {
            nameItemLine = name;
            line = true;
        } else if (!background && number >= 41 && number <= 60) {
            nameItemBackground = name;
            background = true;
        }
    }
    listItemBall = listItemLine = listItemBackground = nullptr;
    for (ItemShop* row : listItemTheme) {
        // Hides the cards of the previous draw; only the chosen ones are switched on again.
        row->GetNode().SetActive(false);
        ItemShop** chosen = row->nameItem == nameItemBall         ? &listItemBall
                            : row->nameItem == nameItemLine       ? &listItemLine
                            : row->nameItem == nameItemBackground ? &listItemBackground
                                                                  : nullptr;
        if (chosen == nullptr) continue;
        *chosen = row;
        row->GetNode().SetActive(true);
    }
    const ShopConfig& shop = Config<GameConfig>().shopConfig();
    for (ItemShop* row : {listItemBall, listItemLine, listItemBackground}) {
        if (row == nullptr) continue;
        row->InitData(shop.GetInfoItemShop(row->nameItem));
        row->DisableBtn();
    }
}

void PopupTryTheme::OnTryTheme() {
    if (!IsShown()) return;
    // Has to run before the board calls, which are not told the items themselves. With no board
    // registered the trial still starts.
    StartTryTheme(Player(), static_cast<int>(nameItemBall), static_cast<int>(nameItemLine),
                  static_cast<int>(nameItemBackground));
    if (auto* board = PoolData::TryGet<GamePlayGroup>()) {
        board->SetSkinBall();
        board->SetupLine();
        board->SetBackground();
    }
    Hide();
}

}  // namespace linkfall
