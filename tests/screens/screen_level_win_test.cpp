/*
 * Checks the win screen: which reward and buttons the flags select, and that coins are paid and
 * the level is ended once, however taps and ad answers overlap. The fixture builds a small scene
 * with the game flow, an event log and the screen, and registers a queue in place of the ad
 * service. A test sets flags and stars, shows the screen, runs the intro, clicks and grants ads
 * when it suits. Payment travels as an ADDCOIN event that the game flow turns into gold, so
 * balance and log are both checked.
 */
#include "screens/screen_level_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "frame/analytics/game_play_analytic_event.h"
#include "frame/game_controller.h"
#include "frame/game_events.h"
#include "frame/ui_controller.h"
#include "screen_fixture.h"
#include "screens/end_screen_layout.h"

namespace linkfall {
namespace {

using testing::EventLog;

// Keeps every reward it was asked for, to grant them when the test says.
class QueuedAds : public IScreenServices {
public:
    bool adReady = true;
    std::vector<std::function<void()>> rewards;
    std::vector<std::string> pushed;
    void PushEvent(const GamePlayAnalyticEvent& event) override { pushed.push_back(event.Name); }
    void SetUserProperty(std::string_view, std::string_view) override {}
    // Only the callback that grants the reward is kept. With no ad ready nothing is stored and
    // nothing is called, so the request simply goes unanswered.
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()>, bool) override {
        if (adReady) rewards.push_back(std::move(closeCallback));
    }
    void GrantAll() {
        // Empties the queue before calling anything, so a reward that asks for another ad adds to
        // the new queue and does not disturb the loop. The clear makes the moved-from vector
        // surely empty.
        auto pending = std::move(rewards);
        rewards.clear();
        for (auto& reward : pending) reward();
    }
};

// The win screen on a canvas, with the game flow (it pays the coins) and an event log; no
// board, so the test says how many stars the level earned.
class ScreenLevelWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registry, clock, tweens and the event controller's statics outlive a single test, so
        // they are reset before the scene is built; otherwise the new objects would meet those of
        // the previous test.
        PoolData::Clear();
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::Screen::SetSize(1080, 1920);
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        // The registry gets a plain pointer to a member of the fixture, so TearDown has to clear
        // it before the fixture goes away.
        PoolData::Add<IScreenServices>(&ads);
        scene.BeginLoad();
        engine::Node& host = scene.CreateNode("EventController");
        scene.CreateNode("GameController", &host).AddComponent<GameController>();
        log = &scene.CreateNode("EventLog", &host).AddComponent<EventLog>();
        // Added last, when the game flow and the log already sit under the controller's node.
        host.AddComponent<EventController>();
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        scene.EndLoad();
        win = &BuildScreenLevelWin(scene, canvas);
        win->AddPoolData();
    }
    void TearDown() override {
        engine::TweenManager::Reset();
        PoolData::Clear();
    }
    // Advances the tweens in steps of 1/60 s and nothing else in the scene. Adding 0.5 rounds to
    // the nearest frame, so 2 s give 120 steps even if the product falls slightly short.
    static void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::TweenManager::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Shows the screen for a level won with `stars` and plays the intro out.
    void WinWith(int stars, bool shop, bool x3 = false, bool v2 = false) {
        GameData& game = PoolData::Get<GameData>();
        game.abShop = shop;
        game.abClaimX3 = x3;
        game.abClaimX3V2 = v2;
        win->starLevel = stars;
        win->Show();
        Run(2.0f);
    }
    static bool Shown(const engine::Button* button) {
        return button->GetNode().ActiveInHierarchy();
    }
    int Gold() const { return PoolData::Get<PlayerData>().gold; }

    // Declared before the scene and therefore destroyed after it, so the queue outlives the screen
    // that uses it.
    QueuedAds ads;
    engine::Scene scene;
    EventLog* log = nullptr;
    ScreenLevelWin* win = nullptr;
};

TEST_F(ScreenLevelWinTest, TheFlagsChooseTheRewardAndTheButtons) {
    struct Row {
        bool shop, x3, v2;
        int stars;
        std::string firstReward;  // before the stars fly in; empty: no coin labels
        int reward;
        bool next, nothank, x3Gold, x3Bottom;
    };
    // The stars are added to a base of 25 coins, or 12 when the tripled offer is on: 25 + 7 = 32
    // and 12 + 4 = 16. Without the shop there are no coins at all. The v2 flag keeps Next and
    // moves the tripled offer to the bottom button.
    const Row rows[] = {
        {false, false, false, 7, "", 0, true, false, false, false},
        {true, false, false, 7, "25<sprite=0>", 32, true, false, false, false},
        {true, true, false, 4, "12<sprite=0>", 16, false, true, true, false},
        {true, true, true, 4, "12<sprite=0>", 16, true, false, false, true},
        // Never set by the A/B tests: Next stays, so the screen can be left.
        {false, true, false, 4, "", 0, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.shop) + std::to_string(row.x3) + std::to_string(row.v2));
        GameData& game = PoolData::Get<GameData>();
        game.abShop = row.shop;
        game.abClaimX3 = row.x3;
        game.abClaimX3V2 = row.v2;
        win->starLevel = row.stars;
        win->Show();
        EXPECT_EQ(win->bgCoin->ActiveSelf(), row.shop);
        EXPECT_EQ(win->txtCoinReward->GetNode().ActiveSelf(), row.shop);
        if (row.shop) {
            EXPECT_EQ(win->txtCoinReward->Text(), row.firstReward);
        }
        // Read right after Show, before any frame has run; a tap now could leave before the reward
        // has been worked out.
        EXPECT_FALSE(win->btnNext->interactable) << "not during the intro";
        Run(2.0f);
        EXPECT_TRUE(win->IsReady());
        EXPECT_EQ(win->coinReward, row.reward);
        if (row.shop) {
            EXPECT_EQ(win->txtCoinReward->Text(), std::to_string(row.reward) + "<sprite=0>")
                << "without flying coins the full reward shows at once";
            EXPECT_EQ(win->txtStar->Text(), "0") << "the stars became coins";
        }
        EXPECT_EQ(Shown(win->btnNext), row.next);
        EXPECT_EQ(Shown(win->btnNothank), row.nothank);
        EXPECT_EQ(Shown(win->btnX3Gold), row.x3Gold);
        EXPECT_EQ(Shown(win->btnX3GoldBottom), row.x3Bottom);
        // Closes the screen completely before the next row, so each combination starts from a
        // hidden screen.
        win->Hide();
        Run(0.5f);
        EXPECT_FALSE(win->GetNode().ActiveSelf());
    }
}

TEST_F(ScreenLevelWinTest, NextPaysTheRewardOnceAndEndsTheLevelOnceHoweverOftenItIsTapped) {
    PoolData::Get<PlayerData>().gold = 100;
    // The game flow puts its own exit action on Next when it starts; it must not run too.
    UIController::SetEvent(*win->btnNext, UIController::OnWinNext);
    WinWith(7, true);
    EXPECT_TRUE(win->btnNext->Click());
    EXPECT_TRUE(win->GetNode().ActiveSelf()) << "still fading out";
    EXPECT_FALSE(win->btnNext->Click()) << "a second tap during the fade";
    Run(1.0f);
    // 100 coins plus the reward of 25 + 7 = 32.
    EXPECT_EQ(Gold(), 132);
    EXPECT_EQ(log->Count(GameEvents::ADDCOIN), 1);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
    EXPECT_EQ(ads.pushed, (std::vector<std::string>{"win_btn_next"}));
    EXPECT_FALSE(win->GetNode().ActiveSelf());
}

TEST_F(ScreenLevelWinTest, WithoutCoinsNextPaysNothing) {
    WinWith(7, false);
    win->btnNext->Click();
    EXPECT_EQ(log->Count(GameEvents::ADDCOIN), 0);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
}

TEST_F(ScreenLevelWinTest, TheTripledRewardIsPaidOnceAndOnlyForAnAdWatched) {
    PoolData::Get<PlayerData>().gold = 100;
    WinWith(4, true, true);
    // The click asks for an ad and gets no answer. The screen must not treat the request as its
    // exit, or the player would be left with dead buttons.
    ads.adReady = false;
    win->btnX3Gold->Click();
    EXPECT_EQ(Gold(), 100) << "no ad, nothing granted";
    EXPECT_TRUE(win->IsReady()) << "the screen stays and its buttons still work";

    ads.adReady = true;
    win->btnX3Gold->Click();
    win->btnX3Gold->Click();  // a second tap before the ad has answered
    ASSERT_EQ(ads.rewards.size(), 2u);
    ads.GrantAll();
    // Both queued rewards were granted but only one may pay: 100 + 3 * 16 = 148. The first one
    // leaves the screen, and that is what turns the second away.
    EXPECT_EQ(Gold(), 148);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
    EXPECT_FALSE(win->btnNothank->Click()) << "the screen has been left";
    EXPECT_EQ(Gold(), 148);
}

TEST_F(ScreenLevelWinTest, NoThanksPaysThePlainRewardAndALateAdPaysNothingMore) {
    PoolData::Get<PlayerData>().gold = 100;
    WinWith(4, true, true);
    win->btnX3Gold->Click();  // the ad is still showing
    EXPECT_TRUE(win->btnNothank->Click());
    // The ad answers after the plain reward was paid. Only 12 + 4 = 16 coins may arrive, giving
    // 116, and the level must not end a second time.
    ads.GrantAll();
    EXPECT_EQ(Gold(), 116);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
}

TEST_F(ScreenLevelWinTest, TheBottomOfferPaysOnTheScreenAndNextThenPaysNothing) {
    PoolData::Get<PlayerData>().gold = 100;
    WinWith(4, true, true, true);
    win->btnX3GoldBottom->Click();
    ads.GrantAll();
    EXPECT_EQ(Gold(), 148);
    EXPECT_EQ(win->txtCoinTotal->Text(), "148<sprite=0>") << "the total shows the new balance";
    // The reward is used up once the tripled amount is paid, so the label drops to 0 and Next only
    // ends the level: one ADDCOIN in total, and the balance stays at 148.
    EXPECT_EQ(win->txtCoinReward->Text(), "0<sprite=0>");
    EXPECT_FALSE(Shown(win->btnX3GoldBottom));
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 0) << "the player stays";
    win->btnNext->Click();
    EXPECT_EQ(log->Count(GameEvents::ADDCOIN), 1);
    EXPECT_EQ(Gold(), 148);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
}

TEST_F(ScreenLevelWinTest, WithoutAServicesHubTheOfferShowsUnavailable) {
    // Clearing the registry also removes the win screen's own entries, which is why it registers
    // again before being shown.
    PoolData::Clear();  // no services hub in this build
    win->AddPoolData();
    WinWith(4, true, true);
    EXPECT_TRUE(Shown(win->btnX3Gold));
    EXPECT_FALSE(win->btnX3Gold->interactable);
    EXPECT_TRUE(win->btnNothank->interactable);
}

TEST_F(ScreenLevelWinTest, SwitchedOffByTheNextScreenItsEndlessLoopsStop) {
    WinWith(4, true);
    ASSERT_TRUE(win->tweerGlow.IsActive());
    // Counted while the endless loops run, so the difference after the switch-off shows exactly
    // how many were stopped. Left running, they would go on animating a hidden screen.
    const int running = engine::TweenManager::ActiveCount();
    win->SetActive(false);  // as the in-game screen's show does
    EXPECT_FALSE(win->tweerGlow.IsActive());
    EXPECT_EQ(engine::TweenManager::ActiveCount(), running - 2) << "the glow and the sparkles";
}

TEST_F(ScreenLevelWinTest, TheRatingIsAskedForOnTheWinsIntoEveryFifthLevelFromFifteen) {
    // 15 is the first level that asks; 16 is not a multiple of five, 10 is too early, and a player
    // who has already rated is not asked again.
    const struct {
        int level;
        bool rated;
        bool asks;
    } rows[] = {{15, false, true}, {16, false, false}, {15, true, false}, {10, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        PlayerData& player = PoolData::Get<PlayerData>();
        player.level = row.level;
        player.isRate = row.rated;
        log->events.clear();
        WinWith(0, false);
        win->btnNext->Click();
        std::vector<std::string> names;
        for (const auto& event : log->events) names.push_back(event.name);
        std::vector<std::string> expected = {std::string(GameEvents::END_LEVEL_ADS)};
        // The lists are compared in order, so the rating request must be raised before the event
        // that ends the level.
        if (row.asks) expected.insert(expected.begin(), std::string(GameEvents::LEVEL_RATING));
        EXPECT_EQ(names, expected);
    }
}

}  // namespace
}  // namespace linkfall
