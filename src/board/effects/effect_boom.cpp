#include "board/effects/effect_boom.h"

#include <utility>

#include "board/effects/effect_placement.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame/motion.h"

namespace linkfall {

void EffectBoom::StartEffect(engine::Vector3 start, engine::Vector3 end,
                             std::function<void()> isRun) {
    m_IsRun = std::move(isRun);
    engine::Node& node = GetNode();
    engine::TweenManager::KillByTarget(node);
    node.localScale = {0.5f, 0.5f, 0.5f};
    PlaceAt(node, start);
    // The picture faces the camera already; the board is flat, so there is nothing to tilt.
    node.localRotation = engine::Vector3::Zero();
    node.SetActive(true);
    // The flight keeps its time whatever the motion: the removal waits for it.
    const engine::Ease ease = Motion::Curve(engine::Ease::OutBack);
    engine::TweenManager::Sequence()
        .Append(engine::TweenScale(node, 1.0f, kGrowTime).SetEase(ease))
        .Append(
            engine::TweenLocalMove(node, LocalPointIn(node.Parent(), end), kFlyTime).SetEase(ease))
        .SetTarget(node)
        .OnComplete([this] { OnLanded(); });
}

void EffectBoom::OnLanded() {
    std::function<void()> isRun = std::move(m_IsRun);
    m_IsRun = nullptr;
    ReleaseSelf();
    if (isRun) isRun();
}

}  // namespace linkfall
