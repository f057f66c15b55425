// The boosters on a live board: arming, the target press, the bomb's and the rocket's
// removals, the refresh, and when a booster may be used at all.

#include "board/rules/boosters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/ports/board_effects_view.h"
#include "board/ports/board_services_view.h"
#include "board/ports/board_sound_view.h"
#include "board/ports/in_game_view.h"
#include "board/rules/refill.h"
#include "board/rules/rules_random.h"
#include "frame/analytics/game_play_analytic_event.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::MakeLevel;

// Counts the break, rocket, boom and refresh sounds so that a test can tell which effects ran and
// how often. Selection sounds and haptics are ignored.
class BoosterSound : public IBoardSound {
public:
    void PLaySXdSelect(int) override {}
    void PlaySXBreak(int) override { ++breaks; }
    void PlaySXRocket() override { ++rockets; }
    void PlaySBoom() override { ++booms; }
    void PlaySXRefresh() override { ++refreshes; }
    void HapticSelection() override {}
    int breaks = 0;
    int rockets = 0;
    int booms = 0;
    int refreshes = 0;
};

// Keeps the event names in the order they were pushed. Tests compare the whole list, so an extra
// or repeated event fails as surely as a missing one.
class PushLog : public IBoardServices {
public:
    void PushEvent(const GamePlayAnalyticEvent& event) override { pushed.push_back(event.Name); }
    void SetUserProperty(std::string_view, std::string_view) override {}
    void ShowTryThemePopup() override {}
    std::vector<std::string> pushed;
};

class Boosters : public BoardTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the next lines plug the fakes into `board`.
        BoardTest::SetUp();
        board->sound.Set(&sounds);
        board->services.Set(&hub);
    }

    // Down and up are fed in separate frames, so the board handles the press before it sees the
    // release.
    void Press(int row, int column) {
        engine::Input::FeedDown(0, ScreenOf(row, column));
        Frame();
        engine::Input::FeedUp(0, ScreenOf(row, column));
        Frame();
    }

    // Arms `kind`; the returned counter counts how often the booster was spent.
    std::shared_ptr<int> Arm(TypeSkill kind) {
        // The handler shares ownership of the counter, so the count stays valid for as long as
        // either the board or the test holds it, even after the booster is disarmed or replaced.
        auto spent = std::make_shared<int>(0);
        EXPECT_TRUE(board->ShowChooseBall(kind, [spent] { ++*spent; }));
        return spent;
    }

    // The any-ball goal starts at 999 in these tests and drops by one per ball removed, so 999
    // minus this value is the number of balls taken.
    int AnyLeft() const { return board->State().Goals().Count(PlayerType::AllBall); }

    BoosterSound sounds;
    PushLog hub;
};

TEST_F(Boosters, ABombOnACornerTakesItsFourBallsForNoMoveStarOrRocket) {
    Game().abStar = true;
    // Both numbers are below the four balls the bomb takes. The zero stars and zero rockets
    // checked later therefore don't come from removing too few balls.
    Game().numberBallStar = 1;
    Game().numberBall4Direction = 3;
    Play(boardtest::Checker6());
    auto spent = Arm(TypeSkill::Boom);
    for (const BallColor* ball : board->Balls()) EXPECT_TRUE(ball->isTypeChooseSkill);
    EXPECT_TRUE(board->IsChoosingTarget());

    Press(0, 0);
    EXPECT_EQ(*spent, 1) << "the stock drops as soon as the target is pressed";
    EXPECT_FALSE(board->IsChoosingTarget());
    for (const BallColor* ball : board->Balls()) EXPECT_FALSE(ball->isTypeChooseSkill);
    EXPECT_EQ(AnyLeft(), 999) << "nothing goes before the bomb lands";
    // After half a second the bomb is still on its way; the further 0.3 seconds bring the landing.
    // The two checks bracket the removal without fixing its exact frame.
    Seconds(0.5f);
    EXPECT_TRUE(board->IsBoosterBusy());
    Seconds(0.3f);
    // The block around (0,0) is cut by the board's edges to rows 0 and 1 and columns 0 and 1: 999
    // - 4 = 995.
    EXPECT_EQ(AnyLeft(), 995);
    Settle();
    EXPECT_EQ(board->MovesLeft(), 20);
    EXPECT_EQ(board->Stars(), 0);
    EXPECT_EQ(sounds.booms, 1);
    EXPECT_EQ(sounds.rockets, 0) << "only the rocket booster fires a rocket";
    EXPECT_FALSE(board->State().NextResolutionIsFree());
    EXPECT_EQ(hub.pushed, std::vector<std::string>{"skill_boom"});
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
}

// Writes down where each bomb took off and lands it at once.
class BombFlights : public IBoardEffects {
public:
    void FillPools() override {}
    void SetupLine(engine::LineRenderer&) override {}
    void SetLineRunning(bool) override {}
    void BreakBall(const std::string&, engine::Vector3) override {}
    void FlyStar(engine::Vector3, engine::Vector3, std::function<void()> done) override { done(); }
    void FlyBallIcon(engine::Vector3, engine::Vector3, engine::Color, const std::string&,
                     std::function<void()> done) override {
        done();
    }
    // The callbacks in this fake run at once. A chain that waits for an effect to end would
    // otherwise stay unfinished, since nothing here plays any animation.
    void StartRocket(engine::Vector3, std::function<void()> removal) override { removal(); }
    void StartBoom(engine::Vector3 start, engine::Vector3 end,
                   std::function<void()> isRun) override {
        starts.push_back(start);
        ends.push_back(end);
        isRun();
    }
    std::vector<engine::Vector3> starts;
    std::vector<engine::Vector3> ends;
};

TEST_F(Boosters, TheBombTakesOffFromTheFirstBoosterButtonOrFromBelowTheBoard) {
    BombFlights flights;
    boardtest::FakeScreen screen;
    board->effects.Set(&flights);
    board->screenInGame.Set(&screen);
    screen.boomStart = engine::Vector3{-2.5f, -7.0f, 0.0f};
    Play(boardtest::Checker6());
    Arm(TypeSkill::Boom);
    Press(2, 3);
    ASSERT_EQ(flights.starts.size(), 1u);
    EXPECT_FLOAT_EQ(flights.starts[0].x, -2.5f);
    EXPECT_FLOAT_EQ(flights.starts[0].y, -7.0f);
    const engine::Vector3 target = board->BallAt(2, 3)->GetNode().Position();
    EXPECT_NEAR(flights.ends[0].x, target.x, 1e-4f);
    Settle();

    // The first bomb has settled by now, which matters because arming is refused while a booster
    // is under way.
    screen.boomStart.reset();  // the booster row is not on show
    Arm(TypeSkill::Boom);
    Press(2, 3);
    ASSERT_EQ(flights.starts.size(), 2u);
    EXPECT_NEAR(flights.starts[1].x, flights.ends[1].x, 1e-4f) << "straight up from below";
    EXPECT_LT(flights.starts[1].y, flights.ends[1].y);
    // Both fakes are locals of this test, so they are unplugged before they go out of scope.
    board->effects.Set(nullptr);
    board->screenInGame.Set(nullptr);
}

TEST_F(Boosters, ABombWithTwoBallsInItsBlockRemovesNothingButIsSpent) {
    // Pinwheels beside the corner leave the bomb two balls.
    Play(std::vector<std::string>{"RNBYPR", "YNRGBY", "GBYPRG", "PRGBYP", "BYPRGB", "RGBYPR"});
    // The corner's block reads R and N in row 0, Y and N in row 1. Without the two pinwheels, R
    // and Y are left.
    auto spent = Arm(TypeSkill::Boom);
    Press(0, 0);
    Settle();
    EXPECT_EQ(*spent, 1);
    EXPECT_EQ(AnyLeft(), 999);
    EXPECT_EQ(board->MovesLeft(), 20);
    // No resolution ran to use up the free-move flag. If it stayed set, the player's next link
    // would cost no move.
    EXPECT_FALSE(board->State().NextResolutionIsFree()) << "no free move is left behind";
    EXPECT_FALSE(board->IsBoosterBusy());
    EXPECT_TRUE(board->CanUseBooster());
}

TEST_F(Boosters, TheRocketTakesItsRowAndColumnAndLeavesThePinwheel) {
    Play(std::vector<std::string>{"RGBYPR", "YPRGBY", "GBNPRG", "PRGBYP", "BYPRGB", "RGBYPR"});
    auto spent = Arm(TypeSkill::Direction4);
    Press(2, 2);
    EXPECT_EQ(*spent, 1);
    EXPECT_EQ(sounds.rockets, 1);
    Settle();
    // Row 2 and column 2 hold five balls each besides their crossing. The crossing is the
    // pinwheel, which stays and isn't counted, so 5 + 5 = 10.
    EXPECT_EQ(AnyLeft(), 999 - 10);
    EXPECT_EQ(board->State().Kind({2, 2}), PlayerType::Pinwheel);
    EXPECT_EQ(board->MovesLeft(), 20);
    EXPECT_EQ(hub.pushed, std::vector<std::string>{"skill_rocket"});
}

TEST_F(Boosters, DisarmingSpendsNothingAndArmingAnotherKindReplacesTheHandler) {
    Play(boardtest::Checker6());
    auto bomb = Arm(TypeSkill::Boom);
    board->UnShowChooseBall();
    EXPECT_FALSE(board->IsChoosingTarget());
    for (const BallColor* ball : board->Balls()) EXPECT_FALSE(ball->isTypeChooseSkill);
    EXPECT_FALSE(board->State().NextResolutionIsFree()) << "disarming sets no flag";
    // With choose mode off this is an ordinary press on one ball, too short for a link, so nothing
    // may be removed or spent.
    Press(0, 0);
    Settle();
    EXPECT_EQ(*bomb, 0);
    EXPECT_EQ(AnyLeft(), 999);

    bomb = Arm(TypeSkill::Boom);
    auto rocket = Arm(TypeSkill::Direction4);
    Press(0, 0);
    Settle();
    EXPECT_EQ(*bomb, 0);
    EXPECT_EQ(*rocket, 1);
    // From the corner the rocket takes six balls in row 0 and five more in column 0, 11 in all;
    // the bomb's block would have taken four.
    EXPECT_EQ(AnyLeft(), 999 - 11) << "the rocket's row and column, not the bomb's block";
}

TEST_F(Boosters, TheRefreshRecoloursFromTheRulesStreamAndKeepsPinwheelsAndCounters) {
    Play(std::vector<std::string>{"RGBYPR", "YPRGBY", "GBNPRG", "PRGBYP", "BYPRGB", "RGBYPR"});
    // The expected colours are worked out on copies of the board and of the random stream, before
    // the booster runs. Drawing from the copy leaves the live stream where it was, so the real
    // refresh makes the same draws in the same order.
    rules::BoardState model = board->State();
    SeededRandom stream = rules::RulesRandom();
    const auto expected =
        rules::Refresh(model, rules::AvailableBallColors(board->LevelInPlay()), stream);
    auto spent = Arm(TypeSkill::Refresh);
    // A refresh needs no target, so it is spent inside the arming call and choose mode is not
    // entered.
    EXPECT_EQ(*spent, 1);
    EXPECT_FALSE(board->IsChoosingTarget());
    EXPECT_TRUE(board->IsBoosterBusy());
    Seconds(0.5f);
    EXPECT_FALSE(board->IsBoosterBusy());
    // Each recoloured cell is checked twice, in the rules' state and on the ball shown, because
    // the two could drift apart.
    for (const rules::Recoloured& cell : expected) {
        EXPECT_EQ(board->State().Kind(cell.cell), cell.kind);
        const BallColor* ball = board->BallAt(cell.cell.row, cell.cell.column);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->colorBall, board->State().Kind(cell.cell))
            << cell.cell.row << "," << cell.cell.column;
    }
    EXPECT_EQ(board->State().Kind({2, 2}), PlayerType::Pinwheel);
    EXPECT_EQ(board->State().PinwheelCount({2, 2}), model.PinwheelCount({2, 2}));
    EXPECT_EQ(AnyLeft(), 999);
    EXPECT_EQ(board->MovesLeft(), 20);
    EXPECT_FALSE(board->State().NextResolutionIsFree());
    EXPECT_EQ(sounds.refreshes, 1);
    EXPECT_EQ(hub.pushed, std::vector<std::string>{"skill_refresh"});
}

TEST_F(Boosters, NoBoosterWhileALinkIsHeldOrResolvingAndNoLinkWhileOneIsUnderWay) {
    Play(std::vector<std::string>{"RRRRRR", "GBYPGB", "YPGBYP", "GBYPGB", "YPGBYP", "GBYPGB"});
    // The false leaves the finger down, so the link is still held while the boosters are tried.
    Drag({{0, 0}, {0, 1}, {0, 2}}, false);
    EXPECT_FALSE(board->CanUseBooster());
    EXPECT_FALSE(board->ShowChooseBall(TypeSkill::Boom, [] {}));
    EXPECT_FALSE(board->ShowChooseBall(TypeSkill::Refresh, [] {}));
    Release({0, 2});
    EXPECT_FALSE(board->ShowChooseBall(TypeSkill::Boom, [] {})) << "while it resolves";
    Settle();
    // One move for the link, 20 - 1 = 19: the refused boosters neither spent a move nor made this
    // one free.
    EXPECT_EQ(board->MovesLeft(), 19);

    auto spent = Arm(TypeSkill::Boom);
    Drag({{5, 0}, {4, 1}, {3, 0}}, false);
    EXPECT_TRUE(board->Link().empty()) << "a press in choose mode picks the target";
    Release({3, 0});
    EXPECT_EQ(*spent, 1);
    // These three cells are still the red balls of row 0, a link the board would accept at rest.
    // Its refusal comes from the bomb under way.
    Drag({{0, 3}, {0, 4}, {0, 5}}, false);
    EXPECT_TRUE(board->Link().empty()) << "no link while the bomb flies";
    Release({0, 5});
    Settle();
    EXPECT_EQ(board->MovesLeft(), 19);
    EXPECT_TRUE(board->CanUseBooster());
}

}  // namespace
}  // namespace linkfall
