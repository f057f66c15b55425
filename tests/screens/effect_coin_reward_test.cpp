/*
 * Checks the coin flight that carries a change of money to a label: how many coins fly, where they
 * start and land, and which balances are announced on the way. The first fixture drives the effect
 * directly over the in-game screen; the second puts the win screen, shop button, confetti and
 * coins in one scene and lets the win screen start the flights. In both, time moves when a test
 * steps the tweens in sixtieths of a second, so a wait picks out one moment of a flight. Balances
 * are read back from the event log, which keeps growing until a test clears it.
 */
#include "screens/effect_coin_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "frame/game_controller.h"
#include "frame/game_events.h"
#include "frame/ui_group.h"
#include "screen_fixture.h"
#include "screens/confetti_group.h"
#include "screens/effect_coin_layout.h"
#include "screens/end_screen_layout.h"
#include "screens/screen_level_win.h"
#include "screens/ui_factory.h"
#include "util/global_random.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// The coins over the in-game screen, pointed at its shop button; the event log hears the
// balances they show.
class EffectCoinRewardTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // A fixed seed makes random draws repeat from run to run, so a wait meets the coins at the
        // same stage of their flight each time.
        GlobalRandom::Seed(11);
        effect = &BuildEffectCoinReward(scene, *canvasNode);
        effect->AddPoolData();
        effect->SetCoinDestination(&screen->btnShop->GetNode());
        // Drops whatever was logged during set-up, so the first balance a test reads comes from
        // its own SpawnEffect.
        log->events.clear();
    }

    // The balances shown through `eventName`, in order.
    std::vector<std::int64_t> Shown(std::string_view eventName = GameEvents::UPDATE_COIN_TEXT) {
        // Events under another name are skipped, so a test can tell which label a balance went to.
        // The balance is parameter 0 of the event.
        std::vector<std::int64_t> shown;
        for (const auto& event : log->events)
            if (event.name == eventName) shown.push_back(ParamLong(event.param, 0));
        return shown;
    }
    // Steps frame by frame for `seconds`, failing when two coins land in one frame.
    void RunCountingArrivals(float seconds) {
        // Adding a half before the cut rounds to the nearest frame: 2.0 seconds gives 120.5, so
        // 120 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The size of the whole log is compared, so an event of any name counts as an arrival
            // in that frame.
            const std::size_t before = log->events.size();
            engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
            EXPECT_LE(log->events.size() - before, 1u) << "coins land one by one, frame " << i;
        }
    }
    engine::Vector2 Anchored(const engine::Image* coin) const {
        return coin->GetNode().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    // Coins are placed in the container's local space and the button in its own row, so the button
    // is taken through screen space to be comparable. It is worked out at the call and so follows
    // a button that has moved.
    engine::Vector2 ShopInContainer() const {
        const auto* space = effect->EffectCoins->GetComponent<engine::RectTransform>();
        const auto* shop = screen->btnShop->GetNode().GetComponent<engine::RectTransform>();
        return space->ScreenToLocalPoint(shop->GetScreenPosition());
    }

    EffectCoinReward* effect = nullptr;
};

// SpawnEffect takes the change and the final balance; the start is their difference. For 500 on
// top of 0 with 8 coins, each step is 500 / 8 = 62 in whole numbers. Seven coins bring 434, and
// the eighth shows 500 outright, where another step of 62 would stop at 496.
TEST_F(EffectCoinRewardTest, EachArrivalStepsTheBalanceAndTheLastShowsTheExactTotal) {
    struct Row {
        std::int64_t money, startMoney;
        int coins;
        std::vector<std::int64_t> shown;
    };
    // The rows cover one unit per coin, a change that does not divide evenly, eight units on eight
    // coins, and a lone coin. Each list opens with the starting balance, so it is one entry longer
    // than the number of coins.
    const Row rows[] = {
        {5, 100, 5, {100, 101, 102, 103, 104, 105}},
        {500, 0, 8, {0, 62, 124, 186, 248, 310, 372, 434, 500}},
        {8, 40, 8, {40, 41, 42, 43, 44, 45, 46, 47, 48}},
        {1, 9, 1, {9, 10}},
    };
    // All rows reuse one effect, so a later row also shows that the flight before it left no coin
    // or count behind.
    for (const Row& row : rows) {
        log->events.clear();
        effect->SpawnEffect(row.money, row.startMoney + row.money, false,
                            GameEvents::UPDATE_COIN_TEXT);
        EXPECT_EQ(effect->CoinsInFlight(), row.coins) << row.money;
        EXPECT_TRUE(effect->EffectCoins->ActiveSelf());
        RunCountingArrivals(2.0f);
        EXPECT_EQ(Shown(), row.shown) << row.money;
        EXPECT_FALSE(effect->EffectCoins->ActiveSelf()) << "the container hides at the end";
        EXPECT_FALSE(effect->IsFlying());
        for (int i = 0; i < row.coins; ++i) {
            // The container is hidden by now, but its coins keep the position they landed on, so
            // it can still be read.
            const engine::Vector2 at = Anchored(effect->effectCoins[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(at.x, ShopInContainer().x, 0.5f) << "coin " << i << " of " << row.money;
            EXPECT_NEAR(at.y, ShopInContainer().y, 0.5f) << "coin " << i << " of " << row.money;
        }
    }
}

TEST_F(EffectCoinRewardTest, CoinsLandWhereTheirLabelIsWhenTheyArrive) {
    // The shop button still sliding in with its screen while the coins fly.
    auto* shop = screen->btnShop->GetNode().GetComponent<engine::RectTransform>();
    // A change of 5 ending on 5 starts from 0, which is why the list below opens with 0.
    effect->SpawnEffect(5, 5, false, GameEvents::UPDATE_COIN_TEXT);
    Run(0.15f);
    // The button jumps once the flight is under way. A target stored at spawn time would send the
    // coins to the old place, so the destination has to be read while they fly.
    shop->anchoredPosition = shop->anchoredPosition + engine::Vector2{-200.0f, -150.0f};
    Run(0.2f);
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{0, 1})) << "one landed, on the new place";
    Run(2.0f);
    // The coins that landed later are held to the same place as the first one.
    for (int i = 0; i < 5; ++i) {
        const engine::Vector2 at = Anchored(effect->effectCoins[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(at.x, ShopInContainer().x, 0.5f) << "coin " << i;
        EXPECT_NEAR(at.y, ShopInContainer().y, 0.5f) << "coin " << i;
    }
}

TEST_F(EffectCoinRewardTest, CoinsBurstFromTheStartPointWhenAskedAndFlyOverEverythingAfterThem) {
    // A node off the centre of the canvas, far from the shop button, so a start taken from the
    // wrong place would show in the coordinates.
    engine::Node& star = UiFactory::Rect(scene, *canvasNode, "star", {0.5f, 0.5f},
                                         {-300.0f, 500.0f}, {10.0f, 10.0f});
    effect->SetCoinStart(&star);
    // A layer built after the coins (a popup group shown later) must not cover them.
    scene.CreateNode("LaterLayer", canvasNode);
    effect->SpawnEffect(3, 3, true, GameEvents::UPDATE_COIN_ENDGAME);
    // The last child is drawn on top. LaterLayer held that place until SpawnEffect, so the effect
    // has to move itself to the end when a flight starts, not just when it is built.
    EXPECT_EQ(canvasNode->Children().back(), &effect->GetNode());
    // No frame has run yet, so all three coins still sit exactly on the start node.
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 at = Anchored(effect->effectCoins[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(at.x, -300.0f, 0.5f);
        EXPECT_NEAR(at.y, 500.0f, 0.5f);
    }
    Run(0.1f);
    EXPECT_NE(Anchored(effect->effectCoins[0]).x, -300.0f) << "bursting out";
    Run(2.0f);
    // The flight reports through the event name it was given: the start 0, then one step for each
    // of the 3 coins.
    EXPECT_EQ(Shown(GameEvents::UPDATE_COIN_ENDGAME), (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_TRUE(Shown().empty()) << "only the named label counts";
}

TEST_F(EffectCoinRewardTest, ANewChangeMidFlightEndsOnTheRightBalance) {
    // The same label: the second flight counts on from where the first one ends.
    effect->SpawnEffect(500, 500, false, GameEvents::UPDATE_COIN_TEXT);
    Run(0.45f);
    ASSERT_TRUE(effect->IsFlying());
    // The second flight starts from 520 - 20 = 500, the total of the first. Cutting the first one
    // short must therefore report 500 before the new coins count on.
    effect->SpawnEffect(20, 520, false, GameEvents::UPDATE_COIN_TEXT);
    Run(2.0f);
    std::vector<std::int64_t> shown = Shown();
    EXPECT_EQ(shown.back(), 520);
    // Equal neighbours pass as sorted, so 500 may appear twice, once as the end of the first
    // flight and once as the start of the second.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "never counts backwards";
    EXPECT_NE(std::find(shown.begin(), shown.end(), 500), shown.end())
        << "the first flight's total is shown when it is cut short";

    // Another label: the cut-short flight's own label still gets its final value.
    log->events.clear();
    // This flight runs from 25 to 32 on one label and the next from 520 to 616 on another. Nothing
    // later would correct the first label, so the interruption itself has to send 32.
    effect->SpawnEffect(7, 32, true, GameEvents::UPDATE_COIN_ENDGAME);
    Run(0.35f);
    effect->SpawnEffect(96, 616, false, GameEvents::UPDATE_TOTAL_COIN_ENDGAME);
    Run(2.0f);
    EXPECT_EQ(Shown(GameEvents::UPDATE_COIN_ENDGAME).back(), 32);
    EXPECT_EQ(Shown(GameEvents::UPDATE_TOTAL_COIN_ENDGAME).back(), 616);
    EXPECT_FALSE(effect->EffectCoins->ActiveSelf());
}

TEST_F(EffectCoinRewardTest, ASpendShowsTheNewBalanceAtOnceAndFliesNothing) {
    // A negative change is a spend. The balance before it, 500, is not announced; the label goes
    // straight to 200.
    effect->SpawnEffect(-300, 200, false, GameEvents::UPDATE_COIN_TEXT);
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{200}));
    EXPECT_FALSE(effect->EffectCoins->ActiveSelf());
    EXPECT_EQ(effect->CoinsInFlight(), 0);
    // Two more seconds prove that no delayed step was left scheduled behind the immediate update.
    Run(2.0f);
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{200}));

    // A spend while coins come in: the labels end on what is left.
    log->events.clear();
    effect->SpawnEffect(500, 700, false, GameEvents::UPDATE_COIN_TEXT);
    Run(0.4f);
    // The spend ends the running flight first, which reports its total of 700, and then shows 700
    // - 100 = 600. In the other order the label would be left on money already spent.
    effect->SpawnEffect(-100, 600, false, GameEvents::UPDATE_COIN_TEXT);
    EXPECT_EQ(effect->CoinsInFlight(), 0);
    Run(2.0f);
    const std::vector<std::int64_t> shown = Shown();
    // Stops the test before the index size() - 2 below can wrap round on a shorter list.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], 700);
    EXPECT_EQ(shown.back(), 600);
}

TEST_F(EffectCoinRewardTest, NothingChangesForZeroAndNoCoinsStillShowTheTotal) {
    effect->SpawnEffect(0, 100, false, GameEvents::UPDATE_COIN_TEXT);
    EXPECT_TRUE(log->events.empty());
    EXPECT_FALSE(effect->EffectCoins->ActiveSelf());

    effect->SpawnEffect(40, 140, false, GameEvents::UPDATE_COIN_TEXT);
    Run(0.2f);
    // The total of 999 fits no real balance here, so it would stand out if a zero change were
    // announced or replaced the target of the running flight.
    effect->SpawnEffect(0, 999, false, GameEvents::UPDATE_COIN_TEXT);
    Run(2.0f);
    EXPECT_EQ(Shown().back(), 140) << "a zero change leaves the flight under way alone";

    log->events.clear();
    // With no coin images there is no arrival to carry the last step, so the total has to be sent
    // by SpawnEffect itself. The start of 140 is left out as well.
    effect->effectCoins.clear();
    effect->SpawnEffect(40, 180, false, GameEvents::UPDATE_COIN_TEXT);
    EXPECT_EQ(Shown(), (std::vector<std::int64_t>{180})) << "no coin to fly: the total at once";
}

// The whole way coins take at a level's end: the game flow, the in-game screen with its shop
// button, the win screen, the confetti and the coins over them all.
class CoinsAtTheLevelEnd : public ::testing::Test {
protected:
    void SetUp() override {
        PoolData::Clear();
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::Screen::SetSize(1080, 1920);
        // The controller's instance and its lookup flag are static and outlive a test, so both go
        // back to their initial state before a new controller is made.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        GlobalRandom::Seed(5);
        // Registered before the scene is loaded, so the service is already in the pool for code
        // that runs during loading.
        PoolData::Add<IScreenServices>(&services);
        scene.BeginLoad();
        engine::Node& host = scene.CreateNode("EventController");
        scene.CreateNode("GameController", &host).AddComponent<GameController>();
        log = &scene.CreateNode("EventLog", &host).AddComponent<testing::EventLog>();
        host.AddComponent<EventController>();
        camera = &scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ui = &canvas->AddComponent<UIGroup>();
        scene.EndLoad();
        inGame = &BuildScreenInGame(scene, *canvas);
        win = &BuildScreenLevelWin(scene, *canvas);
        effect = &BuildEffectCoinReward(scene, *canvas);
        confetti = &BuildConfettiGroup(scene);
        // The objects enter the pool once all of them are built.
        for (IPoolData* registrant : std::initializer_list<IPoolData*>{win, effect, confetti, ui})
            registrant->AddPoolData();
        ui->screenInGame = inGame;
        ui->screenLevelWin = win;
        Game().abShop = true;
        // The starting gold is the base of the totals below: 132 after a reward of 32, and 157
        // after the offer.
        Player().gold = 100;
    }
    void TearDown() override {
        // Tweens are dropped while the scene is still alive, since the fixture's members are
        // destroyed only after TearDown.
        engine::TweenManager::Reset();
        PoolData::Clear();
    }
    static GameData& Game() { return PoolData::Get<GameData>(); }
    static PlayerData& Player() { return PoolData::Get<PlayerData>(); }
    static void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Shows the win screen of a level won with `stars` and plays its intro out.
    void WinWith(int stars) {
        win->starLevel = stars;
        win->Show();
        // Steps one frame at a time, up to 600 frames or ten seconds, and stops on the first frame
        // that is ready. The callers rely on this to find the star coins still at their start.
        for (int i = 0; i < 600 && !win->IsReady(); ++i) Run(1.0f / 60.0f);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(win->IsReady());
    }
    // Where a node's pivot lies among the coins.
    engine::Vector2 AmongTheCoins(const engine::Node& node) const {
        const auto* space = effect->EffectCoins->GetComponent<engine::RectTransform>();
        return space->ScreenToLocalPoint(
            node.GetComponent<engine::RectTransform>()->GetScreenPosition());
    }
    // Checks the first `coins` entries of the effect's list, so the number must not exceed the
    // images it holds. Both sides are in the container's space, with half a unit of tolerance.
    void ExpectCoinsAt(const engine::Node& node, int coins, const char* where) const {
        const engine::Vector2 to = AmongTheCoins(node);
        for (int i = 0; i < coins; ++i) {
            const engine::Vector2 at = effect->effectCoins[static_cast<std::size_t>(i)]
                                           ->GetNode()
                                           .GetComponent<engine::RectTransform>()
                                           ->anchoredPosition;
            EXPECT_NEAR(at.x, to.x, 0.5f) << "coin " << i << " " << where;
            EXPECT_NEAR(at.y, to.y, 0.5f) << "coin " << i << " " << where;
        }
    }
    std::int64_t LastShown(std::string_view eventName) const {
        // Balances here are not negative, so -1 means the event was not heard at all.
        std::int64_t shown = -1;
        for (const auto& event : log->events)
            if (event.name == eventName) shown = ParamLong(event.param, 0);
        return shown;
    }

    // Declared before the scene and therefore destroyed after it, as the pool was given only its
    // address.
    testing::FakeServices services;
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::Node* canvas = nullptr;
    testing::EventLog* log = nullptr;
    UIGroup* ui = nullptr;
    ScreenInGame* inGame = nullptr;
    ScreenLevelWin* win = nullptr;
    EffectCoinReward* effect = nullptr;
    ConfettiGroup* confetti = nullptr;
};

TEST_F(CoinsAtTheLevelEnd, TheStarsFlyIntoTheRewardAndNextSendsItToTheShop) {
    WinWith(7);
    // Seven stars send one coin each, although the reward they fly into ends on 32.
    EXPECT_EQ(effect->CoinsInFlight(), 7);
    ExpectCoinsAt(*win->posStar, 7, "leave from the stars");
    Run(2.0f);
    ExpectCoinsAt(win->txtCoinReward->GetNode(), 7, "land on the reward");
    EXPECT_EQ(win->txtCoinReward->Text(), "32<sprite=0>");

    win->btnNext->Click();
    // The 32 is paid into the record at the click, before any coin has landed; the flight only
    // makes the label catch up.
    EXPECT_EQ(Player().gold, 132);
    EXPECT_EQ(effect->CoinsInFlight(), 8);
    // The next level frames its board while the coins are still on their way.
    camera->orthographicSize = 7.5f;
    Run(2.0f);
    ExpectCoinsAt(inGame->btnShop->GetNode(), 8, "land on the shop button");
    EXPECT_EQ(LastShown(GameEvents::UPDATE_COIN_TEXT), 132);
    EXPECT_FALSE(effect->EffectCoins->ActiveSelf());
}

TEST_F(CoinsAtTheLevelEnd, TheBottomOfferTakenMidFlightEndsOnZeroRewardAndTheExactTotal) {
    Game().abClaimX3 = true;
    Game().abClaimX3V2 = true;
    WinWith(7);
    Run(0.35f);
    ASSERT_TRUE(effect->IsFlying()) << "the stars are still flying into the reward";
    // The click cuts into the stars' flight. That flight's closing value must not overwrite the
    // reward, which ends on 0 once its coins have gone to the total.
    win->btnX3GoldBottom->Click();
    Run(2.0f);
    EXPECT_EQ(win->txtCoinReward->Text(), "0<sprite=0>");
    EXPECT_EQ(win->txtCoinTotal->Text(), "157<sprite=0>");
    EXPECT_EQ(Player().gold, 157);
    ExpectCoinsAt(win->txtCoinTotal->GetNode(), 8, "land on the total");
}

TEST_F(CoinsAtTheLevelEnd, TheWinScreenThrowsConfettiWhileItShows) {
    win->starLevel = 3;
    win->Show();
    EXPECT_EQ(confetti->ActiveInstances(), ConfettiGroup::kColours) << "the first burst at once";
    Run(0.5f);
    // The first burst is still alive when the second starts, so the two add up.
    EXPECT_EQ(confetti->ActiveInstances(), 2 * ConfettiGroup::kColours) << "half a second on";
    win->Hide();
    EXPECT_EQ(confetti->ActiveInstances(), 0);
    // Long enough for a burst scheduled before Hide to fire if it had not been cancelled.
    Run(3.0f);
    EXPECT_EQ(confetti->ActiveInstances(), 0) << "no burst after the screen has gone";
}

}  // namespace
}  // namespace linkfall
