/*
 * Checks the in-game screen from goal set-up to its removal: counters, the goal intro, the
 * selection bar, the top bar buttons, rewarded extras, the gift button and its registrations.
 * Tests call the screen directly, or click its buttons, and then read the public widgets, the
 * board and the event log. Animated results need Run to advance the tweens, so many checks come in
 * pairs, one before and one after the time has passed. The intro tests depend on an order: goals
 * first, then InitGoal on the screen, then ShowGoal with the callback that starts play.
 */
#include "screens/screen_in_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/scene/ball_color.h"
#include "board/scene/board_goals.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_slider.h"
#include "frame/game_events.h"
#include "frame/game_flow_ports.h"
#include "screen_fixture.h"
#include "screens/goal_counter_view.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// Looks at the node's own switch and not at its parents, so a widget inside a hidden group still
// counts as shown. A null pointer counts as hidden, which makes a widget that was not built fail
// an expectation of being shown instead of crashing the test.
bool Shown(const engine::Node* node) {
    return node != nullptr && node->ActiveSelf();
}
// Same rule for widgets held as components: the state belongs to the node that carries them.
bool Shown(const engine::Component* component) {
    return component != nullptr && component->GetNode().ActiveSelf();
}

// ---------------------------------------------------------------------------------------
// Goal set-up and the counters the board drives.

class ScreenInGameGoals : public ScreenFixture {};

TEST_F(ScreenInGameGoals, OnlyTheCountersWithAGoalAreShown) {
    struct Row {
        std::array<int, 7> goals;  // red, green, blue, yellow, purple, any, box
        const char* label;
    };
    // One screen serves all rows, so each row also checks that InitGoal undoes the one before.
    // Going from the first row to the second, the box counter must disappear while red and blue
    // appear with 5 and 7.
    const Row rows[] = {
        {{0, 0, 0, 0, 0, 0, 12}, "boxes only"},
        {{5, 0, 7, 0, 0, 0, 0}, "two colours, no any-colour goal"},
        {{0, 0, 0, 0, 0, 30, 0}, "any colour only"},
        {{1, 2, 3, 4, 5, 6, 7}, "every kind"},
    };
    for (const Row& row : rows) {
        BoardGoals goals;
        goals.InitGoal(row.goals[0], row.goals[1], row.goals[2], row.goals[3], row.goals[4],
                       row.goals[5], row.goals[6]);
        screen->InitGoal(goals, 17);
        for (std::size_t i = 0; i < row.goals.size(); ++i) {
            GoalCounterView* view = screen->colorTargetView[i];
            EXPECT_EQ(Shown(view), row.goals[i] > 0) << row.label << ", counter " << i;
            if (row.goals[i] > 0) {
                EXPECT_EQ(view->number->Text(), std::to_string(row.goals[i]))
                    << row.label << ", counter " << i;
                // A counter that still has something to collect shows its number and no tick; the
                // tick belongs to a finished goal.
                EXPECT_FALSE(Shown(view->tick)) << row.label << ", counter " << i;
            }
        }
        EXPECT_EQ(screen->numberMoves->Text(), "17") << row.label;
    }
}

TEST_F(ScreenInGameGoals, CountersFollowTheBoardsRemovals) {
    BoardGoals goals;
    goals.InitGoal(3, 0, 0, 0, 0, 5, 0);
    screen->InitGoal(goals, 10);
    // Three reds removed: the rules' counts reach the counters.
    goals.ShowCount(PlayerType::PlayerRed, 0, true);
    // The three reds also count towards the any-colour goal, which drops from 5 to 2. The test
    // reports both counts itself, one call for each kind.
    goals.ShowCount(PlayerType::AllBall, 2, true);
    GoalCounterView* red = screen->colorTargetView[0];
    GoalCounterView* any = screen->colorTargetView[5];
    EXPECT_TRUE(Shown(red->tick));
    EXPECT_FALSE(Shown(red->number));
    EXPECT_EQ(any->number->Text(), "2");
    // Comparing addresses shows that the screen hands out the board's own goal entry and not a
    // copy, so both see the same count.
    EXPECT_EQ(screen->GetBallColor(PlayerType::AllBall), &goals.GetBallColor(PlayerType::AllBall));

    screen->SetMove(4);
    EXPECT_EQ(screen->numberMoves->Text(), "4");
    // One call has to fill both star labels, because the feature flags decide later whether the
    // left or the right one is visible.
    screen->SetStarText(7);
    EXPECT_EQ(screen->txtStar->Text(), "7");
    EXPECT_EQ(screen->txtStarRight->Text(), "7");
}

// ---------------------------------------------------------------------------------------
// The goal intro.

class ScreenInGameIntro : public ScreenFixture {
protected:
    // Starts a level the way the intro needs it: goals, then the screen's counters with 20 moves,
    // then ShowGoal. The callback counts its calls in introDone, so a test can tell an intro that
    // never ended from one that ended twice.
    void StartLevel(int red, int blue, int boxes) {
        goals.InitGoal(red, 0, blue, 0, 0, 0, boxes);
        screen->InitGoal(goals, 20);
        screen->ShowGoal([this] { ++introDone; });
    }
    BoardGoals goals;
    int introDone = 0;
};

TEST_F(ScreenInGameIntro, CountersPopTheBarRisesAndPlayStartsOnce) {
    StartLevel(4, 6, 0);
    const float h = screen->canvas->Size().y;
    // The bar starts 193 units above the canvas's lower half-height mark and later rises to 0. On
    // a canvas 1920 units high that would be 193 - 960 = -767.
    EXPECT_FLOAT_EQ(screen->topGoal->anchoredPosition.y, 193.0f - h / 2.0f);
    EXPECT_FLOAT_EQ(screen->colorTargetView[0]->GetNode().localScale.x, 0.0f);
    EXPECT_TRUE(Shown(screen->glow));
    EXPECT_FALSE(Shown(screen->btnSetting));
    EXPECT_FALSE(Shown(screen->topBgFull));

    // Two counters pop in 0.8 s; then the bar rises for 0.5 s.
    Run(0.75f);
    EXPECT_EQ(introDone, 0);
    // Together 1.35 s have now run, just past the 0.8 + 0.5 = 1.3 s of the whole intro, while the
    // first check at 0.75 s still fell within the counters' pop.
    Run(0.6f);
    EXPECT_EQ(introDone, 1);
    EXPECT_FLOAT_EQ(screen->topGoal->anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(screen->colorTargetView[0]->GetNode().localScale.x, 1.3f);
    EXPECT_FLOAT_EQ(screen->colorTargetView[2]->GetNode().localScale.x, 1.3f);
    EXPECT_FALSE(Shown(screen->glow));
    EXPECT_TRUE(Shown(screen->btnSetting));
    EXPECT_TRUE(Shown(screen->topBgFull));
    EXPECT_TRUE(Shown(screen->groupLevel));
    // Runs well past the end to show that the callback does not come a second time.
    Run(2.0f);
    EXPECT_EQ(introDone, 1);
}

TEST_F(ScreenInGameIntro, TheIntroEndsAlsoWhileTheScreenIsHidden) {
    // Hidden before the level starts: the callback that begins play must not depend on the screen
    // being active, or the level would never start.
    screen->SetActive(false);
    StartLevel(0, 0, 3);
    Run(1.2f);
    EXPECT_EQ(introDone, 1);
}

TEST_F(ScreenInGameIntro, ARestartDuringTheIntroStartsOnlyTheNewLevel) {
    int firstDone = 0;
    goals.InitGoal(2, 0, 0, 0, 0, 0, 0);
    screen->InitGoal(goals, 20);
    screen->ShowGoal([&firstDone] { ++firstDone; });
    // Stops the first intro partway, before its callback is due. The second ShowGoal must drop
    // that callback altogether, neither calling it early nor letting it fire later, or play would
    // start for a level that was replaced.
    Run(0.3f);
    StartLevel(2, 0, 0);
    Run(2.0f);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(introDone, 1);
}

TEST_F(ScreenInGameIntro, TheBarIsLaidOutByTheFeatureFlags) {
    struct Row {
        int level;
        bool restart, starRight, progress, shop, extraMoves;
        bool expRestart, expStar, expStarRight, expShop, expExtra, expGift, expBottom;
        const char* txtLevel;
        const char* label;
    };
    // Each row holds the level and five flags, then the seven expected widgets. With gift progress
    // on, the stars give way, the top label reads just "Level" and the number moves to the bottom
    // label. On level 1 shop, extra moves and progress are all switched on, yet only the bottom
    // level label appears.
    const Row rows[] = {
        {5, false, false, false, false, false, false, true, false, false, false, false, false,
         "Lv. 5", "plain bar: left stars"},
        {5, true, false, false, true, true, true, false, false, true, true, false, false, "Lv. 5",
         "restart takes the left stars' place"},
        {5, false, true, false, false, false, false, false, true, false, false, false, false,
         "Lv. 5", "stars on the right"},
        {5, false, false, true, false, false, false, false, false, false, false, true, true,
         "Level", "gift progress"},
        {1, false, false, true, true, true, false, false, false, false, false, false, true, "Level",
         "level 1 hides shop, extra moves and gift"},
    };
    for (const Row& row : rows) {
        Player().level = row.level;
        Game().abRestartMain = row.restart;
        Game().abStarRight = row.starRight;
        Game().abProgressReward = row.progress;
        Game().abShop = row.shop;
        Game().abRWAdd3Move = row.extraMoves;
        // The counter is shared by the rows, so it goes back to 0 before each start; otherwise the
        // check for exactly one callback would fail from the second row on.
        introDone = 0;
        StartLevel(3, 0, 0);
        EXPECT_EQ(screen->txtLevel->Text(), row.txtLevel) << row.label;
        // A single counter makes the intro shorter than the two-counter case above, so 1 s covers
        // it. The widgets are read only afterwards, because the bar's buttons stay hidden while
        // the intro runs.
        Run(1.0f);
        ASSERT_EQ(introDone, 1) << row.label;
        EXPECT_EQ(Shown(screen->btnRestart), row.expRestart) << row.label;
        EXPECT_EQ(Shown(screen->groupStar), row.expStar) << row.label;
        EXPECT_EQ(Shown(screen->groupStarRight), row.expStarRight) << row.label;
        EXPECT_EQ(Shown(screen->btnShop), row.expShop) << row.label;
        EXPECT_EQ(Shown(screen->btnRWAdd3Moves), row.expExtra) << row.label;
        EXPECT_EQ(Shown(screen->btnGiftBox), row.expGift) << row.label;
        EXPECT_EQ(Shown(screen->groupLevelBottom), row.expBottom) << row.label;
        if (row.expBottom) {
            EXPECT_EQ(screen->txtLevelBottom->Text(), std::to_string(row.level)) << row.label;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The selection bar.

class ScreenInGameSelection : public ScreenFixture {
protected:
    // Makes linked balls that carry nothing but a line colour, the part the bar copies. The nodes
    // belong to the scene, so the returned pointers stay valid while the scene keeps them; a count
    // of 0 gives an empty link.
    std::vector<BallColor*> Balls(int count, engine::Color color) {
        std::vector<BallColor*> balls;
        for (int i = 0; i < count; ++i) {
            auto& ball = scene.CreateNode("ball").AddComponent<BallColor>();
            ball.colorLine = color;
            balls.push_back(&ball);
        }
        return balls;
    }
};

TEST_F(ScreenInGameSelection, TheBarFillsByLinkLengthAndSaturates) {
    const engine::Color green = engine::Color::FromRgb(0x27AE60);
    const struct {
        int balls;
        // Each ball adds 0.08: 5 balls give 0.4 and 12 give 0.96. With 13 the sum would be 1.04,
        // so the fill stops at 1. An empty link empties the bar.
        float fill;
    } rows[] = {{1, 0.08f}, {5, 0.4f}, {12, 0.96f}, {13, 1.0f}, {20, 1.0f}, {0, 0.0f}};
    for (const auto& row : rows) {
        screen->UpdateProgressSelect(Balls(row.balls, green), 0.1f);
        Run(0.05f);
        // Halfway through, a growing bar must not have overshot its target. The empty link is left
        // out because there the bar is falling from 1 and is still above 0.
        if (row.balls > 0) {
            EXPECT_LT(screen->progressSelect[0]->fillAmount, row.fill + 1e-4f) << row.balls;
        }
        Run(0.1f);
        for (engine::Image* image : screen->progressSelect) {
            EXPECT_NEAR(image->fillAmount, row.fill, 1e-4f) << row.balls << " balls";
            // The empty link has no ball to take a colour from, so in the last row the bar must
            // still have the green of the row before.
            EXPECT_EQ(image->color, green) << row.balls << " balls";
        }
    }
}

// ---------------------------------------------------------------------------------------
// Buttons, the shop wobble and the gift button.

class ScreenInGameButtons : public ScreenFixture {};

TEST_F(ScreenInGameButtons, TopBarButtonsRaiseTheirEvents) {
    const struct {
        engine::Button* button;
        std::string_view event;
        const char* analytics;
    } rows[] = {
        {screen->btnSetting, GameEvents::LEVEL_SETTING, "setting_btn"},
        {screen->btnRestart, GameEvents::END_LEVEL_ADS, "main_restart"},
    };
    for (const auto& row : rows) {
        log->events.clear();
        // No intro has run here to bring the buttons up, so the test switches each one on itself.
        row.button->GetNode().SetActive(true);
        ASSERT_TRUE(row.button->Click()) << row.analytics;
        EXPECT_EQ(log->Count(row.event), 1) << row.analytics;
        EXPECT_EQ(log->events.size(), 1u) << row.analytics;
        EXPECT_TRUE(services.Pushed(row.analytics)) << row.analytics;
    }
}

TEST_F(ScreenInGameButtons, SkippingADrawLineLevelNeedsAnEarnedAd) {
    Player().level = 8;
    screen->btnSkipLevel->GetNode().SetActive(true);
    // Without an ad the level stays at 8 and no new game starts. Once an ad is earned the same
    // button moves the player to 9 and raises NEW_GAME a single time.
    services.adReady = false;
    screen->btnSkipLevel->Click();
    EXPECT_EQ(Player().level, 8);
    EXPECT_EQ(log->Count(GameEvents::NEW_GAME), 0);

    services.adReady = true;
    screen->btnSkipLevel->Click();
    EXPECT_EQ(Player().level, 9);
    EXPECT_EQ(log->Count(GameEvents::NEW_GAME), 1);
    EXPECT_TRUE(services.Pushed("skip_level"));
}

TEST_F(ScreenInGameButtons, SkippingTheLastPossibleLevelKeepsTheLevelInItsRange) {
    // At the upper limit a skip has no next level to go to, so the number must stay where it is
    // instead of growing by one.
    Player().level = PlayerData::kMaxLevel;
    screen->btnSkipLevel->GetNode().SetActive(true);
    services.adReady = true;
    screen->btnSkipLevel->Click();
    EXPECT_EQ(Player().level, PlayerData::kMaxLevel) << "no overflow past the limit";
}

TEST_F(ScreenInGameButtons, SkippingALevelEndsAThemeTrial) {
    PlayerData& player = Player();
    player.isTryTheme = true;
    player.indexSkinSelect = 5;
    player.indexLineSelect = 26;
    player.indexBackgroundSelect = 49;
    // The skin to return to when the trial ends. The skip must put skin 1 back in place of the
    // tried 5, and line and background must go back from 26 and 49 to 21 and 41.
    player.indexSkinBackup = 1;
    screen->btnSkipLevel->GetNode().SetActive(true);
    screen->btnSkipLevel->Click();
    EXPECT_FALSE(player.isTryTheme);
    EXPECT_EQ(player.indexSkinSelect, 1);
    EXPECT_EQ(player.indexLineSelect, 21);
    EXPECT_EQ(player.indexBackgroundSelect, 41);
}

TEST_F(ScreenInGameButtons, ExtraMovesInPlayLandOnTheMovesLabelWithTheFlyingText) {
    // Puts the board in play with 6 moves, since extra moves are only granted to a running level.
    // The reward makes it 9 on the board at once, while the label keeps 6 until the flying text
    // has landed.
    board->ContinueWithMoves(6, true);
    screen->SetMove(6);
    screen->btnRWAdd3Moves->GetNode().SetActive(true);
    ASSERT_TRUE(screen->btnRWAdd3Moves->Click());
    EXPECT_EQ(board->MovesLeft(), 9);
    EXPECT_FALSE(Shown(screen->btnRWAdd3Moves)) << "the offer is used up for this level";
    EXPECT_TRUE(Shown(screen->txtFxAdd3Moves));
    EXPECT_EQ(screen->numberMoves->Text(), "6") << "the label waits for the text to land";
    Run(1.3f);
    EXPECT_FALSE(Shown(screen->txtFxAdd3Moves));
    EXPECT_EQ(screen->numberMoves->Text(), "9");
    EXPECT_TRUE(services.Pushed("add_3move_videoreward"));
}

TEST_F(ScreenInGameButtons, ExtraMovesForALevelThatEndedMeanwhileAreNotGranted) {
    // The level is lost before the ad answers. The click still asks for the ad, so it is the
    // reward itself that has to look at the board's state and add nothing.
    board->ShowGameLose();
    services.deferReward = true;
    screen->btnRWAdd3Moves->GetNode().SetActive(true);
    screen->btnRWAdd3Moves->Click();
    ASSERT_TRUE(services.pendingReward);
    services.pendingReward();
    EXPECT_EQ(board->MovesLeft(), 0);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Lose);
}

TEST_F(ScreenInGameButtons, TheShopButtonWobblesWhileSomethingIsAffordable) {
    Game().abShop = true;
    Game().abClaimX3 = true;
    // The cheapest item costs 500, so 499 coins leave the button still and 500 start the wobble.
    Config().shopConfigV2.listItemShop = {{NameItemShop::skinBall_2, 800, 1},
                                          {NameItemShop::skinLine_2, 500, 22}};
    engine::Node& shop = screen->btnShop->GetNode();
    Player().gold = 499;
    screen->ShowAnimIconShop();
    EXPECT_FLOAT_EQ(shop.localRotation.z, 0.0f);
    // KillByTarget returns how many tweens it stopped, so 0 shows that none was running on the
    // button.
    EXPECT_EQ(engine::TweenManager::KillByTarget(shop), 0);

    Player().gold = 500;
    screen->ShowAnimIconShop();
    EXPECT_FLOAT_EQ(shop.localRotation.z, -2.0f);
    EXPECT_TRUE(screen->tweerIconShop.IsActive());

    // The balance still covers the cheaper item, so it is the flag alone that stops the wobble
    // here.
    Game().abClaimX3 = false;
    screen->ShowAnimIconShop();
    EXPECT_FALSE(screen->tweerIconShop.IsActive());
    EXPECT_FLOAT_EQ(shop.localRotation.z, 0.0f) << "a stopped wobble leaves the button upright";
}

TEST_F(ScreenInGameButtons, TheGiftButtonIsClaimableAtItsRequiredStars) {
    // The first two values of an entry are the gift level and the stars it needs. At level 2 the
    // bar therefore runs to 20: 19 stars show "Lv.2" and a button that cannot be claimed, 20 turn
    // it into "Claim".
    Config().GiftBoxConfigV1.listMilestones = {{1, 10, 50, 100, TypeSkill::Boom, true},
                                               {2, 20, 1, 3, TypeSkill::Refresh, false}};
    Player().levelGiftBox = 2;
    Player().expGiftBox = 19;
    screen->LoadDataProgressReward();
    EXPECT_EQ(screen->txtGift->Text(), "Lv.2");
    EXPECT_FALSE(screen->IsGiftInteractable());
    EXPECT_FLOAT_EQ(screen->progressGift->MaxValue(), 20.0f);
    EXPECT_FLOAT_EQ(screen->progressGift->Value(), 19.0f);
    EXPECT_FALSE(screen->mySequence.IsActive());

    Player().expGiftBox = 20;
    screen->LoadDataProgressReward();
    EXPECT_EQ(screen->txtGift->Text(), "Claim");
    EXPECT_TRUE(screen->IsGiftInteractable());
    EXPECT_TRUE(screen->mySequence.IsActive());
    EXPECT_TRUE(screen->isInitStart);

    auto* rect = screen->btnGiftBox->GetNode().GetComponent<engine::RectTransform>();
    // Anchored positions depend on each button's parent and anchors, so the heights are compared
    // as world positions.
    const engine::Vector3 shop =
        screen->btnShop->GetNode().GetComponent<engine::RectTransform>()->GetWorldPosition();
    EXPECT_NEAR(screen->positionStartGift.y, shop.y, 1e-3f) << "level with the shop button";
    const engine::Vector3 placed = rect->GetWorldPosition();
    EXPECT_NEAR(placed.x, screen->positionStartGift.x, 1e-3f);
    EXPECT_NEAR(placed.y, screen->positionStartGift.y, 1e-3f);
    // Taken after the button has been placed and before it hops, as the position it must return
    // to.
    const engine::Vector2 rest = rect->anchoredPosition;
    Run(3.1f);
    EXPECT_NE(rect->anchoredPosition, rest) << "the button hops after 3 s";
    // Claiming is simulated by moving to the next gift level with no stars. This happens while the
    // button is away from its slot, so ending the sequence is not enough: its position has to be
    // restored as well.
    Player().levelGiftBox = 3;
    Player().expGiftBox = 0;
    screen->LoadDataProgressReward();
    EXPECT_FALSE(screen->mySequence.IsActive());
    EXPECT_EQ(rect->anchoredPosition, rest) << "a stopped hop leaves the button in its slot";
}

TEST_F(ScreenInGameButtons, TheBombTakesOffFromTheBombButtonWhileTheBoostersShow) {
    ASSERT_FALSE(screen->listSkill.empty());
    engine::Node& bomb = screen->listSkill.front()->GetNode();
    screen->HideSkillArea();
    EXPECT_FALSE(screen->BoomStartPosition().has_value()) << "no booster row on show";
    // Switches on the bomb button and everything above it, because the start position is only
    // given while the button is really visible, and one hidden parent is enough to hide it.
    for (engine::Node* up = &bomb; up != nullptr; up = up->Parent()) up->SetActive(true);
    const std::optional<engine::Vector3> start = screen->BoomStartPosition();
    ASSERT_TRUE(start.has_value());
    const engine::Vector3 button = bomb.GetComponent<engine::RectTransform>()->GetWorldPosition();
    EXPECT_NEAR(start->x, button.x, 1e-4f);
    EXPECT_NEAR(start->y, button.y, 1e-4f);
}

// ---------------------------------------------------------------------------------------
// Registration with the board and the registry.

class ScreenInGameRegistry : public ScreenFixture {};

TEST_F(ScreenInGameRegistry, TheScreenRegistersItsPortsAndAttachesToTheBoard) {
    // Detaches the screen first, so that the attachment checked below can only come from
    // AddPoolData.
    board->screenInGame.Set(nullptr);
    screen->AddPoolData();
    // The screen is registered under several interfaces. The casts give the pointer for each
    // interface, which may differ in address from the screen's own pointer.
    EXPECT_EQ(PoolData::TryGet<IInGameView>(), static_cast<IInGameView*>(screen));
    EXPECT_EQ(PoolData::TryGet<ICoinLabels>(), static_cast<ICoinLabels*>(screen));
    EXPECT_EQ(board->screenInGame.Get(), static_cast<IInGameView*>(screen));

    PoolData::TryGet<ICoinLabels>()->SetContinueCoinText("1234<sprite=0>");
    EXPECT_EQ(screen->txtCoinContinue->Text(), "1234<sprite=0>");
}

TEST_F(ScreenInGameRegistry, AGoneScreenLeavesNeitherTheBoardNorTheRegistryPointingAtIt) {
    screen->AddPoolData();
    scene.Destroy(screen->GetNode());
    // Completes the destruction that the line before asked for. From here on the fixture's screen
    // pointer is dangling, so the checks go through the board and the registry only.
    scene.FlushDestroyed();
    EXPECT_EQ(board->screenInGame.Get(), nullptr);
    EXPECT_EQ(PoolData::TryGet<IInGameView>(), nullptr);
    EXPECT_EQ(PoolData::TryGet<ICoinLabels>(), nullptr);
    EXPECT_EQ(PoolData::TryGet<ScreenInGame>(), nullptr);
}

}  // namespace
}  // namespace linkfall
