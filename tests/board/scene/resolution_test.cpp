/*
 * Plays links and booster removals to their end and checks goal counters, stars, rockets, the move
 * charge and the play state. The Resolution fixture supplies two red rows and a goal large enough,
 * where needed, to keep the level from being won. Flights adds effects that hold their callbacks,
 * so a test decides when a star, icon or rocket lands, or lets it land too late. The last tests
 * compare the scene with the rules board over twelve moves, and full motion with reduced motion
 * from the same random seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/bot/link_planner.h"
#include "board/ports/board_effects_view.h"
#include "board/ports/board_sound_view.h"
#include "board/rules/rules_random.h"
#include "board/scene/board_item_bg.h"
#include "board/scene/board_label.h"
#include "engine/render/sprite_renderer.h"
#include "frame/game_events.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::FakeScreen;
using boardtest::MakeLevel;

// Rows 0 and 1 are red, the rest mixed without three of a colour touching.
const std::vector<std::string> kRedRows = {"RRRRRR", "RRRRRR", "GBYPGB",
                                           "YPGBYP", "GBYPGB", "YPGBYP"};
// Runs along row 0 and turns back along row 1, each cell touching the one before, so any leading
// part is a valid link as well. The full nine end at (1,3), where the rocket starts.
const std::vector<GridIndex> kNineReds = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
                                          {0, 5}, {1, 5}, {1, 4}, {1, 3}};

// Takes the first n cells of the path; n must lie between 0 and 9, as the range is not checked.
std::vector<GridIndex> FirstReds(int n) {
    return {kNineReds.begin(), kNineReds.begin() + n};
}

// Numbers are kept as a history, while the two shown flags hold only the latest state. Punches and
// arrivals are counted so that a repeated call is noticed.
class CounterView : public IColorTargetView {
public:
    void SetNumber(int number) override { numbers.push_back(number); }
    void SetNumberShown(bool shown) override { numberShown = shown; }
    void SetTickShown(bool shown) override { tickShown = shown; }
    bool IsCounterActive() const override { return true; }
    void PunchTick() override { ++punches; }
    void SetSkin(PlayerType) override {}
    void PlayFxTarget() override { ++arrivals; }
    std::vector<int> numbers;
    bool numberShown = false;
    bool tickShown = false;
    int punches = 0;
    int arrivals = 0;
};

class CountingSound : public IBoardSound {
public:
    void PLaySXdSelect(int) override {}
    void PlaySXBreak(int number) override { breaks.push_back(number); }
    void PlaySXRocket() override { ++rockets; }
    void HapticSelection() override {}
    std::vector<int> breaks;
    int rockets = 0;
};

class Resolution : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board->sound.Set(&sounds);
    }
    void TearDown() override {
        board->sound.Set(nullptr);
        // Emptied here for the tests that attach a screen and leave it in place until the end.
        board->screenInGame.Set(nullptr);
        BoardTest::TearDown();
    }
    // An any-colour goal of 100 keeps the level open: even nine balls and the rocket's eleven
    // leave 80.
    void PlayRed(int redGoal, int anyGoal, int moves = 20) {
        LevelInfo level = MakeLevel(kRedRows, moves);
        level.r_Balls = redGoal;
        level.Any_Balls = anyGoal;
        Play(level);
    }
    int Left(PlayerType kind) { return board->Goals().GetBallColor(kind).numberColor; }
    CountingSound sounds;
};

TEST_F(Resolution, EveryRemovedBallCountsForItsColourAndForAnyColour) {
    struct Row {
        const char* name;
        bool fxEatBall;
    };
    // The same removal runs with and without flying icons. The counts must agree, and only the
    // number of arrivals differs.
    for (const Row& row : {Row{"numbers rewritten at once", false},
                           Row{"numbers rewritten as the icons land", true}}) {
        SCOPED_TRACE(row.name);
        Game().abFxEatBall = row.fxEatBall;
        PlayRed(10, 20);
        CounterView red;
        CounterView any;
        board->Goals().GetBallColor(PlayerType::PlayerRed).view.Set(&red);
        board->Goals().GetBallColor(PlayerType::AllBall).view.Set(&any);
        Drag(FirstReds(4));
        // Read straight after the release, without Settle. Four reds count twice: 10 - 4 = 6 for
        // red and 20 - 4 = 16 for any colour.
        EXPECT_EQ(Left(PlayerType::PlayerRed), 6);
        EXPECT_EQ(Left(PlayerType::AllBall), 16);
        ASSERT_FALSE(red.numbers.empty()) << "the label changed without waiting";
        EXPECT_EQ(red.numbers.back(), 6);
        EXPECT_EQ(any.numbers.back(), 16);
        EXPECT_EQ(red.arrivals, row.fxEatBall ? 4 : 0) << "one arrival per icon";
        EXPECT_EQ(sounds.breaks, std::vector<int>{4});
        Settle();
        EXPECT_EQ(board->MovesLeft(), 19);
        // Both views are local to this pass of the loop, so the goals must let go of them before
        // they are destroyed.
        board->Goals().GetBallColor(PlayerType::PlayerRed).view.Set(nullptr);
        board->Goals().GetBallColor(PlayerType::AllBall).view.Set(nullptr);
        // The recorder outlives the pass; without clearing, the second one would find two entries
        // instead of one.
        sounds.breaks.clear();
    }
}

TEST_F(Resolution, MetGoalShowsItsTickAndPunchesItOnce) {
    PlayRed(3, 0);
    CounterView red;
    board->Goals().GetBallColor(PlayerType::PlayerRed).view.Set(&red);
    // Adding 0 rewrites the display without changing the count, which shows the unmet state first:
    // number visible, tick hidden.
    board->Goals().GetBallColor(PlayerType::PlayerRed).AddNumberColor(0, true);
    EXPECT_FALSE(red.tickShown);
    EXPECT_TRUE(red.numberShown);
    // Taking 5 from 3 stops at 0 and brings up the tick. Taking one more from a goal already met
    // must not punch the tick again.
    board->Goals().GetBallColor(PlayerType::PlayerRed).AddNumberColor(-5, true);
    board->Goals().GetBallColor(PlayerType::PlayerRed).AddNumberColor(-1, true);
    EXPECT_EQ(Left(PlayerType::PlayerRed), 0) << "never below 0";
    EXPECT_TRUE(red.tickShown);
    EXPECT_FALSE(red.numberShown);
    EXPECT_EQ(red.punches, 1);
    board->Goals().GetBallColor(PlayerType::PlayerRed).view.Set(nullptr);
}

TEST_F(Resolution, StarsComeFromTheFifthRemovedBallOnAndNineFireTheRocket) {
    struct Row {
        int linked;
        int stars;
        int rockets;
    };
    // Each ball after the fourth earns one star: 5 gives 1, 7 gives 3, 9 gives 5. The rocket of
    // the nine removes eleven more balls, but these add no stars.
    const Row rows[] = {{4, 0, 0}, {5, 1, 0}, {7, 3, 0}, {9, 5, 1}};
    FakeScreen screen;
    board->screenInGame.Set(&screen);
    Player().level = 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.linked) + " balls");
        // Goals, moves and stars start anew with the next level, but the sound recorder does not.
        sounds.rockets = 0;
        PlayRed(0, 100);
        Drag(FirstReds(row.linked));
        Settle();
        EXPECT_EQ(board->Stars(), row.stars);
        EXPECT_EQ(screen.shownStars, row.stars) << "the star labels follow the landed stars";
        EXPECT_EQ(sounds.rockets, row.rockets);
        // The rocket clears the last ball's column (6) and the rest of its row (5).
        EXPECT_EQ(Left(PlayerType::AllBall), 100 - row.linked - row.rockets * 11);
        EXPECT_EQ(board->MovesLeft(), 19) << "the rocket of a link is part of its move";
        EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    }
}

TEST_F(Resolution, BoosterRemovalOfNineEarnsNeitherStarsNorTheRocket) {
    PlayRed(0, 100);
    std::vector<rules::Cell> cells;
    for (GridIndex cell : kNineReds) cells.push_back({cell.row, cell.column});
    board->RemoveCellsForBooster(cells);
    // The state changes at once, before any frame has run, so a press cannot slip in between.
    EXPECT_EQ(board->PlayState(), StatePlayGame::Waiting) << "no link starts under a booster";
    Settle();
    EXPECT_EQ(board->Stars(), 0);
    EXPECT_EQ(sounds.rockets, 0);
    // 100 - 9 = 91. A rocket would have taken another eleven.
    EXPECT_EQ(Left(PlayerType::AllBall), 91);
    EXPECT_EQ(board->MovesLeft(), 20) << "a booster's removal is free";
    // The free turn a booster grants is used up by its own removal, so the player's next link is
    // charged.
    EXPECT_FALSE(board->State().NextResolutionIsFree());
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
}

// Follows one turn through time. At 0.1 s the balls still shrink, although move and goal are
// already charged; at 0.3 s the board is refilled but still waits; at 0.8 s it is open again.
TEST_F(Resolution, BoardWaitsFromTheReleaseToTheEndOfTheChain) {
    PlayRed(0, 100);
    Drag(FirstReds(3));
    Seconds(0.1f);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Waiting) << "balls still shrinking";
    EXPECT_EQ(board->MovesLeft(), 19) << "the rules charged the move at the release";
    EXPECT_EQ(board->Goals().GetBallColor(PlayerType::AllBall).numberColor, 97);
    Seconds(0.2f);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Waiting) << "refilled, chain running";
    // The reds of row 1 have fallen into row 0, so these cells hold three reds again. The link
    // stays empty because of the waiting state, not for lack of matching balls.
    Drag(FirstReds(3), false);
    EXPECT_TRUE(board->Link().empty()) << "no new link while waiting";
    Release({0, 2});
    Seconds(0.5f);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    EXPECT_EQ(board->MovesLeft(), 19);
}

TEST_F(Resolution, WinningRemovalCostsNoMove) {
    // With a single move left, a charge would show as 0, so the 1 that remains proves the winning
    // removal was free.
    PlayRed(3, 0, 1);
    Drag(FirstReds(3));
    Settle();
    EXPECT_EQ(Count(GameEvents::LEVEL_WIN), 1);
    EXPECT_EQ(Count(GameEvents::LEVEL_LOSE), 0);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Win);
    EXPECT_EQ(board->MovesLeft(), 1);
}

TEST_F(Resolution, LastMoveWithoutTheGoalsOffersTheContinueOrLosesWithoutAScreen) {
    for (bool withScreen : {true, false}) {
        SCOPED_TRACE(withScreen ? "with the in-game screen" : "without a screen");
        // Events pile up over the whole test, and the second pass must count only its own.
        recorder->events.clear();
        FakeScreen screen;
        board->screenInGame.Set(withScreen ? &screen : nullptr);
        PlayRed(10, 0, 1);
        Drag(FirstReds(3));
        Settle();
        EXPECT_EQ(board->MovesLeft(), 0);
        // -1 means the screen was never told a number, as happens in the pass where it is not
        // attached.
        EXPECT_EQ(screen.shownMoves, withScreen ? 0 : -1);
        EXPECT_EQ(screen.continueOffers, withScreen ? 1 : 0);
        EXPECT_EQ(Count(GameEvents::LEVEL_LOSE), withScreen ? 0 : 1);
        // With a screen the level stays open behind the offer, so no loss is reported yet. Without
        // one there is nobody to ask and the level is lost directly.
        EXPECT_EQ(board->PlayState(), withScreen ? StatePlayGame::Waiting : StatePlayGame::Lose);
        board->screenInGame.Set(nullptr);
    }
}

TEST_F(Resolution, FreeResolutionAfterABoosterThenMovesAreChargedAgain) {
    PlayRed(0, 100);
    // Makes only the next resolution free: the first link leaves 20 moves, the second leaves 19.
    board->MarkBoosterUsed();
    Drag(FirstReds(3));
    Settle();
    EXPECT_EQ(board->MovesLeft(), 20);
    EXPECT_FALSE(board->State().NextResolutionIsFree());
    // The same cells work twice because the reds of row 1 drop into row 0 after the first removal.
    Drag(FirstReds(3));
    Settle();
    EXPECT_EQ(board->MovesLeft(), 19);
}

TEST_F(Resolution, BoxUnderARemovedBallCountsABoxAndAnAnyColourItem) {
    Game().abLevelBoss = true;
    Player().level = 5;
    // X places one box under cell (0,0), which the link of three passes over; the other cells have
    // none.
    LevelInfo bossBoard = MakeLevel({"XUUUUU", "UUUUUU", "UUUUUU", "UUUUUU", "UUUUUU", "UUUUUU"});
    bossBoard.Boxes = 1;
    bossBoard.Any_Balls = 10;
    config->listBossV1 = {bossBoard};
    Play(kRedRows);
    // The box must be standing first, or the 0 expected after the removal would prove nothing.
    ASSERT_EQ(board->groupBoard->groupGridBoard.At(0, 0)->numberBreak, 1);
    Drag(FirstReds(3));
    const ItemBoardBG* item = board->groupBoard->groupGridBoard.At(0, 0);
    EXPECT_EQ(item->numberBreak, 0);
    EXPECT_FALSE(item->spBoard->Enabled());
    EXPECT_EQ(item->txtDebug->text, "0");
    EXPECT_EQ(Left(PlayerType::Box), 0);
    // Three balls and the box each count as one item of any colour: 10 - 4 = 6.
    EXPECT_EQ(Left(PlayerType::AllBall), 6);
    Settle();
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    // Refilling the cell above must not set the box up again.
    EXPECT_EQ(board->groupBoard->groupGridBoard.At(0, 0)->numberBreak, 0) << "broken for good";
}

TEST(BoardGoals, ListTargetFeedsAnyColourFirstThenEachUnmetKindOnce) {
    BoardGoals goals;
    goals.InitGoal(5, 0, 3, 0, 0, 10, 0);
    const std::vector<PlayerType> kinds = {PlayerType::PlayerBlue, PlayerType::PlayerRed,
                                           PlayerType::PlayerBlue, PlayerType::PlayerGreen};
    const std::vector<ColorTarget*> targets = goals.GetListTarget(kinds);
    // Blue is asked for twice but listed once, green has no goal and drops out, and the any-colour
    // target comes first although the list does not name it.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0]->colorType, PlayerType::AllBall);
    EXPECT_EQ(targets[1]->colorType, PlayerType::PlayerBlue);
    EXPECT_EQ(targets[2]->colorType, PlayerType::PlayerRed);
    goals.ShowCount(PlayerType::PlayerRed, 0, true);
    goals.ShowCount(PlayerType::Box, 4, true);  // no box counter is shown: nothing changes
    const auto shown = goals.VisibleGoals();
    // A goal whose shown count has reached 0 stays among the visible ones, so red is still listed.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::pair<PlayerType, int>{PlayerType::PlayerRed, 0}));
    EXPECT_EQ(std::string(PlayerTypeName(shown[2].first)), "AllBall");
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

// Effects that keep every landing callback until the test lets it land.
class HeldEffects : public IBoardEffects {
public:
    void FillPools() override { ++pools; }
    void SetupLine(engine::LineRenderer&) override { ++lineSetups; }
    void SetLineRunning(bool running) override { lineRunning = running; }
    void BreakBall(const std::string& effect, engine::Vector3) override {
        breaks.push_back(effect);
    }
    void FlyStar(engine::Vector3, engine::Vector3 to, std::function<void()> done) override {
        starTargets.push_back(to);
        landings.push_back(std::move(done));
    }
    void FlyBallIcon(engine::Vector3, engine::Vector3, engine::Color, const std::string& sprite,
                     std::function<void()> done) override {
        iconSprites.push_back(sprite);
        landings.push_back(std::move(done));
    }
    // Rockets are kept apart from the other landings, so LandAll does not set one off; a test
    // calls it by hand.
    void StartRocket(engine::Vector3, std::function<void()> removal) override {
        rockets.push_back(std::move(removal));
    }
    void LandAll() {
        // The list is moved out before it is walked. A landing that starts another flight then
        // adds to the fresh list and not to the one being iterated, and the new flight waits for
        // the next call.
        auto held = std::move(landings);
        landings.clear();
        for (auto& land : held) land();
    }
    int pools = 0;
    int lineSetups = 0;
    bool lineRunning = false;
    std::vector<std::string> breaks;
    std::vector<engine::Vector3> starTargets;
    std::vector<std::string> iconSprites;
    std::vector<std::function<void()>> landings;
    std::vector<std::function<void()>> rockets;
};

class Flights : public Resolution {
protected:
    void SetUp() override {
        Resolution::SetUp();
        board->screenInGame.Set(&screen);
        board->effects.Set(&effects);
        // Stars do not fly on level one, so the tests here start from level two.
        Player().level = 2;
    }
    void TearDown() override {
        // The effects are a member of this fixture and go before the board does. The screen port
        // is emptied by the base fixture's TearDown.
        board->effects.Set(nullptr);
        Resolution::TearDown();
    }
    FakeScreen screen;
    HeldEffects effects;
};

TEST_F(Flights, StarLabelsChangeWhenTheStarsLand) {
    PlayRed(0, 100);
    EXPECT_EQ(effects.pools, 1);
    Drag(FirstReds(6));
    EXPECT_EQ(effects.breaks.size(), 6u);
    EXPECT_EQ(effects.breaks.front(), "fx_break_red");
    Seconds(0.3f);
    // Six balls earn two stars, and the board counts them at once. The label keeps 0 until the
    // flights land, so the two values differ in between.
    EXPECT_EQ(board->Stars(), 2);
    EXPECT_EQ(effects.starTargets.size(), 2u);
    EXPECT_EQ(screen.shownStars, 0) << "not landed yet";
    effects.LandAll();
    EXPECT_EQ(screen.shownStars, 2);
    Settle();
}

TEST_F(Flights, NoStarFliesOnLevelOneOrWhileTheGiftCanBeClaimed) {
    struct Row {
        const char* name;
        int level;
        bool progressReward;
        bool giftInteractable;
        std::size_t flights;
    };
    // A flight is only for show: the star itself and, with the progress reward on, the gift box
    // point are credited whether or not anything flies.
    const Row rows[] = {{"level 2", 2, false, false, 1u},
                        {"level 1", 1, false, false, 0u},
                        {"gift claimable", 2, true, true, 0u},
                        {"gift not claimable", 2, true, false, 1u}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Player().level = row.level;
        Player().expGiftBox = 0;
        Game().abProgressReward = row.progressReward;
        screen.giftInteractable = row.giftInteractable;
        effects.starTargets.clear();
        PlayRed(0, 100);
        Drag(FirstReds(5));
        Settle();
        EXPECT_EQ(board->Stars(), 1) << "the star is earned either way";
        EXPECT_EQ(effects.starTargets.size(), row.flights);
        EXPECT_EQ(Player().expGiftBox, row.progressReward ? 1 : 0);
        // Drops the held flight without landing it, so it cannot write to the screen during the
        // next row.
        effects.landings.clear();
    }
}

TEST_F(Flights, ARocketStillInTheAirIsPlayedBeforeTheTurnAndTheMoveCharge) {
    PlayRed(0, 100);
    Drag(FirstReds(9));
    Seconds(0.8f);
    ASSERT_EQ(effects.rockets.size(), 1u) << "fired, held in the air";
    // Only the nine linked balls are gone so far; the rocket's row and column wait for its
    // callback.
    EXPECT_EQ(Left(PlayerType::AllBall), 91) << "its removal waits for it";
    Seconds(1.2f);
    // The wait for the rocket is over: its removal and refill played, then the end step.
    EXPECT_EQ(Left(PlayerType::AllBall), 100 - 9 - 11);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    EXPECT_EQ(screen.shownMoves, 19);
    const std::vector<std::vector<int>> settled = board->GridKinds();
    // Runs the held callback after its work has been done. It must find nothing left to do, or
    // eleven more balls would go.
    effects.rockets.front()();  // the late landing
    Settle();
    EXPECT_EQ(Left(PlayerType::AllBall), 100 - 9 - 11) << "nothing is removed twice";
    EXPECT_EQ(board->GridKinds(), settled);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) EXPECT_FALSE(board->BallAt(r, c)->isSelect) << r << "," << c;
    }
}

TEST_F(Flights, LandingsAndRocketsOfAnEarlierLevelChangeNothingAfterARestart) {
    Game().abFxEatBall = true;
    PlayRed(30, 100);
    Drag(FirstReds(9));
    Seconds(1.0f);
    ASSERT_EQ(effects.rockets.size(), 1u) << "the long link's rocket is in the air";
    ASSERT_FALSE(effects.landings.empty());
    EXPECT_EQ(effects.iconSprites.front(), "ball_red_0");
    // Taken out of the list, so the test keeps the old level's rocket in its own hands while the
    // new level is set up.
    auto rocket = std::move(effects.rockets.front());

    Play(MakeLevel(kRedRows, 15));
    // A value no star count can have, so any write by an old landing would show.
    screen.shownStars = -1;
    const std::vector<std::vector<int>> before = board->GridKinds();
    effects.LandAll();
    rocket();
    Settle();
    EXPECT_EQ(screen.shownStars, -1);
    EXPECT_EQ(board->GridKinds(), before) << "the old rocket removed nothing";
    EXPECT_EQ(board->MovesLeft(), 15);
    EXPECT_EQ(board->Stars(), 0);
}

}  // namespace
}  // namespace linkfall

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::MakeLevel;

using ShownBoard = BoardTest;

// Whatever a resolution did (falls, refills, a rocket, a pinwheel's turn), once it has played
// every ball shows its cell's kind as the rules hold it, at its cell, at full size.
TEST_F(ShownBoard, BallsShowTheRulesBoardAfterEveryResolution) {
    Game().abItemPinwheel = true;
    Player().level = 7;  // a pinwheel level
    const std::vector<std::string> rows = {"RRRRRR", "RRRGBY", "GBYPGB",
                                           "YPGBYP", "GBYPGB", "YPGBYP"};
    Play(MakeLevel(rows, 30));
    ASSERT_EQ(board->Pinwheels().size(), 1u);
    // The nine reds first (a rocket), then whatever the bot would play.
    std::vector<GridIndex> link = {{0, 5}, {0, 4}, {0, 3}, {1, 2}, {1, 1},
                                   {1, 0}, {0, 0}, {0, 1}, {0, 2}};
    for (int move = 0; move < 12; ++move) {
        SCOPED_TRACE("move " + std::to_string(move + 1));
        Drag(link);
        Settle();
        if (move == 0) {
            // Nine balls earn 9 - 4 = 5 stars. Fewer would mean the link broke on the way, for
            // example at a pinwheel standing on one of its cells.
            ASSERT_EQ(board->Stars(), 5) << "the nine reds were taken";
        }
        const rules::BoardState& state = board->State();
        for (int r = 0; r < state.Rows(); ++r) {
            for (int c = 0; c < state.Columns(); ++c) {
                const BallColor* ball = board->BallAt(r, c);
                ASSERT_NE(ball, nullptr);
                // The scene moves its own ball objects and the rules keep their own grid, so a
                // fall or turn played differently from how it was computed shows up here as a
                // wrong kind in some cell.
                EXPECT_EQ(ball->colorBall, state.Kind({r, c})) << r << "," << c;
                EXPECT_EQ(ball->indexRow, r);
                EXPECT_EQ(ball->indexColumn, c);
                EXPECT_FALSE(ball->isSelect);
                EXPECT_FLOAT_EQ(ball->GetNode().localScale.x, 0.8f);
                const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(r, c);
                EXPECT_NEAR(ball->GetNode().Position().y, cell.y, 1e-4f) << r << "," << c;
            }
        }
        const BallColor* pinwheel = board->Pinwheels().front();
        EXPECT_EQ(pinwheel->txtPinwheel->text,
                  std::to_string(state.PinwheelCount({pinwheel->indexRow, pinwheel->indexColumn})));
        EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
        const auto next = bot::LinkPlanner::ChooseLink(bot::PlannerBoard{state, {}, 9});
        // Stops the test before an empty result is read; it also demands that each resolution
        // leaves a link to play.
        ASSERT_TRUE(next);
        link.clear();
        for (rules::Cell cell : *next) link.push_back({cell.row, cell.column});
    }
}

using ReducedMotionRefill = BoardTest;

// The fall of new balls is quicker under reduced motion, and only the fall: the same link on
// the same board and stream leaves the same board, counters and events, in the same order.
TEST_F(ReducedMotionRefill, TheBallsFallInHalfTheTimeAndTheBoardEndsTheSame) {
    struct Played {
        float playableAfter = -1.0f;  ///< seconds from the release until a link may start
        float restedAfter = -1.0f;    ///< until every ball sits at its cell
        float deepest = 0.0f;         ///< how far a ball ever went below its cell
        std::vector<PlayerType> kinds;
        std::vector<std::string> events;
        int movesLeft = 0;
    };
    auto play = [&](bool reduced) {
        Player().reducedMotion = reduced;
        // Seeding before Play gives both runs the same draws, so a difference between them can
        // only come from the motion setting.
        rules::SeedRulesRandom(5);
        Play(kRedRows);
        // Cleared after Play, so only the events of the link itself are compared.
        recorder->events.clear();
        Drag(FirstReds(4));
        Played seen;
        // Two seconds of frames. Each pass reads the board before advancing it, so the first
        // sample shows the state right after the release.
        for (int frame = 1; frame <= 120; ++frame) {
            const float t = static_cast<float>(frame) / 60.0f;
            if (seen.playableAfter < 0.0f && board->PlayState() == StatePlayGame::IsPlay)
                seen.playableAfter = t;
            bool rested = true;
            for (int r = 0; r < 6; ++r) {
                for (int c = 0; c < 6; ++c) {
                    const engine::Vector3 cell = board->groupBall->groupGridPositionBall.At(r, c);
                    const float below = board->BallAt(r, c)->GetNode().Position().y - cell.y;
                    seen.deepest = std::min(seen.deepest, below);
                    rested = rested && std::abs(below) < 1e-4f;
                }
            }
            // Balls also sit at their cells before the fall begins. Forgetting the time whenever
            // one is off its cell leaves the start of the last rest, not of that first one.
            if (!rested) seen.restedAfter = -1.0f;
            if (rested && seen.restedAfter < 0.0f) seen.restedAfter = t;
            Frame();
        }
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) seen.kinds.push_back(KindAt(r, c));
        seen.events = recorder->events;
        seen.movesLeft = board->MovesLeft();
        return seen;
    };
    const Played full = play(false);
    const Played reduced = play(true);
    // The removal takes 0.2 s in both runs; only what follows is halved, so 0.2 + 0.5 = 0.7 s
    // becomes 0.2 + 0.25 = 0.45 s. The margin of two and a half frames allows for sampling once a
    // frame.
    EXPECT_NEAR(full.playableAfter, 0.7f, 2.5f / 60.0f) << "removal, 0.2 s, refill, 0.5 s";
    EXPECT_NEAR(reduced.playableAfter, 0.45f, 2.5f / 60.0f) << "the wait for the fall halved";
    EXPECT_NEAR(full.restedAfter, 0.4f, 2.5f / 60.0f) << "a 0.2 s fall after 0.2 s";
    EXPECT_NEAR(reduced.restedAfter, 0.3f, 2.5f / 60.0f) << "a 0.1 s fall";
    // Under full motion a ball must dip below its cell by more than a rounding error; under
    // reduced motion it may not.
    EXPECT_LT(full.deepest, -1e-3f) << "a new ball overshoots its cell and settles back";
    EXPECT_GE(reduced.deepest, -1e-4f) << "and stops at it under reduced motion";
    EXPECT_EQ(reduced.kinds, full.kinds);
    // The order of the events counts as well, so a shorter wait must not let one step overtake
    // another.
    EXPECT_EQ(reduced.events, full.events);
    EXPECT_EQ(reduced.movesLeft, full.movesLeft);
}

}  // namespace
}  // namespace linkfall
