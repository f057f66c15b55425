/*
 * Checks the popup that lets a player try one unowned ball, line and background. Show picks the
 * items through GlobalRandom and moves levelShowTryTheme on, so ownership, level and seed have to
 * be set before it is called. Accepting stores the current selection in the backup fields and
 * selects the offered items without unlocking them, while closing leaves the selection alone.
 */
#include "screens/popup_try_theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/shop_item.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_button.h"
#include "screen_fixture.h"
#include "screens/item_shop.h"
#include "screens/popup_try_theme_layout.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

class PopupTryThemeTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        popup = &BuildPopupTryTheme(scene, *canvasNode);
        Player().level = 10;
        Game().spaceShowTryTheme = 10;
        Player().levelShowTryTheme = 10;
    }
    // Unlocks each listed item except the numbers in keep, which become the only candidates for an
    // offer. An empty set means the player owns everything in the list.
    void OwnAllBut(std::set<int> keep) {
        for (const ItemShop* row : popup->listItemTheme) {
            const int number = static_cast<int>(row->nameItem);
            if (!keep.contains(number)) Player().AddItemUnlock(number);
        }
    }
    // Item numbers of the cards that are switched on, in list order: ball, then line, then
    // background.
    std::vector<int> ShownCards() const {
        std::vector<int> shown;
        for (const ItemShop* row : popup->listItemTheme) {
            if (row->GetNode().ActiveSelf()) shown.push_back(static_cast<int>(row->nameItem));
        }
        return shown;
    }

    PopupTryTheme* popup = nullptr;
};

TEST_F(PopupTryThemeTest, TheNextOfferIsTheNextMultipleOfTheSpacing) {
    const struct {
        int level, space, next;
    } rows[] = {{10, 10, 20}, {12, 5, 15}, {9, 5, 10},
                {7, 0, 8},    {7, -3, 8},  {PlayerData::kMaxLevel, 10, PlayerData::kMaxLevel}};
    // The next offer lies strictly above the level: 10 by 10 gives 20, and 12 by 5 gives 15. A
    // spacing of 0 or less counts as 1, so 7 gives 8, and the result never passes kMaxLevel.
    for (const auto& row : rows) {
        EXPECT_EQ(PopupTryTheme::NextOfferLevel(row.level, row.space), row.next)
            << row.level << " by " << row.space;
    }
}

TEST_F(PopupTryThemeTest, OffersOneItemOfEachKindThatIsNotOwnedAndMovesTheNextOffer) {
    // The pick is random, so twenty seeds are tried and each result is checked against the allowed
    // items.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        GlobalRandom::Seed(seed);
        // A fresh record each round, because the previous Show moved the offer level to 20.
        Player() = PlayerData{};
        Player().level = 10;
        Player().levelShowTryTheme = 10;
        // Leaves two balls (3 and 4), one line (24) and two backgrounds (47 and 49), so only the
        // line is certain.
        OwnAllBut({3, 4, 24, 47, 49});
        popup->Hide();
        popup->Show();
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(Player().levelShowTryTheme, 20);
        const int ball = static_cast<int>(popup->nameItemBall);
        EXPECT_TRUE(ball == 3 || ball == 4) << ball;
        EXPECT_EQ(popup->nameItemLine, NameItemShop::skinLine_4);
        const int background = static_cast<int>(popup->nameItemBackground);
        EXPECT_TRUE(background == 47 || background == 49) << background;
        std::vector<int> expected = {ball, 24, background};
        EXPECT_EQ(ShownCards(), expected);
        EXPECT_FALSE(popup->listItemLine->btnBuy != nullptr &&
                     popup->listItemLine->btnBuy->GetNode().ActiveSelf());
    }
}

TEST_F(PopupTryThemeTest, AKindWithNothingLeftKeepsItsStartingItem) {
    // Only a line is left to offer. One open kind is enough to show the popup, and the other two
    // fall back to their starting items.
    OwnAllBut({25});
    popup->Show();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->nameItemBall, NameItemShop::skinBall_1);
    EXPECT_EQ(popup->nameItemLine, NameItemShop::skinLine_5);
    EXPECT_EQ(popup->nameItemBackground, NameItemShop::Background_2);
}

TEST_F(PopupTryThemeTest, OwningEverythingShowsNothingAndKeepsTheOfferLevel) {
    OwnAllBut({});
    popup->Show();
    EXPECT_FALSE(popup->IsShown());
    // No offer was made, so the level for the next one must not be used up.
    EXPECT_EQ(Player().levelShowTryTheme, 10);
}

TEST_F(PopupTryThemeTest, TryingBacksUpTheSelectionAndPlaysTheOffer) {
    Player().indexSkinSelect = 0;
    OwnAllBut({2, 22, 43});
    popup->Show();
    ASSERT_TRUE(popup->btnTryTheme->Click());
    const PlayerData& player = Player();
    EXPECT_TRUE(player.isTryTheme);
    EXPECT_EQ(player.indexSkinSelect, 2);
    EXPECT_EQ(player.indexLineSelect, 22);
    EXPECT_EQ(player.indexBackgroundSelect, 43);
    EXPECT_EQ(player.indexSkinBackup, 0);
    // 21 and 41 are the line and background a new player record starts with, as this test never
    // selects others.
    EXPECT_EQ(player.indexLineBackup, 21);
    EXPECT_EQ(player.indexBackgroundBackup, 41);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(player.IsItemUnlock(2)) << "a trial gives nothing away";
}

TEST_F(PopupTryThemeTest, DecliningChangesNoSelection) {
    popup->Show();
    ASSERT_TRUE(popup->buttonClose->Click());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Player().isTryTheme);
    EXPECT_EQ(Player().indexSkinSelect, 0);
    // Show itself moves the level from 10 to 20, so declining does not bring the offer back early.
    EXPECT_EQ(Player().levelShowTryTheme, 20) << "the offer was made";
}

}  // namespace
}  // namespace linkfall
