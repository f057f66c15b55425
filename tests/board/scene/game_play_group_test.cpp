/*
 * Starts levels on a live board and reads back what was built: the grid and its balls, the
 * camera's view, pinwheels, box overlays, moves, goals and skins. The game and player records and
 * the level config are inputs to that build, so tests change them before calling Play. Later tests
 * follow control out of the build, through the goal intro to open play, and through fakes plugged
 * into the board's ports. Several tests call Play more than once on the same board, which also
 * checks that nothing of the earlier level is left over.
 */
#include "board/scene/game_play_group.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/board_test_fixture.h"
#include "board/ports/board_services_view.h"
#include "board/ports/draw_line_view.h"
#include "board/scene/board_item_bg.h"
#include "board/scene/board_label.h"
#include "content/level_kind.h"
#include "engine/render/sprite_renderer.h"
#include "frame/analytics/game_play_analytic_event.h"
#include "frame/game_events.h"
#include "util/random_pro.h"

namespace linkfall {
namespace {

using boardtest::BoardTest;
using boardtest::FakeScreen;
using boardtest::KindOf;
using boardtest::MakeLevel;

using Construction = BoardTest;

TEST_F(Construction, GridTakesTheLevelsSizeAndColoursWithRowZeroAtTheBottom) {
    struct Row {
        const char* name;
        std::vector<std::string> rows;
        float orthographicSize;
    };
    // In these rows the view grows by 0.6 for each column past six. The last row shows that width
    // can decide it: eight columns give 5 + 2 * 0.6 = 6.2, though the board is just six high.
    const Row rows[] = {
        {"6 x 6", boardtest::Checker6(), 5.0f},
        {"7 x 7",
         {"RGBYPRG", "YPRGBYP", "GBYPRGB", "PRGBYPR", "BYPRGBY", "RGBYPRG", "YPRGBYP"},
         5.6f},
        {"8 wide, 6 high",
         {"RGBYPRGB", "YPRGBYPR", "GBYPRGBY", "PRGBYPRG", "BYPRGBYP", "RGBYPRGB"},
         6.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Play(row.rows);
        const auto& grid = board->groupBall->groupGridBall;
        const int height = static_cast<int>(row.rows.size());
        const int width = static_cast<int>(row.rows.front().size());
        ASSERT_EQ(grid.Rows(), height);
        ASSERT_EQ(grid.Columns(), width);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const BallColor* ball = board->BallAt(r, c);
                ASSERT_NE(ball, nullptr);
                EXPECT_EQ(ball->colorBall, KindOf(row.rows[r][c])) << r << "," << c;
                EXPECT_EQ(ball->indexRow, r);
                EXPECT_EQ(ball->indexColumn, c);
                // A node's name carries its row and column, so it has to agree with the ball's
                // indices.
                EXPECT_EQ(ball->GetNode().Name(), std::to_string(r) + "_" + std::to_string(c));
            }
        }
        const engine::Vector3 first = board->BallAt(0, 0)->GetNode().Position();
        const engine::Vector3 up = board->BallAt(1, 0)->GetNode().Position();
        const engine::Vector3 right = board->BallAt(0, 1)->GetNode().Position();
        const engine::Vector3 last = board->BallAt(height - 1, width - 1)->GetNode().Position();
        const engine::Vector3 centre = board->groupBall->GetNode().Position();
        EXPECT_GT(up.y, first.y) << "row 0 is the bottom row";
        EXPECT_GT(right.x, first.x);
        // The midpoint of two opposite corner balls is the middle of the grid, whether its sides
        // are odd or even.
        EXPECT_NEAR((first.x + last.x) / 2.0f, centre.x, 1e-4f) << "centred on the grid node";
        EXPECT_NEAR((first.y + last.y) / 2.0f, centre.y, 1e-4f);
        EXPECT_FLOAT_EQ(camera->orthographicSize, row.orthographicSize);
        // Sizes change from one Play to the next on the same board. The 8 by 6 level needs 48
        // balls after a level of 49, so one ball left behind would show here.
        EXPECT_EQ(board->Balls().size(), static_cast<std::size_t>(width * height));
    }
}

TEST_F(Construction, TallScreenWidensTheViewJustEnoughToShowEveryColumn) {
    engine::Screen::SetSize(1080, 2400);
    Play(boardtest::Checker6());
    // orthographicSize is half the height of the view, and half the width is that times the
    // aspect. At 1080 / 2400 = 0.45 the usual size 5 shows just 2.25 units to each side, so the
    // size is worked back from the half width the board needs.
    const float halfWidth = 0.5f * 6 * board->groupBall->Yspace;
    EXPECT_FLOAT_EQ(camera->orthographicSize, halfWidth / (1080.0f / 2400.0f));
    EXPECT_GT(camera->orthographicSize, 5.0f);
}

TEST_F(Construction, ATallBoardOnAShortScreenWidensTheViewUntilNoBarCoversABall) {
    // A 9:16 screen whose top bar and booster row leave the middle 56% to the board.
    engine::Screen::SetSize(540, 960);
    FakeScreen screen;
    screen.band = {255.0f, 790.0f};
    board->screenInGame.Set(&screen);
    const std::vector<std::string> rows[] = {
        {"RGBYP", "YPRGB", "GBYPR", "PRGBY", "BYPRG", "RGBYP", "YPRGB"},  // 5 wide, 7 high
        boardtest::Checker6(),
    };
    // The order matters: the tall board widens the view first, and the 6 by 6 board after it must
    // bring the size back to 5, as the check behind the loop expects.
    for (const auto& level : rows) {
        SCOPED_TRACE(std::to_string(level.size()) + " rows");
        Play(level);
        // The ball's radius in world units: half the cell spacing, times the scale the grid's node
        // really has after its parents' scales.
        const float radius =
            0.5f * board->groupBall->Xspace * board->groupBall->GetNode().LossyScale().y;
        // The balls of a row share one height, so column 0 stands for the whole row.
        for (int r = 0; r < board->groupBall->groupGridBall.Rows(); ++r) {
            const engine::Vector3 centre = board->BallAt(r, 0)->GetNode().Position();
            const float top = camera
                                  ->WorldToScreenPoint(centre + engine::Vector3{0.0f, radius, 0.0f},
                                                       engine::Screen::Size())
                                  .y;
            const float bottom =
                camera
                    ->WorldToScreenPoint(centre - engine::Vector3{0.0f, radius, 0.0f},
                                         engine::Screen::Size())
                    .y;
            // Taking the smaller and the larger of the two edges keeps the check independent of
            // whether screen y grows upwards or downwards. Half a pixel is left for rounding.
            EXPECT_GE(std::min(top, bottom), screen.band.top - 0.5f) << "row " << r;
            EXPECT_LE(std::max(top, bottom), screen.band.bottom + 0.5f) << "row " << r;
        }
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << "a board that fits keeps the usual view";
}

TEST_F(Construction, RandomKindTilesBecomeAvailableColoursAndOtherKindsAreWarnedAbout) {
    struct Row {
        const char* name;
        std::string tiles;
        bool warns;
    };
    const Row rows[] = {
        {"box, wall, boom, random and any-colour tiles", "XWO?AXWO?", false},
        {"unknown and ice tiles", "UIUIUIUIU", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Warnings pile up across levels, so the list is emptied to keep one row's warning from
        // being counted for the next.
        warnings.clear();
        // Nine characters make a 3 by 3 board, three to a row with row 0 first.
        LevelInfo level =
            MakeLevel({row.tiles.substr(0, 3), row.tiles.substr(3, 3), row.tiles.substr(6, 3)});
        // Two colours are allowed, so a ball drawn from the full set of colours would soon be
        // caught below.
        level.AvailableColors = {PlayerType::PlayerGreen, PlayerType::PlayerYellow};
        Play(level);
        for (const BallColor* ball : board->Balls()) {
            EXPECT_TRUE(ball->colorBall == PlayerType::PlayerGreen ||
                        ball->colorBall == PlayerType::PlayerYellow)
                << PlayerTypeName(ball->colorBall);
        }
        // A tile that stands for a random colour is filled silently. Unknown and ice tiles also
        // end up as balls of an available colour, but with a warning.
        EXPECT_EQ(Warned("tiles hold no ball kind"), row.warns);
    }
}

TEST_F(Construction, AnAuthoredPinwheelTileStandsWhereItWasPlaced) {
    warnings.clear();
    // The board is 3 by 3, a size on which no seeded pinwheel is placed, so the one found must
    // come from the N in the middle of the tiles.
    Play(MakeLevel({"RGB", "YNP", "GBR"}));
    ASSERT_EQ(board->Pinwheels().size(), 1u);
    const BallColor& pinwheel = *board->Pinwheels().front();
    EXPECT_EQ(board->BallAt(1, 1), &pinwheel);
    EXPECT_EQ(pinwheel.colorBall, PlayerType::Pinwheel);
    EXPECT_EQ(pinwheel.numberPinwheel, 2);
    EXPECT_EQ(board->State().Kind({1, 1}), PlayerType::Pinwheel);
    EXPECT_FALSE(Warned("tiles hold no ball kind"));
}

TEST_F(Construction, PinwheelStandsOnlyOnSixBySixPinwheelLevelsAtTheSeededSpot) {
    const std::vector<std::string> sixBySix = boardtest::Checker6();
    const std::vector<std::string> sevenBySeven = {"RGBYPRG", "YPRGBYP", "GBYPRGB", "PRGBYPR",
                                                   "BYPRGBY", "RGBYPRG", "YPRGBYP"};
    // This board has 36 cells just like the 6 by 6 one, so a test of the cell count alone would
    // wrongly give it a pinwheel.
    const std::vector<std::string> nineByFour = {"RGBYPRGBY", "YPRGBYPRG", "GBYPRGBYP",
                                                 "PRGBYPRGB"};
    struct Row {
        const char* name;
        bool flag;
        int level;
        const std::vector<std::string>* rows;
        bool expectPinwheel;
    };
    const Row rows[] = {
        {"6 x 6 pinwheel level", true, 7, &sixBySix, true},
        {"6 x 6 pinwheel level, later", true, 12, &sixBySix, true},
        {"flag off", false, 7, &sixBySix, false},
        {"not a pinwheel level", true, 3, &sixBySix, false},
        {"7 x 7 board", true, 7, &sevenBySeven, false},
        {"9 x 4 board of 36 cells", true, 7, &nineByFour, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game().abItemPinwheel = row.flag;
        Player().level = row.level;
        // The level check looks at neither the flag nor the board's size: it holds for level 7
        // even with the flag off. The rows that expect no pinwheel on level 7 therefore depend on
        // the board making those two checks itself.
        ASSERT_EQ(isLevelPinwheel(Game(), Player()), row.level != 3);
        // Playing the level twice shows that the spot is the same on a retry and that the first
        // pinwheel doesn't stay on the board beside the second.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Play(*row.rows);
            int pinwheels = 0;
            for (const BallColor* ball : board->Balls()) pinwheels += ball->isBallStatic();
            ASSERT_EQ(pinwheels, row.expectPinwheel ? 1 : 0);
            ASSERT_EQ(board->Pinwheels().size(), row.expectPinwheel ? 1u : 0u);
            if (!row.expectPinwheel) continue;
            // The expected spot is drawn again from a fresh generator seeded with the level
            // number. The draw picks an entry of the list, and the entry is a tile number counted
            // row by row: on six columns, tile 14 would be row 2, column 2.
            const int draw = RandomPro(row.level).Range(0, 4);
            const int tile = Game().listIndexPinwheel[static_cast<std::size_t>(draw)];
            const BallColor& pinwheel = *board->Pinwheels().front();
            EXPECT_EQ(pinwheel.indexRow * 6 + pinwheel.indexColumn, tile) << "attempt " << attempt;
            EXPECT_EQ(pinwheel.numberPinwheel, 2);
            EXPECT_EQ(pinwheel.txtPinwheel->text, "2");
            EXPECT_TRUE(pinwheel.txtPinwheel->Enabled());
            EXPECT_TRUE(pinwheel.tweenerRotationIcon.IsActive());
        }
    }
}

TEST_F(Construction, MovesComeFromTheRecordOrBossBoardLessTheChangeMoveShare) {
    struct Row {
        const char* name;
        bool changeMove;
        bool boss;
        int level;
        int expectedMoves;
    };
    // The share taken off comes out in whole moves. 25 * 25 / 100 is 6.25 and costs 6, leaving 19;
    // for the boss board 30 * 25 / 100 is 7.5 and costs 7, leaving 23.
    const Row rows[] = {
        {"plain level", false, false, 1, 25},
        {"abChangeMove at ratio 25: 25 - 625 / 100", true, false, 1, 19},
        {"boss level takes the boss board's moves", false, true, 5, 30},
        {"boss level with abChangeMove", true, true, 5, 23},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game().abChangeMove = row.changeMove;
        Game().abLevelBoss = row.boss;
        Player().level = row.level;
        LevelInfo bossBoard = MakeLevel(boardtest::Checker6(), 30);
        bossBoard.Boxes = 4;
        // The boss board is configured in all the rows, so its mere presence must not turn a plain
        // level into a boss level; the flag and the level number decide.
        config->listBossV1 = {bossBoard};
        LevelInfo level = MakeLevel(boardtest::Checker6(), 25);
        level.r_Balls = 7;
        Play(level);
        EXPECT_EQ(board->MovesLeft(), row.expectedMoves);
        // A boss level takes its goals from the boss board too. The record's seven red balls then
        // drop out and the four boxes take their place; on a plain level it is the other way
        // round.
        EXPECT_EQ(board->Goals().GetBallColor(PlayerType::PlayerRed).numberColor, row.boss ? 0 : 7);
        EXPECT_EQ(board->Goals().GetBallColor(PlayerType::Box).numberColor, row.boss ? 4 : 0);
        EXPECT_EQ(board->IsBossBoard(), row.boss);
    }
}

TEST_F(Construction, BossLevelLaysOneOverlayPerCellWithTheBoardsBoxes) {
    Game().abLevelBoss = true;
    Player().level = 5;
    // Five tiles are X: three in row 0, one at (2,2) and one at (5,5). The remaining cells still
    // get an overlay, with no hits left and its sprite off.
    config->listBossV1 = {MakeLevel({"XUXUXU", "UUUUUU", "UUXUUU", "UUUUUU", "UUUUUU", "UUUUUX"})};
    Play(boardtest::Checker6());
    const auto& overlays = board->groupBoard->groupGridBoard;
    ASSERT_EQ(overlays.Rows(), 6);
    ASSERT_EQ(overlays.Columns(), 6);
    int boxes = 0;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const ItemBoardBG* item = overlays.At(r, c);
            ASSERT_NE(item, nullptr);
            // The same five cells as in the map above, written as a rule so that each overlay is
            // checked by position and not just by the total.
            const bool box = (r == 0 && c % 2 == 0) || (r == 2 && c == 2) || (r == 5 && c == 5);
            EXPECT_EQ(item->numberBreak, box ? 1 : 0) << r << "," << c;
            EXPECT_EQ(item->spBoard->Enabled(), box);
            EXPECT_EQ(item->txtDebug->text, box ? "1" : "0") << "the label shows hits left";
            const engine::Vector3 at = item->GetNode().Position();
            const engine::Vector3 ball = board->BallAt(r, c)->GetNode().Position();
            EXPECT_NEAR(at.x, ball.x, 1e-4f);
            EXPECT_NEAR(at.y, ball.y, 1e-4f);
            boxes += box;
        }
    }
    EXPECT_EQ(boxes, 5);
    EXPECT_EQ(KindAt(0, 0), PlayerType::PlayerRed) << "the balls come from the level record";
}

TEST_F(Construction, ShortTileListsFillEveryCellAndExtraTilesMakeNoBalls) {
    LevelInfo shortLevel = MakeLevel(boardtest::Checker6());
    // 30 tiles fill rows 0 to 4. Row 5, tiles 30 to 35, has none, so its balls get drawn colours
    // and the warning names tile 30 as the first.
    shortLevel.Tiles.resize(30);
    Play(shortLevel);
    for (int c = 0; c < 6; ++c) {
        ASSERT_NE(board->BallAt(5, c), nullptr);
        EXPECT_TRUE(IsBallColor(KindAt(5, c)));
    }
    EXPECT_TRUE(Warned("tiles hold no ball kind (first: tile 30"));

    LevelInfo longLevel = MakeLevel(boardtest::Checker6());
    // Four red tiles beyond the 36 cells have nowhere to go and must be ignored.
    longLevel.Tiles.resize(40, {TileType::Color, PlayerType::PlayerRed});
    Play(longLevel);
    ASSERT_EQ(board->Balls().size(), 36u);
    for (const BallColor* ball : board->Balls()) EXPECT_TRUE(ball->GetNode().ActiveSelf());
}

TEST_F(Construction, BoardOpensForPlayOnlyWhenTheGoalIntroEnds) {
    FakeScreen screen;
    // The fake screen now keeps the intro's callback in pendingDone instead of calling it, so the
    // test decides when the intro ends.
    screen.finishIntroAtOnce = false;
    board->screenInGame.Set(&screen);
    LevelInfo level = MakeLevel(boardtest::Checker6(), 17);
    level.Any_Balls = 10;
    Play(level);
    EXPECT_EQ(board->PlayState(), StatePlayGame::Waiting);
    EXPECT_EQ(screen.initGoalCalls, 1);
    EXPECT_EQ(screen.shownMoves, 17);
    EXPECT_EQ(screen.shownStars, 0);
    EXPECT_EQ(screen.skillAreaHidden, 1);
    EXPECT_TRUE(board->Goals().GetBallColor(PlayerType::AllBall).isShown);
    EXPECT_FALSE(board->Goals().GetBallColor(PlayerType::PlayerRed).isShown);

    // The board is already built at this point, so it is the Waiting state that keeps the touch
    // from starting a link.
    Drag({{0, 0}, {1, 1}}, false);
    EXPECT_TRUE(board->Link().empty()) << "no link during the intro";
    Release({1, 1});

    ASSERT_TRUE(screen.pendingDone);
    // Ending the intro by hand opens the board, and the booster row is set up at that moment and
    // not earlier.
    screen.pendingDone();
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    EXPECT_EQ(screen.initSkillCalls, 1);
    EXPECT_EQ(Count(GameEvents::TUTORIAL), 0);
    board->screenInGame.Set(nullptr);
}

TEST_F(Construction, FirstLevelGuideIsAskedForWhenTheTutorialIsOn) {
    Game().abTutorial = true;
    Player().level = 1;
    Play(boardtest::Checker6());
    ASSERT_EQ(Count(GameEvents::TUTORIAL), 1);
    // The event carries the number 1, which the recorder keeps as the last integer it received.
    EXPECT_EQ(recorder->lastInt, 1);
}

TEST_F(Construction, BallSkinsDrawTintedOrWhiteAtTheirScaleAndBackdropFollows) {
    struct Row {
        int skin;
        float scale;
        bool tinted;
        bool backdrop;
    };
    // Skins 0 and 4 are drawn small and tinted with the ball's colour. Skin 2 is drawn larger in
    // plain white, so that its own picture shows unchanged, and with the board's backdrop behind
    // it.
    const Row rows[] = {{0, 0.46f, true, false}, {4, 0.46f, true, false}, {2, 0.75f, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE("skin " + std::to_string(row.skin));
        Player().indexSkinSelect = row.skin;
        Play(boardtest::Checker6());
        const BallColor& ball = *board->BallAt(0, 0);
        EXPECT_FLOAT_EQ(ball.spBall->GetNode().localScale.x, row.scale);
        EXPECT_EQ(ball.spBall->color, row.tinted ? ball.colorLine : engine::Color::White());
        EXPECT_EQ(ball.colorLine, BallArt::BaseColor(PlayerType::PlayerRed));
        EXPECT_EQ(board->bgBoard->ActiveSelf(), row.backdrop);
        // Comparing the texture is enough, because asking for the same name again hands back the
        // same texture.
        EXPECT_EQ(
            ball.spBall->sprite.texture,
            BallArt::GetSprite(BallArt::BallSpriteName(PlayerType::PlayerRed, row.skin)).texture);
    }
}

TEST_F(Construction, BackgroundFortyOneHidesThePicture) {
    Player().indexBackgroundSelect = 41;
    Play(boardtest::Checker6());
    EXPECT_FALSE(board->background->GetNode().ActiveSelf());
    Player().indexBackgroundSelect = 45;
    // A new choice of background is applied by this call alone; the level isn't played again.
    board->SetBackground();
    EXPECT_TRUE(board->background->GetNode().ActiveSelf());
    EXPECT_EQ(board->background->sprite.texture,
              BallArt::GetSprite(BallArt::BackgroundName(45)).texture);
}

TEST_F(Construction, RestartDuringAResolutionStartsFromACleanBoard) {
    FakeScreen screen;
    board->screenInGame.Set(&screen);
    Play({"RRRGBY", "GBYPRG", "YPRGBY", "BYPRGB", "PRGBYP", "GBYPRG"}, 9);
    Drag({{0, 0}, {0, 1}, {0, 2}});
    // The released link stays in the list while its balls are being removed, so three entries
    // prove that the restart comes in the middle of a resolution.
    ASSERT_EQ(board->Link().size(), 3u) << "the link is being removed";
    Seconds(0.1f);  // balls shrinking, refill not yet due

    // From here the intro stays open, so the new level is still Waiting when the checks run and
    // can't be confused with the old level, which was already in play.
    screen.finishIntroAtOnce = false;
    // This leaves a free-move flag behind. The restart must clear it, or the first link of the new
    // level would cost nothing.
    board->MarkBoosterUsed();
    Play(MakeLevel(boardtest::Checker6(), 12));
    EXPECT_TRUE(board->Link().empty());
    EXPECT_FALSE(board->State().NextResolutionIsFree());
    // The refill runs on tweens that share this id. One that survived the restart would go on to
    // change the new board.
    EXPECT_EQ(engine::TweenManager::CountById(GamePlayGroup::TWEEN_REFRESH_BOARD), 0);

    // Time passes so that a callback left over from the old chain would have its chance to fire
    // before the checks.
    Settle();
    EXPECT_EQ(board->MovesLeft(), 12) << "the old chain charged no move on the new level";
    EXPECT_EQ(board->PlayState(), StatePlayGame::Waiting) << "the intro is still playing";
    EXPECT_EQ(screen.initSkillCalls, 1) << "only the first level's intro ended";
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const BallColor* ball = board->BallAt(r, c);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->colorBall, KindOf(boardtest::Checker6()[r][c]));
            EXPECT_FALSE(ball->isSelect);
            // 0.8 is the scale of a ball at rest. A ball reused while it was shrinking would stay
            // smaller if the restart didn't reset it.
            EXPECT_FLOAT_EQ(ball->GetNode().localScale.x, 0.8f);
        }
    }
    screen.pendingDone();
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    board->screenInGame.Set(nullptr);
}

TEST_F(Construction, GameFlowReachesTheBoardThroughItsPortUntilTheBoardIsGone) {
    IGamePlayBoard* port = PoolData::TryGet<IGamePlayBoard>();
    // The port is the board itself while the board lives, so calls made through it reach the real
    // level.
    ASSERT_EQ(port, board);
    port->InitLevel();
    EXPECT_EQ(port->CoinReward(), 0);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);

    scene.Destroy(board->GetNode());
    Frame();
    port = PoolData::TryGet<IGamePlayBoard>();
    // With the board gone the port can still be looked up, and calls on it are harmless: the
    // reward reads 0 and starting a level does nothing. The lookup of the concrete group gives
    // null instead.
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->CoinReward(), 0);
    port->InitLevel();  // a board that is gone is never reached
    EXPECT_EQ(PoolData::TryGet<GamePlayGroup>(), nullptr);
}

TEST_F(Construction, DrawLineLevelShowsItsOwnRootKeepsItsGoalsAndTakesNoTouches) {
    // This fake writes down what the board tells the draw-line part: how often it was prepared,
    // the moves of the level it received and whether it was last shown or hidden.
    struct DrawLine : IDrawLineView {
        void PrepareLevel() override { ++prepared; }
        void InitLevel(const LevelInfo& level) override { moves = level.moves; }
        void SetDrawLineShown(bool isShown) override { shown = isShown; }
        int prepared = 0;
        int moves = 0;
        bool shown = false;
    } drawLine;
    struct Services : IBoardServices {
        void PushEvent(const GamePlayAnalyticEvent& event) override {
            events.push_back(event.Name);
        }
        void SetUserProperty(std::string_view, std::string_view) override {}
        void ShowTryThemePopup() override { ++popups; }
        std::vector<std::string> events;
        int popups = 0;
    } services;
    board->drawDot.Set(&drawLine);
    board->services.Set(&services);
    // Three things make this a draw-line level: the flag, a player level at the configured start,
    // and an entry in the list of draw levels.
    Game().abGamePlayTwoDot = true;
    Player().level = Game().levelStartTwoDotV1;
    LevelInfo level = MakeLevel(boardtest::Checker6(), 14);
    level.g_Balls = 6;
    config->listLevelDraw = {level};
    Play(level);
    EXPECT_TRUE(board->IsDrawLineLevel());
    EXPECT_TRUE(board->gamePlayTwoDot->ActiveSelf());
    EXPECT_FALSE(board->gamePlayBase->ActiveSelf());
    EXPECT_EQ(drawLine.prepared, 1);
    EXPECT_EQ(drawLine.moves, 14);
    EXPECT_TRUE(drawLine.shown) << "shown when play begins";
    EXPECT_EQ(services.events, std::vector<std::string>{"play_TwoDot"});
    EXPECT_EQ(board->Goals().GetBallColor(PlayerType::PlayerGreen).numberColor, 6);
    EXPECT_EQ(board->MovesLeft(), 14);
    EXPECT_EQ(board->PlayState(), StatePlayGame::IsPlay);
    // The goals and moves are set up as on a plain level, but no balls are made, because the level
    // is drawn by the other root.
    EXPECT_TRUE(board->Balls().empty());
    // The fakes are locals of this test, so the ports are emptied before they go out of scope.
    board->drawDot.Set(nullptr);
    board->services.Set(nullptr);
}

TEST_F(Construction, ThemeTrialIsOfferedOnItsLevelAndMovedOnByADrawLineLevel) {
    struct Services : IBoardServices {
        void PushEvent(const GamePlayAnalyticEvent&) override {}
        void SetUserProperty(std::string_view, std::string_view) override {}
        void ShowTryThemePopup() override { ++popups; }
        int popups = 0;
    } services;
    board->services.Set(&services);
    Game().abTryTheme = true;
    Player().level = 10;
    // The trial is due when the player's level equals this number, so the first Play shows the
    // popup once.
    Player().levelShowTryTheme = 10;
    Play(boardtest::Checker6());
    EXPECT_EQ(services.popups, 1);

    Game().abGamePlayTwoDot = true;
    config->listLevelDraw = {MakeLevel(boardtest::Checker6())};
    // Level 10 is now a draw-line level. The popup is held back, the count stays at 1, and the
    // trial moves from level 10 to 11, so the offer is put off and not lost.
    Play(boardtest::Checker6());
    EXPECT_EQ(services.popups, 1);
    EXPECT_EQ(Player().levelShowTryTheme, 11);
    board->services.Set(nullptr);
}

}  // namespace
}  // namespace linkfall
