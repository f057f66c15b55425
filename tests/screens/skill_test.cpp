#include "screens/skill.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "screen_fixture.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

struct PressLog : ISkillPress {
    std::vector<TypeSkill> pressed;
    void OnClickSkill(Skill& skill) override { pressed.push_back(skill.typeSkill); }
};

class SkillTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Config().dataSkill.listDataSkill = {
            {TypeSkill::Boom, 2, 3}, {TypeSkill::Direction4, 2, 5}, {TypeSkill::Refresh, 2, 7}};
        Config().goldBuySkill = 300;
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
        Player().skillBoom = row.stock;
        Player().skill4Direction = row.stock;
        Player().gold = row.gold;
        Game().abClaimX3V2 = row.coinFeature;
        skill->isSelect = true;
        skill->ActiveSkill();
        EXPECT_FALSE(skill->isSelect) << row.label;
        EXPECT_EQ(skill->lockSkill->ActiveSelf(), row.locked) << row.label;
        EXPECT_EQ(skill->unlockSkill->ActiveSelf(), !row.locked) << row.label;
        if (row.locked) {
            EXPECT_EQ(skill->numberUnlock->Text(), std::to_string(skill->levelUnlock)) << row.label;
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
    Player().level = 10;
    screen->InitSkill();
    ASSERT_TRUE(rocket->btnClick->Click());
    EXPECT_EQ(presses.pressed, std::vector<TypeSkill>{TypeSkill::Direction4});

    bomb->StartPulse();
    Run(0.25f);
    EXPECT_LT(bomb->unlockSkill->localScale.x, 1.0f);
    screen->ResetSkill();
    EXPECT_FALSE(bomb->tweenerUnlock.IsActive());
    EXPECT_FLOAT_EQ(bomb->unlockSkill->localScale.x, 1.0f);
}

TEST_F(SkillTest, ATableWithoutTheBoostersRowLeavesTheButtonAsItWas) {
    Config().dataSkill.listDataSkill = {{TypeSkill::Refresh, 2, 7}};
    Player().level = 10;
    bomb->isSelect = true;
    bomb->ActiveSkill();
    EXPECT_TRUE(bomb->isSelect) << "the refresh stops at the missing row";
}

}  // namespace
}  // namespace linkfall
