#include "screens/in_game_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout_group.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_slider.h"
#include "screen_fixture.h"
#include "screens/skill.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

class InGameLayout : public ScreenFixture {};

TEST_F(InGameLayout, ScriptsFindEveryButtonByItsName) {
    const char* buttons[] = {"btnSetting",       "btnRestart",     "btnShop",
                             "btnGiftBox",       "btnSkipLevel",   "btnRWAdd3Moves",
                             "btnCloseContinue", "btnFree3Moves",  "btnGoldAdd3Moves",
                             "btnSkillBoom",     "btnSkillRocket", "btnSkillRefresh"};
    for (const char* name : buttons) {
        engine::Node* node = FindNamed(screen->GetNode(), name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NE(node->GetComponent<engine::Button>(), nullptr) << name;
    }
}

TEST_F(InGameLayout, EveryReferenceOfTheScreenIsWiredToItsNamedNode) {
    const struct {
        const engine::Node* node;
        const char* name;
    } rows[] = {
        {&screen->numberMoves->GetNode(), "numberMoves"},
        {&screen->txtLevel->GetNode(), "txtLevel"},
        {&screen->txtLevelBottom->GetNode(), "txtLevelBottom"},
        {screen->groupLevel, "groupLevel"},
        {screen->groupGift, "groupGift"},
        {screen->groupLevelBottom, "groupLevelBottom"},
        {screen->groupStar, "groupStar"},
        {screen->groupStarRight, "groupStarRight"},
        {screen->iconStar, "iconStar"},
        {screen->iconStarRight, "iconStarRight"},
        {&screen->topGoal->GetNode(), "topGoal"},
        {screen->topBgFull, "topBgFull"},
        {screen->glow, "glow"},
        {screen->groupSkill, "groupSkill"},
        {screen->popupcontinue, "popupcontinue"},
        {screen->contentContinue, "contentContinue"},
        {&screen->txtCoinContinue->GetNode(), "txtCoinContinue"},
        {screen->panelTutorial, "panelTutorial"},
        {&screen->txtTarget->GetNode(), "txtTarget"},
        {&screen->txtCollect->GetNode(), "txtCollect"},
        {&screen->txtSkill->GetNode(), "txtSkill"},
        {&screen->txtTwoDot->GetNode(), "txtTwoDot"},
        {screen->txtFxAdd3Moves, "txtFxAdd3Moves"},
        {&screen->txtGift->GetNode(), "txtGift"},
        {&screen->progressGift->GetNode(), "progressGift"},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.node, nullptr) << row.name;
        EXPECT_EQ(row.node->Name(), row.name);
    }
    ASSERT_EQ(screen->colorTargetView.size(), 7u);
    ASSERT_EQ(screen->colorTargetContinueView.size(), 7u);
    ASSERT_EQ(screen->listSkill.size(), 3u);
    EXPECT_EQ(screen->listSkill[0]->typeSkill, TypeSkill::Boom) << "the bomb flies from the first";
    EXPECT_EQ(screen->listSkill[1]->typeSkill, TypeSkill::Direction4);
    EXPECT_EQ(screen->listSkill[2]->typeSkill, TypeSkill::Refresh);
    for (engine::Image* image : screen->progressSelect) EXPECT_NE(image, nullptr);
    EXPECT_EQ(screen->canvas, canvasNode->GetComponent<engine::Canvas>());
}

// Level 1 keeps the shop button hidden, so its row never lays it out before level 2 shows
// it; the coins of the first win aim at it all the same.
TEST_F(InGameLayout, AButtonShownOnlyLaterAlreadyStandsWhereItsRowWillPutIt) {
    auto* shop = screen->btnShop->GetNode().GetComponent<engine::RectTransform>();
    const engine::Vector2 built = shop->anchoredPosition;
    std::vector<engine::LayoutGroup*> rows;
    screen->GetNode().GetComponentsInChildren(rows, true);
    ASSERT_FALSE(rows.empty());
    for (engine::LayoutGroup* row : rows) row->Apply();
    EXPECT_EQ(shop->anchoredPosition, built);
    EXPECT_NE(built, engine::Vector2{}) << "placed in its row, not left at its anchor";
}

TEST_F(InGameLayout, TheScreenStartsWithTheOverlaysHidden) {
    EXPECT_TRUE(screen->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->IsContinueShown());
    EXPECT_FALSE(screen->panelTutorial->ActiveSelf());
    EXPECT_FALSE(screen->txtFxAdd3Moves->ActiveSelf());
    EXPECT_FALSE(screen->btnSkipLevel->GetNode().ActiveSelf());
}

TEST_F(InGameLayout, TheTutorialTextsFollowTheirSwitches) {
    screen->ActiveTutorial(true, true, false, false);
    EXPECT_TRUE(screen->panelTutorial->ActiveSelf());
    EXPECT_TRUE(screen->txtTarget->GetNode().Parent()->ActiveSelf());
    EXPECT_TRUE(screen->txtCollect->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->txtSkill->GetNode().ActiveSelf());
    screen->ActiveTutorial(true, false, true, false);
    EXPECT_FALSE(screen->txtTarget->GetNode().Parent()->ActiveSelf());
    EXPECT_TRUE(screen->txtSkill->GetNode().ActiveSelf());
    screen->ActiveTutorial(false, false, false, true);
    EXPECT_FALSE(screen->panelTutorial->ActiveSelf());
    EXPECT_TRUE(screen->txtTwoDot->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

TEST_F(InGameLayout, TheBoardBandLiesBetweenTheTopBarAndTheBoosterRowOnEveryShape) {
    // Taller screens leave the board more room: both bars keep their size, stuck to the edges.
    float lastShare = 0.0f;
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        const ScreenBand band = screen->BoardBand();
        ASSERT_FALSE(band.IsEmpty());
        EXPECT_GT(band.top, 0.1f * static_cast<float>(height)) << "below the top bar";
        EXPECT_LT(band.bottom, 0.9f * static_cast<float>(height)) << "above the booster row";
        const float share = (band.bottom - band.top) / static_cast<float>(height);
        EXPECT_GT(share, lastShare);
        lastShare = share;
    }
}

}  // namespace
}  // namespace linkfall
