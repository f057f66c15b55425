/*
 * Runs the game flow in a headless scene and checks what it does in answer to events and button
 * clicks. The fixture registers fakes for the board, rating prompt and services in PoolData,
 * builds the screens and controllers, then steps one frame, so a test body begins with level 1
 * already started. A test raises events through EventController or clicks a button, and reads the
 * outcome from the PoolData records, the active screens, the fakes and a listener that logs
 * events. PoolData, Time, TweenManager and the EventController statics outlive a test, so they are
 * reset before each scene is built.
 */
#include "frame/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_button.h"
#include "frame/analytics/game_play_analytic_event.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/game_flow_ports.h"
#include "frame/player_data.h"
#include "frame/screen_services.h"
#include "frame/ui_controller.h"
#include "frame/ui_group.h"

namespace linkfall {
namespace {

struct FakeBoard : IGamePlayBoard {
    int initLevels = 0;
    int coinReward = 0;
    std::vector<std::pair<int, bool>> tutorialSteps;
    void InitLevel() override { ++initLevels; }
    int CoinReward() const override { return coinReward; }
    void ActiveStepTutorial(int step, bool isActive) override {
        tutorialSteps.emplace_back(step, isActive);
    }
};

// Writes down what the game flow asks of the flying coins, in order.
struct FakeCoinEffect : ICoinEffect {
    struct Spawn {
        std::int64_t money, endMoney;
        std::string eventName;
        engine::Node* destination;
        friend bool operator==(const Spawn&, const Spawn&) = default;
    };
    std::vector<Spawn> spawns;
    engine::Node* destination = nullptr;
    // Stores the destination as it stands at the time of the call, so a test comparing spawns also
    // checks that the destination was set before the coins were sent. The event name is copied
    // because a string_view does not own its text.
    void SpawnEffect(std::int64_t money, std::int64_t endMoney, bool,
                     std::string_view eventUpdateText) override {
        spawns.push_back({money, endMoney, std::string(eventUpdateText), destination});
    }
    void SetCoinDestination(engine::Node* node) override {
        // A null node leaves the earlier destination in place.
        if (node != nullptr) destination = node;
    }
    void SetCoinStart(engine::Node*) override {}
};

// The services hub as the game flow reaches it: every push and user property is written into
// `log` (the listener's, so they stand in order among the named events) once it is set.
struct FakeServices : IScreenServices {
    // Empty stands for no event table. GameFlowAnalytics fills it in its constructor.
    std::optional<AnalyticLevelLists> lists;
    // While this is null, pushes still reach `params` but leave no line among the events.
    std::vector<std::string>* log = nullptr;
    std::vector<AnalyticParams> params;  // of each push, in order
    void PushEvent(const GamePlayAnalyticEvent& event) override {
        if (log) log->push_back("push " + event.Name);
        params.push_back(event.GetParams());
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        if (log) log->push_back("property " + std::string(name) + "=" + std::string(value));
    }
    // Neither callback is run, so nothing here goes on by way of an ad; the tests raise NEW_GAME
    // themselves.
    void ShowRewardAds(std::function<void()>, std::function<void()>, bool) override {}
    std::optional<AnalyticLevelLists> AnalyticsLevelLists() const override { return lists; }
};

struct FakeRating : IRatingPopup {
    int shown = 0;
    void Show() override { ++shown; }
};

// Writes down every event in the order it arrived, with the gold at that moment.
class Listener : public _BaseBehaviour, public IEventReciever {
public:
    std::vector<std::string> events;
    std::vector<int> goldSeen;
    std::vector<std::int64_t> shown;
    // `goldSeen` gains one entry per event, but `shown` only for events that carry a parameter, so
    // their indexes can differ. Once FakeServices::log points at `events`, that vector also holds
    // push and property lines and no longer lines up with `goldSeen`.
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override {
        events.emplace_back(gameEvent);
        goldSeen.push_back(Player().gold);
        if (!param.empty()) shown.push_back(ParamLong(param, 0));
    }
};

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test left registered, so the records start from their defaults
        // and no pointer to a destroyed fake is found.
        PoolData::Clear();
        engine::Time::Reset();
        engine::TweenManager::Instance().Reset();
        // The controller of the previous test died with its scene, but these statics live on and
        // have to be cleared by hand.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        // The template argument is spelled out because the fake must be filed under the interface,
        // not under its own type. This happens before the scene is built, since the first frame
        // already calls the board.
        PoolData::Add<IGamePlayBoard>(&board);
        PoolData::Add<IRatingPopup>(&rating);
        PoolData::Add<IScreenServices>(&services);

        scene.BeginLoad();
        engine::Node& uiNode = scene.CreateNode("UIGroup");
        ui = &uiNode.AddComponent<UIGroup>();
        ui->screenInGame = &Screen("ScreenInGame", true);
        ui->screenLevelWin = &Screen("ScreenLevelWin", true);
        ui->screenLevelLose = &Screen("ScreenLevelLose", true);
        ui->screenSetting = &Screen("ScreenSetting", false);
        // No controller is given a pointer to these buttons, so their names and their parent
        // screens are part of the setup. The fixture keeps the pointers only to click them.
        next = &scene.CreateNode("btnNext", &ui->screenLevelWin->GetNode())
                    .AddComponent<engine::Button>();
        restart = &scene.CreateNode("btnRestart", &ui->screenSetting->GetNode())
                       .AddComponent<engine::Button>();
        retry = &scene.CreateNode("btnRetryV2", &ui->screenLevelLose->GetNode())
                     .AddComponent<engine::Button>();
        shop = &scene.CreateNode("btnShop", &ui->screenInGame->GetNode())
                    .AddComponent<engine::Button>();

        engine::Node& host = scene.CreateNode("EventController");
        scene.CreateNode("GameController", &host).AddComponent<GameController>();
        scene.CreateNode("UIController", &host).AddComponent<UIController>();
        // Placed after both controllers under the same host. An event that a controller raises
        // while handling another one is logged before the outer event, which the coin test relies
        // on.
        listener = &scene.CreateNode("Listener", &host).AddComponent<Listener>();
        host.AddComponent<EventController>();
        scene.EndLoad();
        loop.StepHeadless();  // first frame: the game flow starts the first level
    }
    // Runs while the fakes and the scene still exist, so PoolData lets go of the pointers before
    // the members are destroyed.
    void TearDown() override {
        engine::TweenManager::Instance().Reset();
        PoolData::Clear();
    }

    // Needs `ui` to be set. The screen starts hidden, and `hidesOthers` decides whether showing it
    // replaces the current screen, as the win screen does, or opens over it, as the settings do.
    ScreenUI& Screen(const std::string& name, bool hidesOthers) {
        engine::Node& node = scene.CreateNode(name, &ui->GetNode());
        node.SetActive(false);
        auto& screen = node.AddComponent<ScreenUI>();
        screen.isHideAllOtherScreen = hidesOthers;
        return screen;
    }
    std::vector<std::string> Active() const { return ui->ActiveScreenNames(); }
    // Counts from the last time a test cleared `events`, or else from the first frame on.
    int Count(std::string_view event) const {
        return static_cast<int>(
            std::count(listener->events.begin(), listener->events.end(), event));
    }

    FakeBoard board;
    FakeRating rating;
    FakeServices services;
    // Members are destroyed in reverse order, so the loop goes before the scene it refers to, and
    // the scene before the fakes declared above it.
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    UIGroup* ui = nullptr;
    Listener* listener = nullptr;
    engine::Button* next = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* retry = nullptr;
    engine::Button* shop = nullptr;
};

// Raises nothing itself: all it checks comes from the one frame stepped in SetUp.
TEST_F(GameFlowTest, TheFirstFrameStartsTheFirstLevelOnTheInGameScreen) {
    EXPECT_EQ(board.initLevels, 1);
    EXPECT_EQ(PoolData::Get<GameData>().gameState, GameState::Playing);
    EXPECT_EQ(PoolData::Get<PlayerData>().levelTracking, 1);
    EXPECT_EQ(Active(), (std::vector<std::string>{"ScreenInGame"}));
}

TEST_F(GameFlowTest, AWinAdvancesTheLevelSavesAndShowsTheWinScreen) {
    EventController::CallEvent(GameEvents::LEVEL_WIN);
    EXPECT_EQ(PoolData::Get<PlayerData>().level, 2);
    // The log was not cleared, so a count of one also shows that starting the first level raised
    // no save.
    EXPECT_EQ(Count(GameEvents::SAVE_DATA), 1);
    EXPECT_EQ(PoolData::Get<GameData>().gameState, GameState::Win);
    EXPECT_EQ(Active(), (std::vector<std::string>{"ScreenLevelWin"}));
}

TEST_F(GameFlowTest, LosingTwiceKeepsTheLevelAndItsFirstTimeMarker) {
    // The level is set by hand, and NEW_GAME then stamps it as `levelFirstTime`. The two losses
    // and retries below must leave both at 6.
    PoolData::Get<PlayerData>().level = 6;
    EventController::CallEvent(GameEvents::NEW_GAME);
    EXPECT_EQ(PoolData::Get<PlayerData>().levelFirstTime, 6);
    for (int i = 0; i < 2; ++i) {
        EventController::CallEvent(GameEvents::LEVEL_LOSE);
        EXPECT_EQ(Active(), (std::vector<std::string>{"ScreenLevelLose"}));
        retry->Click();
        EventController::CallEvent(GameEvents::NEW_GAME);  // what the level-end ad step raises
    }
    EXPECT_EQ(PoolData::Get<PlayerData>().level, 6);
    // Both markers have to name the same level after the retries.
    EXPECT_EQ(PoolData::Get<PlayerData>().levelFirstTime,
              PoolData::Get<PlayerData>().levelTracking);
    EXPECT_EQ(Count(GameEvents::END_LEVEL_ADS), 2);
}

TEST_F(GameFlowTest, NextAfterWinningLevelFourteenAsksForARatingBeforeTheAdStep) {
    PoolData::Get<PlayerData>().level = 14;
    EventController::CallEvent(GameEvents::LEVEL_WIN);
    // Drops the win's own events, so the comparison below covers only what the click raises. The
    // level already stands at 15 here, as LEVEL_WIN adds one.
    listener->events.clear();
    next->Click();
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"GamePlay.LEVEL_RATING", "GamePlay.END_LEVEL_ADS"}));
    EXPECT_EQ(PoolData::Get<GameData>().gameState, GameState::Rating);
    EXPECT_EQ(rating.shown, 1);

    // With the level unchanged and only `isRate` set, the same click goes straight to the ad step.
    PoolData::Get<PlayerData>().isRate = true;
    listener->events.clear();
    next->Click();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"GamePlay.END_LEVEL_ADS"}));
}

// No ICoinEffect is registered here, so this also shows that the 40 coins are paid when there is
// nothing to fly them.
TEST_F(GameFlowTest, NextPaysTheLevelsCoinsWhenTheShopIsOn) {
    board.coinReward = 40;
    PoolData::Get<GameData>().abShop = true;
    EventController::CallEvent(GameEvents::LEVEL_WIN);
    next->Click();
    EXPECT_EQ(PoolData::Get<PlayerData>().gold, 40);
}

TEST_F(GameFlowTest, AWinMovesTheAnchorsOnlyFromTheirFirstLevels) {
    struct Row {
        bool v4, pinwheel;
        int wonLevel;
        int expect7x7, expectPinwheel;
    };
    // An anchor moves to the level after the win. With `v4` on, winning level 3 sets
    // `levelHave7x7` to 4, while winning level 2 leaves it at 7. With both flags off, even winning
    // level 9 changes nothing.
    const Row rows[] = {{true, false, 2, 7, 7},
                        {true, false, 3, 4, 7},
                        {false, true, 6, 7, 7},
                        {false, true, 5, 7, 7},
                        {false, false, 9, 7, 7}};
    for (const Row& row : rows) {
        PlayerData& player = PoolData::Get<PlayerData>();
        // Assigning through the reference resets the stored record itself, so each row starts from
        // the default anchors and not from those the row before it moved.
        player = PlayerData{};
        player.level = row.wonLevel;
        GameData& game = PoolData::Get<GameData>();
        game.abDataV4 = row.v4;
        game.abItemPinwheel = row.pinwheel;
        EventController::CallEvent(GameEvents::LEVEL_WIN);
        EXPECT_EQ(player.levelHave7x7, row.expect7x7) << "won " << row.wonLevel;
        // With the pinwheel on, the expected anchor is the next level once that is at least 7:
        // winning 6 gives 7. Winning 5 leads to level 6, which is too early, so the value in the
        // row holds.
        int pinwheel =
            row.pinwheel && row.wonLevel + 1 >= 7 ? row.wonLevel + 1 : row.expectPinwheel;
        EXPECT_EQ(player.levelhaveItemPinwheel, pinwheel) << "won " << row.wonLevel;
    }
}

TEST_F(GameFlowTest, ATrialThemeEndsWithItsLevelWinOrLossEvenWithTrialsSwitchedOff) {
    // Trials switched off after one began (a new A/B draw) must not leave it on for good.
    for (bool trials : {true, false}) {
        // Covers all four pairs of trial switch and level end. The trial is set up again for each
        // pair, because the event before it has ended the trial and put the backups back.
        for (std::string_view end : {GameEvents::LEVEL_WIN, GameEvents::LEVEL_LOSE}) {
            PlayerData& player = PoolData::Get<PlayerData>();
            PoolData::Get<GameData>().abTryTheme = trials;
            player.isTryTheme = true;
            player.indexSkinBackup = 2;
            player.indexSkinSelect = 5;
            player.indexLineBackup = 22;
            player.indexLineSelect = 26;
            player.indexBackgroundBackup = 41;
            player.indexBackgroundSelect = 47;
            EventController::CallEvent(end);
            EXPECT_FALSE(player.isTryTheme) << end << " trials " << trials;
            EXPECT_EQ(player.indexSkinSelect, 2) << end << " trials " << trials;
            EXPECT_EQ(player.indexLineSelect, 22) << end << " trials " << trials;
            EXPECT_EQ(player.indexBackgroundSelect, 41) << end << " trials " << trials;
        }
    }
}

TEST_F(GameFlowTest, CoinChangesApplyAtOnceAndTheLabelsHearFirst) {
    PoolData::Get<PlayerData>().gold = 500;
    listener->events.clear();
    listener->goldSeen.clear();
    listener->shown.clear();
    EventController::CallEvent(GameEvents::ADDCOIN, EventParams{-300});
    EXPECT_EQ(PoolData::Get<PlayerData>().gold, 200);
    // The label event is delivered inside the coin event, before the balance moves.
    ASSERT_EQ(listener->events,
              (std::vector<std::string>{"GamePlay.UPDATE_COIN_TEXT", "GamePlay.ADDCOIN"}));
    // The label event carries the new total, 500 - 300 = 200, while the player record still reads
    // 500 at that moment.
    EXPECT_EQ(listener->shown.front(), 200);
    EXPECT_EQ(listener->goldSeen.front(), 500);

    // The second parameter names the label event to raise in place of UPDATE_COIN_TEXT. The
    // balance goes from 200 to 225.
    EventController::CallEvent(GameEvents::ADDCOIN,
                               EventParams{25, std::string(GameEvents::UPDATE_COIN_ENDGAME)});
    EXPECT_EQ(Count(GameEvents::UPDATE_COIN_ENDGAME), 1);
    EXPECT_EQ(PoolData::Get<PlayerData>().gold, 225);

    listener->events.clear();
    EventController::CallEvent(GameEvents::ADDCOIN, EventParams{0});
    EXPECT_EQ(listener->events, (std::vector<std::string>{"GamePlay.ADDCOIN"}))
        << "no label event for 0";
}

TEST_F(GameFlowTest, TheFlyingCoinsCountTheChangeTheBalanceReallyMakes) {
    FakeCoinEffect coins;
    // Registered after the first frame, so the flow has to look the port up when coins change and
    // not just once at the start.
    PoolData::Add<ICoinEffect>(&coins);
    struct Row {
        int gold, amount;
        std::int64_t money, endMoney;  // what the coins are asked to fly; money 0: nothing
    };
    // `money` is the balance after the change minus the balance before it, with the result held
    // between 0 and kMaxCount. Spending 300 out of 100 would give -200, so it stops at 0 and the
    // coins count -100.
    const Row rows[] = {
        {500, -300, -300, 200},  // a spend: the new balance, for the labels to show at once
        {100, -300, -100, 0},    // spending stops at zero
        {PlayerData::kMaxCount - 10, 100, 10, PlayerData::kMaxCount},  // earning at the cap
        {PlayerData::kMaxCount, 5, 0, PlayerData::kMaxCount},          // nothing left to earn
        {40, 25, 25, 65},
        {40, 0, 0, 40},
    };
    for (const Row& row : rows) {
        coins.spawns.clear();
        PoolData::Get<PlayerData>().gold = row.gold;
        EventController::CallEvent(GameEvents::ADDCOIN, EventParams{row.amount});
        // Checked ahead of the skip below, so the balance is also verified for the rows where no
        // coins fly.
        EXPECT_EQ(PoolData::Get<PlayerData>().gold, row.endMoney)
            << row.gold << " + " << row.amount;
        if (row.money == 0) {
            EXPECT_TRUE(coins.spawns.empty()) << row.gold << " + " << row.amount;
            continue;
        }
        ASSERT_EQ(coins.spawns.size(), 1u) << row.gold << " + " << row.amount;
        EXPECT_EQ(coins.spawns[0].money, row.money) << row.gold << " + " << row.amount;
        EXPECT_EQ(coins.spawns[0].endMoney, row.endMoney) << row.gold << " + " << row.amount;
    }
}

TEST_F(GameFlowTest, NextSendsTheLevelsCoinsToTheInGameShopButton) {
    FakeCoinEffect coins;
    PoolData::Add<ICoinEffect>(&coins);
    PoolData::Add<UIGroup>(ui);
    PoolData::Get<PlayerData>().gold = 10;
    board.coinReward = 32;
    PoolData::Get<GameData>().abShop = true;
    EventController::CallEvent(GameEvents::LEVEL_WIN);
    next->Click();
    // The level pays 32 on top of 10, which makes 42. The destination recorded with the spawn must
    // be the shop button of the in-game screen, so it has to be set before the coins are sent.
    EXPECT_EQ(coins.spawns,
              (std::vector<FakeCoinEffect::Spawn>{
                  {32, 42, std::string(GameEvents::UPDATE_COIN_TEXT), &shop->GetNode()}}));
}

TEST_F(GameFlowTest, RestartCountsThePressAndShopShowsTheStatesScreenAgain) {
    EventController::CallEvent(GameEvents::LEVEL_SETTING);
    EXPECT_EQ(Active(), (std::vector<std::string>{"ScreenInGame", "ScreenSetting"}))
        << "settings open over the in-game screen";
    restart->Click();
    EXPECT_EQ(PoolData::Get<GameData>().numberRestartClick, 1);
    EXPECT_EQ(Count(GameEvents::END_LEVEL_ADS), 1);

    EventController::CallEvent(GameEvents::LEVEL_LOSE);
    // Hides the screens without touching the game state, so SHOP has only the state left by the
    // loss to tell it which screen to bring back.
    ui->HideAllScreens();
    EventController::CallEvent(GameEvents::SHOP);
    EXPECT_EQ(Active(), (std::vector<std::string>{"ScreenLevelLose"}));
}

TEST_F(GameFlowTest, TheWinScreensCoinLabelsFollowTheEndGameCoinEvents) {
    struct WinLabels : IEndGameCoinLabels {
        std::string reward, total;
        void SetWinRewardText(std::string_view text) override { reward = text; }
        void SetWinTotalText(std::string_view text) override { total = text; }
    } labels;
    PoolData::Add<IEndGameCoinLabels>(&labels);
    PoolData::Get<PlayerData>().gold = 100;
    EventController::CallEvent(GameEvents::UPDATE_COIN_ENDGAME, EventParams{std::int64_t{32}});
    // Adds 48 to 100 and names the total label's event, so that label receives 148. The reward
    // label keeps the 32 it was given by the event before.
    EventController::CallEvent(GameEvents::ADDCOIN,
                               EventParams{48, std::string(GameEvents::UPDATE_TOTAL_COIN_ENDGAME)});
    EXPECT_EQ(labels.reward, "32<sprite=0>");
    EXPECT_EQ(labels.total, "148<sprite=0>") << "without flying coins, the new total at once";
}

TEST_F(GameFlowTest, TutorialStepsGoToTheBoard) {
    PoolData::Get<GameData>().abTutorial = true;
    EventController::CallEvent(GameEvents::TUTORIAL, EventParams{1});
    EventController::CallEvent(GameEvents::LEVEL_WIN);
    // The win closes the step that the TUTORIAL event opened, using the same step number.
    EXPECT_EQ(board.tutorialSteps, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}

// The game flow with an event table naming levels 1 and 5 for the indexed event and level 5
// for the first-time one.
class GameFlowAnalytics : public GameFlowTest {
protected:
    // Set in the constructor because SetUp already runs the first frame, and the lists must be
    // there when that frame starts level 1.
    GameFlowAnalytics() { services.lists = AnalyticLevelLists{{1, 5}, {5}}; }
    // Picks the service lines out of the log, which they share with the game events. `rfind` with
    // position 0 matches only at the start of a line.
    std::vector<std::string> Pushes() const {
        std::vector<std::string> pushes;
        for (const std::string& line : listener->events) {
            if (line.rfind("push ", 0) == 0 || line.rfind("property ", 0) == 0) {
                pushes.push_back(line);
            }
        }
        return pushes;
    }
};

TEST_F(GameFlowAnalytics, ALevelStartSendsItsEventsInOrderAndTheFirstTimeOnesOnce) {
    struct Row {
        int level;
        std::vector<std::string> expected;
    };
    // The rows share one player record, so their order matters. A level counts as new when it
    // differs from `levelFirstTime`: the second 5 follows a 5 and sends no first-time events,
    // while level 1 comes after 5 and counts as new again. Level 3 is in neither list, and level 1
    // is only in the indexed one.
    const Row rows[] = {
        {3, {"push play_level", "push play_level_first_time", "property Level=3"}},
        {5,
         {"push play_level", "push play_level_first_time", "property Level=5",
          "push play_level_first_time_5", "push play_level_5"}},
        {5, {"push play_level", "push play_level_5"}},  // a retry: no first-time events
        {1,
         {"push play_level", "push play_level_first_time", "property Level=1",
          "push play_level_1"}},
    };
    services.log = &listener->events;
    for (const Row& row : rows) {
        listener->events.clear();
        PoolData::Get<PlayerData>().level = row.level;
        EventController::CallEvent(GameEvents::NEW_GAME);
        EXPECT_EQ(Pushes(), row.expected) << "level " << row.level;
        EXPECT_EQ(PoolData::Get<PlayerData>().levelFirstTime, row.level);
    }
}

TEST_F(GameFlowAnalytics, TheFirstLevelOfTheRunTakesTheListsFromTheTable) {
    EXPECT_EQ(PoolData::Get<GameController>().listLevelEvent, (std::vector<int>{1, 5}));
    EXPECT_EQ(PoolData::Get<GameController>().listLevelFirstTimeEvent, std::vector<int>{5});
    // `params` fills even without a log, so it holds the pushes of the first frame. The Level
    // property is not a push and is not counted.
    EXPECT_EQ(services.params.size(), 3u) << "play_level, play_level_first_time, play_level_1";
}

TEST_F(GameFlowTest, WithoutAnEventTableNoIndexedLevelEventIsSent) {
    services.log = &listener->events;
    // Level 5 is the one that GameFlowAnalytics has in both lists, so here only the absent table
    // keeps its indexed events from being sent.
    PoolData::Get<PlayerData>().level = 5;
    EventController::CallEvent(GameEvents::NEW_GAME);
    EXPECT_TRUE(PoolData::Get<GameController>().listLevelEvent.empty());
    for (const std::string& line : listener->events) {
        EXPECT_NE(line, "push play_level_5");
        EXPECT_NE(line, "push play_level_first_time_5");
    }
}

TEST_F(GameFlowTest, TheLevelEndEventFollowsTheSaveAndSaysHowItEnded) {
    services.log = &listener->events;
    for (const bool win : {true, false}) {
        listener->events.clear();
        services.params.clear();
        EventController::CallEvent(win ? GameEvents::LEVEL_WIN : GameEvents::LEVEL_LOSE);
        const auto save = std::find(listener->events.begin(), listener->events.end(),
                                    std::string(GameEvents::SAVE_DATA));
        const auto over =
            std::find(listener->events.begin(), listener->events.end(), "push game_over");
        ASSERT_NE(over, listener->events.end());
        // If the save never came, `save` is the end iterator, which is not before `over`, so this
        // fails in that case too.
        EXPECT_LT(save, over) << "win " << win;
        ASSERT_EQ(services.params.size(), 1u);
        EXPECT_EQ(services.params[0].at("isWin"), AnalyticValue(win));
        // Only the type is checked, as the value is a measured time.
        EXPECT_TRUE(std::holds_alternative<long long>(services.params[0].at("time")));
        // The level reported is the one that ended, not the next one.
        EXPECT_EQ(services.params[0].at("level"), AnalyticValue(1LL));
        // The win moved the level to 2. Setting it back lets the loss in the next round report
        // level 1 as well.
        PoolData::Get<PlayerData>().level = 1;
        EventController::CallEvent(GameEvents::NEW_GAME);
    }
}

TEST_F(GameFlowTest, TheExitButtonsPushTheirEventsBeforeTheAdStep) {
    struct Row {
        std::string_view shownBy;
        engine::Button* button;
        const char* expected;
    };
    const Row rows[] = {{GameEvents::LEVEL_WIN, next, "push win_btn_next"},
                        {GameEvents::LEVEL_SETTING, restart, "push setting_restart"},
                        {GameEvents::LEVEL_LOSE, retry, "push lose_btn_retry"}};
    services.log = &listener->events;
    for (const Row& row : rows) {
        // Brings the flow to the state in which the button is offered. Its events are then
        // cleared, so the list compared below comes from the click alone.
        EventController::CallEvent(row.shownBy);
        listener->events.clear();
        row.button->Click();
        EXPECT_EQ(listener->events,
                  (std::vector<std::string>{row.expected, std::string(GameEvents::END_LEVEL_ADS)}))
            << row.expected;
        EventController::CallEvent(GameEvents::NEW_GAME);
    }
}

}  // namespace
}  // namespace linkfall
