/*
 * Takes the gift popup through its cycle: Show rolls a reward when the gift bar is full, a claim
 * pays it once or threefold, and the claim then moves the gift level on and empties the bar. Coin
 * payouts are read back from ADDCOIN events in the fixture's log, booster payouts from the player
 * record, and ads and analytics from the hub. SetUp leaves the first gift ready to open. A claim
 * uses that gift up, so a test that opens another one must fill the bar again first.
 */
#include "screens/popup_reward_gift.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/event_params.h"
#include "frame/game_events.h"
#include "frame/group_popup.h"
#include "screen_fixture.h"
#include "screens/popup_layout.h"
#include "screens/skill.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// The hub's interstitials and readiness, on top of the fixture's rewarded ads.
class GiftServices : public testing::FakeServices {
public:
    // What the hub answers when asked about an ad. It is separate from adReady, which decides
    // whether a requested ad pays, so a test can promise an ad that never comes.
    bool ready = true;
    std::vector<float> interstitials;
    bool IsRewardReady() const override { return ready; }
    void ShowFullAdsWithTime(float timeCondition) override {
        // The time condition is kept instead of showing anything, so a test can check both how
        // many interstitials were asked for and with which value.
        interstitials.push_back(timeCondition);
    }
};

// Notes where the coins are sent but spawns none, so the amounts paid have to be read from the
// ADDCOIN events.
struct FakeCoinEffect : ICoinEffect {
    engine::Node* destination = nullptr;
    void SpawnEffect(std::int64_t, std::int64_t, bool, std::string_view) override {}
    void SetCoinDestination(engine::Node* node) override { destination = node; }
    // Not marked override: the port gains it with the coins' own start point.
    void SetCoinStart(engine::Node*) {}
};

class PopupRewardGiftTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Registered under the same interface as the fixture's own services and after them. The
        // tests read pushes and ad requests from hub, not from services.
        PoolData::Add<IScreenServices>(&hub);
        screen->AddPoolData();
        Config().dataSkill.listDataSkill = {
            {TypeSkill::Boom, 2, 1}, {TypeSkill::Direction4, 2, 1}, {TypeSkill::Refresh, 2, 1}};
        group = &BuildGroupPopup(scene, *canvasNode);
        popup = PoolData::TryGet<PopupRewardGift>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use popup
        // without checking it again.
        ASSERT_NE(popup, nullptr);
        // A value chosen to be recognisable: the plain claim must hand exactly this number to the
        // interstitial call.
        Game().timeDelayFullAds = 42.0f;
        // Gift 1 always rolls 57 coins, gift 2 a bomb or two, gift 3 anything up to 1,000.
        Milestones({{1, 10, 57, 58, TypeSkill::Boom, true},
                    {2, 10, 1, 3, TypeSkill::Boom, false},
                    {3, 10, 100, 1000, TypeSkill::Boom, true}});
        // Equals the second number of each row above, so the bar is exactly full. With 9 the popup
        // would not open.
        Player().expGiftBox = 10;
    }
    // Replaces the whole gift table. A row holds the gift level, the stars that fill the bar, the
    // lowest roll, the bound the roll stays below, the booster type, and whether the gift is coins
    // (true) or that booster (false).
    void Milestones(std::vector<GiftInfo> rows) {
        Config().GiftBoxConfigV1.listMilestones = std::move(rows);
    }
    // Adds up the first parameter of each ADDCOIN event since the test began. The log is not
    // cleared between claims, so a later check has to include the earlier payouts.
    int AddedCoins() const {
        int sum = 0;
        for (const auto& event : log->events)
            if (event.name == GameEvents::ADDCOIN) sum += ParamInt(event.param, 0);
        return sum;
    }
    int Shown() const {
        const auto reward = popup->ShownReward();
        // -1 stands for no reward at all, which keeps it apart from a shown reward of 0.
        return reward ? reward->amount : -1;
    }

    GiftServices hub;
    GroupPopup* group = nullptr;
    PopupRewardGift* popup = nullptr;
};

TEST_F(PopupRewardGiftTest, ACoinGiftRolledAs57IsShownAndGrantedAs50AndMovesTheBarOn) {
    FakeCoinEffect coins;
    PoolData::Add<ICoinEffect>(&coins);
    popup->Show();
    ASSERT_TRUE(popup->IsShown());
    // Coin rolls are cut down to a multiple of ten, so 57 becomes 50. The label, ShownReward and
    // the payout must all use the cut amount.
    EXPECT_EQ(popup->txtNumber->Text(), "50");
    EXPECT_EQ(popup->txtRewardName->Text(), "COINS");
    EXPECT_EQ(Shown(), 50);
    EXPECT_EQ(popup->iconItem->sprite.texture, popup->spGold.texture);
    EXPECT_TRUE(hub.Pushed("show_popup_gift"));

    ASSERT_TRUE(popup->btnGet->Click());
    EXPECT_EQ(AddedCoins(), 50);
    EXPECT_EQ(coins.destination, &screen->btnShop->GetNode());
    EXPECT_TRUE(hub.Pushed("claim_gold_gift"));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Player().levelGiftBox, 2);
    EXPECT_EQ(Player().expGiftBox, 0);
    EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), 1);
    // The plain claim asks for exactly one interstitial and passes on timeDelayFullAds from the
    // game data.
    EXPECT_EQ(hub.interstitials, std::vector<float>{42.0f});
    // The gift button shows the next gift, still to be earned.
    EXPECT_EQ(screen->txtGift->Text(), "Lv.2");
    EXPECT_FALSE(screen->btnGiftBox->interactable);
}

TEST_F(PopupRewardGiftTest, TheTripleClaimGrants150ForTheAdAndShowsNoInterstitial) {
    popup->Show();
    ASSERT_TRUE(popup->btnGetX3->interactable);
    ASSERT_TRUE(popup->btnGetX3->Click());
    EXPECT_EQ(hub.adRequests, 1);
    // The tripling comes after the rounding: 57 is cut to 50 and then paid as 150, not as 171 or
    // 170.
    EXPECT_EQ(AddedCoins(), 150);
    EXPECT_TRUE(hub.Pushed("claim_X3_gift"));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Player().levelGiftBox, 2);
    EXPECT_EQ(Player().expGiftBox, 0);
    EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), 1);
    EXPECT_TRUE(hub.interstitials.empty());
}

// The roll has to depend on the gift level and its row alone, otherwise closing and reopening the
// popup would let a player fish for a bigger gift.
TEST_F(PopupRewardGiftTest, ReopeningTheSameGiftLevelShowsTheSameAmount) {
    Player().levelGiftBox = 3;
    popup->Show();
    const int first = Shown();
    // Rolls run from 100 to 999, and cutting to tens gives 100 to 990, so both bounds still hold
    // for the rounded amount.
    EXPECT_GE(first, 100);
    EXPECT_LT(first, 1000);
    EXPECT_EQ(first % 10, 0);
    popup->Hide();
    popup->Show();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(PopupRewardGift::Roll(3, Config().GiftBoxConfigV1.listMilestones[2]).amount, first);
}

TEST_F(PopupRewardGiftTest, BoosterGiftsShowTheirIconAndFillTheirStockOnceOrThreeTimes) {
    struct Row {
        TypeSkill type;
        bool triple;
        const char* label;
        const char* name;
    };
    for (const Row& row : {Row{TypeSkill::Boom, false, "bomb", "BOMBS"},
                           Row{TypeSkill::Direction4, true, "rocket x3", "ROCKETS"},
                           Row{TypeSkill::Refresh, false, "refresh", "REFRESHES"}}) {
        // The range 2 to 3 can only roll 2, and boosters are not cut to tens, or the 2 would turn
        // into 0. Level and stars are set again below because the previous row's claim moved them
        // on.
        Milestones({{1, 10, 2, 3, row.type, false}});
        Player().levelGiftBox = 1;
        Player().expGiftBox = 10;
        Player().level = 5;
        // The stock is read before the claim instead of being assumed, so the check measures only
        // what this gift adds: 2 for a plain claim, 6 for a triple one.
        const int before = Player().GetnumberSkill(row.type);
        popup->Show();
        ASSERT_TRUE(popup->IsShown()) << row.label;
        EXPECT_EQ(popup->txtNumber->Text(), "2") << row.label;
        EXPECT_EQ(popup->txtRewardName->Text(), row.name) << row.label;
        const engine::Sprite& icon = row.type == TypeSkill::Boom         ? popup->spBoom
                                     : row.type == TypeSkill::Direction4 ? popup->spRocket
                                                                         : popup->spRefresh;
        EXPECT_EQ(popup->iconItem->sprite.texture, icon.texture) << row.label;
        ASSERT_TRUE((row.triple ? popup->btnGetX3 : popup->btnGet)->Click()) << row.label;
        const int after = before + (row.triple ? 6 : 2);
        EXPECT_EQ(Player().GetnumberSkill(row.type), after) << row.label;
        // The booster buttons were refreshed with the new stock.
        for (Skill* skill : screen->listSkill) {
            if (skill->typeSkill != row.type) continue;
            EXPECT_EQ(skill->numberSkill->Text(), std::to_string(after)) << row.label;
        }
        EXPECT_EQ(AddedCoins(), 0) << row.label;
        // A triple claim reports the same event name for coins and boosters, while the plain
        // claims use separate names.
        EXPECT_TRUE(hub.Pushed(row.triple ? "claim_X3_gift" : "claim_skill_gift")) << row.label;
    }
}

TEST_F(PopupRewardGiftTest, WithoutAnAdNothingIsGrantedAndThePopupStaysOpenWithItsLightStopped) {
    popup->Show();
    EXPECT_TRUE(popup->mySequence.IsActive());
    hub.adReady = false;  // the hub said ready, but no ad comes
    ASSERT_TRUE(popup->btnGetX3->Click());
    EXPECT_TRUE(popup->IsShown());
    // Pressing the triple button stops the light before the outcome of the ad is known, so it
    // stays stopped when no ad pays.
    EXPECT_FALSE(popup->mySequence.IsActive());
    EXPECT_EQ(AddedCoins(), 0);
    // Level and stars must stay as they were, because the gift has not been taken and the plain
    // claim below still has to find it.
    EXPECT_EQ(Player().levelGiftBox, 1);
    EXPECT_EQ(Player().expGiftBox, 10);
    EXPECT_EQ(Shown(), 50);
    // The plain claim still works.
    ASSERT_TRUE(popup->btnGet->Click());
    EXPECT_EQ(AddedCoins(), 50);
}

TEST_F(PopupRewardGiftTest, TheTripleOfferLooksUnavailableWithoutAReadyAdOrAHub) {
    hub.ready = false;
    popup->Show();
    EXPECT_FALSE(popup->btnGetX3->interactable);
    // Click reports false for a button that is not interactable, and no ad request may reach the
    // hub.
    EXPECT_FALSE(popup->btnGetX3->Click());
    EXPECT_EQ(hub.adRequests, 0);
    // An ad that becomes ready while the popup is up lights the offer.
    hub.ready = true;
    // Readiness is read again in Update. It is called by hand because the fixture steps only the
    // tweens.
    popup->Update(1.0f / 60.0f);
    EXPECT_TRUE(popup->btnGetX3->interactable);
    popup->Hide();

    PoolData::Clear();  // a build without a services hub
    // Config and Player are fetched from the pool as well, so the gift row and the full bar have
    // to be written again after the clear.
    Milestones({{1, 10, 57, 58, TypeSkill::Boom, true}});
    Player().expGiftBox = 10;
    popup->Show();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_FALSE(popup->btnGetX3->interactable);
    EXPECT_TRUE(popup->btnGet->interactable);
}

TEST_F(PopupRewardGiftTest, FastSecondTapsAndLateAdsGrantOnce) {
    // Two shows: one roll, one analytics event.
    popup->Show();
    popup->Show();
    EXPECT_EQ(std::count(hub.pushed.begin(), hub.pushed.end(), "show_popup_gift"), 1);

    // An ad under way, then the plain claim: the late ad pays nothing.
    hub.deferReward = true;
    popup->btnGetX3->Click();
    // This tap takes the gift and pays 50. The later taps and the stored callback must all find it
    // already claimed.
    popup->btnGet->Click();
    popup->btnGet->Click();
    popup->btnGetX3->Click();
    ASSERT_TRUE(hub.pendingReward);
    hub.pendingReward();
    EXPECT_EQ(AddedCoins(), 50);
    EXPECT_EQ(Player().levelGiftBox, 2);
    EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), 1);

    // Two ads asked for on the next gift: the first pays, the second finds it taken.
    Milestones({{1, 10, 57, 58, TypeSkill::Boom, true}, {2, 10, 57, 58, TypeSkill::Boom, true}});
    // The first claim emptied the bar, so the second gift needs its stars before Show will open
    // it.
    Player().expGiftBox = 10;
    popup->Show();
    popup->btnGetX3->Click();
    // The hub has room for one pending reward, so this callback is copied before the second
    // request overwrites it.
    auto first = hub.pendingReward;
    popup->btnGetX3->Click();
    auto second = hub.pendingReward;
    first();
    second();
    EXPECT_EQ(AddedCoins(), 50 + 150);
    EXPECT_EQ(Player().levelGiftBox, 3);
}

TEST_F(PopupRewardGiftTest, AGiftIsShownOnlyWhenItsBarIsFullSoItIsNeverClaimedTwice) {
    popup->Show();
    popup->btnGet->Click();
    popup->Show();  // the gift just claimed: the next one has no stars yet
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->ShownReward().has_value());
    EXPECT_EQ(AddedCoins(), 50);

    Player().expGiftBox = 9;
    popup->Show();
    EXPECT_FALSE(popup->IsShown());
    Milestones({});
    // More than enough stars, so the empty table is the only reason left for the popup to stay
    // closed.
    Player().expGiftBox = 100;
    popup->Show();  // an empty table has no gift to give
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(PopupRewardGiftTest, HugeRewardsAndTheLastGiftLevelStayWithinTheRecordsLimits) {
    // Three times 800,000,000 is 2,400,000,000, more than a 32-bit int can hold (2,147,483,647).
    // The stock has to stop at kMaxCount and not wrap round.
    Milestones({{1, 10, 800'000'000, 800'000'001, TypeSkill::Refresh, false}});
    // Far beyond the single row of the table, yet a gift is still offered. The claim must not
    // raise the level any further.
    Player().levelGiftBox = PlayerData::kMaxLevel + 1;
    popup->Show();
    ASSERT_TRUE(popup->btnGetX3->Click());
    EXPECT_EQ(Player().skillRefresh, PlayerData::kMaxCount);
    EXPECT_EQ(Player().levelGiftBox, PlayerData::kMaxLevel + 1);

    // A negative authored range pays nothing instead of taking coins.
    Milestones({{1, 10, -80, -30, TypeSkill::Boom, true}});
    Player().expGiftBox = 10;
    popup->Show();
    // 0 and not -1: the popup is open and shows an empty reward, so even the triple claim has
    // nothing to multiply.
    EXPECT_EQ(Shown(), 0);
    popup->btnGetX3->Click();
    EXPECT_EQ(AddedCoins(), 0);
}

TEST_F(PopupRewardGiftTest, TheLightSpinsWhileShownAndStopsWhenHidden) {
    popup->Show();
    Run(1.0f);
    // A quarter turn in a second. The two degrees of slack absorb the fixed 60 Hz stepping.
    EXPECT_NEAR(popup->light->localRotation.z, 90.0f, 2.0f);
    popup->Hide();
    EXPECT_FALSE(popup->mySequence.IsActive());
    // No tween may be left on the light after Hide, or it would go on turning a hidden node.
    EXPECT_EQ(engine::TweenManager::KillByTarget(*popup->light), 0);
}

}  // namespace
}  // namespace linkfall
