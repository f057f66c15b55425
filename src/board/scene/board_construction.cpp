// Building a level's board: clearing the last one, the ball grid with its colours and skin,
// the pinwheel, the boss overlays, the moves and goals, the camera framing and background,
// and the goal intro that opens the board for play.

#include <algorithm>
#include <string>

#include "board/rules/rules_random.h"
#include "board/scene/ball_art.h"
#include "board/scene/ball_color.h"
#include "board/scene/board_game_control.h"
#include "board/scene/board_item_bg.h"
#include "board/scene/board_scale_grid.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/content_check.h"
#include "content/game_config.h"
#include "content/level_kind.h"
#include "engine/base/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// The draw-line board waits at the first position while its level is built and moves up to the
// second once it has been scaled.
constexpr engine::Vector3 kTwoDotStart{0.7760001f, -1.539502f, 0.0f};
constexpr engine::Vector3 kTwoDotPlaced{0.7760001f, -1.1f, 0.0f};
constexpr float kDefaultLineWidth = 0.15f;

// Stops only the tweens aimed at this very node; tweens on child nodes have to be stopped
// separately.
void DestroyNode(engine::Node& node) {
    engine::TweenManager::KillByTarget(node);
    node.SetActive(false);
    node.GetScene().Destroy(node);
}

}  // namespace

// Raising the serial also disarms a waiting booster: IsChoosingTarget compares the serial stored
// at arming with the current one, so a booster armed at serial 4 no longer counts at serial 5.
void GamePlayGroup::ClearPreviousLevel() {
    // Everything still pending belongs to the old board: chains, turns and flights check
    // the serial, and the tweens themselves go now.
    ++m_LevelSerial;
    engine::TweenManager::KillById(TWEEN_REFRESH_BOARD);
    engine::TweenManager::KillById(TWEEN_ROTATION_BALL);
    engine::TweenManager::KillById(TWEEN_UPSPEED);
    engine::TweenManager::KillById(TWEEN_BOARD_DELAY);
    // The swell and the pinwheel's turn are aimed at the picture child, so the children's tweens
    // are ended before the ball's own node goes.
    for (BallColor* ball : listPoint) {
        for (engine::Node* child : ball->GetNode().Children()) {
            engine::TweenManager::KillByTarget(*child);
        }
        DestroyNode(ball->GetNode());
    }
    listPoint.clear();
    listPinWheel.clear();
    listBallSelect.clear();
    dicBallLink.clear();
    m_Steps.clear();
    m_NextStep = 0;
    m_IstouchBegan = false;
    m_IsInputEnded = false;
    m_IntroDone = false;
    m_IntroDonePending = false;
    m_GuideStep = rules::TutorialStep::None;
    // The grids still point at destroyed balls, so empty ones replace them, and a late range check
    // then finds no cell.
    if (groupBall != nullptr) {
        groupBall->groupGridBall = BoardGrid<BallColor*>(0, 0);
        groupBall->groupGridPositionBall = BoardGrid<engine::Vector3>(0, 0);
    }
    if (groupBoard != nullptr) {
        // The child list is copied first, so the loop does not walk the parent's own list while
        // its nodes are being destroyed.
        const std::vector<engine::Node*> children = groupBoard->GetNode().Children();
        for (engine::Node* child : children) DestroyNode(*child);
        groupBoard->groupGridBoard = BoardGrid<ItemBoardBG*>(0, 0);
    }
    if (lineRender != nullptr) {
        lineRender->SetPositionCount(0);
        lineRender->sortingOrder = 0;
    }
    if (gameControl != nullptr) gameControl->ActivePanelSelectBall(false);
}

// Clears the old board, plans the level through the rules, builds the scene from the resulting
// state and opens play after the goal intro. The scene is built from m_State, so what is shown and
// what the rules count start out equal. m_InInitLevel is set throughout, so an intro that ends at
// once cannot open a half-built board.
void GamePlayGroup::InitLevel() {
    ClearPreviousLevel();
    m_InInitLevel = true;
    listPinWheel.clear();
    if (iconRocket != nullptr) iconRocket->SetActive(false);

    // The pools are filled once for all levels. Without an effects object the flag stays false, so
    // the next level tries again.
    if (!isInitPrefab) {
        if (IBoardEffects* fx = effects.Get()) {
            fx->FillPools();
            isInitPrefab = true;
        }
    }
    SetBackground();
    SetupLine();

    if (engine::Camera* camera = BoardCamera()) {
        camera->backgroundColor = Game().abBgNight
                                      ? engine::Color{0.1320755f, 0.1320755f, 0.1320755f, 1.0f}
                                      : engine::Color{0.7960573f, 0.8247708f, 0.8396226f, 1.0f};
    }
    const int skin = Player().indexSkinSelect;
    // The backing plate goes with the full-colour skins; the tinted skins 0 and 4 are shown
    // without it. SetSkinBall repeats this rule and must stay in step.
    if (bgBoard != nullptr) bgBoard->SetActive(skin > 0 && skin != 4);

    Player().isFree3Move = false;
    // Boosters stay refused until OnGoalIntroDone sets IsPlay, since CanUseBooster asks for that
    // state.
    statePlayGame = StatePlayGame::Waiting;
    m_CoinReward = 0;
    if (IInGameView* view = screenInGame.Get()) {
        view->SetStarText(0);
        view->HideSkillArea();
    }

    rules::LevelStart start = rules::PlanLevelStart(Config<GameConfig>(), Game(), Player());
    m_Level = start.level;
    m_Flags = start.flags;
    m_IsDrawLine = start.isDrawLine;
    m_IsBoss = start.boss.has_value();
    // m_Boss keeps the last boss level's data on other levels, so it may be read only when
    // m_IsBoss is set.
    if (m_IsBoss) m_Boss = *start.boss;
    // A draw-line level has no ball board; its moves and goals still count on the rules.
    m_State = rules::BoardState::Build(start.setup, rules::RulesRandom());
    if (m_IsDrawLine) {
        BuildDrawLineBoard();
    } else {
        BuildBallBoard(start);
    }

    if (IInGameView* view = screenInGame.Get()) {
        view->ShowGoal(Guarded([this] { OnGoalIntroDone(); }));
        view->UpdateProgressSelect(listBallSelect, 0.1f);
    } else {
        // With no view there is no intro to wait for, so it is noted as finished and play opens at
        // the end of this method.
        m_IntroDonePending = true;
    }
    // The flag must be cleared before the call below. Otherwise OnGoalIntroDone would only note
    // itself as pending again, and the level would stay in Waiting.
    m_InInitLevel = false;
    if (m_IntroDonePending) {
        m_IntroDonePending = false;
        OnGoalIntroDone();
    }
}

void GamePlayGroup::SetupLine() {
    if (lineRender == nullptr) return;
    if (IBoardEffects* fx = effects.Get()) {
        fx->SetupLine(*lineRender);
        return;
    }
    lineRender->startWidth = kDefaultLineWidth;
    lineRender->endWidth = kDefaultLineWidth;
}

// The goals are filled before the view receives them. The moves come separately because a
// draw-line level takes them from its level data and a ball board from the rules state.
void GamePlayGroup::InitGoal(const LevelInfo& level, int moves) {
    goals.InitGoal(level);
    if (IInGameView* view = screenInGame.Get()) view->InitGoal(goals, moves);
}

// The scale and position are reset first because the node is kept between levels and still carries
// the last SetScale. InitGoal follows MendGoals, so the goals are read from m_Level as that call
// leaves it.
void GamePlayGroup::BuildDrawLineBoard() {
    IDrawLineView* drawLine = drawDot.Get();
    if (gamePlayTwoDot != nullptr) {
        gamePlayTwoDot->localScale = engine::Vector3::One();
        gamePlayTwoDot->localPosition = kTwoDotStart;
    }
    if (drawLine != nullptr) drawLine->PrepareLevel();
    if (gamePlayTwoDot != nullptr) gamePlayTwoDot->SetActive(true);
    if (gamePlayBase != nullptr) gamePlayBase->SetActive(false);
    if (drawLine != nullptr) drawLine->InitLevel(m_Level);
    if (drawLine != nullptr) drawLine->MendGoals(m_Level);
    InitGoal(m_Level, m_Level.moves);
    if (gamePlayTwoDot != nullptr) {
        if (auto* scaler = gamePlayTwoDot->GetComponent<ScaleGrid>()) scaler->SetScale();
        gamePlayTwoDot->localPosition = kTwoDotPlaced;
    }
    if (IBoardServices* hub = services.Get()) hub->PushEvent(PlayLevelTwoDot());
}

// On a boss level the goals come from m_Boss, while the moves come from the rules state as on
// other levels. Without a groupBall the goals are still set, but no balls are made.
void GamePlayGroup::BuildBallBoard(const rules::LevelStart& start) {
    if (gamePlayTwoDot != nullptr) gamePlayTwoDot->SetActive(false);
    if (gamePlayBase != nullptr) gamePlayBase->SetActive(true);
    const rules::BoardSetup& setup = start.setup;
    InitGoal(m_IsBoss ? m_Boss : m_Level, m_State.MovesLeft());
    if (groupBall == nullptr) {
        engine::Log::Error("GamePlayGroup has no groupBall; the board stays empty");
        return;
    }
    const int rows = m_State.Rows();
    const int columns = m_State.Columns();
    groupBall->groupGridBall = BoardGrid<BallColor*>(rows, columns);

    int notBalls = 0;
    int firstNotBall = -1;
    for (int k = 0; k < static_cast<int>(setup.tiles.size()); ++k) {
        const PlayerType tileKind = setup.tiles[static_cast<std::size_t>(k)];
        // The count goes up only when the three kind tests before it have all failed, and the
        // first such tile is remembered. Bad tiles at 4 and 9 give a count of 2 and a first tile
        // of 4.
        if (!IsBallColor(tileKind) && !IsRandomTileKind(tileKind) &&
            tileKind != PlayerType::Pinwheel && notBalls++ == 0)
            firstNotBall = k;
    }
    if (notBalls > 0) {
        engine::Log::Warning(
            "level " + std::to_string(Player().level) + ": " + std::to_string(notBalls) +
            " tiles hold no ball kind (first: tile " + std::to_string(firstNotBall) + ", kind " +
            PlayerTypeText(m_Level.GetTileKind(firstNotBall)) + "); they get random colours");
    }
    for (int k = 0; k < m_State.CellCount(); ++k) {
        const rules::Cell cell = m_State.CellAt(k);
        // The kind is read from the rules state and not from the level's tiles, because random
        // tiles have been given their colours there.
        const PlayerType kind = m_State.Kind(cell);
        BallColor& ball = BallColor::Create(groupBall->GetNode(), *this);
        ball.GetNode().localScale = engine::Vector3::One();
        const BallData data = GetBallData(kind);
        // InitBall has to lead the chain, since SetPinwheel ignores a ball whose kind is not yet
        // Pinwheel.
        ball.InitBall(data.color, data.marterialBall, kind, data.iconBall)
            .HighLightNotExitsBall()
            .ActiveShadowBall()
            .SetPinwheel(m_State.PinwheelCount(cell));
        listPoint.push_back(&ball);
        groupBall->groupGridBall.At(cell.row, cell.column) = &ball;
        // Also replaces the node name InitBall made from the default cell, "0_0".
        ball.SetIndexRowColumn(cell.row, cell.column);
        if (ball.isBallStatic()) listPinWheel.push_back(&ball);
    }
    // Runs once the ball grid is complete; the backing plate and the boss overlays are placed from
    // groupBall after it.
    groupBall->SortGroup();
    FrameCamera(columns);
    if (bgBoard != nullptr) {
        bgBoard->SetPosition(groupBall->GetNode().Position());
        const engine::Vector3 scale = groupBall->GetNode().LossyScale();
        // Yspace is the distance between columns and Xspace the one between rows, so the width
        // goes with Yspace. Six columns 1 unit apart give 6.3 units before scaling, the 0.3 being
        // the rim of both sides together.
        bgBoard->localScale = {(groupBall->Yspace * columns + 0.3f) * scale.x,
                               (groupBall->Xspace * rows + 0.3f) * scale.y, 1.0f};
    }
    BuildBoxes();
}

// Works out half the height of the view in world units. Each later step can only raise it, so the
// largest need wins.
void GamePlayGroup::FrameCamera(int columns) {
    engine::Camera* camera = BoardCamera();
    if (camera == nullptr) return;
    // Six columns give 5.0, and each further column adds 0.6, so eight give 6.2.
    float size = static_cast<float>(columns - 6) * 0.6f + 5.0f;
    // On a screen narrower than the reference the formula's view would cut the board's
    // sides off; the view then widens just enough to show every column.
    const engine::Vector2 screen = engine::Screen::Size();
    const float aspect = screen.x > 0.0f && screen.y > 0.0f ? screen.x / screen.y : camera->aspect;
    if (groupBall != nullptr && aspect > 0.0f) {
        // Half the view's width is the size times the aspect. Eight columns 1 unit apart need 4
        // units each way, so at an aspect of 0.5 the size must be at least 4 / 0.5 = 8.
        const float halfWidth = 0.5f * groupBall->Yspace * static_cast<float>(columns) *
                                groupBall->GetNode().LossyScale().x;
        size = std::max(size, halfWidth / aspect);
    }
    // A tall board on a short screen would slip under the top bar or the booster row, where
    // no finger can reach its balls: the view then widens until the board fits between them.
    const IInGameView* view = screenInGame.Get();
    const ScreenBand band = view != nullptr ? view->BoardBand() : ScreenBand{};
    if (groupBall != nullptr && !band.IsEmpty() && screen.y > 0.0f) {
        // Both band edges are measured from the top of the screen. On a screen 2000 high, a top of
        // 200 covers a share of 0.1 and a bottom of 1700 leaves 0.15 below. The limit of 0.45
        // keeps the divisors below at 0.1 or more.
        const float topShare = std::clamp(band.top / screen.y, 0.0f, 0.45f);
        const float bottomShare = std::clamp(1.0f - band.bottom / screen.y, 0.0f, 0.45f);
        const float halfHeight = 0.5f * groupBall->Xspace *
                                 static_cast<float>(groupBall->groupGridBall.Rows()) *
                                 groupBall->GetNode().LossyScale().y;
        const float centre = groupBall->GetNode().Position().y - camera->GetNode().Position().y;
        // A bar covering share s of the full height, which is twice the size, leaves size * (1 -
        // 2s) free on its side of the centre. With a half height of 4 and a centre 0.5 above the
        // camera, shares of 0.1 and 0.15 need 4.5 / 0.8 = 5.625 above and 3.5 / 0.7 = 5 below.
        size = std::max(size, (centre + halfHeight) / (1.0f - 2.0f * topShare));
        size = std::max(size, (halfHeight - centre) / (1.0f - 2.0f * bottomShare));
    }
    camera->orthographicSize = size;
    // The background is fitted from the camera's size, so this must come after the size is set.
    FitBackground();
}

// Scales the picture evenly until it covers the view both ways. At size 5 and aspect 0.6 the view
// is 6 wide and 10 high; the width needs scale 6 and the height 5, so 6 is used and the picture
// reaches past the top and bottom.
void GamePlayGroup::FitBackground() {
    engine::Camera* camera = BoardCamera();
    if (background == nullptr || camera == nullptr) return;
    const engine::Vector2 screen = engine::Screen::Size();
    const float aspect = screen.x > 0.0f && screen.y > 0.0f ? screen.x / screen.y : camera->aspect;
    const float height = 2.0f * camera->orthographicSize;
    const engine::Vector3 centre = camera->GetNode().Position();
    engine::Node& node = background->GetNode();
    node.SetPosition({centre.x, centre.y, 0.0f});
    // Background pictures are one unit wide and two high.
    const float scale = std::max(height * aspect, height / 2.0f);
    node.localScale = {scale, scale, 1.0f};
}

void GamePlayGroup::SetBackground() {
    if (background == nullptr) return;
    const int id = Player().indexBackgroundSelect;
    // Background 41 is the plain one: its node is switched off and the camera's background colour
    // shows instead.
    background->GetNode().SetActive(id != 41);
    if (id == 41) return;
    const std::string& name = Config<GameConfig>().skinConfig.GetSkinBackground(id);
    engine::Sprite picture = BallArt::GetSprite(name);
    // A configured name without a usable picture falls back to the painted background of the same
    // id.
    if (!picture.IsValid()) picture = BallArt::GetSprite(BallArt::BackgroundName(id));
    background->sprite = picture;
    FitBackground();
}

// Changes the look of the balls in place. InitBall would not do here, as it also clears isSelect
// and the highlight and resets the root's scale.
void GamePlayGroup::SetSkinBall() {
    const int skin = Player().indexSkinSelect;
    if (groupBall != nullptr) {
        for (BallColor* ball : groupBall->groupGridBall.Cells()) {
            if (ball == nullptr) continue;
            const BallData data = GetBallData(ball->colorBall);
            // The new tint must be stored first, because SetSkin copies it to the picture for the
            // tinted skins.
            ball->colorLine = data.color;
            ball->SetSkin();
            // A pinwheel keeps its sprite, which is the same for every skin.
            if (!ball->isBallStatic()) ball->spBall->sprite = BallArt::GetSprite(data.iconBall);
            if (!ball->spBall->sprite.IsValid()) {
                ball->spBall->sprite =
                    BallArt::GetSprite(BallArt::BallSpriteName(ball->colorBall, skin));
            }
        }
    }
    for (ColorTarget& counter : goals.colorTarget) counter.SetSkin();
    if (IInGameView* view = screenInGame.Get()) view->SetSkin();
    if (bgBoard != nullptr) bgBoard->SetActive(skin > 0 && skin != 4);
}

void GamePlayGroup::BuildBoxes() {
    if (!m_IsBoss || groupBoard == nullptr || groupBall == nullptr) return;
    // The parent is scaled before the overlays are placed, as scaling it afterwards would shift
    // them off their balls.
    if (auto* scaler = groupBoard->GetNode().GetComponent<ScaleGrid>()) scaler->SetScale();
    const auto& balls = groupBall->groupGridBall;
    groupBoard->groupGridBoard = BoardGrid<ItemBoardBG*>(balls.Rows(), balls.Columns());
    for (int r = 0; r < balls.Rows(); ++r) {
        for (int c = 0; c < balls.Columns(); ++c) {
            ItemBoardBG& item = ItemBoardBG::Create(groupBoard->GetNode());
            if (groupBall->groupGridPositionBall.InRange(r, c)) {
                item.GetNode().SetPosition(groupBall->groupGridPositionBall.At(r, c));
            }
            // Every cell gets an overlay, also one with 0 hits left, so the overlay grid matches
            // the ball grid cell for cell.
            item.SetDataItemBoard(m_State.BoxHits({r, c}));
            groupBoard->groupGridBoard.At(r, c) = &item;
        }
    }
}

// Opens the level for play, once per level: m_IntroDone stops a second call until
// ClearPreviousLevel resets it.
void GamePlayGroup::OnGoalIntroDone() {
    if (m_InInitLevel) {
        m_IntroDonePending = true;
        return;
    }
    if (m_IntroDone) return;
    m_IntroDone = true;
    statePlayGame = StatePlayGame::IsPlay;
    if (IInGameView* view = screenInGame.Get()) view->InitSkill();
    if (m_IsDrawLine) {
        if (IDrawLineView* drawLine = drawDot.Get()) drawLine->SetDrawLineShown(true);
    }
    const GameData& game = Game();
    const int level = Player().level;
    // Level 1 and the first level of the second draw-line kind start the tutorial, each under its
    // own switch; on other levels the guide's first step is turned off.
    if ((game.abTutorial && level == 1) ||
        (game.abGamePlayTwoDotV2 && level == game.levelStartTwoDotV2)) {
        EventController::CallEvent(GameEvents::TUTORIAL, EventParams{1});
    } else if (ITutorialView* guide = tutorial.Get()) {
        guide->ActiveStepTutorial(1, false);
    }
    // A ball level offers the theme trial at once. A draw-line level puts it off by one, so a
    // trial due on level 12 moves to 13.
    if (game.abTryTheme && Player().levelShowTryTheme == level) {
        if (m_IsDrawLine) {
            // The theme trial moves on to the next level (a level at the limit keeps it).
            Player().levelShowTryTheme = level < PlayerData::kMaxLevel ? level + 1 : level;
        } else if (IBoardServices* hub = services.Get()) {
            hub->ShowTryThemePopup();
        }
    }
}

}  // namespace linkfall
