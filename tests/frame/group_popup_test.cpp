#include "frame/group_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "frame/game_flow_ports.h"
#include "frame/screen_ui.h"
#include "frame/ui_group.h"

namespace linkfall {
namespace {

class RatingPopup : public BasePopup, public IRatingPopup {
public:
    void Show() override { BasePopup::Show(); }
};

// The canvas as the game builds it: the screen container with two screens, then the popup
// group with a plain popup and the rating prompt, all popups hidden.
class GroupPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::Node& canvas = scene.CreateNode("Canvas");
        ui = &canvas.AddComponent<UIGroup>();
        inGame = &Screen(canvas, "ScreenInGame");
        win = &Screen(canvas, "ScreenLevelWin");
        win->GetNode().SetActive(false);
        engine::Node& groupNode = scene.CreateNode("GroupPopup", &canvas);
        group = &groupNode.AddComponent<GroupPopup>();
        plain = &Popup<BasePopup>(groupNode, "PopupPlain");
        rating = &Popup<RatingPopup>(groupNode, "PopupRating");
    }
    void TearDown() override {
        engine::TweenManager::Reset();
        PoolData::Clear();
    }

    ScreenUI& Screen(engine::Node& canvas, const char* name) {
        return scene.CreateNode(name, &canvas).AddComponent<ScreenUI>();
    }
    template <class T>
    T& Popup(engine::Node& groupNode, const char* name) {
        engine::Node& node = scene.CreateNode(name, &groupNode);
        auto& popup = node.AddComponent<T>();
        node.SetActive(false);
        return popup;
    }

    engine::Scene scene;
    UIGroup* ui = nullptr;
    ScreenUI* inGame = nullptr;
    ScreenUI* win = nullptr;
    GroupPopup* group = nullptr;
    BasePopup* plain = nullptr;
    RatingPopup* rating = nullptr;
};

TEST_F(GroupPopupTest, ListsItsHiddenPopupsAndFindsTheRatingPromptAmongThem) {
    EXPECT_EQ(group->ListPopup(), (std::vector<BasePopup*>{plain, rating}));
    EXPECT_EQ(group->PopupRating(), rating);
    EXPECT_TRUE(group->ShownPopups().empty());
    // No flying coins in this scene, and nothing registered under their port.
    EXPECT_EQ(group->EffectCoinReward(), nullptr);
}

TEST_F(GroupPopupTest, TheContainerFindsAHiddenGroupAndKeepsIt) {
    group->GetNode().SetActive(false);
    EXPECT_EQ(ui->GroupPopup(), group);
    group->GetNode().SetActive(true);
    EXPECT_EQ(ui->GroupPopup(), group);

    engine::Scene bare;
    auto& alone = bare.CreateNode("Canvas").AddComponent<UIGroup>();
    EXPECT_EQ(alone.GroupPopup(), nullptr);
}

TEST_F(GroupPopupTest, TheRatingStateShowsTheGroupsPromptOverTheScreenOnShow) {
    ui->ShowScreen(GameState::Rating);
    EXPECT_TRUE(rating->IsShown());
    EXPECT_TRUE(inGame->GetNode().ActiveSelf());
    EXPECT_EQ(group->ShownPopups(), (std::vector<BasePopup*>{rating}));
}

TEST_F(GroupPopupTest, TheDumpNamesActivePopupsAfterTheActiveScreensInTreeOrder) {
    EXPECT_EQ(ui->ActiveScreenNames(), (std::vector<std::string>{"ScreenInGame"}));
    rating->Show();
    plain->Show();
    // Each show moved its popup to the front, so the plain one now comes last.
    EXPECT_EQ(ui->ActiveScreenNames(),
              (std::vector<std::string>{"ScreenInGame", "PopupRating", "PopupPlain"}));
    plain->Hide();
    EXPECT_EQ(ui->ActiveScreenNames(), (std::vector<std::string>{"ScreenInGame", "PopupRating"}));
}

TEST_F(GroupPopupTest, APopupShownComesInFrontOfScreensAddedAfterTheGroupButNotOfOverlays) {
    engine::Node& canvas = ui->GetNode();
    ScreenUI& late = Screen(canvas, "ScreenShop");
    engine::Node& coins = scene.CreateNode("EffectCoinReward", &canvas);
    ScreenUI& later = Screen(canvas, "ScreenSetting");
    // Canvas: in-game, win, group, shop, coins, settings.
    plain->Show();
    EXPECT_EQ(late.GetNode().SiblingIndex(), 2);
    EXPECT_EQ(coins.SiblingIndex(), 3);
    EXPECT_EQ(later.GetNode().SiblingIndex(), 4);
    EXPECT_EQ(group->GetNode().SiblingIndex(), 5);

    // With no screen after it, the group stays put and the overlay in front.
    engine::Node& effect = scene.CreateNode("EffectCoinReward2", &canvas);
    plain->Hide();
    rating->Show();
    EXPECT_EQ(group->GetNode().SiblingIndex(), 5);
    EXPECT_EQ(effect.SiblingIndex(), 6);
}

}  // namespace
}  // namespace linkfall
