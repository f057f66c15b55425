/*
 * Checks the lose screen: the offer to continue when it has moved here, the icons of unfinished
 * goals, and the two ways out, retrying or earning moves with an ad. The fixture prepares a lost
 * level and registers the in-game screen, because a granted continue hides the lose screen and
 * hands play back to it. Tests show the screen, run its intro, click, and then compare board, game
 * state and event log. Retry and continue exclude each other: whichever takes effect first makes a
 * later answer worthless.
 */
#include "screens/screen_level_lose.h"

#include <gtest/gtest.h>

#include <string>

#include "board/scene/board_goals.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/game_events.h"
#include "frame/ui_controller.h"
#include "screen_fixture.h"
#include "screens/end_screen_layout.h"
#include "screens/goal_counter_view.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// Lost with red 4 and boxes 2 still to go, the board out of moves; the lose screen is built
// beside the in-game screen.
class ScreenLevelLoseTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        goals.InitGoal(6, 0, 3, 0, 0, 0, 2);
        screen->InitGoal(goals, 0);
        goals.ShowCount(PlayerType::PlayerBlue, 0, true);
        goals.ShowCount(PlayerType::PlayerRed, 4, true);
        ASSERT_EQ(board->MovesLeft(), 0);
        // Registered before the lose screen is built and shown, since a granted continue needs the
        // in-game screen to show the flying +3 and the new move count.
        PoolData::Add<ScreenInGame>(screen);  // as the host registers it at load
        lose = &BuildScreenLevelLose(scene, *canvasNode);
        lose->AddPoolData();
        Player().isFree3Move = false;
        Game().SetGameState(GameState::Lose);
    }
    // Chooses where the continue offer lives, then shows the screen and runs 1 s. The offer and
    // its buttons appear only once the panel is in, so reading them earlier would find them
    // hidden.
    void ShowLose(bool continueHere) {
        Game().abRemovePopupContinue = continueHere;
        lose->Show();
        Run(1.0f);
    }
    // Asks for visibility including the parents, so a button inside a hidden group counts as
    // hidden.
    static bool Shown(const engine::Button* button) {
        return button->GetNode().ActiveInHierarchy();
    }
    BoardGoals goals;
    ScreenLevelLose* lose = nullptr;
};

TEST_F(ScreenLevelLoseTest, TheContinueOfferShowsOncePerLevelWhenItHasMovedHere) {
    struct Row {
        bool continueHere, usedUp;
        bool offer, retry, retryV2, usedAfter;
    };
    // The offer needs both conditions: it has moved to this screen and is not used up. Showing it
    // is what uses it up, so in the second row the flag goes from false to true, while the first
    // row leaves it false. btnRetryV2 stands beside the offer, btnRetry stands alone.
    const Row rows[] = {
        {false, false, false, true, false, false},
        {true, false, true, false, true, true},
        {true, true, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.continueHere) + std::to_string(row.usedUp));
        Player().isFree3Move = row.usedUp;
        Game().abRemovePopupContinue = row.continueHere;
        lose->Show();
        EXPECT_FALSE(lose->contentContinue->ActiveSelf()) << "not before the panel is in";
        Run(1.0f);
        EXPECT_EQ(lose->contentContinue->ActiveInHierarchy(), row.offer);
        EXPECT_EQ(lose->IsContinueOffered(), row.offer);
        EXPECT_EQ(Shown(lose->btnRetry), row.retry);
        EXPECT_EQ(Shown(lose->btnRetryV2), row.retryV2);
        EXPECT_EQ(Player().isFree3Move, row.usedAfter);
        // Switches the screen off so that the next row starts from a fresh Show, with the offer
        // hidden again.
        lose->SetActive(false);
    }
}

TEST_F(ScreenLevelLoseTest, ASecondLossInTheLevelOffersOnlyTheRetry) {
    ShowLose(true);
    ASSERT_TRUE(lose->IsContinueOffered());
    // Only the screen is closed; the used flag stays as the first showing left it, and that is
    // what the second loss must respect.
    lose->SetActive(false);
    ShowLose(true);
    EXPECT_FALSE(lose->IsContinueOffered());
    EXPECT_TRUE(Shown(lose->btnRetry));
    EXPECT_FALSE(Shown(lose->btnRetryV2));
}

TEST_F(ScreenLevelLoseTest, TheGoalIconsShowOnlyTheGoalsStillOpen) {
    ShowLose(true);
    const struct {
        PlayerType kind;
        bool shown;
        int count;
    } rows[] = {{PlayerType::PlayerRed, true, 4},
                {PlayerType::PlayerBlue, false, 0},
                {PlayerType::AllBall, false, 0},
                {PlayerType::Box, true, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(PlayerTypeName(row.kind));
        // The lookup returns a reference into colorTargetContinue, so its distance from the start
        // of the array is the index, and the same index finds the matching view. Checking
        // colorType afterwards catches a kind that merely fell back to the first entry.
        const std::size_t at = static_cast<std::size_t>(&lose->GetBallColorContinue(row.kind) -
                                                        lose->colorTargetContinue.data());
        EXPECT_EQ(lose->colorTargetContinue[at].colorType, row.kind);
        EXPECT_EQ(lose->colorTargetContinue[at].numberColor, row.count);
        GoalCounterView* view = lose->colorTargetContinueView[at];
        EXPECT_EQ(view->GetNode().ActiveSelf(), row.shown);
        if (row.shown) {
            EXPECT_EQ(view->number->Text(), std::to_string(row.count));
        }
    }
    EXPECT_EQ(&lose->GetBallColorContinue(PlayerType::Wall), &lose->colorTargetContinue.front())
        << "a kind without an icon falls back to the first";
}

TEST_F(ScreenLevelLoseTest, RetryEndsTheLevelOnceHoweverOftenItIsTapped) {
    // The game flow puts its own exit action on the retry buttons; it must not run too.
    UIController::SetEvent(*lose->btnRetry, UIController::OnLoseRetry);
    ShowLose(false);
    EXPECT_TRUE(lose->btnRetry->Click());
    // No time has run since the first tap, so the screen is still fading. The button must refuse
    // by itself for END_LEVEL_ADS to be raised only once.
    EXPECT_FALSE(lose->btnRetry->Click()) << "a second tap during the fade";
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
    EXPECT_TRUE(services.Pushed("lose_btn_retry"));
}

TEST_F(ScreenLevelLoseTest, AGrantedContinueResumesTheLevelInPlayOnce) {
    services.deferReward = true;
    ShowLose(true);
    ASSERT_TRUE(lose->btnContinue->Click());
    ASSERT_TRUE(services.pendingReward);
    // A copy of the callback, so the test can call it a second time below whatever happens to the
    // stored one. The first call brings the moves from 0 to 3; the second must not make it 6.
    auto reward = services.pendingReward;
    reward();
    EXPECT_EQ(board->MovesLeft(), 3);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    EXPECT_EQ(Game().gameState, GameState::Playing) << "the level is in play again";
    EXPECT_FALSE(lose->GetNode().ActiveSelf());
    EXPECT_TRUE(screen->GetNode().ActiveSelf());
    EXPECT_TRUE(screen->txtFxAdd3Moves->ActiveSelf()) << "the +3 flies to the moves label";
    Run(2.0f);
    EXPECT_FALSE(screen->txtFxAdd3Moves->ActiveSelf());
    EXPECT_EQ(screen->numberMoves->Text(), "3") << "written as the +3 lands";
    EXPECT_TRUE(services.Pushed("lose_btn_Rw_Continue"));
    reward();  // the same ad answering twice
    EXPECT_EQ(board->MovesLeft(), 3);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 0);
}

TEST_F(ScreenLevelLoseTest, NoAdGrantsNothingAndARetryThenLeavesALateRewardNothing) {
    // First a request that brings no reward: the screen must stay open and usable. The same button
    // then asks again with the reward held back, and the retry is tapped before it arrives.
    services.adReady = false;
    ShowLose(true);
    lose->btnContinue->Click();
    EXPECT_EQ(board->MovesLeft(), 0);
    EXPECT_EQ(Game().gameState, GameState::Lose);
    EXPECT_TRUE(lose->GetNode().ActiveSelf());

    services.adReady = true;
    services.deferReward = true;
    lose->btnContinue->Click();
    EXPECT_TRUE(lose->btnRetryV2->Click());
    services.pendingReward();
    EXPECT_EQ(board->MovesLeft(), 0) << "the player chose to retry";
    EXPECT_EQ(Game().gameState, GameState::Lose);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
}

}  // namespace
}  // namespace linkfall
