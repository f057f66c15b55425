// Linking by touch: the per-frame release check, the link step for every ball the finger
// reaches, the line through the link and the group reachable from its first ball.

#include <vector>

#include "board/rules/resolution.h"
#include "board/scene/ball_color.h"
#include "board/scene/board_game_control.h"
#include "board/scene/game_play_group.h"
#include "board/scene/group_ball.h"
#include "board/scene/link_hint.h"
#include "board/scene/link_rules.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

// The drawing order of the balls' pictures, and of the reachable group raised above the
// dimming panel.
constexpr int kBallLayer = 0;
constexpr int kRaisedBallLayer = 3;

// The line runs under the linked balls' pictures, so the mark on each (star, triangle, …)
// that tells its colour stays readable; at their highlight rings' order, and after them in
// the tree, it still lies over the rings.
constexpr int LineOrderUnder(int ballLayer) {
    return ballLayer - 1;
}

}  // namespace

void GamePlayGroup::OnUpdate(float /*deltaTime*/) {
    if (m_IsDrawLine) return;
    const auto touches = engine::Input::Touches();
    if (!touches.empty()) {
        const engine::TouchPhase phase = touches.front().phase;
        m_IsInputEnded = touches.size() == 1 && (phase == engine::TouchPhase::Ended ||
                                                 phase == engine::TouchPhase::Canceled);
        m_IsInputCanceled = m_IsInputEnded && phase == engine::TouchPhase::Canceled;
    }
    if (m_IstouchBegan && m_IsInputEnded) {
        m_IstouchBegan = false;
        // A cancelled touch (a system gesture took the finger) lets the link go without
        // spending a move; left alone it would hang and block every later press.
        if (m_IsInputCanceled) {
            EndLink(false);
        } else {
            TouchExit();
        }
    }
}

void GamePlayGroup::AddBall(BallColor& ballSelect, const std::function<void(bool)>& isSelect) {
    if (IBoardEffects* fx = effects.Get()) fx->SetLineRunning(true);
    const rules::Cell cell{ballSelect.indexRow, ballSelect.indexColumn};
    // No link starts while a booster waits for its target or is under way, and none reaches
    // a cell the tutorial keeps locked.
    if (statePlayGame != StatePlayGame::IsPlay || IsBoosterBusy() || IsChoosingTarget() ||
        !m_State.CanStartLink(cell) || !TutorialLock().Allows(cell)) {
        if (isSelect) isSelect(false);
        return;
    }
    const GameData& game = Game();
    IBoardSound* sounds = sound.Get();
    if (listBallSelect.empty()) {
        listBallSelect.push_back(&ballSelect);
        // Under the first-level guide the open row is raised above the tutorial's overlay.
        const int layer =
            m_GuideStep == rules::TutorialStep::FirstLink ? kRaisedBallLayer : kBallLayer;
        if (lineRender != nullptr) lineRender->sortingOrder = LineOrderUnder(layer);
        RefreshLine();
        if (isSelect) isSelect(true);
        if (sounds != nullptr) sounds->PLaySXdSelect(1);
        if (game.abFxChooseBall && Player().level != 1 && !m_IsDrawLine) {
            if (gameControl != nullptr) gameControl->ActivePanelSelectBall(true);
            if (lineRender != nullptr) lineRender->sortingOrder = LineOrderUnder(kRaisedBallLayer);
            dicBallLink.clear();
            GetBallLink(ballSelect, dicBallLink);
            for (auto& [key, ball] : dicBallLink) ball->ChangeLayerBall(kRaisedBallLayer);
        }
    } else if (isBallInList(ballSelect)) {
        const std::size_t n = listBallSelect.size();
        const BallColor* previous = n >= 2 ? listBallSelect[n - 2] : nullptr;
        if (previous != nullptr && previous->indexRow == ballSelect.indexRow &&
            previous->indexColumn == ballSelect.indexColumn) {
            BallColor* last = listBallSelect.back();
            last->UnSelectBall();
            listBallSelect.pop_back();
            RefreshLine();
            if (sounds != nullptr) sounds->PLaySXdSelect(static_cast<int>(listBallSelect.size()));
        }
    } else {
        if (m_State.CanExtendLink(LinkCells(), cell)) {
            listBallSelect.push_back(&ballSelect);
            RefreshLine();
            if (isSelect) isSelect(true);
            if (sounds != nullptr) sounds->PLaySXdSelect(static_cast<int>(listBallSelect.size()));
        }
    }
    if (game.abShowIconRocket && iconRocket != nullptr && !listBallSelect.empty()) {
        // By the level's own rocket length, and never for a link too short to be removed:
        // the icon promises what the release will pay.
        const bool due = static_cast<int>(listBallSelect.size()) >=
                         RocketLength({m_Flags.numberBallStar, m_Flags.numberBall4Direction});
        iconRocket->SetActive(due);
        iconRocket->SetPosition(listBallSelect.back()->GetNode().Position());
    }
}

void GamePlayGroup::RefreshLine() {
    if (lineRender != nullptr) {
        std::vector<engine::Vector3> keyPoints;
        keyPoints.reserve(listBallSelect.size());
        for (const BallColor* ball : listBallSelect)
            keyPoints.push_back(ball->GetNode().Position());
        const std::vector<engine::Vector3> points = GenerateLinePoints(keyPoints, 5);
        lineRender->SetPositionCount(static_cast<int>(points.size()));
        lineRender->SetPositions(points);
        if (!listBallSelect.empty()) {
            lineRender->startColor = listBallSelect.front()->colorLine;
            lineRender->endColor = listBallSelect.front()->colorLine;
        }
    }
    if (IInGameView* view = screenInGame.Get()) view->UpdateProgressSelect(listBallSelect, 0.1f);
}

void GamePlayGroup::TouchExit() {
    // Only a link released in play is resolved; during the intro, a resolution or after
    // the level ended it is just let go.
    EndLink(statePlayGame == StatePlayGame::IsPlay);
}

void GamePlayGroup::EndLink(bool resolve) {
    if (lineRender != nullptr) lineRender->SetPositionCount(0);
    const GameData& game = Game();
    if (game.abShowIconRocket && iconRocket != nullptr) iconRocket->SetActive(false);
    if (game.abFxChooseBall) {
        if (gameControl != nullptr) gameControl->ActivePanelSelectBall(false);
        for (auto& [key, ball] : dicBallLink) ball->ChangeLayerBall(kBallLayer);
        if (lineRender != nullptr) lineRender->sortingOrder = LineOrderUnder(kBallLayer);
    }
    if (resolve) {
        DisablePoint(true);
    } else {
        if (IBoardEffects* fx = effects.Get()) fx->SetLineRunning(false);
        UnselectLink();
    }
}

void GamePlayGroup::UnselectLink() {
    for (BallColor* ball : listBallSelect) ball->UnSelectBall();
    listBallSelect.clear();
    if (lineRender != nullptr) lineRender->SetPositionCount(0);
    if (IInGameView* view = screenInGame.Get()) view->UpdateProgressSelect(listBallSelect, 0.1f);
}

void GamePlayGroup::GetBallLink(BallColor& ballInput,
                                std::unordered_map<const BallColor*, BallColor*>& links) {
    for (const rules::Cell cell :
         rules::LinkGroup(m_State, {ballInput.indexRow, ballInput.indexColumn})) {
        if (BallColor* ball = GridBall(cell)) links.emplace(ball, ball);
    }
}

bool GamePlayGroup::isBallInList(const BallColor& ballSelect) const {
    for (const BallColor* ball : listBallSelect) {
        if (ball->indexRow == ballSelect.indexRow && ball->indexColumn == ballSelect.indexColumn) {
            return true;
        }
    }
    return false;
}

}  // namespace linkfall
