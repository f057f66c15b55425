#include "board/effects/effect_ball.h"

#include <algorithm>
#include <cstdint>

#include "board/effects/debris_body.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "frame/base_behaviour.h"
#include "frame/player_data.h"
#include "util/random_helper.h"

namespace linkfall {

int EffectBall::DrawCount(int ratioBrockEffect, int pieces) {
    // A stored ratio is player data: a huge one must not turn one break into billions of
    // draws, nor a negative one into a negative count.
    const std::int64_t ratio = std::clamp(ratioBrockEffect, 0, 100);
    return static_cast<int>(ratio * std::max(pieces, 0) / 100);
}

void EffectBall::InitEffect() {
    if (isInit) return;
    GetNode().localScale = {kScale, kScale, kScale};
    if (contentDebris != nullptr) {
        for (engine::Node* piece : contentDebris->Children()) {
            listDebris.push_back(piece);
            listPointDebris.push_back(piece->localPosition);
            piece->SetActive(false);
        }
    }
    listIndexActive.reserve(listDebris.size());
    isInit = true;
}

void EffectBall::ActiveEffect() {
    InitEffect();
    // Started again before it ended: the last burst's pieces go back first.
    if (m_End.IsActive()) ResetPieces();
    m_End.Kill();
    listIndexActive.clear();
    const int pieces = static_cast<int>(listDebris.size());
    const int draws = DrawCount(_BaseBehaviour::Player().ratioBrockEffect, pieces);
    // The seeded game source rather than a fresh clock-seeded one, so a headless run with a
    // seed repeats exactly.
    for (int i = 0; i < draws; ++i) listIndexActive.push_back(RandomHelper::Range(0, pieces));
    for (int index : listIndexActive) listDebris[static_cast<std::size_t>(index)]->SetActive(true);
    GetNode().SetActive(true);
    m_End =
        engine::TweenManager::DelayedCall(kLifeTime, [this] { EndEffect(); }).SetTarget(GetNode());
}

void EffectBall::EndEffect() {
    ReleaseSelf();
    ResetPieces();
}

void EffectBall::ResetPieces() {
    for (int index : listIndexActive) {
        const auto i = static_cast<std::size_t>(index);
        engine::Node& piece = *listDebris[i];
        piece.SetActive(false);
        piece.localPosition = listPointDebris[i];
        piece.localRotation = engine::Vector3::Zero();
        if (auto* body = piece.GetComponent<DebrisBody>()) body->velocity = engine::Vector3::Zero();
    }
}

}  // namespace linkfall
