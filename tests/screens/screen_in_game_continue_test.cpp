/*
 * Checks the offer to play on that the in-game screen makes when the moves run out, and how it
 * ends: bought with coins, earned with an ad, refused, or not made at all. The fixture puts goals,
 * board and player data in the out-of-moves state; a test then sets its flags or balance, calls
 * ShowPanelcontinue and clicks. Results are read from the board, the event log and the services
 * object. The player's isFree3Move flag links the cases: showing the offer sets it, and losing the
 * level clears it.
 */
#include <gtest/gtest.h>

#include "board/scene/board_goals.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/game_events.h"
#include "screen_fixture.h"
#include "screens/goal_counter_view.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// Out of moves with red 4 and boxes 2 still to go, the board waiting for the offer.
class ScreenInGameContinue : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The arguments run red, green, blue, yellow, purple, any colour, box, so the level asks
        // for 6 reds, 3 blues and 2 boxes. The screen gets the goals before the counts change, so
        // the later ShowCount calls act on goals it already displays.
        goals.InitGoal(6, 0, 3, 0, 0, 0, 2);
        screen->InitGoal(goals, 0);
        // Three blues and two reds were removed; the board (no level built) has no moves
        // left and waits.
        goals.ShowCount(PlayerType::PlayerBlue, 0, true);
        goals.ShowCount(PlayerType::PlayerRed, 4, true);
        ASSERT_EQ(board->MovesLeft(), 0);
        ASSERT_EQ(board->PlayState(), StatePlayGame::Waiting);
        Player().isFree3Move = false;
    }
    // Reads the amount of the first ADDCOIN event and ignores later ones. A purchase shows up as a
    // negative amount, and a log without such an event gives 0.
    int AddCoinAmount() const {
        for (const auto& event : log->events) {
            if (event.name == GameEvents::ADDCOIN) return ParamInt(event.param, 0);
        }
        return 0;
    }
    BoardGoals goals;
};

TEST_F(ScreenInGameContinue, TheOfferShowsTheGoalsStillOpen) {
    screen->ShowPanelcontinue();
    ASSERT_TRUE(screen->IsContinueShown());
    EXPECT_TRUE(Player().isFree3Move);
    EXPECT_TRUE(services.Pushed("lose_show_continue"));
    EXPECT_EQ(log->Count(GameEvents::LEVEL_LOSE), 0);
    // The index follows the argument order of InitGoal: 0 is red, 2 blue, 5 any colour, 6 box.
    // Blue was a goal and is finished, any colour never was one; both must end up hidden with a
    // count of 0.
    const struct {
        std::size_t index;
        bool shown;
        int count;
    } rows[] = {{0, true, 4}, {2, false, 0}, {5, false, 0}, {6, true, 2}};
    for (const auto& row : rows) {
        GoalCounterView* view = screen->colorTargetContinueView[row.index];
        EXPECT_EQ(view->GetNode().ActiveSelf(), row.shown) << "counter " << row.index;
        EXPECT_EQ(screen->colorTargetContinue[row.index].numberColor, row.count)
            << "counter " << row.index;
        if (row.shown) {
            EXPECT_EQ(view->number->Text(), std::to_string(row.count)) << "counter " << row.index;
        }
    }
    // The popup counts as shown while its content still has scale 0; only running the tweens makes
    // it visible, and 0.6 s is enough to reach full size.
    EXPECT_FLOAT_EQ(screen->contentContinue->localScale.x, 0.0f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(screen->contentContinue->localScale.x, 1.0f);
}

TEST_F(ScreenInGameContinue, CoinsBuyThreeMovesWhenThereAreEnough) {
    Game().abGoldContinue = true;
    // Exactly the price, so this is the smallest balance that enables the button; the next test
    // uses 449.
    Player().gold = 450;
    screen->ShowPanelcontinue();
    ASSERT_TRUE(screen->btnGoldAdd3Moves->GetNode().ActiveSelf());
    EXPECT_TRUE(screen->btnGoldAdd3Moves->interactable);
    EXPECT_TRUE(screen->groupCoinContinue->ActiveSelf());
    EXPECT_EQ(screen->txtCoinContinue->Text(), "450<sprite=0>");

    ASSERT_TRUE(screen->btnGoldAdd3Moves->Click());
    EXPECT_EQ(AddCoinAmount(), -450);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    EXPECT_EQ(board->MovesLeft(), 3);
    EXPECT_EQ(screen->numberMoves->Text(), "3");
    EXPECT_FALSE(screen->IsContinueShown());
    EXPECT_TRUE(services.Pushed("add_3move_gold"));
}

TEST_F(ScreenInGameContinue, TooFewCoinsCannotBuyMovesEvenIfTheButtonWerePressable) {
    Game().abGoldContinue = true;
    Player().gold = 449;
    screen->ShowPanelcontinue();
    EXPECT_TRUE(screen->btnGoldAdd3Moves->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->btnGoldAdd3Moves->interactable);
    // Forcing the button on bypasses the first guard, so the click handler must compare the
    // balance with the price itself.
    screen->btnGoldAdd3Moves->interactable = true;
    screen->btnGoldAdd3Moves->Click();
    EXPECT_EQ(log->Count(GameEvents::ADDCOIN), 0);
    EXPECT_EQ(board->MovesLeft(), 0);
    EXPECT_TRUE(screen->IsContinueShown());
}

TEST_F(ScreenInGameContinue, WithoutTheCoinFeatureOnlyTheAdOfferIsShown) {
    Game().abGoldContinue = false;
    // Plenty of coins, so a hidden coin button can only come from the feature flag.
    Player().gold = 5000;
    screen->ShowPanelcontinue();
    EXPECT_TRUE(screen->IsContinueShown());
    EXPECT_FALSE(screen->btnGoldAdd3Moves->GetNode().ActiveSelf());
    EXPECT_FALSE(screen->groupCoinContinue->ActiveSelf());
    EXPECT_TRUE(screen->btnFree3Moves->GetNode().ActiveInHierarchy());
}

TEST_F(ScreenInGameContinue, AnEarnedAdGivesThreeMovesAndNoAdGivesNothing) {
    screen->ShowPanelcontinue();
    // With no ad ready the request is still counted, but no reward arrives, so the popup stays
    // open and the board keeps waiting for a second try.
    services.adReady = false;
    screen->btnFree3Moves->Click();
    EXPECT_EQ(services.adRequests, 1);
    EXPECT_TRUE(screen->IsContinueShown());
    EXPECT_EQ(board->PlayState(), StatePlayGame::Waiting);

    services.adReady = true;
    screen->btnFree3Moves->Click();
    EXPECT_FALSE(screen->IsContinueShown());
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    EXPECT_EQ(board->MovesLeft(), 3);
    EXPECT_EQ(screen->numberMoves->Text(), "3");
    EXPECT_TRUE(services.Pushed("lose_free3move_videoreward"));
    EXPECT_EQ(log->Count(GameEvents::ADDCOIN), 0);
}

TEST_F(ScreenInGameContinue, GivingUpLosesTheLevelAndALateAdRewardCannotUndoIt) {
    screen->ShowPanelcontinue();
    // The reward is held in pendingReward, which lets the test close the popup first and grant the
    // ad afterwards. The late reward must find the level lost and add no moves.
    services.deferReward = true;
    screen->btnFree3Moves->Click();
    ASSERT_TRUE(services.pendingReward);
    screen->btnCloseContinue->Click();
    EXPECT_FALSE(screen->IsContinueShown());
    EXPECT_EQ(log->Count(GameEvents::LEVEL_LOSE), 1);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Lose);
    EXPECT_FALSE(Player().isFree3Move);
    EXPECT_TRUE(services.Pushed("lose_close"));

    services.pendingReward();
    EXPECT_EQ(board->PlayState(), StatePlayGame::Lose);
    EXPECT_EQ(board->MovesLeft(), 0);
}

TEST_F(ScreenInGameContinue, RunningOutASecondTimeInALevelLosesWithoutTheOffer) {
    // Marks the offer as already used in this level. The loss clears the flag again, so the next
    // level can make its own offer.
    Player().isFree3Move = true;
    screen->ShowPanelcontinue();
    EXPECT_FALSE(screen->IsContinueShown());
    EXPECT_EQ(log->Count(GameEvents::LEVEL_LOSE), 1);
    EXPECT_TRUE(services.Pushed("lose_game_over"));
    EXPECT_FALSE(Player().isFree3Move);
}

TEST_F(ScreenInGameContinue, WithThePopupRemovedTheLevelIsLostAtOnce) {
    Game().abRemovePopupContinue = true;
    screen->ShowPanelcontinue();
    EXPECT_FALSE(screen->IsContinueShown());
    EXPECT_EQ(log->Count(GameEvents::LEVEL_LOSE), 1);
    // Nothing is pushed on this path, unlike the used-up offer above, which reports
    // lose_game_over.
    EXPECT_TRUE(services.pushed.empty());
    EXPECT_FALSE(Player().isFree3Move);
}

}  // namespace
}  // namespace linkfall
