#pragma once
// The in-game screen: the heads-up display while a level is played. It shows the goal
// counters, the moves, the link's selection bar, the stars, the level label, the booster
// buttons (or the skip-level button in draw-line levels), the top-bar buttons, the gift
// button, the +3 moves button, the tutorial texts and the continue panel offered when the
// moves run out. The board drives it through IInGameView; its buttons raise named events,
// push analytics and ask for rewarded ads through IScreenServices.
//
// The goal counters of the top bar belong to the board (BoardGoals); the screen binds one
// widget to each at every level start. The continue panel's counters are the screen's own.
// The continue panel and the rewarded moves live in screen_in_game_continue.cpp.

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "board/ports/in_game_view.h"
#include "board/scene/board_goals.h"
#include "board/scene/color_target.h"
#include "engine/base/vector.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/tween/tween.h"
#include "frame/game_flow_ports.h"
#include "frame/life_cycle.h"
#include "frame/screen_ui.h"
#include "screens/skill.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Label;
class Node;
class RectTransform;
class Slider;
}  // namespace engine

namespace linkfall {

class GamePlayAnalyticEvent;
class GamePlayGroup;
class GoalCounterView;
class IScreenServices;
/// The in-game screen (registered in PoolData as ScreenInGame, IInGameView, ICoinLabels and
/// ISkillPress: it pays for the boosters and arms them on the board).
class ScreenInGame : public ScreenUI,
                     public IPoolData,
                     public IInGameView,
                     public ICoinLabels,
                     public ISkillPress {
public:
    // Scene references, wired by BuildScreenInGame.
    engine::Button* btnRestart = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnSetting = nullptr;
    engine::Button* btnCloseContinue = nullptr;  ///< continue panel: give up
    engine::Button* btnFree3Moves = nullptr;     ///< continue panel: 3 moves for an ad
    engine::Button* btnRWAdd3Moves = nullptr;    ///< in play: +3 moves for an ad
    engine::Button* btnGoldAdd3Moves = nullptr;  ///< continue panel: 3 moves for coins
    engine::Button* btnGiftBox = nullptr;
    engine::Node* groupGift = nullptr;  ///< the gift button's place in its row, shown with it
    engine::Label* txtGift = nullptr;
    engine::Slider* progressGift = nullptr;
    engine::Node* txtFxAdd3Moves = nullptr;  ///< the "+3" that flies to the moves
    engine::Button* btnSkipLevel = nullptr;  ///< draw-line levels only
    engine::Node* groupLevel = nullptr;
    /// Top-bar counter widgets, one per goal kind in BoardGoals::kGoalKinds order.
    std::vector<GoalCounterView*> colorTargetView;
    /// The continue panel's counters, one per goal kind in BoardGoals::kGoalKinds order.
    std::vector<ColorTarget> colorTargetContinue;
    /// Their widgets, in the same order.
    std::vector<GoalCounterView*> colorTargetContinueView;
    engine::Label* numberMoves = nullptr;
    engine::Label* txtLevel = nullptr;
    engine::Label* txtLevelBottom = nullptr;
    engine::Node* groupLevelBottom = nullptr;
    engine::Label* txtStar = nullptr;
    engine::Label* txtStarRight = nullptr;
    engine::Node* groupStar = nullptr;
    engine::Node* groupStarRight = nullptr;
    engine::RectTransform* topGoal = nullptr;  ///< moved during the intro
    engine::Node* topBgFull = nullptr;
    engine::Node* glow = nullptr;
    engine::Node* iconStar = nullptr;
    engine::Node* iconStarRight = nullptr;
    std::vector<Skill*> listSkill;  ///< bomb first: the bomb flies from it
    engine::Node* groupSkill = nullptr;
    engine::Node* popupcontinue = nullptr;
    engine::Node* contentContinue = nullptr;
    engine::Label* txtCoinContinue = nullptr;
    engine::Node* groupCoinContinue = nullptr;       ///< the coin counter around txtCoinContinue
    std::array<engine::Image*, 2> progressSelect{};  ///< same fill and colour, always
    engine::Node* panelTutorial = nullptr;
    engine::Label* txtTarget = nullptr;
    engine::Label* txtCollect = nullptr;
    engine::Label* txtSkill = nullptr;
    engine::Label* txtTwoDot = nullptr;
    engine::Canvas* canvas = nullptr;  ///< the screen canvas (its height places the intro)
    /// What a left hand mirrors: rows of buttons (the top bar's two groups, the boosters),
    /// mirrored with their order, and single rects (+3 moves, the level tab under the bar,
    /// the continue panel's close), mirrored in place. Built for a right hand.
    std::vector<engine::Node*> handRows;
    std::vector<engine::RectTransform*> handRects;

    int goldAddMove = 450;              ///< coins for 3 moves in the continue panel
    engine::TweenHandle mySequence;     ///< the gift button's attention loop
    engine::Vector3 positionStartGift;  ///< the gift button's resting place in its slot
    bool isInitStart = false;           ///< positionStartGift has been remembered
    engine::TweenHandle tweerIconShop;  ///< the shop button's wobble

    ScreenInGame();
    ~ScreenInGame() override;

    /// Registers the screen and, when a board is registered already, attaches to it.
    void AddPoolData() override;
    /// The board drives this screen from now on (and the screen acts on that board).
    void AttachToBoard(GamePlayGroup& board);
    /// Wires the buttons and the continue panel's counters and hides the panel (once, after
    /// the references are set: BuildScreenInGame calls it).
    void InitButtons();

    // IInGameView.
    void InitGoal(BoardGoals& goals, int moves) override;
    void ShowGoal(std::function<void()> showDone) override;
    void UpdateProgressSelect(const std::vector<BallColor*>& listBall, float speed) override;
    void InitSkill() override;
    void SetSkin() override;
    void SetMove(int move) override;
    /// The "+3" that flies from the middle of the screen into the moves label, which then
    /// shows the board's moves.
    void PlayAdd3MovesFx();
    void LoadDataProgressReward() override;
    void ShowPanelcontinue() override;
    void SetStarText(int stars) override;
    void HideSkillArea() override;
    bool IsGiftInteractable() const override;
    engine::Vector3 StarTargetPosition(StarTarget target) const override;
    engine::Vector3 GoalTargetPosition(PlayerType kind) const override;
    /// Between the bottom edge of the top bar and the top edge of the booster row.
    ScreenBand BoardBand() const override;
    std::optional<engine::Vector3> BoomStartPosition() const override;

    // ICoinLabels: the continue panel's coins; the other labels belong to other screens.
    /// Passed on to the shop's coin label.
    void SetShopCoinText(std::string_view text) override;
    void SetContinueCoinText(std::string_view text) override;
    void SetWinRewardText(std::string_view) override {}
    void SetWinTotalText(std::string_view) override {}
    /// Wobbles the shop button while some shop item is affordable (abShop and abClaimX3).
    void ShowAnimIconShop() override;

    /// Every booster button's armed pulse stops.
    void ResetSkill();
    /// A booster button was pressed: an empty stock is refilled (coins, else a rewarded ad),
    /// an armed button disarms, otherwise the booster is armed on the board (the refresh
    /// runs at once) while the board allows one.
    void OnClickSkill(Skill& skill) override;
    /// The continue panel's counters take the goals still open.
    void InitDataContinue();
    /// The top-bar counter of a kind (the first one for a kind without one); null before
    /// the first InitGoal.
    ColorTarget* GetBallColor(PlayerType colorName);
    /// The continue panel's counter of a kind (the first one for a kind without one).
    ColorTarget& GetBallColorContinue(PlayerType colorName);
    /// Shows or hides the tutorial overlay and its texts.
    void ActiveTutorial(bool isActivePanel, bool isActivetxt, bool isActivetxtSkill,
                        bool isActivetxtTwoDot) override;
    /// Whether the continue panel is open.
    bool IsContinueShown() const;

    /// Lays the thumb-side buttons out for a left hand (mirrored) or a right one; nothing
    /// when they are so already.
    void ApplyHand(bool leftHanded);
    bool IsLeftHanded() const { return m_LeftHanded; }
    /// Catches up with the player's comfort options: the hand, and the attention loops
    /// (gift hop, shop wobble, armed pulse) started again under the motion rule when the
    /// reduced-motion switch changed.
    void FollowComfortOptions();
    /// Keeps the booster row (and the skip button in its place) above the banner's reserve.
    void FollowBannerReserve();
    /// Follows the comfort options every frame, so a change from anywhere (the settings
    /// screen, a script) shows at once.
    void Update(float deltaTime) override;

private:
    GamePlayGroup* Board() const;
    IScreenServices* ScreenServices() const;
    void PushEvent(const GamePlayAnalyticEvent& event) const;
    /// The event of boosters granted, after a rewarded ad or bought with coins.
    void PushRefillEvent(TypeSkill kind) const;
    /// Asks for a rewarded ad; `reward` runs only when it is earned.
    void RequestReward(std::function<void()> reward) const;
    float CanvasHeight() const;
    /// Spaces the top bar's goal counters so the shown ones fit on the card.
    void FitGoalRow();
    void OnIntroDone(const std::function<void()>& showDone);
    void HideContinue();
    /// Ends the level lost through the board (or with the lose event when there is none).
    void LoseLevel();
    /// The board plays on with `moves` moves; `reset` sets them, otherwise they are added.
    void ResumeWithMoves(int moves, bool reset);
    void OnGoldAdd3Moves();
    void OnCloseContinue();
    void OnFree3MovesReward();
    void OnRWAdd3MovesReward();
    void OnSkipLevelReward();
    void OnClickShop();
    void OnClickGift();

    BoardGoals* m_Goals = nullptr;  // the board's counters, bound at InitGoal
    engine::ComponentRef<GamePlayGroup> m_Board;
    engine::TweenHandle m_Intro;
    engine::TweenHandle m_Progress;
    engine::TweenHandle m_ContentIn;
    engine::TweenHandle m_FxAdd3;
    bool m_Wired = false;
    bool m_LeftHanded = false;     // the layout is mirrored
    bool m_ReducedMotion = false;  // the switch as the loops last saw it
};

}  // namespace linkfall
