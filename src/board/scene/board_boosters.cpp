// The boosters on the board: arming the bomb or the rocket (every ball offered as a target),
// the target press, the bomb's flight and the rocket's effect before their removal, and the
// refresh's slide-apart and re-dress. The rules say which cells go (board/rules/boosters.h);
// the removal is a resolution like a link's, played by board_resolution.cpp.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/ports/in_game_view.h"
#include "board/rules/boosters.h"
#include "board/rules/refill.h"
#include "board/rules/rules_random.h"
#include "board/scene/ball_color.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// The bomb grows and flies for 0.7 s; the rocket's removal follows 0.5 s after its start.
constexpr float kBoomFlight = 0.7f;
constexpr float kRocketToRemoval = 0.5f;
// The refresh: alternate rows slide 6 units apart, then every ball slides back re-dressed.
constexpr float kRefreshSlide = 0.2f;
constexpr float kRefreshOffset = 6.0f;

}  // namespace

bool GamePlayGroup::CanUseBooster() const {
    return statePlayGame == StatePlayGame::IsPlay && !m_IsDrawLine && listBallSelect.empty() &&
           !m_IstouchBegan && !IsBoosterBusy() && m_State.GetOutcome() == rules::Outcome::Playing;
}

bool GamePlayGroup::IsChoosingTarget() const {
    return m_ChooseSerial == m_LevelSerial && m_ChooseKind != TypeSkill::SkipLevel;
}

void GamePlayGroup::PushBoosterEvent(const GamePlayAnalyticEvent& event) {
    if (IBoardServices* hub = services.Get()) hub->PushEvent(event);
}

bool GamePlayGroup::ShowChooseBall(TypeSkill typeSkill, std::function<void()> chooseBallDone) {
    if (!CanUseBooster() && !IsChoosingTarget()) return false;
    if (IsChoosingTarget()) UnShowChooseBall();
    if (!CanUseBooster()) return false;
    switch (typeSkill) {
        case TypeSkill::Boom:
        case TypeSkill::Direction4: {
            m_ChooseKind = typeSkill;
            m_ChooseSerial = m_LevelSerial;
            for (BallColor* ball : listPoint) ball->ActiveChooseSkill(true);
            chooseBall = [this, typeSkill, done = std::move(chooseBallDone)](BallColor& ball) {
                if (IsChoosingTarget() && m_ChooseKind == typeSkill)
                    OnBoosterTarget(ball, typeSkill, done);
            };
            return true;
        }
        case TypeSkill::Refresh:
            PushBoosterEvent(SkillRefresh());
            if (IBoardSound* sounds = sound.Get()) sounds->PlaySXRefresh();
            SkillRefreshBoard();
            if (chooseBallDone) chooseBallDone();
            return true;
        case TypeSkill::SkipLevel:
            break;
    }
    return false;
}

void GamePlayGroup::UnShowChooseBall() {
    // The handler stays in place (it may be the caller); with no ball offered and the mode
    // off it is never reached, and the next arming replaces it.
    for (BallColor* ball : listPoint) ball->ActiveChooseSkill(false);
    m_ChooseKind = TypeSkill::SkipLevel;
    m_ChooseSerial = -1;
    // A booster put back unfired takes its hint with it; the next arming shows it again.
    if (m_GuideStep == rules::TutorialStep::Booster) ActiveStepTutorial(-1, false);
}

void GamePlayGroup::OnBoosterTarget(BallColor& ball, TypeSkill typeSkill,
                                    const std::function<void()>& chooseBallDone) {
    // A pause or a level end while armed leaves the booster unspent until play resumes.
    if (!CanUseBooster()) return;
    isMove4Direction = true;
    indexInGrid = {ball.indexRow, ball.indexColumn};
    pointBallDirection = ball.GetNode().Position();
    // The first bomb or rocket fired is remembered at once, so its hint never comes back,
    // also after a restart.
    if (rules::RememberBoosterFired(Player(), Game(), typeSkill)) {
        ActiveStepTutorial(-1, false);
        EventController::CallEvent(GameEvents::SAVE_DATA);
    }
    if (typeSkill == TypeSkill::Direction4) {
        PushBoosterEvent(SkillRocket());
        Eat4Direction();
    } else {
        PushBoosterEvent(SkillBoom());
        EatBoom();
        if (IBoardSound* sounds = sound.Get()) sounds->PlaySBoom();
    }
    UnShowChooseBall();
    if (chooseBallDone) chooseBallDone();
}

void GamePlayGroup::EatBoom() {
    m_BoosterBusySerial = m_LevelSerial;
    const rules::Cell cell{indexInGrid.row, indexInGrid.column};
    auto removal = Guarded([this, cell] {
        m_BoosterBusySerial = -1;
        isMove4Direction = false;
        RemoveBoosterCells(rules::BombCells(m_State, cell));
    });
    // The bomb takes off from the first booster button; without one it rises from below the
    // board, where the buttons would be.
    const float below = groupBall != nullptr ? groupBall->Yspace * (indexInGrid.row + 3.0f) : 3.0f;
    engine::Vector3 start{pointBallDirection.x, pointBallDirection.y - below, pointBallDirection.z};
    if (IInGameView* view = screenInGame.Get()) {
        if (std::optional<engine::Vector3> button = view->BoomStartPosition()) {
            start = {button->x, button->y, pointBallDirection.z};
        }
    }
    if (IBoardEffects* fx = effects.Get()) {
        fx->StartBoom(start, pointBallDirection, std::move(removal));
    } else {
        After(kBoomFlight, TWEEN_BOARD_DELAY, std::move(removal));
    }
}

void GamePlayGroup::Eat4Direction() {
    if (!isMove4Direction) return;
    isMove4Direction = false;
    m_BoosterBusySerial = m_LevelSerial;
    if (IBoardSound* sounds = sound.Get()) sounds->PlaySXRocket();
    const rules::Cell cell{indexInGrid.row, indexInGrid.column};
    auto removal = Guarded([this, cell] {
        m_BoosterBusySerial = -1;
        RemoveBoosterCells(rules::RocketCells(m_State, cell));
    });
    if (IBoardEffects* fx = effects.Get()) {
        fx->StartRocket(pointBallDirection, std::move(removal));
    } else {
        After(kRocketToRemoval, TWEEN_BOARD_DELAY, std::move(removal));
    }
}

void GamePlayGroup::RemoveBoosterCells(const std::vector<rules::Cell>& cells) {
    // Too few balls remove nothing; the booster is spent, and no free move is left behind.
    if (cells.size() < 3) return;
    RemoveCellsForBooster(cells);
}

void GamePlayGroup::SkillRefreshBoard() {
    m_BoosterBusySerial = m_LevelSerial;
    // The rules change at once, as for a link; the balls show it once they have slid apart.
    std::vector<rules::Recoloured> recoloured =
        rules::Refresh(m_State, rules::AvailableBallColors(m_Level, false), rules::RulesRandom());
    for (BallColor* ball : listPoint) {
        engine::Node& node = ball->GetNode();
        const float offset = ball->indexRow % 2 == 0 ? kRefreshOffset : -kRefreshOffset;
        engine::TweenLocalMoveX(node, node.localPosition.x + offset, kRefreshSlide)
            .SetId(TWEEN_REFRESH_BOARD);
    }
    After(kRefreshSlide, TWEEN_REFRESH_BOARD, [this, recoloured = std::move(recoloured)] {
        for (const rules::Recoloured& cell : recoloured) {
            BallColor* ball = GridBall(cell.cell);
            if (ball == nullptr) continue;
            if (ball->colorBall != cell.kind) {
                const BallData data = GetBallData(cell.kind);
                ball->InitBall(data.color, data.marterialBall, data.typeBall, data.iconBall);
            }
            ball->MoveBallTo(kRefreshSlide);
        }
        After(kRefreshSlide, TWEEN_REFRESH_BOARD, [this] { m_BoosterBusySerial = -1; });
    });
}

}  // namespace linkfall
