// Playing a resolution. The rules have already changed the board's state when a link is
// released (board/rules/resolution.h); this file turns their steps into what the player
// sees, on the game's clock:
//
//   0 s     removal: counters, sound, shrinking balls, break effects, flying icons, boxes
//   0.2 s   refill: pinwheel counters, balls fall and new ones slide in from above
//   0.7 s   the rocket, when one was earned (its own removal and refill follow its flight)
//   +1 s    after a rocket; then the pinwheel turns (0.3 s, and 0.4 s before going on)
//   then    the move charged, or the level won, or the continue offer
//
// Under reduced motion the refill's slide and the wait for it take half as long
// (frame/motion.h); the steps and their order stay the same, since the rules are done.
//
// Each stage is scheduled with the index of the step it starts at and does nothing when the
// steps have moved on, so a stage that a later one already played (a slow rocket) cannot play
// twice, and a new level drops whatever was pending.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/rules/rules_random.h"
#include "board/scene/ball_color.h"
#include "board/scene/board_item_bg.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "content/game_config.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/motion.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

constexpr float kShrinkToRefill = 0.2f;
constexpr float kRefillToRocket = 0.5f;
constexpr float kRocketToTurn = 1.0f;
constexpr float kRocketWithoutEffect = 0.5f;
constexpr float kRefillSlide = 0.2f;
constexpr float kTurnSlide = 0.3f;
constexpr float kTurnToEnd = 0.4f;

template <typename T>
bool Is(const std::vector<rules::Step>& steps, std::size_t at) {
    return at < steps.size() && std::holds_alternative<T>(steps[at]);
}

bool IsRefillStep(const std::vector<rules::Step>& steps, std::size_t at) {
    return Is<rules::PinwheelCounted>(steps, at) || Is<rules::Fell>(steps, at) ||
           Is<rules::Refilled>(steps, at);
}

}  // namespace

std::vector<rules::Cell> GamePlayGroup::LinkCells() const {
    std::vector<rules::Cell> cells;
    cells.reserve(listBallSelect.size());
    for (const BallColor* ball : listBallSelect)
        cells.push_back({ball->indexRow, ball->indexColumn});
    return cells;
}

BallColor* GamePlayGroup::GridBall(rules::Cell cell) const {
    return BallAt(cell.row, cell.column);
}

void GamePlayGroup::DisablePoint(bool isCheckSpecial) {
    if (IBoardEffects* fx = effects.Get()) fx->SetLineRunning(false);
    const rules::RemovalCause cause =
        isCheckSpecial ? rules::RemovalCause::Link : rules::RemovalCause::Booster;
    rules::Resolution resolution =
        rules::Resolve(m_State, LinkCells(), cause, m_Flags, rules::RulesRandom());
    if (resolution.Empty()) {
        UnselectLink();
        return;
    }
    PlayResolution(std::move(resolution));
}

void GamePlayGroup::RemoveCellsForBooster(std::span<const rules::Cell> cells) {
    if (statePlayGame != StatePlayGame::IsPlay || !listBallSelect.empty()) return;
    m_State.MarkBoosterUsed();
    rules::Resolution resolution =
        rules::Resolve(m_State, cells, rules::RemovalCause::Booster, m_Flags, rules::RulesRandom());
    if (!resolution.Empty()) PlayResolution(std::move(resolution));
}

void GamePlayGroup::PlayResolution(rules::Resolution resolution) {
    // No new link starts until the whole resolution has played.
    statePlayGame = StatePlayGame::Waiting;
    m_Steps = std::move(resolution.steps);
    m_NextStep = 0;
    PlayRemoval(0, true);
}

void GamePlayGroup::PlayRemoval(std::size_t at, bool chainAfterRefill) {
    if (m_NextStep != at || !Is<rules::Removed>(m_Steps, at)) return;
    const rules::Removed removed = std::get<rules::Removed>(m_Steps[at]);
    const GameData& game = Game();
    // The icons are aimed before the counters change (an icon flies to its colour's counter
    // while that still wants balls) and leave once the counters hold their new counts, so an
    // icon that lands at once already shows the right number.
    std::vector<IconFlight> flights;
    std::vector<ColorTarget*> fed;
    if (game.abFxEatBall) AimBallIcons(removed, flights, fed);
    if (IBoardSound* sounds = sound.Get())
        sounds->PlaySXBreak(static_cast<int>(removed.cells.size()));

    // Every ball of the removal, and the stars some of them earned.
    std::vector<int> starOf(removed.cells.size(), 0);
    std::size_t i = at + 1;
    bool afterBox = false;
    for (; i < m_Steps.size(); ++i) {
        const rules::Step& step = m_Steps[i];
        if (const auto* goal = std::get_if<rules::GoalChanged>(&step)) {
            // Without flying icons nothing else rewrites the numbers, so they change at once;
            // a broken box shows its count at once either way.
            goals.ShowCount(goal->kind, goal->count, afterBox || !game.abFxEatBall);
        } else if (const auto* hit = std::get_if<rules::BoxHit>(&step)) {
            afterBox = true;
            if (groupBoard != nullptr) {
                if (ItemBoardBG* item =
                        groupBoard->groupGridBoard.Get(hit->cell.row, hit->cell.column))
                    item->SetDataItemBoard(hit->hitsLeft);
            }
        } else if (const auto* star = std::get_if<rules::StarEarned>(&step)) {
            PlayerData& player = Player();
            if (game.abProgressReward && player.expGiftBox < PlayerData::kMaxCount)
                ++player.expGiftBox;
            const auto where = std::find(removed.cells.begin(), removed.cells.end(), star->cell);
            if (where != removed.cells.end())
                starOf[static_cast<std::size_t>(where - removed.cells.begin())] = star->stars;
        } else {
            break;
        }
    }
    m_NextStep = i;
    if (!flights.empty()) FlyBallIcons(removed, flights, fed);

    const int serial = m_LevelSerial;
    for (std::size_t k = 0; k < removed.cells.size(); ++k) {
        BallColor* ball = GridBall(removed.cells[k]);
        if (ball == nullptr) continue;
        ball->isSelect = true;
        const int stars = starOf[k];
        ball->RemoveBall([this, serial, stars](bool, engine::Node& node) {
            if (serial == m_LevelSerial && stars > 0) FlyStar(node.Position(), stars);
        });
    }
    const std::size_t refillAt = m_NextStep;
    After(kShrinkToRefill, TWEEN_REFRESH_BOARD,
          [this, refillAt, chainAfterRefill] { PlayRefill(refillAt, chainAfterRefill); });
}

void GamePlayGroup::AimBallIcons(const rules::Removed& removed, std::vector<IconFlight>& flights,
                                 std::vector<ColorTarget*>& fed) {
    const ColorTarget& any = goals.GetBallColor(PlayerType::AllBall);
    fed = goals.GetListTarget(removed.kinds);
    for (std::size_t k = 0; k < removed.cells.size(); ++k) {
        const BallColor* ball = GridBall(removed.cells[k]);
        if (ball == nullptr) continue;
        const ColorTarget& own = goals.GetBallColor(removed.kinds[k]);
        if (own.isComplete() && any.isComplete()) continue;
        flights.push_back({ball->GetNode().Position(),
                           own.isComplete() ? PlayerType::AllBall : removed.kinds[k],
                           ball->colorLine});
    }
}

void GamePlayGroup::FlyBallIcons(const rules::Removed& removed,
                                 const std::vector<IconFlight>& flights,
                                 const std::vector<ColorTarget*>& fed) {
    IInGameView* view = screenInGame.Get();
    IBoardEffects* fx = effects.Get();
    const std::string sprite = GetBallData(removed.kinds.front()).iconBall;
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

void GamePlayGroup::FlyStar(engine::Vector3 from, int stars) {
    const GameData& game = Game();
    const IInGameView* shown = screenInGame.Get();
    const bool giftClaimable =
        game.abProgressReward && shown != nullptr && shown->IsGiftInteractable();
    if (!game.abStar || Player().level == 1 || giftClaimable) return;
    std::function<void()> arrived = Guarded([this, stars] {
        IInGameView* screen = screenInGame.Get();
        if (screen == nullptr) return;
        screen->SetStarText(stars);
        if (Game().abProgressReward) screen->LoadDataProgressReward();
    });
    IInGameView* view = screenInGame.Get();
    IBoardEffects* fx = effects.Get();
    if (view == nullptr || fx == nullptr) {
        arrived();
        return;
    }
    const StarTarget target = game.abStarRight        ? StarTarget::Right
                              : game.abProgressReward ? StarTarget::Gift
                                                      : StarTarget::Left;
    fx->FlyStar(from, view->StarTargetPosition(target), std::move(arrived));
}

void GamePlayGroup::PlayRefill(std::size_t at, bool chainAfterRefill) {
    if (m_NextStep != at) return;
    std::vector<rules::Refilled> refills;
    std::size_t i = at;
    for (; IsRefillStep(m_Steps, i); ++i) {
        const rules::Step& step = m_Steps[i];
        if (const auto* count = std::get_if<rules::PinwheelCounted>(&step)) {
            if (BallColor* pinwheel = GridBall(count->cell)) pinwheel->SetPinwheel(count->count);
        } else if (const auto* fell = std::get_if<rules::Fell>(&step)) {
            if (groupBall == nullptr) continue;
            auto& grid = groupBall->groupGridBall;
            BallColor*& to = grid.At(fell->to.row, fell->to.column);
            BallColor*& from = grid.At(fell->from.row, fell->from.column);
            std::swap(to, from);
            to->SetIndexRowColumn(fell->to.row, fell->to.column);
            from->SetIndexRowColumn(fell->from.row, fell->from.column);
        } else if (const auto* refill = std::get_if<rules::Refilled>(&step)) {
            refills.push_back(*refill);
        }
    }
    m_NextStep = i;
    if (groupBall != nullptr) {
        auto& grid = groupBall->groupGridBall;
        // New balls enter from above their column, each as far above it as its new row.
        std::vector<int> columns;
        for (const rules::Refilled& refill : refills) {
            if (std::find(columns.begin(), columns.end(), refill.cell.column) == columns.end())
                columns.push_back(refill.cell.column);
        }
        for (int column : columns) {
            const BallColor* top = grid.At(grid.Rows() - 1, column);
            const engine::Vector3 from = top->GetNode().Position();
            for (const rules::Refilled& refill : refills) {
                BallColor* ball = GridBall(refill.cell);
                if (ball == nullptr || refill.cell.column != column) continue;
                ball->GetNode().SetPosition(
                    {from.x, from.y + groupBall->Yspace * static_cast<float>(refill.cell.row + 1),
                     from.z});
            }
        }
        for (const rules::Refilled& refill : refills) {
            BallColor* ball = GridBall(refill.cell);
            if (ball == nullptr) continue;
            const BallData data = GetBallData(refill.kind);
            ball->InitBall(data.color, data.marterialBall, data.typeBall, data.iconBall);
        }
        const float slide = Motion::Fall(kRefillSlide);
        for (BallColor* ball : grid.Cells()) {
            if (ball != nullptr) ball->MoveBallTo(slide);
        }
    }
    listBallSelect.clear();
    if (IInGameView* view = screenInGame.Get()) view->UpdateProgressSelect(listBallSelect, 0.1f);
    if (!chainAfterRefill) return;
    const std::size_t next = m_NextStep;
    After(Motion::Fall(kRefillToRocket), TWEEN_BOARD_DELAY,
          [this, next] { PlayRocketOrTurn(next); });
}

void GamePlayGroup::PlayRocketOrTurn(std::size_t at) {
    if (m_NextStep != at) return;
    if (!Is<rules::RocketFired>(m_Steps, at)) {
        PlayTurn(at);
        return;
    }
    const rules::Cell cell = std::get<rules::RocketFired>(m_Steps[at]).cell;
    m_NextStep = at + 1;
    if (IBoardSound* sounds = sound.Get()) sounds->PlaySXRocket();
    // A link the finger may have started meanwhile is let go: the rocket takes the board.
    if (!listBallSelect.empty()) {
        UnselectLink();
        m_IstouchBegan = false;
    }
    const std::size_t removal = m_NextStep;
    std::function<void()> land = Guarded([this, removal] { PlayRemoval(removal, false); });
    engine::Vector3 from;
    if (groupBall != nullptr && groupBall->groupGridPositionBall.InRange(cell.row, cell.column))
        from = groupBall->groupGridPositionBall.At(cell.row, cell.column);
    if (IBoardEffects* fx = effects.Get()) {
        fx->StartRocket(from, std::move(land));
    } else {
        After(kRocketWithoutEffect, TWEEN_BOARD_DELAY, std::move(land));
    }
    // The turn waits for the rocket's own removal and refill, however long its flight takes.
    std::size_t turnAt = removal;
    while (turnAt < m_Steps.size() &&
           (Is<rules::Removed>(m_Steps, turnAt) || Is<rules::GoalChanged>(m_Steps, turnAt) ||
            Is<rules::BoxHit>(m_Steps, turnAt) || IsRefillStep(m_Steps, turnAt)))
        ++turnAt;
    After(kRocketToTurn, TWEEN_BOARD_DELAY, [this, removal, turnAt] {
        FlushRocket(removal);
        PlayTurn(turnAt);
    });
}

void GamePlayGroup::FlushRocket(std::size_t removal) {
    // The rocket has not landed yet: its removal and refill play now, in order.
    if (m_NextStep == removal && Is<rules::Removed>(m_Steps, removal)) {
        engine::TweenManager::KillById(TWEEN_REFRESH_BOARD);
        PlayRemoval(removal, false);
    }
    if (m_NextStep != removal && IsRefillStep(m_Steps, m_NextStep)) {
        engine::TweenManager::KillById(TWEEN_REFRESH_BOARD);
        PlayRefill(m_NextStep, false);
    }
}

void GamePlayGroup::PlayTurn(std::size_t at) {
    if (m_NextStep != at) return;
    bool anyTurned = false;
    std::size_t i = at;
    for (; Is<rules::PinwheelCounted>(m_Steps, i) || Is<rules::PinwheelTurned>(m_Steps, i); ++i) {
        if (const auto* count = std::get_if<rules::PinwheelCounted>(&m_Steps[i])) {
            if (BallColor* pinwheel = GridBall(count->cell)) pinwheel->SetPinwheel(count->count);
            continue;
        }
        const auto& turn = std::get<rules::PinwheelTurned>(m_Steps[i]);
        if (groupBall == nullptr) continue;
        auto& grid = groupBall->groupGridBall;
        std::array<BallColor*, 8> balls{};
        for (std::size_t k = 0; k < turn.ring.size(); ++k)
            balls[k] = grid.Get(turn.ring[k].row, turn.ring[k].column);
        for (std::size_t k = 0; k < turn.ring.size(); ++k) {
            const rules::Cell to = turn.ring[(k + 1) % turn.ring.size()];
            grid.At(to.row, to.column) = balls[k];
            if (balls[k] != nullptr) balls[k]->SetIndexRowColumn(to.row, to.column);
        }
        if (BallColor* pinwheel = GridBall(turn.centre)) pinwheel->Upspeed(kTurnSlide);
        for (BallColor* ball : balls) {
            if (ball != nullptr) ball->MoveBallTo(kTurnSlide);
        }
        anyTurned = true;
    }
    m_NextStep = i;
    const std::size_t end = m_NextStep;
    if (anyTurned) {
        After(kTurnToEnd, TWEEN_ROTATION_BALL, [this, end] { PlayEnd(end); });
    } else {
        PlayEnd(end);
    }
}

void GamePlayGroup::PlayEnd(std::size_t at) {
    if (m_NextStep != at) return;
    statePlayGame = StatePlayGame::IsPlay;
    for (std::size_t i = at; i < m_Steps.size(); ++i) {
        const rules::Step& step = m_Steps[i];
        if (const auto* move = std::get_if<rules::MoveCharged>(&step)) {
            if (IInGameView* view = screenInGame.Get()) view->SetMove(move->movesLeft);
        } else if (std::holds_alternative<rules::Won>(step)) {
            ShowVictory();
        } else if (std::holds_alternative<rules::OutOfMoves>(step)) {
            // Moves granted while the resolution played (a rewarded +3) keep the level going.
            if (m_State.GetOutcome() != rules::Outcome::OutOfMoves) continue;
            statePlayGame = StatePlayGame::Waiting;
            ShowPanelContinue();
        }
    }
    m_NextStep = m_Steps.size();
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

void GamePlayGroup::ContinueWithMoves(int moves, bool reset) {
    m_State.ContinueWithMoves(moves, reset);
    statePlayGame = StatePlayGame::IsPlay;
}

void GamePlayGroup::AddMoves(int moves) {
    m_State.ContinueWithMoves(moves, false);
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

}  // namespace linkfall
