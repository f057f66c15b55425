/*
 * Checks the small view that shows one goal of a level: a picture, the number still to collect,
 * and a tick once the goal is met. The tests change the count on a ColorTarget, which passes it on
 * to the view attached in SetUp. They then read the view's nodes, stepping the tweens by hand
 * where the tick's animation matters. The picture is tested apart from the count, straight on the
 * view.
 */
#include "screens/goal_counter_view.h"

#include <gtest/gtest.h>

#include "board/scene/ball_art.h"
#include "board/scene/color_target.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/screen_art.h"

namespace linkfall {
namespace {

class GoalCounterViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::TweenManager::Reset();
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        view = &GoalCounterView::Create(scene, canvas, "counter", engine::Color::Black());
        // Without this link the counter would change its count with nothing to show it on.
        counter.view.Set(view);
    }
    void TearDown() override {
        // The tick's animation may still be running, so it is dropped before the scene holding its
        // node is destroyed.
        engine::TweenManager::Reset();
        PoolData::Clear();
    }

    engine::Scene scene;
    GoalCounterView* view = nullptr;
    ColorTarget counter{PlayerType::PlayerRed};
};

TEST_F(GoalCounterViewTest, TheNumberFollowsTheCountAndTheTickReplacesItAtZero) {
    counter.Init().AddNumberColor(3, true);
    EXPECT_EQ(view->number->Text(), "3");
    EXPECT_TRUE(view->number->GetNode().ActiveSelf());
    EXPECT_FALSE(view->tick->ActiveSelf());

    counter.AddNumberColor(-2, true);
    EXPECT_EQ(view->number->Text(), "1");

    // Taking 5 from the remaining 1 stops at 0, not -4. One step may collect more than the goal
    // still needs.
    counter.AddNumberColor(-5, true);
    EXPECT_EQ(counter.numberColor, 0);
    // The text is brought up to date even though the tick now hides it.
    EXPECT_EQ(view->number->Text(), "0");
    EXPECT_FALSE(view->number->GetNode().ActiveSelf());
    EXPECT_TRUE(view->tick->ActiveSelf());
}

TEST_F(GoalCounterViewTest, TheTickPunchesOnceWhenTheGoalIsMet) {
    counter.Init().AddNumberColor(1, true);
    counter.AddNumberColor(-1, true);
    EXPECT_TRUE(counter.isShowAnimTick);
    // A short step lands inside the punch, where the scale is well above its resting value; the
    // half second that follows runs past the end.
    engine::TweenManager::Update(0.01f, 0.01f);
    EXPECT_GT(view->tick->localScale.x, 1.5f) << "the punch first grows the tick";
    engine::TweenManager::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(view->tick->localScale.x, 1.0f) << "and puts it back";

    // The count is already 0 and stays there. The punch belongs to the moment zero is reached, not
    // to each update at zero.
    counter.AddNumberColor(-1, true);
    engine::TweenManager::Update(0.01f, 0.01f);
    EXPECT_FLOAT_EQ(view->tick->localScale.x, 1.0f) << "a met goal does not punch again";
}

TEST_F(GoalCounterViewTest, ACounterResetForTheNextLevelShowsItsNumberAgain) {
    counter.Init().AddNumberColor(1, true);
    counter.AddNumberColor(-1, true);
    // Init has to undo the met state as well as the count, or the tick would stay over the new 4.
    // No tween frame has run since the goal was met, so the reset also comes before the punch has
    // played.
    counter.Init().AddNumberColor(4, true);
    EXPECT_FALSE(view->tick->ActiveSelf());
    EXPECT_TRUE(view->number->GetNode().ActiveSelf());
    EXPECT_EQ(view->number->Text(), "4");
    EXPECT_FLOAT_EQ(view->tick->localScale.x, 1.0f);
}

TEST_F(GoalCounterViewTest, EachGoalKindShowsItsOwnPicture) {
    // The expected ball sprites are named for skin 0, so the player's selected skin is set to
    // match.
    PoolData::Get<PlayerData>().indexSkinSelect = 0;
    const struct {
        PlayerType kind;
        engine::Sprite expected;
        const char* label;
    } rows[] = {
        {PlayerType::PlayerRed,
         BallArt::GetSprite(BallArt::BallSpriteName(PlayerType::PlayerRed, 0)), "red ball"},
        {PlayerType::PlayerBlue,
         BallArt::GetSprite(BallArt::BallSpriteName(PlayerType::PlayerBlue, 0)), "blue ball"},
        {PlayerType::AllBall, ScreenArt::Icon(ScreenArt::kAnyBall), "any colour"},
        {PlayerType::Box, BallArt::GetSprite(BallArt::BoxSpriteName(1)), "box"},
    };
    for (const auto& row : rows) {
        view->SetSkin(row.kind);
        // Checked before the comparison, because two missing textures would compare equal.
        EXPECT_TRUE(view->icon->sprite.IsValid()) << row.label;
        EXPECT_EQ(view->icon->sprite.texture, row.expected.texture) << row.label;
    }
    // The last row left a box on the icon, so going back to red also shows that the tint is set
    // anew with the picture.
    view->SetSkin(PlayerType::PlayerRed);
    EXPECT_EQ(view->icon->color, BallArt::BaseColor(PlayerType::PlayerRed))
        << "skin 0 is painted grey and tinted with the ball's colour";
}

}  // namespace
}  // namespace linkfall
