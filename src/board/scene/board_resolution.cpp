// Resolving a link: removal with its effects and sound, goal counts, stars and the rocket,
// box overlays, and the end of the chain that charges the move or ends the level.

#include <string>
#include <vector>

#include "board/scene/ball_color.h"
#include "board/scene/board_item_bg.h"
#include "content/game_config.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "engine/render/line_renderer.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// A ball icon on its way to a goal counter.
struct IconFlight {
    engine::Vector3 from;
    PlayerType target = PlayerType::AllBall;
    engine::Color color;
};

}  // namespace

void GamePlayGroup::DisablePoint(bool isCheckSpecial) {
    if (IBoardEffects* fx = effects.Get()) fx->SetLineRunning(false);
    nummberBallRemove = 0;
    const std::size_t n = listBallSelect.size();
    if (n <= 2) {
        UnselectLink();
        return;
    }
    std::vector<PlayerType> kinds;
    kinds.reserve(n);
    for (const BallColor* ball : listBallSelect) kinds.push_back(ball->colorBall);

    const GameData& game = Game();
    std::vector<ColorTarget*> fed;
    std::vector<IconFlight> flights;
    if (game.abFxEatBall) {
        const ColorTarget& any = goals.GetBallColor(PlayerType::AllBall);
        fed = goals.GetListTarget(kinds);
        for (const BallColor* ball : listBallSelect) {
            const ColorTarget& own = goals.GetBallColor(ball->colorBall);
            if (own.isComplete() && any.isComplete()) continue;
            flights.push_back({ball->GetNode().Position(),
                               own.isComplete() ? PlayerType::AllBall : ball->colorBall,
                               ball->colorLine});
        }
    }
    RemoveColorGoal(kinds);
    // The icons leave once the counters hold their new counts, so an icon that lands at once
    // (no effects running) already shows the right number.
    if (!flights.empty()) {
        const std::string sprite = GetBallData(kinds.front()).iconBall;
        IInGameView* view = screenInGame.Get();
        IBoardEffects* fx = effects.Get();
        for (const IconFlight& flight : flights) {
            std::function<void()> arrived = Guarded([this, fed] {
                for (ColorTarget* counter : fed) counter->PlayFxTarget();
                goals.UpdateTextAllBallTarget();
            });
            if (view != nullptr && fx != nullptr) {
                fx->FlyBallIcon(flight.from, view->GoalTargetPosition(flight.target), flight.color,
                                sprite, std::move(arrived));
            } else {
                arrived();
            }
        }
    }
    if (IBoardSound* sounds = sound.Get()) sounds->PlaySXBreak(static_cast<int>(n));

    const PlayerType colorRemove = kinds.front();
    isMove4Direction = false;
    if (static_cast<int>(n) >= game.numberBall4Direction && isCheckSpecial) {
        const BallColor& last = *listBallSelect.back();
        isMove4Direction = true;
        indexInGrid = {last.indexRow, last.indexColumn};
        pointBallDirection = last.GetNode().Position();
    }
    const int serial = m_LevelSerial;
    for (BallColor* ball : listBallSelect) {
        if (m_IsBoss && groupBoard != nullptr) {
            if (ItemBoardBG* item =
                    groupBoard->groupGridBoard.Get(ball->indexRow, ball->indexColumn)) {
                item->BreakItem();
            }
        }
        ball->RemoveBall([this, serial, isCheckSpecial](bool, engine::Node& node) {
            if (serial == m_LevelSerial) OnBallRemoved(isCheckSpecial, node.Position());
        });
    }
    After(0.2f, TWEEN_REFRESH_BOARD, [this, colorRemove] { RefreshGridBall(colorRemove); });
}

void GamePlayGroup::OnBallRemoved(bool isCheckSpecial, engine::Vector3 position) {
    ++nummberBallRemove;
    const GameData& game = Game();
    if (nummberBallRemove < game.numberBallStar || !isCheckSpecial) return;
    ++starLevel;
    PlayerData& player = Player();
    if (game.abProgressReward) ++player.expGiftBox;
    const IInGameView* view = screenInGame.Get();
    const bool giftClaimable =
        game.abProgressReward && view != nullptr && view->IsGiftInteractable();
    if (!game.abStar || player.level == 1 || giftClaimable) return;
    FlyStar(position);
}

void GamePlayGroup::FlyStar(engine::Vector3 from) {
    std::function<void()> arrived = Guarded([this] {
        IInGameView* screen = screenInGame.Get();
        if (screen == nullptr) return;
        screen->SetStarText(starLevel);
        if (Game().abProgressReward) screen->LoadDataProgressReward();
    });
    IInGameView* view = screenInGame.Get();
    IBoardEffects* fx = effects.Get();
    if (view == nullptr || fx == nullptr) {
        arrived();
        return;
    }
    const GameData& game = Game();
    const StarTarget target = game.abStarRight        ? StarTarget::Right
                              : game.abProgressReward ? StarTarget::Gift
                                                      : StarTarget::Left;
    fx->FlyStar(from, view->StarTargetPosition(target), std::move(arrived));
}

void GamePlayGroup::RemoveColorGoal(std::span<const PlayerType> colorBall) {
    // Without flying icons nothing else would rewrite the numbers, so they change at once.
    goals.RemoveColorGoal(colorBall, !Game().abFxEatBall);
}

void GamePlayGroup::RemoveColorGoal(PlayerType colorBall) {
    goals.RemoveColorGoal(colorBall);
}

void GamePlayGroup::OnResolutionEnd() {
    statePlayGame = StatePlayGame::IsPlay;
    if (IsWin()) {
        ShowVictory();
    } else {
        if (!isChoseBallSkill) {
            --totalMove;
            if (IInGameView* view = screenInGame.Get()) view->SetMove(totalMove);
        }
        isChoseBallSkill = false;
        if (totalMove <= 0) {
            statePlayGame = StatePlayGame::Waiting;
            ShowPanelContinue();
        }
    }
    if (lineRender != nullptr) lineRender->SetPositionCount(0);
}

void GamePlayGroup::ShowPanelContinue() {
    if (IInGameView* view = screenInGame.Get()) {
        view->ShowPanelcontinue();
        return;
    }
    // No screen can offer a continue, so the level is lost, as when the offer is declined.
    ShowGameLose();
}

void GamePlayGroup::ShowVictory() {
    statePlayGame = StatePlayGame::Win;
    engine::Log::Info("Winnn");
    EventController::CallEvent(GameEvents::LEVEL_WIN);
}

void GamePlayGroup::ShowGameLose() {
    statePlayGame = StatePlayGame::Lose;
    engine::Log::Info("Game Over");
    EventController::CallEvent(GameEvents::LEVEL_LOSE);
}

void GamePlayGroup::Eat4Direction() {
    if (!isMove4Direction) return;
    if (IBoardSound* sounds = sound.Get()) sounds->PlaySXRocket();
    const GridIndex cell = indexInGrid;
    std::function<void()> removal = Guarded([this, cell] { RocketRemoval(cell); });
    if (IBoardEffects* fx = effects.Get()) {
        fx->StartRocket(pointBallDirection, std::move(removal));
    } else {
        After(0.5f, TWEEN_BOARD_DELAY, std::move(removal));
    }
    isMove4Direction = false;
}

void GamePlayGroup::RocketRemoval(GridIndex cell) {
    if (groupBall == nullptr) return;
    const auto& grid = groupBall->groupGridBall;
    if (!grid.InRange(cell.row, cell.column)) return;
    // The rocket takes the selection over: a link the finger may have started meanwhile is
    // let go rather than mixed into the rocket's removal.
    if (!listBallSelect.empty()) {
        UnselectLink();
        m_IstouchBegan = false;
    }
    auto take = [this](BallColor* ball) {
        if (ball == nullptr || ball->isBallStatic()) return;
        ball->isSelect = true;
        listBallSelect.push_back(ball);
    };
    for (int r = 0; r < grid.Rows(); ++r) take(grid.At(r, cell.column));
    for (int c = 0; c < grid.Columns(); ++c) {
        if (c != cell.column) take(grid.At(cell.row, c));
    }
    DisablePoint(false);
}

}  // namespace linkfall
