/*
 * Exercises the booster buttons of the in-game screen: what they display for a given player state
 * and what a press does. SetUp writes a booster table and a price into the config and takes two
 * buttons from the screen's list. The tests then set level, stock and gold directly, refresh the
 * button with ActiveSkill or InitSkill, and read its nodes back. A test that needs a press to
 * reach someone first registers an ISkillPress receiver in PoolData, either a log or the real
 * screen.
 */
#include "screens/skill.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/event_params.h"
#include "frame/game_events.h"
#include "screen_fixture.h"
#include "screens/screen_in_game.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// Records the type of the pressed button and does nothing else, so a test can see where a press
// arrived without stock or gold changing.
struct PressLog : ISkillPress {
    std::vector<TypeSkill> pressed;
    void OnClickSkill(Skill& skill) override { pressed.push_back(skill.typeSkill); }
};

class SkillTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The last number acts as the unlock level: the tests expect Boom locked at level 2 and
        // open at 3, and the rocket open at 5. The base SetUp has to run first, since the config
        // and the screen belong to the fixture.
        Config().dataSkill.listDataSkill = {
            {TypeSkill::Boom, 2, 3}, {TypeSkill::Direction4, 2, 5}, {TypeSkill::Refresh, 2, 7}};
        Config().goldBuySkill = 300;
        // The buttons are picked by position, so this relies on the screen listing Boom first and
        // Direction4 second.
        bomb = screen->listSkill[0];
        rocket = screen->listSkill[1];
    }
    Skill* bomb = nullptr;
    Skill* rocket = nullptr;
};

TEST_F(SkillTest, TheButtonShowsLockStockAndHowAnEmptyStockIsRefilled) {
    struct Row {
        TypeSkill type;
        int level, stock, gold;
        bool coinFeature;
        bool locked, videoBadge, goldBadge;
        const char* number;
        const char* label;
    };
    // The price is 300. With the coin feature on, 300 gold gives the gold badge and 299 falls back
    // to the video badge. With the feature off, even 1000 gold leaves the ad.
    const Row rows[] = {
        {TypeSkill::Boom, 2, 1, 0, false, true, false, false, "", "below its level"},
        {TypeSkill::Boom, 3, 2, 0, false, false, false, false, "2", "in stock"},
        {TypeSkill::Boom, 3, 0, 1000, false, false, true, false, "+", "empty: an ad refills"},
        {TypeSkill::Boom, 3, 0, 300, true, false, false, true, "+", "empty: coins refill"},
        {TypeSkill::Boom, 3, 0, 299, true, false, true, false, "+", "too few coins: an ad"},
        {TypeSkill::Direction4, 5, 0, 1000, true, false, true, false, "+",
         "the rocket is never sold"},
    };
    for (const Row& row : rows) {
        Skill* skill = row.type == TypeSkill::Boom ? bomb : rocket;
        Player().level = row.level;
        // Both stocks get the same value, so a row need not know which player field belongs to its
        // button.
        Player().skillBoom = row.stock;
        Player().skill4Direction = row.stock;
        Player().gold = row.gold;
        Game().abClaimX3V2 = row.coinFeature;
        // Set beforehand so that the check below proves the refresh clears the selection, not that
        // it was never set.
        skill->isSelect = true;
        skill->ActiveSkill();
        EXPECT_FALSE(skill->isSelect) << row.label;
        EXPECT_EQ(skill->lockSkill->ActiveSelf(), row.locked) << row.label;
        EXPECT_EQ(skill->unlockSkill->ActiveSelf(), !row.locked) << row.label;
        if (row.locked) {
            EXPECT_EQ(skill->numberUnlock->Text(), std::to_string(skill->levelUnlock)) << row.label;
            // A locked button shows its unlock level instead, so the number and badge columns of
            // such a row are not compared.
            continue;
        }
        EXPECT_EQ(skill->numberSkill->Text(), row.number) << row.label;
        EXPECT_EQ(skill->iconVideo->ActiveSelf(), row.videoBadge) << row.label;
        EXPECT_EQ(skill->iconGold->ActiveSelf(), row.goldBadge) << row.label;
    }
    EXPECT_EQ(bomb->txtPrice->Text(), "300<sprite=0>");
}

TEST_F(SkillTest, InitSkillShowsTheBoostersOrTheSkipButtonByLevelKind) {
    Player().level = 4;
    // Hidden first, so that the group being active afterwards must be the work of InitSkill.
    screen->HideSkillArea();
    EXPECT_FALSE(screen->groupSkill->ActiveSelf());
    screen->InitSkill();
    EXPECT_TRUE(screen->groupSkill->ActiveSelf());
    EXPECT_FALSE(screen->btnSkipLevel->GetNode().ActiveSelf());
    EXPECT_EQ(bomb->numberSkill->Text(), "1");
}

TEST_F(SkillTest, APressGoesToTheBoostersAndAnArmedPulseStopsOnReset) {
    PressLog presses;
    PoolData::Add<ISkillPress>(&presses);
    // Level 10 is past both unlock levels, 3 and 5, so neither button is locked.
    Player().level = 10;
    screen->InitSkill();
    ASSERT_TRUE(rocket->btnClick->Click());
    EXPECT_EQ(presses.pressed, std::vector<TypeSkill>{TypeSkill::Direction4});

    bomb->StartPulse();
    Run(0.25f);
    // A scale below 1 partway through proves the pulse is really running. Stopping the tween alone
    // would leave the button at that size, so the reset is checked for both the tween and the
    // restored scale.
    EXPECT_LT(bomb->unlockSkill->localScale.x, 1.0f);
    screen->ResetSkill();
    EXPECT_FALSE(bomb->tweenerUnlock.IsActive());
    EXPECT_FLOAT_EQ(bomb->unlockSkill->localScale.x, 1.0f);
}

TEST_F(SkillTest, ATableWithoutTheBoostersRowLeavesTheButtonAsItWas) {
    Config().dataSkill.listDataSkill = {{TypeSkill::Refresh, 2, 7}};
    Player().level = 10;
    // Serves as a marker: a complete refresh clears isSelect, so finding it still true shows the
    // refresh returned before that step.
    bomb->isSelect = true;
    bomb->ActiveSkill();
    EXPECT_TRUE(bomb->isSelect) << "the refresh stops at the missing row";
}

TEST_F(SkillTest, AnEmptyStockIsBoughtWithCoinsOrAnAdAndNothingIsGrantedWithoutOne) {
    // The real screen receives the presses here, so a click runs through to the purchase.
    PoolData::Add<ISkillPress>(screen);
    struct Row {
        TypeSkill type;
        int gold;
        bool coinFeature, adReady;
        int stockAfter, adRequests, coinEvents;
        const char* pushed;
        const char* label;
    };
    // The event name is the same whether coins or an ad paid for the refill. The last row still
    // expects one ad request, because the ad is asked for and then grants nothing.
    const Row rows[] = {
        {TypeSkill::Boom, 1000, true, true, 2, 0, 1, "skill_boom_videoreward", "enough coins"},
        {TypeSkill::Boom, 300, true, true, 2, 0, 1, "skill_boom_videoreward", "exactly the price"},
        {TypeSkill::Boom, 299, true, true, 2, 1, 0, "skill_boom_videoreward",
         "too few coins: an ad"},
        {TypeSkill::Direction4, 5000, true, true, 2, 1, 0, "skill_rocket_videoreward",
         "rocket: an ad"},
        {TypeSkill::Boom, 10, true, false, 0, 1, 0, "", "no ad ready: nothing"},
    };
    for (const Row& row : rows) {
        Skill* skill = row.type == TypeSkill::Boom ? bomb : rocket;
        Player().level = 10;
        Player().skillBoom = 0;
        Player().skill4Direction = 0;
        Player().gold = row.gold;
        Game().abClaimX3V2 = row.coinFeature;
        services.adReady = row.adReady;
        // The services and the event log live for the whole test, so their counts have to be
        // cleared or earlier rows would add to this one.
        services.adRequests = 0;
        services.pushed.clear();
        log->events.clear();
        skill->ActiveSkill();
        ASSERT_TRUE(skill->btnClick->Click()) << row.label;
        EXPECT_EQ(Player().GetnumberSkill(row.type), row.stockAfter) << row.label;
        EXPECT_EQ(services.adRequests, row.adRequests) << row.label;
        EXPECT_EQ(log->Count(GameEvents::ADDCOIN), row.coinEvents) << row.label;
        if (row.coinEvents > 0) {
            // The first parameter is the signed change in coins, so spending the price of 300 is
            // reported as -300.
            EXPECT_EQ(ParamInt(log->events.back().param, 0), -300) << row.label;
        }
        EXPECT_EQ(services.Pushed(row.pushed), *row.pushed != 0) << row.label;
        // The test does not refresh the button after the press, so the new number must have been
        // drawn by the purchase itself.
        EXPECT_EQ(skill->numberSkill->Text(), row.stockAfter == 0 ? "+" : "2") << row.label;
        EXPECT_FALSE(skill->isSelect) << row.label;
    }
}

TEST_F(SkillTest, AStockedBoosterIsNotArmedOrSpentWhileTheBoardIsNotInPlay) {
    PoolData::Add<ISkillPress>(screen);
    Player().level = 10;
    Player().skillBoom = 2;
    screen->InitSkill();
    // Click reports that the button took the press. The refusal happens further on, which is why
    // the checks below look at selection, pulse, stock and board.
    ASSERT_TRUE(bomb->btnClick->Click());
    EXPECT_FALSE(bomb->isSelect);
    EXPECT_FALSE(bomb->tweenerUnlock.IsActive());
    EXPECT_EQ(Player().skillBoom, 2);
    EXPECT_FALSE(board->IsChoosingTarget());
}

TEST_F(SkillTest, AnEmptyButtonLooksUnavailableWhileNoAdIsReadyAndAPressAsksForNone) {
    // Answers "not ready" when asked, unlike a failed ad, so the button can tell before making a
    // request. The request counter is inherited from FakeServices.
    struct NoAds : testing::FakeServices {
        bool IsRewardReady() const override { return false; }
    } noAds;
    PoolData::Add<ISkillPress>(screen);
    Player().level = 10;
    Player().skillBoom = 0;
    Player().gold = 0;
    bomb->ActiveSkill();
    const engine::Image* badge = bomb->iconVideo->GetComponent<engine::Image>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->color.a, 1.0f) << "an ad is ready";

    // From here on the button consults noAds, but its look changes only on the next refresh. The
    // badge pointer is kept from before, so the same image must turn paler while its node stays
    // active.
    PoolData::Add<IScreenServices>(&noAds);
    bomb->ActiveSkill();
    EXPECT_TRUE(bomb->iconVideo->ActiveSelf());
    EXPECT_LT(badge->color.a, 1.0f);
    ASSERT_TRUE(bomb->btnClick->Click());
    EXPECT_EQ(noAds.adRequests, 0);
    EXPECT_EQ(Player().skillBoom, 0);
    EXPECT_EQ(bomb->numberSkill->Text(), "+");
}

}  // namespace
}  // namespace linkfall
