#pragma once
// The board controller: the presenter of the board's rules. It starts each level's rules state
// (board/rules/level_setup.h) and builds the balls that show it, turns touches into links the
// rules allow, hands a released link to the rules (board/rules/resolution.h), and plays the
// steps they return as animations: removal, goal counters, stars, boxes, falls and refills,
// the rocket, pinwheel turns, then the move charged or the level won or lost. It owns the goal
// counters the screen shows; the in-game screen, effects, sounds, tutorial and draw-line mode
// are services it calls through small interfaces and plays without when they are missing.
//
// Every timed step of a level (the resolution chain, the goal intro's end, flights that
// land later) carries the level's serial number and does nothing once a newer level has
// been built, so a restart in the middle of a resolution starts from a clean board.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/ports/board_effects_view.h"
#include "board/ports/board_services_view.h"
#include "board/ports/board_sound_view.h"
#include "board/ports/draw_line_view.h"
#include "board/ports/in_game_view.h"
#include "board/ports/tutorial_view.h"
#include "board/rules/board_state.h"
#include "board/rules/level_setup.h"
#include "board/rules/resolution.h"
#include "board/rules/tutorial_rules.h"
#include "board/scene/board_goals.h"
#include "board/scene/board_view.h"
#include "content/ball_data_config.h"
#include "content/level_info.h"
#include "engine/base/vector.h"
#include "engine/scene/camera.h"
#include "engine/tween/tween.h"
#include "frame/base_behaviour.h"
#include "frame/game_flow_ports.h"
#include "frame/game_types.h"
#include "frame/life_cycle.h"

namespace engine {
class LineRenderer;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class BallColor;
class GamePlayAnalyticEvent;
class GameControl;
class GroupBall;
class LinkBadge;

/// Row and column of a cell.
struct GridIndex {
    int row = 0;
    int column = 0;
    friend bool operator==(GridIndex, GridIndex) = default;
};

/// "Waiting", "IsPlay", "Pause", "Win" or "Lose".
const char* StatePlayGameName(StatePlayGame state);

/// The board controller (registered in PoolData as GamePlayGroup,
/// and as the game flow's IGamePlayBoard).
class GamePlayGroup : public _BaseBehaviour,
                      public IPoolData,
                      public IBaseStart,
                      public IBaseUpdate,
                      public IGamePlayBoard {
public:
    static constexpr std::string_view TWEEN_REFRESH_BOARD = "TWEEN_REFRESH_BOARD";
    static constexpr std::string_view TWEEN_ROTATION_BALL = "TWEEN_ROTATION_BALL";
    static constexpr std::string_view TWEEN_UPSPEED = "TWEEN_UPSPEED";
    /// Id of the board's other delayed steps (the chain's waits, effect-less flights).
    static constexpr std::string_view TWEEN_BOARD_DELAY = "TWEEN_BOARD_DELAY";

    // Scene parts, wired by BuildGamePlayGroup.
    ComponentRef<engine::Camera> mainCamera;       ///< board camera; Camera::Main() when unset
    GroupBall* groupBall = nullptr;                ///< grid of balls
    GroupBall* groupBoard = nullptr;               ///< grid of box overlays
    engine::Node* bgBoard = nullptr;               ///< backdrop shown with full-colour skins
    engine::Node* gamePlayBase = nullptr;          ///< root of the ball board
    engine::Node* gamePlayTwoDot = nullptr;        ///< root of the draw-line board
    engine::LineRenderer* lineRender = nullptr;    ///< the link line
    engine::SpriteRenderer* background = nullptr;  ///< themed background picture
    engine::Node* iconRocket = nullptr;            ///< rocket hint icon
    GameControl* gameControl = nullptr;            ///< owner of the dimming panel
    LinkBadge* linkBadge = nullptr;                ///< the held link's length and rewards

    // Services; each may be unset (see the interfaces for what happens then).
    ViewRef<IInGameView> screenInGame;
    ViewRef<IBoardEffects> effects;
    ViewRef<IBoardSound> sound;
    ViewRef<ITutorialView> tutorial;
    ViewRef<IDrawLineView> drawDot;
    ViewRef<IBoardServices> services;

    /// Booster target handler: a press on a ball offered as a target goes here.
    std::function<void(BallColor&)> chooseBall;

    GamePlayGroup();
    ~GamePlayGroup() override;

    void AddPoolData() override;
    /// Nothing: the game flow starts the first level.
    void OnStart() override {}
    /// Reads the touches and ends the link when its finger lifts.
    void OnUpdate(float deltaTime) override;
    void OnDestroy() override;

    // Construction.
    /// Clears the previous level and builds the current one, then plays the goal intro.
    void InitLevel() override;
    /// Shows or closes a tutorial step through the tutorial, when there is one.
    void ActiveStepTutorial(int step, bool isActive) override;
    /// Re-skins every ball for the selected ball skin; the counters follow.
    void SetSkinBall();
    /// Shows the selected background (hidden for background id 41).
    void SetBackground();
    /// Gives the link line the width and material of the selected line skin.
    void SetupLine();
    /// The record the board was built from (a copy, kept for the whole level).
    const LevelInfo& LevelInPlay() const { return m_Level; }
    /// Whether the level in play is a boss level with box overlays.
    bool IsBossBoard() const { return m_IsBoss; }
    /// Whether the level in play is played in draw-line mode.
    bool IsDrawLineLevel() const { return m_IsDrawLine; }
    /// The tutorial step the board plays under (set by the tutorial; none for a new level).
    void SetGuideStep(rules::TutorialStep step) { m_GuideStep = step; }
    rules::TutorialStep GuideStep() const { return m_GuideStep; }
    /// The cells a finger may link now. Under the first-level guide it is read from the rules'
    /// board as it stands, so no refill can leave the level locked without a move.
    rules::CellLock TutorialLock() const;

    // Linking.
    /// One link step for a ball the finger reached; `isSelect(true)` when it joined.
    void AddBall(BallColor& ballSelect, const std::function<void(bool)>& isSelect);
    /// Ends the link: resolves it in play, otherwise only unselects it.
    void TouchExit();
    /// Redraws the line through the link and the selection bar.
    void RefreshLine();
    /// Fills `links` with the 8-connected same-coloured group of `ballInput`.
    void GetBallLink(BallColor& ballInput, std::unordered_map<const BallColor*, BallColor*>& links);
    /// Whether a ball of the link sits at the cell of `ballSelect`.
    bool isBallInList(const BallColor& ballSelect) const;
    /// A press started a link (set by the ball pressed first).
    void BeginTouch() { m_IstouchBegan = true; }
    /// Whether a pressed finger is building a link.
    bool IsTouchBegan() const { return m_IstouchBegan; }

    // Resolution.
    /// Resolves the link (`isCheckSpecial`: a released link, which alone earns stars and the
    /// rocket; otherwise a booster's removal) on the rules, then plays what happened. Two
    /// balls or fewer are only let go.
    void DisablePoint(bool isCheckSpecial);
    /// A booster takes these cells: resolved like a link but earning nothing special and
    /// charging no move. Ignored unless the board is open for play.
    void RemoveCellsForBooster(std::span<const rules::Cell> cells);
    /// The appearance of a kind in the selected skin (a random kind shows as red).
    BallData GetBallData(PlayerType typeColor) const;
    /// Every goal is met.
    bool IsWin() const { return m_State.Goals().AllMet(); }
    /// State Win and "GamePlay.LEVEL_WIN".
    void ShowVictory();
    /// State Lose and "GamePlay.LEVEL_LOSE".
    void ShowGameLose();

    // The level's numbers, as the rules hold them (they change when a link is released; the
    // screen's counters follow as the resolution plays).
    const rules::BoardState& State() const { return m_State; }
    /// The configuration numbers this level's rules play with (star and rocket lengths).
    const rules::RuleFlags& Flags() const { return m_Flags; }
    int MovesLeft() const { return m_State.MovesLeft(); }
    int Stars() const { return m_State.Stars(); }
    /// Coins earned in this level (paid by the win screen).
    int CoinReward() const override { return m_CoinReward; }
    /// Where the board's play stands (Waiting while a resolution plays).
    StatePlayGame PlayState() const { return statePlayGame; }
    /// The balls of the link being drawn, in linking order.
    const std::vector<BallColor*>& Link() const { return listBallSelect; }
    /// The goal counters the screen shows.
    const BoardGoals& Goals() const { return goals; }
    BoardGoals& Goals() { return goals; }
    /// The pinwheel pieces on the board.
    const std::vector<BallColor*>& Pinwheels() const { return listPinWheel; }
    /// Every ball of the level, in cell order.
    const std::vector<BallColor*>& Balls() const { return listPoint; }
    /// The group a link from its first ball can reach, raised above the dimming panel.
    const std::unordered_map<const BallColor*, BallColor*>& ReachableGroup() const {
        return dicBallLink;
    }

    // Intents of the screens and boosters.
    /// A continue accepted after the moves ran out: `moves` more (exactly `moves` when
    /// `reset`), and the board opens for play again.
    void ContinueWithMoves(int moves, bool reset);
    /// Extra moves granted during play; a resolution under way hands play back itself.
    void AddMoves(int moves);
    /// The next resolution charges no move (a booster was paid for).
    void MarkBoosterUsed() { m_State.MarkBoosterUsed(); }
    /// A draw-line level's moves, as its puzzle counts them.
    void SetDrawLineMoves(int moves) { m_State.ContinueWithMoves(moves, true); }

    // Boosters (board_boosters.cpp).
    /// Whether a booster may be armed or fired now: the board is in play, no link is held or
    /// resolving, and no booster is under way.
    bool CanUseBooster() const;
    /// Arms the bomb or the rocket (every ball is offered as a target) or runs the refresh at
    /// once; `chooseBallDone` runs when the booster is spent (a target pressed, the refresh
    /// started). Nothing happens, and false, when no booster may be used now.
    bool ShowChooseBall(TypeSkill typeSkill, std::function<void()> chooseBallDone);
    /// Leaves choose mode: no ball is offered as a target any more. Sets no flag.
    void UnShowChooseBall();
    /// Whether a bomb or rocket is armed and waits for its target.
    bool IsChoosingTarget() const;
    /// Whether a booster's flight or refresh is under way (no link may start meanwhile).
    bool IsBoosterBusy() const { return m_BoosterBusySerial == m_LevelSerial; }

    // Queries (screen, script driver, developer tools).
    /// The ball at a cell, or null.
    BallColor* BallAt(int row, int column) const;
    /// Screen pixels of the ball at a cell, through the board camera; none without one.
    std::optional<engine::Vector2> BallScreenPosition(int row, int column) const;
    /// The kinds on the grid, row 0 first; -1 for an empty cell.
    std::vector<std::vector<int>> GridKinds() const;
    /// The camera the board is framed for (mainCamera, else the main camera), or null.
    engine::Camera* BoardCamera() const;

    // Calls from the balls.
    /// The break effect of a removed ball (when effectBreckBall).
    void PlayBreakEffect(const BallColor& ball);
    /// The selection haptic pulse (when the vibration setting is on).
    void PlaySelectHaptic();

private:
    void ClearPreviousLevel();
    void InitGoal(const LevelInfo& level, int moves);
    void BuildBallBoard(const rules::LevelStart& start);
    void BuildDrawLineBoard();
    void BuildBoxes();
    void FrameCamera(int columns);
    void FitBackground();
    void OnGoalIntroDone();
    void UnselectLink();
    void EndLink(bool resolve);
    std::vector<rules::Cell> LinkCells() const;
    void ShowPanelContinue();

    // Playing a resolution's steps (board_resolution.cpp), stage by stage on the game clock;
    // each stage is tagged with the step it starts at, so a stage that an earlier one has
    // already played (or a newer level) makes it do nothing.
    void PlayResolution(rules::Resolution resolution);
    void PlayRemoval(std::size_t at, bool chainAfterRefill);
    void PlayRefill(std::size_t at, bool chainAfterRefill);
    void PlayRocketOrTurn(std::size_t at);
    void PlayTurn(std::size_t at);
    void PlayEnd(std::size_t at);
    void FlushRocket(std::size_t until);
    struct IconFlight {
        engine::Vector3 from;
        PlayerType target = PlayerType::AllBall;
        engine::Color color;
    };
    void AimBallIcons(const rules::Removed& removed, std::vector<IconFlight>& flights,
                      std::vector<ColorTarget*>& fed);
    void FlyBallIcons(const rules::Removed& removed, const std::vector<IconFlight>& flights,
                      const std::vector<ColorTarget*>& fed);
    void FlyStar(engine::Vector3 from, int stars);
    BallColor* GridBall(rules::Cell cell) const;

    /// Wraps `fn` so it runs only while this board lives and the same level is in play.
    std::function<void()> Guarded(std::function<void()> fn);
    /// Runs `fn` after `seconds` of game time, tagged `id`, for this level only.
    engine::TweenHandle After(float seconds, std::string_view id, std::function<void()> fn);

    // Boosters (board_boosters.cpp).
    void OnBoosterTarget(BallColor& ball, TypeSkill typeSkill,
                         const std::function<void()>& chooseBallDone);
    void EatBoom();
    void Eat4Direction();
    void SkillRefreshBoard();
    void RemoveBoosterCells(const std::vector<rules::Cell>& cells);
    void PushBoosterEvent(const GamePlayAnalyticEvent& event);

    StatePlayGame statePlayGame = StatePlayGame::Waiting;
    std::vector<BallColor*> listPoint;       ///< every ball of the level, in tile order
    std::vector<BallColor*> listPinWheel;    ///< the pinwheel pieces on the board
    std::vector<BallColor*> listBallSelect;  ///< the link, in linking order
    /// The group reachable from the link's first ball (abFxChooseBall).
    std::unordered_map<const BallColor*, BallColor*> dicBallLink;
    BoardGoals goals;                  ///< the goal counters, as the screen shows them
    int m_CoinReward = 0;              ///< coins earned in this level
    bool isInitPrefab = false;         ///< the effect pools have been filled
    rules::BoardState m_State;         ///< the level as the rules hold it
    rules::RuleFlags m_Flags;          ///< the configuration numbers of this level's rules
    std::vector<rules::Step> m_Steps;  ///< the resolution being played
    std::size_t m_NextStep = 0;        ///< the first step not played yet
    float m_RocketFiredAt = 0.0f;      ///< game time the rocket left

    LevelInfo m_Level;
    LevelInfo m_Boss;
    bool m_IsBoss = false;
    bool m_IsDrawLine = false;
    rules::TutorialStep m_GuideStep = rules::TutorialStep::None;
    bool m_IstouchBegan = false;
    bool m_IsInputEnded = false;
    bool m_IsInputCanceled = false;
    bool m_InInitLevel = false;
    bool m_IntroDonePending = false;
    bool m_IntroDone = false;
    int m_LevelSerial = 0;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    // Boosters: the armed kind and the level it was armed in, the level whose booster is
    // under way (-1: none), and the target of the bomb or rocket.
    TypeSkill m_ChooseKind = TypeSkill::SkipLevel;
    int m_ChooseSerial = -1;
    int m_BoosterBusySerial = -1;
    bool isMove4Direction = false;  ///< a booster rocket is due at indexInGrid
    GridIndex indexInGrid;
    engine::Vector3 pointBallDirection;
};

}  // namespace linkfall
