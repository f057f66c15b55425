/*
 * Gives the board its registration, cell lookups and delayed steps, and ties deferred work to the
 * current level. Guarded and After capture m_LevelSerial when a step is made and drop the step if
 * the number has changed by the time it runs. OnDestroy gives up the board's interface entry,
 * raises that number and kills tweens by id. Effects, sound, tutorial and camera come through
 * references that may read as null, so their users do nothing or fall back.
 */
#include "board/scene/game_play_group.h"

#include "board/scene/ball_color.h"
#include "board/scene/group_ball.h"
#include "content/game_config.h"
#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "frame/pool_data.h"

namespace linkfall {

const char* StatePlayGameName(StatePlayGame state) {
    switch (state) {
        case StatePlayGame::Waiting:
            return "Waiting";
        case StatePlayGame::IsPlay:
            return "IsPlay";
        case StatePlayGame::Pause:
            return "Pause";
        case StatePlayGame::Win:
            return "Win";
        case StatePlayGame::Lose:
            return "Lose";
    }
    // Reached by a value that none of the cases names, such as one cast from an integer.
    return "Waiting";
}

GamePlayGroup::GamePlayGroup() = default;

GamePlayGroup::~GamePlayGroup() = default;

namespace {

// Stands in for a destroyed board in the registry: the registry forgets components only
// under their own type, and the game flow must not reach a board that is gone.
class NoBoard final : public IGamePlayBoard {
public:
    void InitLevel() override {}
    int CoinReward() const override { return 0; }
    void ActiveStepTutorial(int, bool) override {}
};

}  // namespace

// One object is registered under two types, so the concrete board and its interface are looked up
// separately.
void GamePlayGroup::AddPoolData() {
    PoolData::Add<GamePlayGroup>(this);
    PoolData::Add<IGamePlayBoard>(this);
}

void GamePlayGroup::ActiveStepTutorial(int step, bool isActive) {
    if (ITutorialView* guide = tutorial.Get()) guide->ActiveStepTutorial(step, isActive);
}

rules::CellLock GamePlayGroup::TutorialLock() const {
    // Only the FirstLink step restricts cells; any other step yields a default CellLock.
    if (m_GuideStep == rules::TutorialStep::FirstLink) return rules::FirstLinkLock(m_State);
    return {};
}

void GamePlayGroup::OnDestroy() {
    // If another board has registered since, its entry is left alone.
    if (PoolData::TryGet<IGamePlayBoard>() == this) {
        PoolData::Add<IGamePlayBoard>(std::unique_ptr<IGamePlayBoard>(std::make_unique<NoBoard>()));
    }
    // Pending steps hold this board; they must not outlive it.
    m_Alive.reset();
    ++m_LevelSerial;
    engine::TweenManager::KillById(TWEEN_REFRESH_BOARD);
    engine::TweenManager::KillById(TWEEN_ROTATION_BALL);
    engine::TweenManager::KillById(TWEEN_UPSPEED);
    engine::TweenManager::KillById(TWEEN_BOARD_DELAY);
}

std::function<void()> GamePlayGroup::Guarded(std::function<void()> fn) {
    return [alive = std::weak_ptr<int>(m_Alive), serial = m_LevelSerial, this, fn = std::move(fn)] {
        // The alive test must come first, because m_LevelSerial is read through this. A step made
        // at serial 4 is skipped once the level is at 5.
        if (alive.expired() || serial != m_LevelSerial) return;
        fn();
    };
}

// The callback reads m_LevelSerial through this without testing m_Alive, so it must not run after
// the board is gone; an id that OnDestroy kills ensures that.
engine::TweenHandle GamePlayGroup::After(float seconds, std::string_view id,
                                         std::function<void()> fn) {
    const int serial = m_LevelSerial;
    return engine::TweenManager::DelayedCall(seconds,
                                             [this, serial, fn = std::move(fn)] {
                                                 if (serial == m_LevelSerial) fn();
                                             })
        .SetId(id)
        .SetTarget(GetNode());
}

BallColor* GamePlayGroup::BallAt(int row, int column) const {
    if (groupBall == nullptr) return nullptr;
    return groupBall->groupGridBall.Get(row, column);
}

engine::Camera* GamePlayGroup::BoardCamera() const {
    if (engine::Camera* camera = mainCamera.Get()) return camera;
    return engine::Camera::Main();
}

// Gives nullopt when the cell has no ball or no camera is found. The result goes stale once the
// ball moves or the screen is resized.
std::optional<engine::Vector2> GamePlayGroup::BallScreenPosition(int row, int column) const {
    const BallColor* ball = BallAt(row, column);
    const engine::Camera* camera = BoardCamera();
    if (ball == nullptr || camera == nullptr) return std::nullopt;
    return camera->WorldToScreenPoint(ball->GetNode().Position(), engine::Screen::Size());
}

// Reads m_State, not the ball objects, so it works while groupBall is null. A board of 2 rows and
// 3 columns gives two lists of three.
std::vector<std::vector<int>> GamePlayGroup::GridKinds() const {
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < m_State.Rows(); ++r) {
        std::vector<int>& kinds = rows.emplace_back();
        for (int c = 0; c < m_State.Columns(); ++c)
            kinds.push_back(static_cast<int>(m_State.Kind({r, c})));
    }
    return rows;
}

void GamePlayGroup::PlayBreakEffect(const BallColor& ball) {
    IBoardEffects* fx = effects.Get();
    if (fx == nullptr) return;
    const SkinInfo& skin = Config<GameConfig>().skinConfig.GetMaterial(ball.colorBall);
    // Uses the ball's position at the moment of the call, so call this before the ball is moved or
    // released.
    fx->BreakBall(skin.ballEffect, ball.GetNode().Position());
}

void GamePlayGroup::PlaySelectHaptic() {
    if (IBoardSound* sounds = sound.Get()) sounds->HapticSelection();
}

}  // namespace linkfall
