/*
 * Checks the built in-game screen: that its nodes can be found by name, that its fields point at
 * the right ones, which overlays start hidden, and how much room the board gets. The later tests
 * mirror the screen for a left hand and compare positions taken before and after. They measure in
 * screen or world space, since a node's anchored position alone does not tell where its row has
 * put it. The hand can be set directly or picked up from the player record.
 */
#include "screens/in_game_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/render/screen.h"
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
        // The search has to reach hidden nodes too: btnSkipLevel, for one, starts inactive.
        engine::Node* node = FindNamed(screen->GetNode(), name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NE(node->GetComponent<engine::Button>(), nullptr) << name;
    }
}

TEST_F(InGameLayout, EveryReferenceOfTheScreenIsWiredToItsNamedNode) {
    // Comparing names catches two fields of the same type wired the wrong way round, such as
    // groupStar and groupStarRight, which a null check would let through.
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
    // The length is asserted before the entries are read by index.
    ASSERT_EQ(screen->listSkill.size(), 3u);
    // The order is part of the contract, since code that needs the bomb's button takes the first
    // entry.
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
    // Taken before the test lays out a row, so equality below means the builder had already stored
    // the place that Apply works out.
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
    // The calls show the order of the switches: the panel, the target text with its parent, the
    // skill text, and the two-dot text.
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
    // The two-dot text is switched on while the panel is off, so it has a switch of its own and
    // does not follow the panel.
    EXPECT_TRUE(screen->txtTwoDot->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

TEST_F(InGameLayout, TheBoardBandLiesBetweenTheTopBarAndTheBoosterRowOnEveryShape) {
    // Taller screens leave the board more room: both bars keep their size, stuck to the edges.
    float lastShare = 0.0f;
    // The width stays the same, so only the added height can change the share.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        const ScreenBand band = screen->BoardBand();
        ASSERT_FALSE(band.IsEmpty());
        // Screen y grows downwards here. At a height of 1920 the band must start below 192 and end
        // above 1728; at 2400 the limits are 240 and 2160.
        EXPECT_GT(band.top, 0.1f * static_cast<float>(height)) << "below the top bar";
        EXPECT_LT(band.bottom, 0.9f * static_cast<float>(height)) << "above the booster row";
        const float share = (band.bottom - band.top) / static_cast<float>(height);
        // The starting value of 0 makes the first shape pass with any positive share; the taller
        // one then has to beat it.
        EXPECT_GT(share, lastShare);
        lastShare = share;
    }
}

// Screen x of the middle of a node's rect, shown or not.
float CentreX(const engine::Node& node) {
    // Corners 0 and 2 are diagonal opposites, so their average is the middle whatever the node's
    // pivot.
    engine::Vector2 corners[4];
    node.GetComponent<engine::RectTransform>()->GetScreenCorners(corners);
    return (corners[0].x + corners[2].x) * 0.5f;
}

TEST_F(InGameLayout, ALeftHandMirrorsTheThumbButtonsAndLeavesTheRestWhereItWas) {
    const char* mirrored[] = {"btnSetting",      "btnRestart",     "groupStar",
                              "groupStarRight",  "groupGift",      "btnGiftBox",
                              "btnShop",         "btnSkillBoom",   "btnSkillRocket",
                              "btnSkillRefresh", "btnRWAdd3Moves", "groupLevelBottom",
                              "btnCloseContinue"};
    const char* kept[] = {"groupLevel",     "groupMoves",   "groupGoals",
                          "progressSelect", "txtPlusMoves", "btnFree3Moves"};
    const float width = static_cast<float>(engine::Screen::Width());
    auto centres = [&](const auto& names) {
        std::vector<float> xs;
        for (const char* name : names) {
            engine::Node* node = FindNamed(screen->GetNode(), name);
            EXPECT_NE(node, nullptr) << name;
            // A missing name still adds an entry, which keeps each position at the index of its
            // name for the comparisons below.
            xs.push_back(node != nullptr ? CentreX(*node) : 0.0f);
        }
        return xs;
    };
    // The right-handed places are recorded before anything is hidden or mirrored, as the reference
    // for all that follows.
    const std::vector<float> right = centres(mirrored);
    const std::vector<float> rightKept = centres(kept);
    const engine::Vector3 boomRight = screen->BoomStartPosition().value();

    // On level 1 the right-hand group shows nothing yet: hidden while mirrored, its buttons
    // still land mirrored, where they will show.
    engine::Node* later[] = {screen->groupStarRight, screen->groupGift,
                             &screen->btnShop->GetNode()};
    for (engine::Node* node : later) node->SetActive(false);
    screen->ApplyHand(true);
    EXPECT_TRUE(screen->IsLeftHanded());
    const std::vector<float> left = centres(mirrored);
    for (std::size_t i = 0; i < std::size(mirrored); ++i) {
        // Mirroring turns x into width - x: on a screen 1080 wide, a centre at 100 goes to 980.
        EXPECT_NEAR(left[i], width - right[i], 0.5f) << mirrored[i];
        // The middle booster is its own mirror.
        if (std::abs(right[i] - width * 0.5f) > 1.0f) {
            // A mirrored node moves by twice its distance from the middle, so one more than a unit
            // off has to move by more than that. This rules out a layout that was left as it was.
            EXPECT_GT(std::abs(left[i] - right[i]), 1.0f) << mirrored[i] << " moved";
        }
    }
    // Compared exactly, without a tolerance: these nodes must not be touched at all.
    EXPECT_EQ(centres(kept), rightKept) << "the board's frame, the goals and the texts stay";
    const auto x = [&](const char* name) { return CentreX(*FindNamed(screen->GetNode(), name)); };
    EXPECT_LT(x("btnSkillRefresh"), x("btnSkillRocket")) << "the boosters in mirrored order";
    EXPECT_LT(x("btnSkillRocket"), x("btnSkillBoom"));
    EXPECT_GT(x("btnSetting"), width * 0.5f) << "the settings under a left thumb's reach";

    // The bomb takes off from its own button, wherever the row now puts it.
    const engine::Vector3 centre =
        screen->groupLevel->GetComponent<engine::RectTransform>()->GetWorldPosition();
    // The x of groupLevel, which is among the nodes that stay put, serves as the mirror axis in
    // world space. A bomb starting d to its right must now start d to its left, at the same
    // height.
    const engine::Vector3 boomLeft = screen->BoomStartPosition().value();
    EXPECT_NEAR(boomLeft.x - centre.x, centre.x - boomRight.x, 1e-3f);
    EXPECT_NEAR(boomLeft.y, boomRight.y, 1e-3f);

    // Shown later, they stay where their mirrored row lays them out.
    for (engine::Node* node : later) node->SetActive(true);
    // Applying the rows by hand would undo a mirroring that had only moved the buttons and left
    // their row's own order or alignment alone.
    for (engine::Node* row : screen->handRows) row->GetComponent<engine::LayoutGroup>()->Apply();
    EXPECT_EQ(centres(mirrored), left);

    // The call sets a side and does not toggle it; a toggle would bring the buttons back to the
    // right here.
    screen->ApplyHand(true);
    EXPECT_EQ(centres(mirrored), left) << "asking again changes nothing";
    screen->ApplyHand(false);
    const std::vector<float> back = centres(mirrored);
    for (std::size_t i = 0; i < std::size(mirrored); ++i)
        EXPECT_NEAR(back[i], right[i], 0.5f) << mirrored[i] << " back for a right hand";
}

TEST_F(InGameLayout, TheLayoutFollowsTheRecordAtTheNextFrameAndAtEveryLevelStart) {
    Player().leftHanded = true;
    // Changing the record does nothing by itself; the screen compares it with its own state when
    // it updates.
    screen->Update(1.0f / 60.0f);
    EXPECT_TRUE(screen->IsLeftHanded());
    Player().leftHanded = false;
    // No Update runs in between, so it is the start of the level that applies the hand.
    screen->ShowGoal([] {});
    EXPECT_FALSE(screen->IsLeftHanded());
}

TEST_F(InGameLayout, AGiftHoppingWhenTheHandChangesRestsAndHopsInItsMirroredSlot) {
    // The hop remembers the button's place in world space: it must not stay on the old side.
    Config().GiftBoxConfigV1.listMilestones = {{1, 10, 50, 60, TypeSkill::Boom, true}};
    // This amount is enough for the milestone above to set the gift hopping, which the assertion
    // confirms before the test goes on.
    Player().expGiftBox = 10;
    screen->LoadDataProgressReward();
    ASSERT_TRUE(screen->mySequence.IsActive());
    Run(3.2f);  // mid-hop
    screen->ApplyHand(true);
    // The hop is not simply stopped by the change; it has to carry on from the new slot.
    EXPECT_TRUE(screen->mySequence.IsActive()) << "it goes on hopping";
    const engine::Vector3 slot =
        screen->groupGift->GetComponent<engine::RectTransform>()->GetWorldPosition();
    const engine::Vector3 gift =
        screen->btnGiftBox->GetNode().GetComponent<engine::RectTransform>()->GetWorldPosition();
    // The gift is compared with its group, which has already moved to the left, so a button still
    // mid-hop from the old place would be far off.
    EXPECT_NEAR(gift.x, slot.x, 1e-3f) << "at rest in its slot on the left";
    // The stored resting place has to move as well, or the next hop would pull the gift back to
    // the right.
    EXPECT_NEAR(screen->positionStartGift.x, slot.x, 1e-3f);
    screen->ApplyHand(false);
    const engine::Vector3 back =
        screen->btnGiftBox->GetNode().GetComponent<engine::RectTransform>()->GetWorldPosition();
    // The way back follows the same rule, now with the slot on the right again.
    EXPECT_NEAR(back.x,
                screen->groupGift->GetComponent<engine::RectTransform>()->GetWorldPosition().x,
                1e-3f);
}

}  // namespace
}  // namespace linkfall
