/*
 * Buys, selects and previews items in the shop and checks the coins, the unlocked items, the
 * selected skins, the card looks, the pushed events and the board's line. Presses raise game
 * events that the fixture only records; Deliver then hands them to the GameController, so a coin
 * change shows in the player's gold only after that call. SetUp fills two price tables, and Look
 * turns a card's visible parts into a short word that the tests compare.
 */
#include "screens/screen_shop.h"

#include <gtest/gtest.h>

#include <string>

#include "board/effects/board_effects.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/game_controller.h"
#include "frame/game_events.h"
#include "screen_fixture.h"
#include "screens/item_shop.h"
#include "screens/shop_layout.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// The shop built over the in-game screen as the game assembles it, with the game flow that
// applies coin changes, a board line that takes the line skins, and a shop table of its own.
class ScreenShopTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        flow = &scene.CreateNode("GameController").AddComponent<GameController>();
        PoolData::Add<GameController>(flow);
        engine::Node& fx = scene.CreateNode("fx");
        board->effects.Set(&BuildBoardEffects(fx));
        board->lineRender = &fx.AddComponent<engine::LineRenderer>();
        // The number is the list's size before the item is added, so these six cards get 0 to 5,
        // with the prices in the order written.
        for (int price : {0, 300, 500, 800, 400, 1000}) AddItem(static_cast<int>(v1.size()), price);
        // Items 21 to 26 cost 0, 300, 500, 700, 900 and 1100. The first of each group is free,
        // being the default.
        for (int i = 0; i < 6; ++i) AddItem(21 + i, i == 0 ? 0 : 300 + 200 * (i - 1));
        // Items 41 to 50 start with a free one, then rise from 400 in steps of 200 up to 2000.
        for (int i = 0; i < 10; ++i) AddItem(41 + i, i == 0 ? 0 : 400 + 200 * (i - 1));
        Config().shopConfigV1.listItemShop = v1;
        // The first table already holds its own copy, so raising the prices in place changes only
        // what the second one gets: 300 becomes 300 * 3 / 2 = 450.
        for (InfoItemShop& item : v1) item.price = item.price * 3 / 2;
        Config().shopConfigV2.listItemShop = v1;
        shop = &BuildScreenShop(scene, *canvasNode);
    }
    void AddItem(int number, int price) {
        v1.push_back({static_cast<NameItemShop>(number), price, number});
    }
    // The game flow hears what was raised since the last call (the fixture's host collected
    // only the log, so the events are handed on afterwards, in order).
    void Deliver() {
        // The position is kept between calls, so an event already handed on is not applied twice,
        // which would charge a purchase again.
        for (; m_Delivered < log->events.size(); ++m_Delivered) {
            const auto& event = log->events[m_Delivered];
            flow->OnEventReciever(event.name, event.param);
        }
    }
    void Open() {
        shop->Show();
        Run(0.5f);
        ASSERT_TRUE(shop->IsOpen());
    }
    ItemShop& Item(int number) {
        for (ItemShop* item : shop->listItemShop) {
            if (static_cast<int>(item->nameItem) == number) return *item;
        }
        // The function must return a reference, so a missing card marks the test as failed and
        // falls back to the first card.
        ADD_FAILURE() << "no card for " << number;
        return *shop->listItemShop.front();
    }
    static bool Shown(const engine::Button* button) {
        return button != nullptr && button->GetNode().ActiveSelf();
    }
    // What a card shows: "buy", "select" or "tick".
    std::string Look(int number) {
        // The words are joined, so a card that wrongly shows two states at once gives, for
        // example, "buyselect" and matches none of the expected looks.
        ItemShop& item = Item(number);
        std::string look;
        if (Shown(item.btnBuy)) look += "buy";
        if (Shown(item.btnSelect)) look += "select";
        if (item.iconTick->ActiveSelf()) look += "tick";
        return look;
    }

    std::vector<InfoItemShop> v1;
    GameController* flow = nullptr;
    ScreenShop* shop = nullptr;

private:
    std::size_t m_Delivered = 0;
};

TEST_F(ScreenShopTest, ANewPlayerSeesTheDefaultsTickedAndEverythingElseForSale) {
    Open();
    for (int number : {0, 21, 41}) EXPECT_EQ(Look(number), "tick") << number;
    // The cheapest and the last card for sale in the line and theme ranges, and the first and last
    // in the ball range.
    for (int number : {1, 5, 22, 26, 42, 50}) EXPECT_EQ(Look(number), "buy") << number;
    EXPECT_EQ(Item(23).txtPrice->Text(), "500<sprite=0>");
    EXPECT_EQ(shop->OpenTab(), ShopTab::Ball);
    EXPECT_TRUE(shop->groupBall->ActiveSelf());
    EXPECT_FALSE(shop->groupLine->ActiveSelf());
}

TEST_F(ScreenShopTest, BuyingWithEnoughCoinsPaysUnlocksSelectsRestylesTheLineAndSaves) {
    Player().gold = 600;
    Open();
    shop->PressTab(ShopTab::Line);
    // Opening may raise events of its own, so the press is measured from this point in the log.
    const std::size_t before = log->events.size();
    ASSERT_TRUE(Item(23).btnBuy->Click());
    std::vector<std::string> raised;
    // The names are copied before Deliver runs, so the list holds just what the press itself
    // raised.
    for (std::size_t i = before; i < log->events.size(); ++i) raised.push_back(log->events[i].name);
    Deliver();
    EXPECT_EQ(Player().gold, 100);
    EXPECT_TRUE(Player().IsItemUnlock(23));
    EXPECT_EQ(Player().indexLineSelect, 23);
    EXPECT_FLOAT_EQ(board->lineRender->startWidth, 0.45f) << "the line skin's width";
    EXPECT_EQ(Look(23), "tick");
    EXPECT_EQ(Look(21), "select") << "the old line is owned and can be chosen again";
    // The purchase is reported before the selection that follows from it. This is an ASSERT
    // because the next line reads the first entry's parameters.
    ASSERT_EQ(services.pushed, (std::vector<std::string>{"BuyItem", "SelectItem_skinLine_3"}));
    EXPECT_EQ(services.pushedParams[0].at("nameItem"), AnalyticValue(std::string("skinLine_3")));
    EXPECT_EQ(raised, (std::vector<std::string>{std::string(GameEvents::ADDCOIN),
                                                std::string(GameEvents::UPDATE_COIN),
                                                std::string(GameEvents::SAVE_DATA)}));
    // Spending travels as a negative coin amount; applying -500 to 600 leaves the 100 checked
    // above.
    EXPECT_EQ(ParamInt(log->events[before].param, 0), -500);
}

TEST_F(ScreenShopTest, TooFewCoinsChangeNothingAndSayNothing) {
    // One coin short of item 1's price of 300, the nearest case that must be refused.
    Player().gold = 299;
    Open();
    // Drops what opening raised, so an empty log at the end means the press raised nothing. This
    // comes before the first Deliver, while its position in the log is still 0.
    log->events.clear();
    Item(1).btnBuy->Click();
    Deliver();
    EXPECT_EQ(Player().gold, 299);
    EXPECT_FALSE(Player().IsItemUnlock(1));
    EXPECT_EQ(Player().indexSkinSelect, 0);
    EXPECT_EQ(Look(1), "buy");
    EXPECT_TRUE(services.pushed.empty());
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ScreenShopTest, AnOwnedItemIsSelectedNotBoughtAgainAndTheBoardFollows) {
    Player().gold = 1000;
    Player().AddItemUnlock(2);
    Open();
    EXPECT_EQ(Look(2), "select");
    // Called directly because an owned card shows no buy button. Item 2 costs 500, so a second
    // purchase would leave 500 of the 1000 coins.
    shop->OnBuy(Item(2));  // a press that raced the redraw
    Deliver();
    EXPECT_EQ(Player().gold, 1000);
    EXPECT_EQ(Player().indexSkinSelect, 2);
    // The ball names count from 1 while the numbers start at 0, so item 2 is reported as
    // skinBall_3.
    EXPECT_EQ(services.pushed, (std::vector<std::string>{"SelectItem_skinBall_3"}));
    services.pushed.clear();
    Item(0).btnSelect->Click();
    EXPECT_EQ(Player().indexSkinSelect, 0);
    EXPECT_EQ(Look(2), "select");
    shop->OnSelect(Item(5));  // not owned, so not given away
    EXPECT_EQ(Player().indexSkinSelect, 0);
    EXPECT_EQ(services.pushed, (std::vector<std::string>{"SelectItem_skinBall_1"}));
}

TEST_F(ScreenShopTest, PricesFollowTheTableInUseAtTheNextRefresh) {
    Open();
    EXPECT_EQ(Item(22).txtPrice->Text(), "300<sprite=0>");
    Game().abClaimX3 = true;
    EXPECT_EQ(Item(22).txtPrice->Text(), "300<sprite=0>") << "until the next refresh";
    // The claim flag alone changes no card; this call reads the table again and updates both the
    // label and the stored price.
    shop->InitDataShop();
    EXPECT_EQ(Item(22).txtPrice->Text(), "450<sprite=0>");
    EXPECT_EQ(Item(22).coinBuy, 450);
}

TEST_F(ScreenShopTest, ChoosingDuringATrialSurvivesTheTrialsEnd) {
    Player().AddItemUnlock(3);
    Player().isTryTheme = true;
    Player().indexSkinSelect = 5;  // on trial
    // The chosen, tried and backup skins are 3, 5 and 0, all different, so the final selection
    // tells which of them won.
    Player().indexSkinBackup = 0;
    Open();
    Item(3).btnSelect->Click();
    EventController::CallEvent(GameEvents::LEVEL_LOSE);
    Deliver();
    EXPECT_FALSE(Player().isTryTheme);
    EXPECT_EQ(Player().indexSkinSelect, 3);
}

TEST_F(ScreenShopTest, TheAdButtonPays400OnlyWhenTheAdIsWatched) {
    Player().gold = 10;
    Open();
    ASSERT_TRUE(shop->btnGetCoin->Click());
    Deliver();
    EXPECT_EQ(Player().gold, 410);
    EXPECT_TRUE(services.Pushed("free_400c_videoreward"));

    // A hub with no ad ready.
    struct NoAd : testing::FakeServices {
        bool IsRewardReady() const override { return false; }
    } noAd;
    // Registering this hub puts it in place of the fixture's, so the next lookup finds no ad
    // ready.
    PoolData::Add<IScreenServices>(&noAd);
    // The button's state is worked out during an update, so one is run by hand, with no time
    // passing.
    shop->Update(0.0f);
    EXPECT_FALSE(shop->btnGetCoin->Click()) << "greyed while no ad is ready";
    Deliver();
    EXPECT_EQ(Player().gold, 410);
    EXPECT_TRUE(noAd.pushed.empty());
    // The replacement is a local object, so the fixture's hub is put back before the pool is left
    // pointing at something destroyed.
    PoolData::Add<IScreenServices>(&services);
}

TEST_F(ScreenShopTest, ATabShowsItsGroupAndFadesTheOtherTabs) {
    Open();
    const struct {
        ShopTab tab;
        engine::Node* group;
        engine::Button* button;
    } rows[] = {{ShopTab::Line, shop->groupLine, shop->btnTabLine},
                {ShopTab::Theme, shop->groupTheme, shop->btnTabTheme},
                {ShopTab::Ball, shop->groupBall, shop->btnTabBall}};
    // The ball tab is already open, so it comes last in the table and each press really changes
    // the tab. All three groups and buttons are checked after each one, so a tab left open or
    // bright is caught.
    for (const auto& row : rows) {
        row.button->Click();
        Run(ScreenShop::kTabFade + 0.05f);
        EXPECT_EQ(shop->OpenTab(), row.tab);
        for (const auto& other : rows) {
            const bool open = other.tab == row.tab;
            EXPECT_EQ(other.group->ActiveSelf(), open) << ShopTabName(row.tab);
            const auto* image = other.button->GetNode().GetComponent<engine::Image>();
            EXPECT_FLOAT_EQ(image->color.a, open ? 1.0f : ScreenShop::kTabIdleAlpha)
                << ShopTabName(row.tab);
        }
    }
}

TEST_F(ScreenShopTest, CloseHidesTheShopAndAClosedShopTakesNoPress) {
    // Far more than item 1 costs, so only the closed shop can be the reason for the refusal below.
    Player().gold = 5000;
    Open();
    shop->btnClose->Click();
    Run(0.5f);
    EXPECT_FALSE(shop->IsOpen());
    shop->OnBuy(Item(1));
    Deliver();
    EXPECT_EQ(Player().gold, 5000);
}

}  // namespace
}  // namespace linkfall
